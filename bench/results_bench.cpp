// The results program's engine on a lab's worth of logs: reading 200 logs of 5 MB (1 GB) into
// an archive against a plain read of the same bytes in the same run, warm (the logs in the page
// cache) and cold (their pages dropped before each pass, as from a share or a USB stick), the peak
// memory of that read (in a child process, so that its peak is its own), a refresh of the 200 logs
// after one grew by one report, and the question analysis of 100 000 runs of 50 questions.
//
// The logs are made once in $VORNET_BENCH_DIR/vornet-results-logs-<count>x<MB> and kept for later
// runs. VORNET_RESULTS_BENCH_LOGS (default 200) and VORNET_RESULTS_BENCH_MB (default 5) set their
// number and size. The generator writes the tester's layout with the tester's own time formats,
// and checks at start that its bytes equal those of the tester's log writer for the same runs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/codepage.h"
#include "results/engine/archive.h"
#include "results/engine/log_reader.h"
#include "results/engine/statistics.h"
#include "tester/engine/results_log.h"
#include "tester/engine/time_format.h"

namespace {

using namespace vornet;
using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

const int kLogs = EnvInt("VORNET_RESULTS_BENCH_LOGS", 200);
const int kLogMegabytes = EnvInt("VORNET_RESULTS_BENCH_MB", 5);
constexpr int kQuestionsPerRun = 50;
constexpr int kPoolSize = 60;
constexpr int kTests = 4;

struct GeneratedRecord {
  int question = 0;  // index into the test's pool
  int answer = 0;    // 0..3; -1 when skipped by time
  int seconds = 0;
};

struct GeneratedRun {
  int test = 0;
  std::string candidate;  // Windows-1251
  int birthYear = 0;
  std::tm start{};
  std::vector<GeneratedRecord> records;
  bool timeOut = false;
  bool finished = true;
  int duration = 0;
};

std::string Ansi(const char* utf8) { return Utf8ToCp1251(utf8); }

std::string TestName(int test) { return Ansi("Физика, раздел ") + std::to_string(test + 1); }
std::string Description(int test) {
  return Ansi("Контрольная работа\r\nвариант ") + std::to_string(test + 1);
}
std::string QuestionText(int test, int question) {
  return Ansi("Какое из утверждений о законе сохранения верно? Задача ") +
         std::to_string(test * 100 + question + 1);
}
std::string AnswerText(int question, int answer) {
  return Ansi("Ответ ") + std::to_string(answer + 1) + Ansi(" к задаче ") +
         std::to_string(question + 1);
}
int Accuracy(int answer) { return answer == 0 ? 100 : answer == 1 ? 50 : 0; }

GeneratedRun MakeRun(std::mt19937& random, long long serial) {
  static const char* const kSurnames[] = {"Иванов",  "Петров", "Сидоров", "Кузнецов",
                                          "Смирнов", "Волков", "Зайцев",  "Орлов"};
  static const char* const kNames[] = {"Петр", "Иван", "Олег", "Андрей", "Илья", "Лев"};
  GeneratedRun run;
  run.test = static_cast<int>(serial % kTests);
  run.candidate =
      Ansi(kSurnames[random() % 8]) + " " + Ansi(kNames[random() % 6]) + " " + Ansi("Сергеевич");
  run.birthYear = 2005 + static_cast<int>(random() % 5);
  // One run a minute from 2020-01-01 on: every report differs.
  const std::time_t start = 1577869200 + serial * 60;
  gmtime_r(&start, &run.start);
  std::vector<int> pool(kPoolSize);
  for (int k = 0; k < kPoolSize; ++k) pool[k] = k;
  std::shuffle(pool.begin(), pool.end(), random);
  const double ability = (random() % 1000) / 1000.0;
  const bool timeOut = random() % 50 == 0;
  const bool abandoned = !timeOut && random() % 100 == 0;
  const int asked =
      timeOut || abandoned ? 1 + static_cast<int>(random() % kQuestionsPerRun) : kQuestionsPerRun;
  int total = 0;
  for (int k = 0; k < asked; ++k) {
    GeneratedRecord record;
    record.question = pool[k];
    record.seconds = 5 + static_cast<int>(random() % 115);
    if (random() % 33 == 0) {
      record.answer = -1;
      record.seconds = 60;
    } else {
      const double roll = (random() % 1000) / 1000.0;
      record.answer = roll < ability         ? 0
                      : roll < ability + 0.1 ? 1
                                             : 2 + static_cast<int>(random() % 2);
    }
    total += record.seconds;
    run.records.push_back(record);
  }
  run.timeOut = timeOut;
  run.finished = !abandoned;
  run.duration = total + 3;
  return run;
}

int ResultPercent(const GeneratedRun& run) {
  int score = 0;
  for (const GeneratedRecord& record : run.records)
    if (record.answer >= 0) score += Accuracy(record.answer);
  return score / kQuestionsPerRun;
}

// The tester's layout (tester/engine/results_log.cpp), written into a buffer.
void AppendReport(std::string& out, const GeneratedRun& run) {
  static const std::string kSpan = Ansi("%H часов %M минут %S секунд.");
  static const std::string kLasted = Ansi("Тест длился %H часов %M минут %S секунд.");
  static const std::string kSkipped = Ansi("Пропущено, время истекло.");
  static const std::string kTimeOut = Ansi("Тест окончен, время истекло.");
  out.append(60, '-');
  out += '\r';
  out += run.candidate + "   " + std::to_string(run.birthYear) + '\r';
  out += TestName(run.test) + '\r' + Description(run.test) + '\r';
  out += FormatLongDateTime(run.start) + '\r' + "----\r";
  int number = 0;
  for (const GeneratedRecord& record : run.records) {
    out += std::to_string(++number) + " : " + QuestionText(run.test, record.question) + '\r';
    out += record.answer < 0 ? kSkipped : AnswerText(record.question, record.answer);
    out += " = " + std::to_string(record.answer < 0 ? 0 : Accuracy(record.answer)) + "%  ";
    out += FormatSpan(kSpan, record.seconds) + '\r';
  }
  if (run.timeOut) out += kTimeOut + '\r';
  if (run.finished) {
    out += "----\r" + std::to_string(ResultPercent(run)) + "%\r" +
           FormatSpan(kLasted, run.duration) + '\r';
  }
}

// The same runs through the tester's own writer.
std::string WriterBytes(const std::vector<GeneratedRun>& runs, const std::string& folder) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (const GeneratedRun& run : runs) {
    ResultsLog log;
    log.Open();
    TestInfo info;
    info.name = TestName(run.test);
    info.description = Description(run.test);
    log.WriteHeader(run.candidate, run.birthYear, info, run.start);
    int number = 0;
    for (const GeneratedRecord& record : run.records) {
      ++number;
      if (record.answer < 0) {
        log.WriteSkippedRecord(number, QuestionText(run.test, record.question), record.seconds);
      } else {
        log.WriteAnswerRecord(number, QuestionText(run.test, record.question),
                              AnswerText(record.question, record.answer), Accuracy(record.answer),
                              record.seconds);
      }
    }
    if (run.timeOut) log.WriteTimeOutLine();
    if (run.finished) log.WriteEndBlock(ResultPercent(run), run.duration);
    log.Close();
  }
  std::filesystem::current_path(previous);
  std::ifstream in(folder + "/" + kResultsLogName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckGeneratorAgainstWriter() {
  std::mt19937 random(7);
  std::vector<GeneratedRun> runs;
  std::string generated;
  for (long long serial = 0; serial < 300; ++serial) {
    runs.push_back(MakeRun(random, serial));
    AppendReport(generated, runs.back());
  }
  bench::ScratchDir scratch;
  if (WriterBytes(runs, scratch.Path()) != generated) {
    std::fprintf(stderr, "the generator's logs differ from the tester's writer\n");
    std::abort();
  }
}

std::string BenchBase() {
  const char* base = std::getenv("VORNET_BENCH_DIR");
  return std::filesystem::absolute(base && *base ? base : ".").string();
}

// The logs, made once.
const std::vector<std::string>& Logs() {
  static std::vector<std::string> logs = [] {
    CheckGeneratorAgainstWriter();
    const std::string folder = BenchBase() + "/vornet-results-logs-" + std::to_string(kLogs) + "x" +
                               std::to_string(kLogMegabytes);
    std::vector<std::string> paths;
    for (int k = 0; k < kLogs; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "/pc%03d/Results.txt", k);
      paths.push_back(folder + name);
    }
    if (!std::filesystem::exists(folder + "/complete")) {
      std::filesystem::remove_all(folder);
      std::mt19937 random(2026);
      long long serial = 0;
      const size_t size = static_cast<size_t>(kLogMegabytes) << 20;
      std::string bytes;
      for (const std::string& path : paths) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        bytes.clear();
        while (bytes.size() < size) AppendReport(bytes, MakeRun(random, serial++));
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      }
      std::ofstream(folder + "/complete") << serial << " runs\n";
    }
    return paths;
  }();
  return logs;
}

uint64_t TotalBytes() {
  uint64_t total = 0;
  for (const std::string& path : Logs()) total += std::filesystem::file_size(path);
  return total;
}

// Drops the logs' pages from the page cache, so that the next pass reads them from the disk as
// a school's share or USB stick would give them.
void EvictLogs() {
  for (const std::string& path : Logs()) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) continue;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
}

// A plain read of every log, 1 MiB at a time: the yardstick. `cpu` receives its processor time.
double PlainReadSeconds(double* cpu = nullptr) {
  std::vector<char> buffer(1 << 20);
  const double cpuStart = CpuSeconds();
  const auto start = Clock::now();
  uint64_t total = 0;
  for (const std::string& path : Logs()) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    ssize_t got;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) total += got;
    ::close(fd);
  }
  benchmark::DoNotOptimize(total);
  if (cpu) *cpu = CpuSeconds() - cpuStart;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best plain read of this run, in wall-clock and processor seconds: warm (the logs in the
// page cache) and cold (their pages dropped before each pass).
double g_plainRead = 0;
double g_plainReadCpu = 0;
double g_coldRead = 0;
double g_coldReadCpu = 0;

void PlainRead(benchmark::State& state, bool cold, double& bestWall, double& bestCpu) {
  Logs();  // made before the clock starts
  double best = 1e9, leastCpu = 1e9;
  for (auto _ : state) {
    if (cold) EvictLogs();
    double cpu = 0;
    const double seconds = PlainReadSeconds(&cpu);
    best = std::min(best, seconds);
    leastCpu = std::min(leastCpu, cpu);
    state.SetIterationTime(seconds);
  }
  bestWall = best;
  bestCpu = leastCpu;
  state.counters["cpu_ms"] = leastCpu * 1000;
  state.counters["MiB"] = static_cast<double>(TotalBytes()) / (1 << 20);
  state.counters["MiB/s"] = static_cast<double>(TotalBytes()) / (1 << 20) / best;
}

void BM_ResultsPlainRead(benchmark::State& state) {
  PlainRead(state, false, g_plainRead, g_plainReadCpu);
}

void BM_ResultsPlainReadCold(benchmark::State& state) {
  PlainRead(state, true, g_coldRead, g_coldReadCpu);
}

// Reads every log into a new SQLite archive, in a child process whose peak resident size is its
// own. The child sends back its time, peak and the reports it stored.
void Collect(benchmark::State& state, bool cold) {
  double& yardstick = cold ? g_coldRead : g_plainRead;
  double& yardstickCpu = cold ? g_coldReadCpu : g_plainReadCpu;
  if (yardstick == 0) {
    if (cold) EvictLogs();
    yardstick = PlainReadSeconds(&yardstickCpu);
  }
  for (auto _ : state) {
    if (cold) EvictLogs();
    bench::ScratchDir scratch;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) std::abort();
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      std::string error;
      auto archive = results::Archive::Open(scratch.File("results.sqlite"), error);
      const int64_t before = bench::PeakResidentBytes();
      results::CollectSummary summary;
      const double cpuStart = CpuSeconds();
      const auto start = Clock::now();
      const bool ok = archive && results::CollectIntoArchive(*archive, Logs(), summary, error);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      const double figures[5] = {ok ? seconds : -1, static_cast<double>(bench::PeakResidentBytes()),
                                 static_cast<double>(summary.newReports),
                                 static_cast<double>(before), CpuSeconds() - cpuStart};
      if (::write(pipeEnds[1], figures, sizeof figures) != sizeof figures) _exit(2);
      _exit(ok ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    double figures[5] = {-1, 0, 0, 0, 0};
    if (::read(pipeEnds[0], figures, sizeof figures) != sizeof figures) figures[0] = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (figures[0] < 0) {
      state.SkipWithError("the collect failed");
      break;
    }
    state.SetIterationTime(figures[0]);
    state.counters["collect_vs_plain_read"] = figures[0] / yardstick;
    // The machine may be shared: processor time against processor time as well.
    state.counters["cpu_vs_plain_read_cpu"] = figures[4] / yardstickCpu;
    state.counters["cpu_ms"] = figures[4] * 1000;
    state.counters["peak_MiB"] = figures[1] / (1 << 20);
    state.counters["peak_before_MiB"] = figures[3] / (1 << 20);
    state.counters["reports"] = figures[2];
    state.counters["MiB/s"] = static_cast<double>(TotalBytes()) / (1 << 20) / figures[0];
  }
}

void BM_ResultsCollect(benchmark::State& state) { Collect(state, false); }
void BM_ResultsCollectCold(benchmark::State& state) { Collect(state, true); }

// F5 after one log of 200 grew by one report; the log is cut back to its size afterwards.
void BM_ResultsRefreshOneGrown(benchmark::State& state) {
  results::ResultsLogReader reader;
  for (const std::string& path : Logs()) reader.AddFile(path);
  reader.Refresh([](results::RunReport&&) {});
  const std::string& grown = Logs()[Logs().size() / 2];
  const auto originalSize = std::filesystem::file_size(grown);
  std::mt19937 random(99);
  long long serial = 10000000;
  uint64_t newBytes = 0;
  int handed = 0;
  for (auto _ : state) {
    std::string report;
    AppendReport(report, MakeRun(random, serial++));
    {
      std::ofstream out(grown, std::ios::binary | std::ios::app);
      out.write(report.data(), static_cast<std::streamsize>(report.size()));
    }
    const auto start = Clock::now();
    const results::RefreshSummary summary = reader.Refresh([&](results::RunReport&&) { ++handed; });
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    newBytes += summary.bytesRead;
  }
  std::filesystem::resize_file(grown, originalSize);
  state.counters["new_bytes"] = static_cast<double>(newBytes) / state.iterations();
  state.counters["logs"] = static_cast<double>(Logs().size());
  state.counters["reports_per_refresh"] = static_cast<double>(handed) / state.iterations();
}

// 100 000 complete runs of 50 questions drawn from 60, one test.
const std::vector<results::RunReport>& AnalysisRuns() {
  static const std::vector<results::RunReport> runs = [] {
    std::mt19937 random(5);
    std::vector<std::string> questions, answers;
    for (int q = 0; q < kPoolSize; ++q) questions.push_back(Cp1251ToUtf8(QuestionText(0, q)));
    for (int a = 0; a < 4; ++a) answers.push_back("Ответ " + std::to_string(a + 1));
    std::vector<results::RunReport> out(100000);
    std::vector<int> pool(kPoolSize);
    for (auto& run : out) {
      run.testName = "Физика";
      run.state = results::RunState::kComplete;
      for (int k = 0; k < kPoolSize; ++k) pool[k] = k;
      std::shuffle(pool.begin(), pool.end(), random);
      run.records.resize(kQuestionsPerRun);
      int score = 0;
      for (int k = 0; k < kQuestionsPerRun; ++k) {
        results::RunRecord& record = run.records[k];
        const int answer = static_cast<int>(random() % 4);
        record.number = k + 1;
        record.question = questions[pool[k]];
        record.answer = answers[answer];
        record.accuracy = Accuracy(answer);
        record.seconds = 10 + static_cast<int>(random() % 100);
        score += record.accuracy;
      }
      run.resultPercent = score / kQuestionsPerRun;
      run.durationSeconds = 600;
    }
    return out;
  }();
  return runs;
}

// From the runs as read (the matrix built on the way), as the window does on a test's choice.
void BM_ResultsQuestionAnalysis(benchmark::State& state) {
  const auto& runs = AnalysisRuns();
  for (auto _ : state) {
    const auto start = Clock::now();
    const results::TestAnalysis analysis = results::AnalyseTest(runs, "Физика");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    benchmark::DoNotOptimize(analysis.figures.alpha);
  }
  state.counters["runs"] = static_cast<double>(runs.size());
  state.counters["questions_per_run"] = kQuestionsPerRun;
}

// The analysis alone, on the matrix built once.
void BM_ResultsAnalyseMatrix(benchmark::State& state) {
  const results::ResponseMatrix matrix = results::BuildResponseMatrix(AnalysisRuns(), "Физика");
  for (auto _ : state) {
    const auto start = Clock::now();
    const results::TestAnalysis analysis = results::AnalyseResponses(matrix, "Физика");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    benchmark::DoNotOptimize(analysis.figures.alpha);
  }
}

BENCHMARK(BM_ResultsPlainRead)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsCollect)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsPlainReadCold)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsCollectCold)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsRefreshOneGrown)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsQuestionAnalysis)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsAnalyseMatrix)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
