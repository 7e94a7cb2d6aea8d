#include "platform/ui/about_box.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

namespace vornet {

const char kMakerPage[] = "https://vornet.example.org/";

void OpenInBrowser(const wxString& address) { wxLaunchDefaultBrowser(address); }

void BuildAboutBox(wxDialog& box, const wxBitmap& icon, const wxPoint& iconPosition,
                   int openPageButton, PageOpener openPage) {
  new wxStaticBitmap(&box, wxID_ANY, icon, box.ConvertDialogToPixels(iconPosition));
  box.Bind(
      wxEVT_BUTTON,
      [openPage = std::move(openPage)](wxCommandEvent&) {
        openPage(wxString::FromUTF8(kMakerPage));
      },
      openPageButton);
}

}  // namespace vornet
