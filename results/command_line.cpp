/*
 * Runs the results program without a window. ParseOptions turns the arguments into Options,
 * accepting exactly one action, then Run opens the archive and either collects report folders into
 * it or loads its runs (of one test when --test is given) and writes a runs CSV, a workbook or a
 * question CSV, or prints the test's figures. Exit codes are 0 on success, 1 on a failure while
 * working and 2 on a wrong command line, which also prints the usage to stderr.
 */
#include "results/command_line.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "results/engine/archive.h"
#include "results/engine/csv_export.h"
#include "results/engine/figure_rows.h"
#include "results/engine/statistics.h"
#include "results/engine/xlsx_export.h"

namespace vornet::results {
namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kWrongCommandLine = 2;

constexpr char kUsage[] =
    "Использование:\n"
    "  results [--archive АРХИВ] --collect ПАПКА...\n"
    "  results [--archive АРХИВ] --csv ФАЙЛ.csv [--test ТЕСТ]\n"
    "  results [--archive АРХИВ] --xlsx ФАЙЛ.xlsx [--test ТЕСТ]\n"
    "  results [--archive АРХИВ] --items ФАЙЛ.csv --test ТЕСТ\n"
    "  results [--archive АРХИВ] --summary --test ТЕСТ\n"
    "АРХИВ: файл SQLite или адрес postgresql://...; по умолчанию архив пользователя.\n";

enum class Action { kNone, kCollect, kCsv, kXlsx, kItems, kSummary };

struct Options {
  std::string archive;
  Action action = Action::kNone;
  std::vector<std::string> folders;
  std::string output;
  std::optional<std::string> test;
};

void Say(std::FILE* stream, const std::string& text) {
  std::fputs(text.c_str(), stream);
  std::fputc('\n', stream);
}

int Wrong(const std::string& message) {
  Say(stderr, message);
  std::fputs(kUsage, stderr);
  return kWrongCommandLine;
}

// False with a message when the command line is wrong.
bool ParseOptions(int argc, char** argv, Options& options, std::string& message) {
  // A second action is refused, so "--csv a.csv --xlsx b.xlsx" fails with a message.
  auto setAction = [&](Action action) {
    if (options.action != Action::kNone) {
      message = "Укажите одно действие: --collect, --csv, --xlsx, --items или --summary";
      return false;
    }
    options.action = action;
    return true;
  };
  for (int k = 1; k < argc; ++k) {
    const std::string argument = argv[k];
    // Takes the next argument whatever it looks like: "--archive --csv" makes "--csv" the
    // archive's name.
    auto value = [&](std::string& into) {
      if (k + 1 >= argc) {
        message = "После " + argument + " нужно значение";
        return false;
      }
      into = argv[++k];
      return true;
    };
    if (argument == "--archive") {
      if (!value(options.archive)) return false;
    } else if (argument == "--test") {
      std::string name;
      if (!value(name)) return false;
      // A repeated --test keeps the last name.
      options.test = name;
    } else if (argument == "--collect") {
      if (!setAction(Action::kCollect)) return false;
      // Takes every following argument up to the next one starting with "--": "--collect a b
      // --test x" collects folders a and b.
      while (k + 1 < argc && std::strncmp(argv[k + 1], "--", 2) != 0)
        options.folders.push_back(argv[++k]);
      if (options.folders.empty()) {
        message = "После --collect нужна хотя бы одна папка";
        return false;
      }
    } else if (argument == "--csv" || argument == "--xlsx" || argument == "--items") {
      if (!setAction(argument == "--csv"    ? Action::kCsv
                     : argument == "--xlsx" ? Action::kXlsx
                                            : Action::kItems) ||
          !value(options.output))
        return false;
    } else if (argument == "--summary") {
      if (!setAction(Action::kSummary)) return false;
    } else {
      message = "Непонятный параметр: " + argument;
      return false;
    }
  }
  if (options.action == Action::kNone) {
    message = "Не указано действие";
    return false;
  }
  // These two actions work on one test's analysis and cannot run over every test.
  if ((options.action == Action::kItems || options.action == Action::kSummary) && !options.test) {
    message = "Для --items и --summary нужен --test ТЕСТ";
    return false;
  }
  return true;
}

int Collect(Archive& archive, const Options& options) {
  CollectSummary summary;
  std::string error;
  if (!CollectIntoArchive(archive, options.folders, summary, error)) {
    Say(stderr, error);
    return kFailure;
  }
  bool missing = false;
  for (const LogProblem& problem : summary.problems) {
    Say(stderr, problem.Message());
    // Every problem is printed, but only a missing place makes the exit code a failure; the new
    // reports stay collected either way.
    missing = missing || problem.what == kMissingPlaceText;
  }
  Say(stdout, "Новых отчётов: " + std::to_string(summary.newReports) +
                  "; прочитано файлов: " + std::to_string(summary.files));
  return missing ? kFailure : kSuccess;
}

// The runs of the archive (of one test when given); false with a message printed.
bool LoadRuns(Archive& archive, const std::optional<std::string>& test,
              std::vector<RunReport>& runs) {
  std::string error;
  if (!archive.LoadRuns(test, runs, error)) {
    Say(stderr, error);
    return false;
  }
  // An empty archive with no test named is no error and gives empty tables; only a named test
  // without runs fails.
  if (test && runs.empty()) {
    Say(stderr, "В архиве нет попыток теста «" + *test + "»");
    return false;
  }
  return true;
}

int Write(const std::string& path, const std::string& bytes) {
  std::string error;
  if (!WriteFileBytes(path, bytes, error)) {
    Say(stderr, error);
    return kFailure;
  }
  return kSuccess;
}

int Run(const Options& options) {
  std::string error;
  std::unique_ptr<Archive> archive = Archive::Open(options.archive, error);
  if (!archive) {
    Say(stderr, error);
    return kFailure;
  }
  // Collecting writes to the archive and needs no runs loaded.
  if (options.action == Action::kCollect) return Collect(*archive, options);
  std::vector<RunReport> runs;
  if (!LoadRuns(*archive, options.test, runs)) return kFailure;
  switch (options.action) {
    case Action::kCsv:
      return Write(options.output, RunsTableCsv(runs));
    case Action::kXlsx: {
      std::optional<TestAnalysis> analysis;
      // The workbook gets the question analysis only for a named test; otherwise null is passed.
      if (options.test) analysis = AnalyseTest(runs, *options.test);
      if (!WriteResultsWorkbook(options.output, runs, analysis ? &*analysis : nullptr, error)) {
        Say(stderr, error);
        return kFailure;
      }
      return kSuccess;
    }
    case Action::kItems:
      return Write(options.output, QuestionAnalysisCsv(AnalyseTest(runs, *options.test)));
    case Action::kSummary:
      // Prints one "name: value" line per figure of the test.
      for (const FigureRow& row : TestFigureRows(AnalyseTest(runs, *options.test).figures))
        Say(stdout, row.name + ": " + FormatFigure(row));
      return kSuccess;
    // Not reached: ParseOptions rejects kNone, and kCollect returned above.
    default:
      return kFailure;
  }
}

}  // namespace

int RunResultsCommandLine(int argc, char** argv) {
  Options options;
  std::string message;
  if (!ParseOptions(argc, argv, options, message)) return Wrong(message);
  const int code = Run(options);
  // Flushes stdout so all that was printed is written out before the code is handed back.
  std::fflush(stdout);
  return code;
}

}  // namespace vornet::results

// Forwards to vornet::results::RunResultsCommandLine for callers that use the global name.
int RunResultsCommandLine(int argc, char** argv) {
  return vornet::results::RunResultsCommandLine(argc, argv);
}
