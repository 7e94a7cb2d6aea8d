#pragma once
// What the About boxes of both programs share once their templates are loaded: the program icon
// beside the texts, and the "^" button that opens the product's front page in the browser: the
// first page of the program's help book, installed with the program, so it always opens.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <string>

class wxBitmap;
class wxDialog;

namespace vornet {

// The address (a file URL) of the first page of the help book `helpBookName` ("creator",
// "tester"), found where HelpBook finds the book; empty when the book is missing.
wxString FrontPageAddress(const std::string& helpBookName);

// Opens a web page; the system's browser unless a test replaces it.
using PageOpener = std::function<void(const wxString& address)>;

// Opens `address` with wxLaunchDefaultBrowser, never a shell command.
void OpenInBrowser(const wxString& address);

// Puts `icon` at `iconPosition` (in dialog units) and lets the button `openPageButton` open
// `frontPage` through `openPage` (the button is disabled when there is no page). The box stays
// open meanwhile.
void BuildAboutBox(wxDialog& box, const wxBitmap& icon, const wxPoint& iconPosition,
                   int openPageButton, const wxString& frontPage, PageOpener openPage);

}  // namespace vornet
