#pragma once
// "О программе": the program's name and maker, and a button that opens the product's front page
// (the first page of the help book) in the browser.

#include <wx/dialog.h>

#include <functional>

namespace vornet {

class CResultsAboutDlg : public wxDialog {
 public:
  explicit CResultsAboutDlg(wxWindow* parent);

  // Opens a web page in the browser; wxLaunchDefaultBrowser unless a test replaces it.
  static std::function<bool(const wxString& address)> openWebPage;
};

}  // namespace vornet
