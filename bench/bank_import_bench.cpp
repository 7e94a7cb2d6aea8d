// Importing a Moodle XML bank of 1000 questions that carries 200 MB of media in base64 (PNG
// pictures and WAV sounds, half each) into an empty test, against a plain read of the same file
// with a base64 decode of all its bytes, in the same run, with the growth of peak memory during
// the import, and the two parts of the import apart: the reader alone and the pictures'
// conversion alone. The bank is made once in a scratch folder; the operations take turns
// several times and the fastest run of each is compared.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <glib.h>
#include <png.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "banks/bank_import.h"
#include "banks/bank_readers.h"
#include "banks/media_convert.h"
#include "bench/bench_support.h"

namespace vornet::bench {
namespace {

constexpr int kQuestions = 1000;
constexpr uint64_t kMediaBytes = 200ull * 1000 * 1000;
constexpr size_t kPerQuestion = kMediaBytes / kQuestions;  // 200 kB of media per question
constexpr int kRounds = 3;

// A noisy picture compresses badly, so its PNG is about as large as its pixels.
void WriteNoisyPng(const std::string& path, size_t bytes) {
  const unsigned side = static_cast<unsigned>(std::sqrt(static_cast<double>(bytes) / 3.0));
  std::vector<png_byte> pixels(static_cast<size_t>(side) * side * 3);
  uint32_t state = 12345;
  for (png_byte& p : pixels) {
    state = state * 1664525u + 1013904223u;
    p = static_cast<png_byte>(state >> 24);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = side;
  image.height = side;
  image.format = PNG_FORMAT_RGB;
  png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
}

void WriteToneWav(const std::string& path, size_t bytes) {
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
  std::vector<short> samples(bytes / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<short>(9000 * std::sin(static_cast<double>(i) * 0.05));
  }
  sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
}

std::string Base64Of(const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  g_file_get_contents(path.c_str(), &contents, &length, nullptr);
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(contents), length);
  std::string text(encoded);
  g_free(encoded);
  g_free(contents);
  return text;
}

// The bank: every question alternately with a picture in its text or a sound, and four
// answers, the first right.
void WriteBank(const std::string& path, const std::string& pngBase64,
               const std::string& wavBase64) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n", out);
  for (int q = 0; q < kQuestions; ++q) {
    const bool picture = q % 2 == 0;
    const std::string file =
        picture ? "p" + std::to_string(q) + ".png" : "s" + std::to_string(q) + ".wav";
    const std::string reference = picture ? "<img src=\"@@PLUGINFILE@@/" + file + "\">"
                                          : "<a href=\"@@PLUGINFILE@@/" + file + "\">звук</a>";
    std::fprintf(out,
                 "  <question type=\"multichoice\">\n"
                 "    <name><text>Вопрос %d</text></name>\n"
                 "    <questiontext format=\"html\"><text><![CDATA[<p>Вопрос номер %d?</p>%s]]>"
                 "</text>\n      <file name=\"%s\" path=\"/\" encoding=\"base64\">",
                 q + 1, q + 1, reference.c_str(), file.c_str());
    const std::string& base64 = picture ? pngBase64 : wavBase64;
    std::fwrite(base64.data(), 1, base64.size(), out);
    std::fputs("</file>\n    </questiontext>\n    <single>true</single>\n", out);
    for (int a = 0; a < 4; ++a) {
      std::fprintf(out,
                   "    <answer fraction=\"%s\" format=\"html\"><text>Ответ %d</text></answer>\n",
                   a == 0 ? "100" : "0", a + 1);
    }
    std::fputs("  </question>\n", out);
  }
  std::fputs("</quiz>\n", out);
  std::fclose(out);
}

// The yardstick: the file read in large pieces, every byte through GLib's base64 decoder.
uint64_t ReadAndDecode(const std::string& path) {
  const int in = ::open(path.c_str(), O_RDONLY);
  std::vector<char> buffer(1 << 20);
  std::vector<guchar> decoded(buffer.size() / 4 * 3 + 3);
  gint state = 0;
  guint save = 0;
  uint64_t total = 0;
  ssize_t got = 0;
  while ((got = ::read(in, buffer.data(), buffer.size())) > 0) {
    total +=
        g_base64_decode_step(buffer.data(), static_cast<gsize>(got), decoded.data(), &state, &save);
  }
  ::close(in);
  return total;
}

// The reader alone: media decoded into scratch files, nothing converted or staged.
class ScratchSink : public BankSink {
 public:
  explicit ScratchSink(const std::string& folder) : folder_(folder) {}
  void TakeQuestion(BankQuestion question) override {
    questions_ += question.picture.Present() || question.sound.Present() ? 1 : 0;
  }
  std::string NewMediaPath(const std::string& extension) override {
    return folder_ + "/m" + std::to_string(++media_) + "." + extension;
  }
  int QuestionsWithMedia() const { return questions_; }

 private:
  std::string folder_;
  int media_ = 0;
  int questions_ = 0;
};

struct Measurement {
  double seconds = 1e9;
  double cpuSeconds = 1e9;
  double peakGrowthMiB = 0;
};

// The process's processor time: on a machine shared with other work, the fair comparison.
double CpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Measure(Measurement& m, const std::function<void()>& operation) {
  const int64_t baseline = CurrentResidentBytes();
  ResetPeakMemory();
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  operation();
  const double cpu = CpuSeconds() - cpuStart;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.seconds = std::min(m.seconds, seconds);
  m.cpuSeconds = std::min(m.cpuSeconds, cpu);
  m.peakGrowthMiB = std::max(m.peakGrowthMiB, (PeakResidentBytes() - baseline) / (1024.0 * 1024.0));
}

void BM_MoodleImport1000QuestionsWith200MBOfMedia(benchmark::State& state) {
  ScratchDir dir;
  WriteNoisyPng(dir.File("picture.png"), kPerQuestion);
  WriteToneWav(dir.File("sound.wav"), kPerQuestion);
  const std::string bank = dir.File("bank.xml");
  WriteBank(bank, Base64Of(dir.File("picture.png")), Base64Of(dir.File("sound.wav")));
  auto doc = std::make_unique<TestDocument>();
  ResetTest(*doc);
  Measurement yardstick, import, reader, conversion;
  bool ok = true;
  uint64_t decoded = 0;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      Measure(yardstick, [&] { decoded = ReadAndDecode(bank); });
      Measure(reader, [&] {
        std::filesystem::create_directory(dir.File("media"));
        ScratchSink sink(dir.File("media"));
        BankError error;
        ok = ok && ReadMoodleXml(bank, sink, error) && sink.QuestionsWithMedia() == kQuestions;
        std::filesystem::remove_all(dir.File("media"));
      });
      // What the import adds to the reader: every picture decoded into a bitmap (the waves are
      // taken as they are).
      Measure(conversion, [&] {
        std::string why;
        for (int q = 0; q < kQuestions; q += 2) {
          ok = ok && ConvertPictureToBmp(dir.File("picture.png"), dir.File("picture.bmp"), why);
        }
      });
      ResetTest(*doc);
      Measure(import, [&] {
        BankReport report;
        BankError error;
        ok = ok &&
             ImportBank(*doc, bank, BankFormat::kMoodleXml, report, error) == BankImportResult::kOk;
        ok = ok && doc->questionCount == kQuestions;
      });
    }
  }
  ResetTest(*doc);
  if (!ok) state.SkipWithError("the import failed");
  const double fileMiB = static_cast<double>(std::filesystem::file_size(bank)) / (1024.0 * 1024.0);
  state.counters["file_MiB"] = fileMiB;
  state.counters["decoded_MiB"] = static_cast<double>(decoded) / (1024.0 * 1024.0);
  state.counters["yardstick_s"] = yardstick.seconds;
  state.counters["import_s"] = import.seconds;
  state.counters["import_vs_read_decode"] = import.seconds / yardstick.seconds;
  state.counters["yardstick_cpu_s"] = yardstick.cpuSeconds;
  state.counters["import_cpu_s"] = import.cpuSeconds;
  state.counters["import_vs_read_decode_cpu"] = import.cpuSeconds / yardstick.cpuSeconds;
  state.counters["import_peak_MiB"] = import.peakGrowthMiB;
  state.counters["reader_cpu_s"] = reader.cpuSeconds;
  state.counters["reader_vs_read_decode_cpu"] = reader.cpuSeconds / yardstick.cpuSeconds;
  state.counters["reader_peak_MiB"] = reader.peakGrowthMiB;
  state.counters["conversion_cpu_s"] = conversion.cpuSeconds;
  state.counters["conversion_vs_read_decode_cpu"] = conversion.cpuSeconds / yardstick.cpuSeconds;
}

BENCHMARK(BM_MoodleImport1000QuestionsWith200MBOfMedia)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vornet::bench

BENCHMARK_MAIN();
