/*
 * Finds the front page of a help book and sets up the About box's icon and front-page button.
 * FrontPageAddress supplies the address that BuildAboutBox binds, and OpenInBrowser is one opener
 * it can be given.
 */
#include "platform/ui/about_box.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

#include "platform/ui/help_book.h"
#include "platform/ui/wx_text.h"

namespace vornet {

wxString FrontPageAddress(const std::string& helpBookName) {
  const std::string book = HelpBook(helpBookName).FindBook();
  if (book.empty()) return wxString();
  const wxFileName page(wxFileName(FromPath(book)).GetPath(), "index.html");
  return page.FileExists() ? wxFileName::FileNameToURL(page) : wxString();
}

void OpenInBrowser(const wxString& address) { wxLaunchDefaultBrowser(address); }

void BuildAboutBox(wxDialog& box, const wxBitmap& icon, const wxPoint& iconPosition,
                   int openPageButton, const wxString& frontPage, PageOpener openPage) {
  new wxStaticBitmap(&box, wxID_ANY, icon, box.ConvertDialogToPixels(iconPosition));
  // FindWindow gives null when the template has no such button; then nothing is enabled or
  // disabled, but the handler below is still bound.
  if (wxWindow* button = box.FindWindow(openPageButton)) button->Enable(!frontPage.empty());
  box.Bind(
      wxEVT_BUTTON,
      [frontPage, openPage = std::move(openPage)](wxCommandEvent&) { openPage(frontPage); },
      openPageButton);
}

}  // namespace vornet
