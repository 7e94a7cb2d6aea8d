/*
 * Finds a help book's .hhp file and shows it through a single wxHtmlHelpController, created on the
 * first Display and kept until Close or destruction. FindBook is asked again on every Display, so
 * a book missing at that moment shows nothing.
 */
#include "platform/ui/help_book.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/stdpaths.h>

#include "platform/ui/wx_text.h"

namespace vornet {

HelpBook::HelpBook(std::string name) : name_(std::move(name)) {}

HelpBook::~HelpBook() { Close(); }

std::string HelpBook::FindBook() const {
  const wxString exeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
  const wxString book = FromPath(name_) + "/" + FromPath(name_) + ".hhp";
  const wxString candidates[] = {
      exeDir + "/../share/vornet/help/" + book,                 // installed
      exeDir + "/help/" + book,                                 // beside the executable
      wxString(VORNET_SOURCE_DIR) + "/resources/help/" + book,  // running from the build folder
  };
  // The first candidate that exists wins, in the order listed: for "tester" that is
  // exeDir/../share/vornet/help/tester/tester.hhp before the other two.
  for (const wxString& candidate : candidates) {
    if (wxFileName::FileExists(candidate)) {
      wxFileName path(candidate);
      path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
      return ToPath(path.GetFullPath());
    }
  }
  return std::string();
}

void HelpBook::Display(wxWindow* parent) {
  const std::string book = FindBook();
  if (book.empty()) return;
  if (!controller_) {
    controller_ = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, parent);
    controller_->SetTitleFormat(wxString::FromUTF8("Справка: %s"));
    // A book that cannot be added drops the controller, so the next Display starts over with a new
    // one.
    if (!controller_->AddBook(wxFileName(FromPath(book)))) {
      controller_.reset();
      return;
    }
  }
  // A missing frame means no viewer is showing yet; only then is the size set, so a size the user
  // chose is kept while the frame lives.
  const bool firstTime = !controller_->GetFrame();
  controller_->DisplayContents();
  // The viewer's own default size shows too little of a page.
  if (firstTime && controller_->GetFrame()) {
    controller_->GetFrame()->SetSize(controller_->GetFrame()->FromDIP(wxSize(960, 720)));
  }
}

void HelpBook::Close() {
  if (!controller_) return;
  if (wxHtmlHelpFrame* frame = controller_->GetFrame()) frame->Close(true);
  controller_.reset();
}

bool HelpBook::IsOpen() const { return controller_ && controller_->GetFrame() != nullptr; }

}  // namespace vornet
