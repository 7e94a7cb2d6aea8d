/*
 * Runs one conversion: finds the input format when --from is absent, loads a .qb file or imports a
 * bank into a freshly reset test, refuses to write when the compile checks fail, then exports to
 * the output format. Every failure prints one "qbconvert: " line to `errors` and returns
 * kExitFailed. The import and export reports are printed after their progress line has been wiped.
 */
#include "qbconvert/conversion.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "banks/bank_export.h"
#include "banks/bank_import.h"
#include "model/compile_check.h"
#include "model/document.h"
#include "model/qb_file.h"
#include "platform/codepage.h"
#include "qbconvert/terminal_progress.h"

namespace vornet::qbconvert {
namespace {

int Fail(std::FILE* errors, const std::string& message) {
  std::fprintf(errors, "qbconvert: %s\n", message.c_str());
  return kExitFailed;
}

std::string Quoted(const std::string& path) { return "«" + path + "»"; }

// Why LoadTestFile refused the file, for the message.
std::string LoadFailure(FileResult result) {
  switch (result) {
    case FileResult::kNoAccess:
      return "нет доступа к файлу";
    case FileResult::kNoRoom:
      return "в тесте больше вопросов, чем помещается";
    default:
      return "неверный формат файла";
  }
}

// The checks that failed, in the compile dialog's words, joined with "; ".
std::string FailedChecks(const CompileChecks& checks) {
  std::vector<std::string> failed;
  if (!checks.everyQuestionHasAnswer) {
    failed.push_back("на каждый вопрос есть как минимум один ответ");
  }
  if (!checks.everyTextPresent) failed.push_back("все вопросы/ответы содержат текстовую часть");
  if (!checks.everyMediaFileOpens) failed.push_back("графические/звуковые файлы существуют");
  if (!checks.everyQuestionHasFullAnswer) {
    failed.push_back("на каждый вопрос есть как минимум один ответ 100%");
  }
  std::string text;
  for (const std::string& check : failed) text += (text.empty() ? "" : "; ") + check;
  return text;
}

}  // namespace

int RunConversion(const CommandLine& line, std::FILE* errors, bool showProgress) {
  std::optional<BankFormat> from = line.from;
  if (!from) {
    // Existence is tested only before detection; with --from the loader meets a missing file
    // itself.
    if (!std::filesystem::exists(line.input)) {
      return Fail(errors, "файл " + Quoted(line.input) + " не найден");
    }
    from = DetectBankFormat(line.input);
    if (!from) {
      return Fail(errors, "формат файла " + Quoted(line.input) +
                              " не распознан; укажите его ключом --from");
    }
  }

  // The test is large (every slot of every question); it lives on the heap. Its staged media
  // are removed with it.
  auto doc = std::make_unique<TestDocument>();
  // The document starts from a reset state before either loader fills it.
  ResetTest(*doc);
  // One progress object serves both reading and writing; Finish after each phase clears its line
  // before any text follows.
  TerminalProgress progress(errors, showProgress);

  if (*from == BankFormat::kQb) {
    const FileResult result = LoadTestFile(*doc, line.input, false);
    if (result != FileResult::kOk) {
      return Fail(errors,
                  "не удалось прочитать " + Quoted(line.input) + ": " + LoadFailure(result));
    }
  } else {
    BankReport report;
    BankError error;
    const BankImportResult result =
        ImportBank(*doc, line.input, *from, report, error, progress.Callback("Чтение"));
    // Finished before the result is checked, so an error message also starts on a clean line.
    progress.Finish();
    if (result != BankImportResult::kOk) return Fail(errors, error.message);
    std::fputs(report.Text().c_str(), errors);
    // A bank without a test name takes the input's file name without folder and extension,
    // "вопросы.xml" giving "вопросы", in Windows-1251.
    if (doc->testInfo.name.empty()) {
      doc->testInfo.name = CapText(Utf8ToCp1251(std::filesystem::path(line.input).stem().string()));
    }
  }

  // Both loaders lead here, so a .qb input is checked as well.
  const CompileChecks checks = RunCompileChecks(*doc);
  if (!checks.Passed()) {
    return Fail(errors, "тест не прошёл проверку, файл " + Quoted(line.output) +
                            " не записан. Не выполнено: " + FailedChecks(checks));
  }

  BankReport report;
  report.isExport = true;
  BankError error;
  const bool written =
      ExportBank(*doc, line.output, line.to, report, error, progress.Callback("Запись"));
  progress.Finish();
  if (!written) return Fail(errors, error.message);
  std::fputs(report.Text().c_str(), errors);
  return kExitOk;
}

}  // namespace vornet::qbconvert
