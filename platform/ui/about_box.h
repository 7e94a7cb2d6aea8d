#pragma once
// What the About boxes of both programs share once their templates are loaded: the program icon
// beside the texts, and the "^" button that opens the maker's web page in the browser.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxBitmap;
class wxDialog;

namespace vornet {

// The maker's web page.
extern const char kMakerPage[];

// Opens a web page; the system's browser unless a test replaces it.
using PageOpener = std::function<void(const wxString& address)>;

// Opens `address` with wxLaunchDefaultBrowser, never a shell command.
void OpenInBrowser(const wxString& address);

// Puts `icon` at `iconPosition` (in dialog units) and lets the button `openPageButton` open
// kMakerPage through `openPage`. The box stays open meanwhile.
void BuildAboutBox(wxDialog& box, const wxBitmap& icon, const wxPoint& iconPosition,
                   int openPageButton, PageOpener openPage);

}  // namespace vornet
