#pragma once
// CAboutDlg: the program's name and the address of the product's front page (the first page of
// the help book), which the "^" button opens in the browser. The box stays open meanwhile.

#include <wx/dialog.h>

#include "platform/ui/about_box.h"

namespace vornet {

class CAboutDlg : public wxDialog {
 public:
  // `openPage` opens the address; by default the system's browser.
  explicit CAboutDlg(wxWindow* parent, PageOpener openPage = OpenInBrowser);

 private:
  void ShowAddress(const wxString& address);
};

}  // namespace vornet
