/*
 * Runs the import and export of question banks from the user interface. Each command fills a file
 * dialog from the last BankCommandPlace, stores the chosen path and type back, and settles the
 * format. It then runs ImportBank or ExportBank under a progress window and shows either the error
 * or the report. The format comes from the chosen file type or, failing that, from the file's
 * content on import and from BankExportFormat on export.
 */
#include "banks/ui/bank_commands.h"

#include <wx/filename.h>

#include <optional>

#include "banks/bank_export.h"
#include "banks/bank_import.h"
#include "banks/ui/bank_file_types.h"
#include "banks/ui/bank_progress_window.h"
#include "banks/ui/bank_report_dialog.h"
#include "model/document.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wx_text.h"

namespace vornet {
namespace {

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

// Only the name and extension, without the folder, for messages.
wxString FileName(const std::string& path) { return wxFileName(FromPath(path)).GetFullName(); }

// filterExtensions lists one extension per file type, in the order of the filter's entries.
FileDialogOptions BankDialogOptions(const BankCommandPlace& place) {
  FileDialogOptions options;
  options.filter = Utf8(BankFileFilter());
  options.initialPath = place.path;
  options.filterIndex = place.fileType;
  for (int index = 0; index < BankFileTypeCount(); ++index) {
    options.filterExtensions.push_back(BankFileTypeExtension(index));
  }
  return options;
}

void ShowError(wxWindow* parent, const wxString& text) {
  ShowMessage(parent, text, kCaptionError, MessageIcon::Stop);
}

// The format of the bank at `path` as the open dialog's type says, or its content under
// "Все файлы"; nothing after a message when it cannot be read as a bank.
std::optional<BankFormat> ImportFormat(wxWindow* parent, int fileType, const std::string& path) {
  // A type with a format of its own decides; only a type without one falls through to detection.
  if (const std::optional<BankFormat> format = BankFormatOfFileType(fileType)) return format;
  const std::optional<BankFormat> detected = DetectBankFormat(path);
  if (!detected) {
    ShowError(parent, wxString::Format(Utf8("Формат файла «%s» не распознан: это не Moodle XML, "
                                            "GIFT, Aiken и не пакет QTI 2.1."),
                                       FileName(path)));
    return std::nullopt;
  }
  // A Vornet test is recognized but refused here, with the merge command named instead.
  if (*detected == BankFormat::kQb) {
    ShowError(parent, wxString::Format(Utf8("Файл «%s» — тест Vornet, а не банк вопросов. "
                                            "Добавьте его командой «Объединить с...»."),
                                       FileName(path)));
    return std::nullopt;
  }
  return detected;
}

}  // namespace

bool RunBankImportCommand(wxWindow* parent, TestDocument& doc, BankCommandPlace& place,
                          const std::function<void()>& showImported) {
  std::string path;
  int fileType = place.fileType;
  // A cancelled dialog changes nothing, not even the remembered place.
  if (!ChooseFileToOpen(parent, BankDialogOptions(place), path, &fileType)) return false;
  // Remembered before the format is checked, so a rejected file is still offered next time.
  place.path = path;
  place.fileType = fileType;

  const std::optional<BankFormat> format = ImportFormat(parent, fileType, path);
  if (!format) return false;

  BankReport report;
  BankError error;
  BankImportResult result;
  bool cancelled = false;
  {
    BankProgressWindow progress(parent, Utf8("Импорт банка вопросов"));
    result = ImportBank(doc, path, *format, report, error, progress.Callback());
    cancelled = progress.Cancelled();
  }
  if (result != BankImportResult::kOk) {
    // A cancelled import was the user's own wish: the test is as it was, nothing to say.
    if (!cancelled) ShowError(parent, Utf8(error.message));
    return false;
  }
  // Called before the report window opens, and only after a successful import.
  if (showImported) showImported();
  ShowBankReport(parent, report);
  return true;
}

void RunBankExportCommand(wxWindow* parent, const TestDocument& doc, BankCommandPlace& place,
                          const std::function<CompileVerdict()>& compileTest) {
  // Only a failed verdict stops the export; any other verdict goes on.
  if (compileTest() == CompileVerdict::kFailed) {
    ShowMessage(parent, Utf8("Экспортирование невозможно."), kCaptionWarning,
                MessageIcon::Exclamation);
    return;
  }

  FileDialogOptions options = BankDialogOptions(place);
  // The suggested path is built from the test's own file, the last path and the last type.
  options.initialPath = SuggestedExportPath(doc.testFilePath, place.path, place.fileType);
  std::string path;
  int fileType = place.fileType;
  if (!ChooseFileToSave(parent, options, path, &fileType)) return;
  place.path = path;
  place.fileType = fileType;

  // Empty when neither the chosen type nor the file's extension names a format.
  const std::optional<BankFormat> format = BankExportFormat(fileType, path);
  if (!format) {
    ShowMessage(parent,
                wxString::Format(Utf8("По имени файла «%s» не понять, в каком формате его "
                                      "записать. Выберите тип файла в окне сохранения или дайте "
                                      "файлу расширение .xml, .gift, .zip или .qb."),
                                 FileName(path)),
                kCaptionWarning, MessageIcon::Exclamation);
    return;
  }

  BankReport report;
  BankError error;
  bool exported = false;
  bool cancelled = false;
  {
    BankProgressWindow progress(parent, Utf8("Экспорт банка вопросов"));
    exported = ExportBank(doc, path, *format, report, error, progress.Callback());
    cancelled = progress.Cancelled();
  }
  if (!exported) {
    // As with import, a cancelled export shows no message.
    if (!cancelled) ShowError(parent, Utf8(error.message));
    return;
  }
  ShowBankReport(parent, report);
}

}  // namespace vornet
