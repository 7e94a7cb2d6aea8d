/*
 * The dialog keeps its own UTF-8 copy of the report and loads its layout from the XRC template. It
 * fills the read-only field from that copy and saves the same copy from "Сохранить...", so the
 * file holds what was shown.
 */
#include "banks/ui/bank_report_dialog.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <fstream>

#include "banks/ui/bank_dialog_ids.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"

void InitBanksXrc();  // generated from resources/creator/bank_report_dialog.xrc

namespace vornet {

using namespace bank_ids;

CBankReportDlg::CBankReportDlg(wxWindow* parent, const BankReport& report) : text_(report.Text()) {
  LoadDialogTemplate(*this, parent, InitBanksXrc, "CBankReportDlg");
  auto* field = wxStaticCast(FindWindow(kReportText), wxTextCtrl);
  // ChangeValue fills the field without sending a text-change event; the caret goes to 0 so the
  // view starts at the top.
  field->ChangeValue(wxString::FromUTF8(text_));
  field->SetInsertionPoint(0);
  Bind(wxEVT_BUTTON, &CBankReportDlg::OnSave, this, kSaveReport);
  FindWindow(wxID_OK)->SetFocus();
}

void CBankReportDlg::OnSave(wxCommandEvent&) {
  FileDialogOptions options;
  options.filter = wxString::FromUTF8("Текстовый файл (*.txt)|*.txt|Все файлы (*.*)|*.*");
  options.defaultExtension = "txt";
  std::string path;
  if (!ChooseFileToSave(this, options, path)) return;
  if (!WriteReportFile(path, text_)) {
    ShowMessage(this, wxString::FromUTF8("Файл недоступен."), kCaptionError, MessageIcon::Stop);
  }
}

void ShowBankReport(wxWindow* parent, const BankReport& report) {
  CBankReportDlg dialog(parent, report);
  dialog.ShowModal();
}

bool WriteReportFile(const std::string& path, const std::string& text) {
  // trunc replaces an existing file, and binary writes the bytes without newline translation. The
  // stream is tested after close, so a failure flushing the last bytes counts too.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

}  // namespace vornet
