#include "results/about_dialog.h"

#include <wx/utils.h>

#include "platform/ui/about_box.h"
#include "platform/ui/dialog_template.h"
#include "results/command_ids.h"
#include "results/results_resources.h"

namespace vornet {

std::function<bool(const wxString&)> CResultsAboutDlg::openWebPage = [](const wxString& address) {
  return wxLaunchDefaultBrowser(address);
};

CResultsAboutDlg::CResultsAboutDlg(wxWindow* parent) {
  LoadDialogTemplate(*this, parent, RegisterResultsTemplates, "CResultsAboutDlg", {},
                     DialogPlacement::Default);
  // The opener is looked up at the click, so a replacement made after opening still counts.
  BuildAboutBox(*this, ResultsIcons().GetIcon(48), wxPoint(8, 10), results_ids::kOpenFrontPage,
                FrontPageAddress("results"), [](const wxString& address) { openWebPage(address); });
}

}  // namespace vornet
