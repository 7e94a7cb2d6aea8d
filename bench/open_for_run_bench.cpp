// Opening a test for a run must not depend on the size of its media: the walk seeks over them.
// OpenTestForRun on 1024 questions of 16 variants, without media and with about 1 GiB of media
// laid out three ways (sparse files, so building them is quick), reported with the ratio to the
// walk without media and the bytes the walk read: these grow with the number of media blocks,
// never with their size. And PrepareQuestion of a 16-variant question with pictures.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "model/qb_format.h"
#include "tester/engine/run.h"
#include "tests/support/quiet_run_services.h"

namespace {

using vornet::kMaxAnswers;
using vornet::kMaxQuestions;

// Writes a test file through the codec; the bytes of its media beyond their first few are left
// as holes, so a gigabyte of media costs no disk.
class SparseTestFile {
 public:
  explicit SparseTestFile(const std::string& path)
      : file_(vornet::LockedFile::CreateExclusive(path)), out_(file_) {
    if (!file_.IsOpen()) std::abort();
  }
  ~SparseTestFile() {
    if (!out_.Flush()) std::abort();
    const off_t end = ::lseek(file_.Descriptor(), 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(file_.Descriptor(), end) != 0) std::abort();
  }
  vornet::BinaryWriter& Out() { return out_; }
  // A media block of `length` bytes that begin with `start`.
  void Media(uint32_t length, const std::string& start) {
    vornet::WriteMediaHead(out_, length);
    out_.Bytes(start);
    if (!out_.Flush() ||
        ::lseek(file_.Descriptor(), static_cast<off_t>(length - start.size()), SEEK_CUR) < 0) {
      std::abort();
    }
  }

 private:
  vornet::LockedFile file_;
  vornet::BinaryWriter out_;
};

// 1024 questions of 16 variants. Every `questionStep`-th question carries a sound of `soundBytes`
// bytes; each of the first `pictureItems` items of every question (the question, then its
// variants) carries a picture of `pictureBytes` bytes.
struct Layout {
  const char* file;
  int questionStep;
  uint32_t soundBytes;
  int pictureItems;
  uint32_t pictureBytes;
};

void WriteBigTest(const std::string& path, const Layout& layout) {
  SparseTestFile file(path);
  vornet::BinaryWriter& out = file.Out();
  vornet::QbHeader header;
  header.info.name = "Benchmark";
  header.info.description = "1024 x 16";
  header.questionCount = kMaxQuestions;
  vornet::WriteHeader(out, header);
  auto picture = [&](int item) {
    if (item < layout.pictureItems) {
      file.Media(layout.pictureBytes, "BM");
    } else {
      vornet::WriteNoMedia(out);
    }
  };
  for (int q = 0; q < kMaxQuestions; ++q) {
    vornet::WriteText(out, "Question number " + std::to_string(q) + " of the benchmark test?");
    picture(0);
    if (layout.questionStep > 0 && q % layout.questionStep == 0) {
      file.Media(layout.soundBytes, "RIFF");
    } else {
      vornet::WriteNoMedia(out);
    }
    out.U8(kMaxAnswers);
    for (int t = 0; t < kMaxAnswers; ++t) {
      vornet::WriteText(out, "Answer variant " + std::to_string(t));
      out.U8(t == 0 ? 100 : 0);
      picture(t + 1);
      vornet::WriteNoMedia(out);
    }
  }
}

// Bytes this process has read through read() so far.
int64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

vornet::bench::ScratchDir& Folder() {
  static vornet::bench::ScratchDir folder;
  return folder;
}

// About 1 GiB of media in few large blocks, in one block per question, and in a block on
// every item; and none at all.
constexpr Layout kLayouts[] = {
    {"plain.qb", 0, 0, 0, 0},
    {"big_sounds.qb", 16, 16u << 20, 0, 0},
    {"question_pictures.qb", 0, 0, 1, 1u << 20},
    {"item_pictures.qb", 0, 0, 17, (1u << 30) / (kMaxQuestions * 17)},
};
constexpr int kLayoutCount = sizeof kLayouts / sizeof kLayouts[0];

const std::string& TestFile(int layout) {
  static std::string paths[kLayoutCount];
  std::string& path = paths[layout];
  if (path.empty()) {
    path = Folder().File(kLayouts[layout].file);
    WriteBigTest(path, kLayouts[layout]);
  }
  return path;
}

double OneOpenSeconds(vornet::TestRun& run, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  const vornet::FileResult result = vornet::OpenTestForRun(run, path);
  const auto end = std::chrono::steady_clock::now();
  if (result != vornet::FileResult::kOk) std::abort();
  return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Each iteration opens the test of the layout and, as the yardstick of the ratio, the test
// without media, so that both see the same load on the machine.
void BM_OpenTestForRun(benchmark::State& state) {
  const int layout = static_cast<int>(state.range(0));
  vornet::testing::QuietRunServices services;
  vornet::TestRun run(services);
  vornet::TestRun plainRun(services);
  std::vector<double> times;
  std::vector<double> plainTimes;
  int64_t bytesRead = 0;
  for (auto _ : state) {
    const int64_t before = BytesRead();
    const double seconds = OneOpenSeconds(run, TestFile(layout));
    bytesRead += BytesRead() - before;
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    plainTimes.push_back(OneOpenSeconds(plainRun, TestFile(0)));
  }
  state.SetLabel(kLayouts[layout].file);
  state.counters["file_MiB"] =
      static_cast<double>(std::filesystem::file_size(TestFile(layout))) / (1 << 20);
  state.counters["read_KiB_per_open"] =
      static_cast<double>(bytesRead) / 1024 / static_cast<double>(times.size());
  state.counters["ratio_to_plain"] = Median(times) / Median(plainTimes);
}
BENCHMARK(BM_OpenTestForRun)
    ->DenseRange(0, kLayoutCount - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One question of 16 variants, each with a 30 KiB picture, the question with one too; shuffled.
void BM_PrepareQuestion(benchmark::State& state) {
  const std::string path = Folder().File("pictures.qb");
  {
    SparseTestFile file(path);
    vornet::BinaryWriter& out = file.Out();
    vornet::QbHeader header;
    header.info.name = "T";
    header.settings.shuffleAnswers = 1;
    header.settings.answersToOffer = 16;
    header.questionCount = 1;
    vornet::WriteHeader(out, header);
    const std::string picture = "BM" + std::string(30 * 1024 - 2, 'p');
    vornet::WriteText(out, "Which picture?");
    vornet::WriteMediaBytes(out, picture);
    vornet::WriteNoMedia(out);
    out.U8(kMaxAnswers);
    for (int t = 0; t < kMaxAnswers; ++t) {
      vornet::WriteText(out, "Variant " + std::to_string(t));
      out.U8(t == 5 ? 100 : 0);
      vornet::WriteMediaBytes(out, picture);
      vornet::WriteNoMedia(out);
    }
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(Folder().Path());
  vornet::testing::QuietRunServices services;
  vornet::TestRun run(services);
  if (vornet::OpenTestForRun(run, path) != vornet::FileResult::kOk) std::abort();
  for (auto _ : state) {
    vornet::SeekQuestion(run, 0);
    vornet::PrepareQuestion(run);
    benchmark::DoNotOptimize(run.items);
  }
  if (!run.items[16].picture) state.SkipWithError("pictures were not staged");
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_PrepareQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
