#pragma once
// CBankReportDlg ("Отчёт о переносе вопросов"): the report of a question bank import or export,
// read-only, with "OK" and "Сохранить...", which writes the report as a UTF-8 text file.

#include <wx/dialog.h>

#include <string>

#include "banks/bank_report.h"

namespace vornet {

class CBankReportDlg : public wxDialog {
 public:
  CBankReportDlg(wxWindow* parent, const BankReport& report);

  // The report as shown (UTF-8).
  const std::string& ReportText() const { return text_; }

 private:
  void OnSave(wxCommandEvent&);

  std::string text_;
};

// Shows the report modally.
void ShowBankReport(wxWindow* parent, const BankReport& report);

// Writes `text` to `path` as it is; false when the file cannot be written.
bool WriteReportFile(const std::string& path, const std::string& text);

}  // namespace vornet
