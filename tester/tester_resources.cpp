/*
 * Sets up the tester's dialog and menu templates and gives the program's icons. Each template name
 * is tied to its fixed command id before the generated templates are loaded.
 */
#include "tester/tester_resources.h"

#include <wx/xrc/xmlres.h>

#include "platform/ui/program_icons.h"
#include "resources/icons/tester.xpm"
#include "tester/command_ids.h"

// Generated from resources/tester/*.xrc by wxrc.
extern void InitTesterXrc();

namespace vornet {

void RegisterTesterTemplates() {
  using namespace tester_ids;
  const struct {
    const char* name;
    int id;
  } pinned[] = {
      {"ID_TESTER_OPEN", kOpen},
      {"ID_TESTER_EXIT", kExit},
      {"ID_TESTER_FONT", kFont},
      {"ID_TESTER_HELP_CONTENTS", kHelpContents},
      {"ID_TESTER_ABOUT", kAbout},
      {"ID_TESTER_READ_ALOUD", kReadAloud},
      {"ID_TESTER_FULL_SCREEN", kFullScreen},
  };
  // Giving an id for a name not yet known records that id. Done before InitTesterXrc, the loaded
  // menus then send the command ids the window binds, not newly allotted ones.
  for (const auto& entry : pinned) wxXmlResource::GetXRCID(entry.name, entry.id);
  InitTesterXrc();
}

wxIconBundle TesterIcons() { return ProgramIcons(tester_xpm); }

}  // namespace vornet
