// tester: the test-taking program.

#include <wx/app.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include "platform/ui/russian_interface.h"
#include "tester/main_window.h"

namespace {

class TesterApp : public wxApp {
 public:
  bool OnInit() override {
    vornet::UseRussianInterface();
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    auto* window = new vornet::CTesterDlg();
    SetTopWindow(window);
    window->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TesterApp);

int main(int argc, char** argv) {
  // Before GTK starts, so that its file and font choosers speak Russian too.
  vornet::UseRussianMessages();
  wxDISABLE_DEBUG_SUPPORT();
  return wxEntry(argc, argv);
}
