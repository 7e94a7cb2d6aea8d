/*
 * Fills dialog 133 from the test's header. The name label and the description label each get their
 * Windows-1251 text decoded, with CR LF and lone CR turned into line feeds, and are wrapped to the
 * width the template gave them.
 */
#include "tester/description_dialog.h"

#include <wx/stattext.h>

#include "platform/ui/dialog_template.h"
#include "platform/ui/wx_text.h"
#include "tester/command_ids.h"
#include "tester/tester_resources.h"

namespace vornet {
namespace {

void ShowWrapped(wxWindow* parent, int id, const std::string& cp1251) {
  auto* label = wxDynamicCast(parent->FindWindow(id), wxStaticText);
  if (label == nullptr) return;
  // Shown as written: an '&' is no mnemonic here.
  label->SetLabelText(LabelText(cp1251));
  label->Wrap(label->GetSize().GetWidth());
}

}  // namespace

wxString LabelText(const std::string& cp1251) {
  wxString text = FromAnsi(cp1251);
  // CR LF must go first, or each of its CRs would become a break of its own and every line end
  // would be doubled.
  text.Replace("\r\n", "\n");
  text.Replace("\r", "\n");
  return text;
}

CDescriptionDlg::CDescriptionDlg(wxWindow* parent, const TestInfo& testInfo) {
  LoadDialogTemplate(*this, parent, RegisterTesterTemplates, "CDescriptionDlg", {},
                     DialogPlacement::Default);
  ShowWrapped(this, tester_ids::kTestName, testInfo.name);
  ShowWrapped(this, tester_ids::kTestDescription, testInfo.description);
}

}  // namespace vornet
