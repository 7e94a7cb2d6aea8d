#pragma once
// CCompileDlg shows the four compile checks with "Да" or "Нет"; CompileTest runs them, shows the
// dialog and returns the verdict.

#include <wx/dialog.h>

#include "model/compile_check.h"

namespace vornet {

class CCompileDlg : public wxDialog {
 public:
  CCompileDlg(wxWindow* parent, const CompileChecks& checks);

  // "Да" or "Нет" of row 1..4, as shown.
  wxString RowResult(int row) const;
};

// Checks the test and shows the result modally; once the dialog is closed (by OK or by the
// window's close box alike), returns kPassed when every check holds. The test is not changed.
CompileVerdict CompileTest(wxWindow* parent, const TestDocument& doc);

}  // namespace vornet
