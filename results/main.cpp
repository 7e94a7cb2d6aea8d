// results: the teacher's program that reads the tester's logs into an archive, analyses the
// questions and draws the scores. With arguments it works without a window
// (results/command_line.h).

#include <wx/app.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/xrc/xmlres.h>

#include "platform/ui/russian_interface.h"
#include "results/command_line.h"
#include "results/main_window.h"

namespace {

class ResultsApp : public wxApp {
 public:
  bool OnInit() override {
    vornet::UseRussianInterface();
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    SetAppName("vornet-results");
    // The settings in ~/.config/vornet-results.conf, where a desktop keeps them.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    vornet::CResultsDlg::archiveLocation =
        wxConfigBase::Get()->Read(vornet::CResultsDlg::kArchiveSetting).utf8_string();
    auto* window = new vornet::CResultsDlg();
    SetTopWindow(window);
    window->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(ResultsApp);

int main(int argc, char** argv) {
  // Any argument means the command line: no display is needed, and wxWidgets never sees the
  // options (its own parser would refuse them).
  if (argc > 1) return ::RunResultsCommandLine(argc, argv);
  // Before GTK starts, so that its file and font choosers speak Russian too.
  vornet::UseRussianMessages();
  wxDISABLE_DEBUG_SUPPORT();
  return wxEntry(argc, argv);
}
