// CTesterDlg: the open command and its chain of dialogs (file, description, candidate), which
// ends in a new test run.

#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"
#include "tester/candidate_dialog.h"
#include "tester/description_dialog.h"
#include "tester/main_window.h"

namespace vornet {
namespace {

bool ChooseTestFile(wxWindow* parent, const std::string& initialPath, std::string& chosen) {
  FileDialogOptions options;
  options.filter = "TestFiles (*.qb)|*.qb|All Files (*.*)|*.*";
  options.defaultExtension = "qb";
  options.initialPath = initialPath;
  return ChooseFileToOpen(parent, options, chosen);
}

}  // namespace

void CTesterDlg::OpenTest() {
  std::string chosen;
  // Cancelled: nothing changes, and a running test goes on.
  if (!ChooseTestFile(this, run_.testFilePath, chosen)) return;
  while (!OpenChosenFile(chosen)) {
    // "Загрузить новый": another file, starting from the one just loaded. Cancelled: the test
    // stays loaded but not started.
    if (!ChooseTestFile(this, run_.testFilePath, chosen)) return;
  }
}

bool CTesterDlg::OpenChosenFile(const std::string& path) {
  const FileResult opened = OpenNewRun(run_, path);
  if (opened != FileResult::kOk) {
    ShowMessage(this,
                wxString::FromUTF8(opened == FileResult::kBadFormat ? "Неверный формат файла"
                                                                    : "Нет доступа к файлу"),
                kCaptionError, MessageIcon::Stop);
    return true;
  }

  CDescriptionDlg description(this, run_.testInfo);
  if (description.ShowModal() != wxID_OK) return false;

  CCandidateDlg candidate(this);
  // The dialog closes only with complete data.
  if (candidate.ShowModal() != wxID_OK) return true;
  const CandidateData& data = candidate.Data();
  if (!BeginReport(run_, JoinCandidateName(data.surname, data.firstName, data.patronymic),
                   data.birthYear)) {
    return true;
  }
  StartRun(run_);
  return true;
}

}  // namespace vornet
