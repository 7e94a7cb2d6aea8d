/*
 * Runs the Export and Import commands as a fixed sequence of dialogs followed by the file
 * transfer. Each dialog works on a copy of the document's interchange settings. Only the templates
 * that the dialog owns are copied back, and only after a confirmed close, so a cancelled dialog
 * leaves the document's templates as they were. interchangePath is set only after a file has been
 * chosen, and for an import only after the templates have been confirmed. Results from ExportText
 * and ImportText are turned into messages here.
 */
#include "interchange/ui/interchange_commands.h"

#include <string>

#include "interchange/export_text.h"
#include "interchange/import_text.h"
#include "interchange/ui/export_dialog.h"
#include "interchange/ui/import_dialog.h"
#include "model/document.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"

namespace vornet {
namespace {

void ShowFileUnavailable(wxWindow* parent) {
  ShowMessage(parent, wxString::FromUTF8("Файл недоступен."), kCaptionError, MessageIcon::Stop);
}

}  // namespace

void RunExportCommand(wxWindow* parent, TestDocument& doc,
                      const std::function<CompileVerdict()>& compileTest, HelpBook* help) {
  // The compile check comes first, so a test that fails it never reaches the export dialog.
  if (compileTest() == CompileVerdict::kFailed) {
    ShowMessage(parent, wxString::FromUTF8("Экспортирование невозможно."), kCaptionWarning,
                MessageIcon::Exclamation);
    return;
  }

  InterchangeSettings& settings = doc.interchangeSettings;
  {
    // The dialog lives in its own block, so it is destroyed before the save dialog opens.
    CExportDlg dialog(parent, settings, help);
    if (dialog.ShowModal() != wxID_OK) return;
    const InterchangeSettings& confirmed = dialog.Templates();
    settings.exportDescriptionTemplate = confirmed.exportDescriptionTemplate;
    settings.exportQuestionTemplate = confirmed.exportQuestionTemplate;
    settings.exportAnswerTemplate = confirmed.exportAnswerTemplate;
    settings.exportRightAnswersTemplate = confirmed.exportRightAnswersTemplate;
  }

  // A read-only file is refused when it is opened for writing, with the same message.
  const FileDialogOptions options{"Text File (*.txt)|*.txt", "txt", settings.interchangePath};
  std::string chosen;
  if (!ChooseFileToSave(parent, options, chosen)) return;
  // The path is stored before exporting, so a failed export still keeps the chosen file as the
  // next default.
  settings.interchangePath = chosen;

  if (ExportText(doc, chosen) != InterchangeResult::kDone) ShowFileUnavailable(parent);
}

bool RunImportCommand(wxWindow* parent, TestDocument& doc, HelpBook* help) {
  InterchangeSettings& settings = doc.interchangeSettings;
  const FileDialogOptions options{"Text File (*.txt)|*.txt|All files (*.*)|*.*", "txt",
                                  settings.interchangePath};
  std::string chosen;
  // The file is chosen before the templates; cancelling either dialog returns false and leaves the
  // test untouched.
  if (!ChooseFileToOpen(parent, options, chosen)) return false;

  {
    CImportDlg dialog(parent, settings, help);
    if (dialog.ShowModal() != wxID_OK) return false;
    const InterchangeSettings& confirmed = dialog.Templates();
    settings.importQuestionTemplate = confirmed.importQuestionTemplate;
    settings.importAnswerTemplate = confirmed.importAnswerTemplate;
    settings.importRightAnswersTemplate = confirmed.importRightAnswersTemplate;
  }
  settings.interchangePath = chosen;

  int questionsLeftOut = 0;
  switch (ImportText(doc, chosen, &questionsLeftOut)) {
    case InterchangeResult::kDone:
      break;
    case InterchangeResult::kCannotOpen:
      ShowFileUnavailable(parent);
      return false;
    case InterchangeResult::kIoFailed:
      // Reading broke off part way: what was stored before stays, and is listed.
      ShowFileUnavailable(parent);
      break;
  }
  // The questions beyond a full table are dropped; the author hears of it once.
  if (questionsLeftOut > 0) {
    ShowMessage(parent,
                wxString::Format(wxString::FromUTF8("Не поместилось вопросов: %d. В тесте может "
                                                    "быть не более %d вопросов."),
                                 questionsLeftOut, kMaxQuestions),
                kCaptionWarning, MessageIcon::Exclamation);
  }
  // Returns true even after kIoFailed, because the questions stored before the failure remain in
  // the test.
  return true;
}

}  // namespace vornet
