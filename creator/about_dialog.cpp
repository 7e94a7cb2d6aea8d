#include "creator/about_dialog.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "creator/command_ids.h"
#include "creator/creator_resources.h"
#include "platform/ui/dialog_template.h"

namespace vornet {

CAboutDlg::CAboutDlg(wxWindow* parent, PageOpener openPage) {
  LoadDialogTemplate(*this, parent, RegisterCreatorTemplates, "CAboutDlg");
  const wxString frontPage = FrontPageAddress("creator");
  BuildAboutBox(*this, CreatorIcons().GetIcon(32), wxPoint(11, 12), creator_ids::kAboutOpenPage,
                frontPage, std::move(openPage));
  ShowAddress(frontPage);
  // Enter closes the box rather than opening the page.
  FindWindow(wxID_OK)->SetFocus();
}

void CAboutDlg::ShowAddress(const wxString& address) {
  auto* label = XRCCTRL(*this, "ID_ABOUT_PAGE", wxStaticText);
  // The address is long: it is shortened in the middle to end before the "^" button.
  const int room = FindWindow(creator_ids::kAboutOpenPage)->GetPosition().x -
                   label->GetPosition().x - ConvertDialogToPixels(wxSize(4, 0)).GetWidth();
  label->SetLabel(wxControl::Ellipsize(address, wxClientDC(label), wxELLIPSIZE_MIDDLE, room));
}

}  // namespace vornet
