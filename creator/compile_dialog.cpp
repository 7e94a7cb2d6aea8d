/*
 * Builds the compile-check result dialog from its template and sets four labels to "Да" or "Нет",
 * one per check. CompileTest runs the checks on the document, shows the dialog modally and returns
 * the checks' own verdict, whichever way the dialog was closed.
 */
#include "creator/compile_dialog.h"

#include <wx/stattext.h>

#include "creator/command_ids.h"
#include "creator/creator_resources.h"
#include "platform/ui/dialog_template.h"

namespace vornet {

using namespace creator_ids;

namespace {

// Label ids in row order. Entry 0 is row 1, so the constructor's `rows` array must list the checks
// in this same order.
constexpr int kResultIds[] = {kCompileResult1, kCompileResult2, kCompileResult3, kCompileResult4};

wxString YesNo(bool holds) { return wxString::FromUTF8(holds ? "Да" : "Нет"); }

}  // namespace

CCompileDlg::CCompileDlg(wxWindow* parent, const CompileChecks& checks) {
  LoadDialogTemplate(*this, parent, RegisterCreatorTemplates, "CCompileDlg");
  const bool rows[] = {checks.everyQuestionHasAnswer, checks.everyTextPresent,
                       checks.everyMediaFileOpens, checks.everyQuestionHasFullAnswer};
  for (int row = 0; row < 4; ++row) {
    wxStaticCast(FindWindow(kResultIds[row]), wxStaticText)->SetLabel(YesNo(rows[row]));
  }
}

wxString CCompileDlg::RowResult(int row) const {
  // `row` counts from 1 and must be in 1..4. For example, row 1 reads `kResultIds[0]`.
  return wxStaticCast(FindWindow(kResultIds[row - 1]), wxStaticText)->GetLabel();
}

CompileVerdict CompileTest(wxWindow* parent, const TestDocument& doc) {
  const CompileChecks checks = RunCompileChecks(doc);
  CCompileDlg dialog(parent, checks);
  dialog.ShowModal();
  return checks.Verdict();
}

}  // namespace vornet
