// Exporting a full test (1024 questions × 16 variants, a picture on every question) to a QTI
// package, against writing the same PNG bytes into a zip with libzip in the same run: once with
// libzip's default compression and once stored, as the export stores pictures. The bitmaps are
// made once; each operation runs several times from flushed caches and the fastest run counts.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "banks/bank_export.h"
#include "banks/media_convert.h"
#include "bench/bench_support.h"

namespace vornet::bench {
namespace {

constexpr int kQuestions = kMaxQuestions;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kRounds = 3;

// A 24-bit bottom-up Windows bitmap with a photo-like picture: smooth gradients with a little
// noise, different for each `seed`.
void WriteBitmap(const std::string& path, int seed) {
  // Rows are padded to a multiple of 4 bytes. 320 × 3 = 960 already is one, so the pixel data is
  // 960 × 240 = 230,400 bytes. A width of 321 would give 963, rounded up to 964.
  const int stride = (kWidth * 3 + 3) & ~3;
  const uint32_t imageSize = static_cast<uint32_t>(stride * kHeight);
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below
  // stay zero, which leaves compression as uncompressed RGB.
  std::vector<unsigned char> file(54 + imageSize, 0);
  // BMP fields are little-endian, so they are written low byte first.
  auto put16 = [&](size_t at, uint32_t v) {
    file[at] = v & 0xff;
    file[at + 1] = (v >> 8) & 0xff;
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xffff);
    put16(at + 2, v >> 16);
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, kWidth);
  // A positive height marks the rows as stored bottom-up.
  put32(22, kHeight);
  put16(26, 1);
  put16(28, 24);
  put32(34, imageSize);
  uint32_t noise = 2463534242u + static_cast<uint32_t>(seed) * 7919u;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Shift-and-xor steps advance the noise for each pixel. Each channel is a gradient plus 0 to
      // 7 taken from its own three bits of noise, and it wraps in an unsigned char.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      // In a 24-bit bitmap the bytes of a pixel are blue, green, then red.
      unsigned char* pixel = &file[54 + static_cast<size_t>(y) * stride + x * 3];
      pixel[0] = static_cast<unsigned char>((x + seed) + (noise & 7));
      pixel[1] = static_cast<unsigned char>((y * 2 + seed * 3) + ((noise >> 3) & 7));
      pixel[2] = static_cast<unsigned char>(((x + y) / 2 + seed * 5) + ((noise >> 6) & 7));
    }
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
}

bool ZipFiles(const std::string& zipPath, const std::vector<std::string>& files,
              zip_int32_t method) {
  int code = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return false;
  for (size_t k = 0; k < files.size(); ++k) {
    // With start 0 and length -1, libzip takes the whole file. It reads the file when the archive
    // is closed, not here.
    zip_source_t* source = zip_source_file(archive, files[k].c_str(), 0, -1);
    const zip_int64_t index =
        zip_file_add(archive, ("media/" + std::to_string(k) + ".png").c_str(), source, 0);
    if (index < 0) {
      // After a failed add the source still belongs to the caller, so it is freed and the archive
      // is discarded without writing.
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    // ZIP_CM_DEFAULT leaves libzip's default compression; ZIP_CM_STORE writes the entry
    // uncompressed.
    if (method != ZIP_CM_DEFAULT) {
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
    }
  }
  // The archive is written in zip_close, so the timing includes all the reading, compressing and
  // writing.
  return zip_close(archive) == 0;
}

struct Measurement {
  double seconds = 1e9;
};

void Measure(Measurement& m, const std::string& output, const std::function<void()>& operation) {
  // The output is removed and the disk synced before the clock starts, and synced again before it
  // stops. Each run therefore includes getting its bytes onto the disk.
  std::remove(output.c_str());
  ::sync();
  const auto start = std::chrono::steady_clock::now();
  operation();
  ::sync();
  // Keeps the fastest run. seconds starts at 1e9, so any real first run replaces it.
  m.seconds = std::min(
      m.seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_QtiExportVsZippingThePngs(benchmark::State& state) {
  ScratchDir dir;
  auto doc = std::make_unique<TestDocument>();
  ResetTest(*doc);
  std::vector<std::string> pngs;
  uint64_t pngBytes = 0;
  bool ok = true;
  for (int k = 0; k < kQuestions; ++k) {
    const std::string bmp = dir.File("p" + std::to_string(k) + ".bmp");
    WriteBitmap(bmp, k);
    AddQuestion(*doc, "Question " + std::to_string(k), bmp, "");
    for (int v = 0; v < kMaxAnswers; ++v) {
      AddAnswer(*doc, k, "Variant " + std::to_string(v), "", "", v == 0 ? 100 : 0);
    }
    // The same PNG bytes the export writes, for the yardstick.
    pngs.push_back(dir.File("p" + std::to_string(k) + ".png"));
    std::string why;
    ok = ok && ConvertBmpToPng(bmp, pngs.back(), why);
    // pngBytes sums the sizes of the PNGs that both zips store, reported as png_MiB.
    pngBytes += static_cast<uint64_t>(std::filesystem::file_size(pngs.back()));
  }
  const std::string package = dir.File("test.zip");
  const std::string plain = dir.File("plain.zip");
  Measurement exportRun, zipDefault, zipStored;
  for (auto _ : state) {
    // The three operations take turns in each round, so a slow spell of the disk tends to hit one
    // run of each instead of every run of one.
    for (int round = 0; round < kRounds; ++round) {
      Measure(exportRun, package, [&] {
        BankReport report;
        BankError error;
        ok = ok && ExportBank(*doc, package, BankFormat::kQti, report, error);
      });
      // Both zips write the same plain.zip, which Measure deletes before each run.
      Measure(zipDefault, plain, [&] { ok = ok && ZipFiles(plain, pngs, ZIP_CM_DEFAULT); });
      Measure(zipStored, plain, [&] { ok = ok && ZipFiles(plain, pngs, ZIP_CM_STORE); });
    }
  }
  if (!ok) state.SkipWithError("an export or a zip failed");
  state.counters["png_MiB"] = static_cast<double>(pngBytes) / (1024.0 * 1024.0);
  state.counters["export_s"] = exportRun.seconds;
  state.counters["zip_default_s"] = zipDefault.seconds;
  state.counters["zip_stored_s"] = zipStored.seconds;
  // A value above 1 means the export is slower. For example, 3 s against 1.5 s gives 2.
  state.counters["export_vs_zip_default"] = exportRun.seconds / zipDefault.seconds;
  state.counters["export_vs_zip_stored"] = exportRun.seconds / zipStored.seconds;
}

// One iteration is enough, because the kRounds repetitions inside it do the sampling.
BENCHMARK(BM_QtiExportVsZippingThePngs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vornet::bench

BENCHMARK_MAIN();
