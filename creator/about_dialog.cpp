#include "creator/about_dialog.h"

#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "creator/command_ids.h"
#include "creator/creator_resources.h"
#include "platform/ui/dialog_template.h"

namespace vornet {

CAboutDlg::CAboutDlg(wxWindow* parent, PageOpener openPage) {
  LoadDialogTemplate(*this, parent, RegisterCreatorTemplates, "CAboutDlg");
  BuildAboutBox(*this, CreatorIcons().GetIcon(32), wxPoint(11, 12), creator_ids::kAboutOpenPage,
                std::move(openPage));
  XRCCTRL(*this, "ID_ABOUT_PAGE", wxStaticText)->SetLabel(kMakerPage);
  // Enter closes the box rather than opening the page.
  FindWindow(wxID_OK)->SetFocus();
}

}  // namespace vornet
