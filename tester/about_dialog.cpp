#include "tester/about_dialog.h"

#include <wx/utils.h>

#include "platform/ui/about_box.h"
#include "platform/ui/dialog_template.h"
#include "tester/command_ids.h"
#include "tester/tester_resources.h"

namespace vornet {

std::function<bool(const wxString&)> CTesterAboutDlg::openWebPage = [](const wxString& address) {
  return wxLaunchDefaultBrowser(address);
};

CTesterAboutDlg::CTesterAboutDlg(wxWindow* parent) {
  LoadDialogTemplate(*this, parent, RegisterTesterTemplates, "CTesterAboutDlg", {},
                     DialogPlacement::Default);
  // The opener is looked up at the click, so a replacement made after opening still counts.
  BuildAboutBox(*this, TesterIcons().GetIcon(48), wxPoint(8, 10), tester_ids::kOpenFrontPage,
                FrontPageAddress("tester"), [](const wxString& address) { openWebPage(address); });
}

}  // namespace vornet
