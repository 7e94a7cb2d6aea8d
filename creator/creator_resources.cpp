/*
 * Registers the creator's generated templates after fixing the numbers of the menu's symbolic ids,
 * so that menu events carry the ids the main window binds. It also builds the program icon bundle
 * from the embedded XPM image.
 */
#include "creator/creator_resources.h"

#include <wx/xrc/xmlres.h>

#include "creator/command_ids.h"
#include "platform/ui/program_icons.h"
#include "resources/icons/creator.xpm"

void InitCreatorXrc();  // generated from the templates in resources/creator

namespace vornet {

void RegisterCreatorTemplates() {
  using namespace creator_ids;
  const struct {
    const char* name;
    int id;
  } pinned[] = {
      {"ID_FILE_NEW", kNew},
      {"ID_FILE_LOAD", kLoad},
      {"ID_FILE_MERGE", kMerge},
      {"ID_FILE_SAVE", kSave},
      {"ID_FILE_SAVE_AS", kSaveAs},
      {"ID_FILE_IMPORT", kImport},
      {"ID_FILE_EXPORT", kExport},
      {"ID_FILE_BANK_IMPORT", kBankImport},
      {"ID_FILE_BANK_EXPORT", kBankExport},
      {"ID_FILE_EXIT", kExit},
      {"ID_TEST_COMPILE", kCompile},
      {"ID_TEST_PARAMETERS", kParameters},
      {"ID_HELP_CONTENTS", kHelpContents},
      {"ID_HELP_ABOUT", kAbout},
  };
  // `GetXRCID` with a value gives that number to a name not yet known. This must come before
  // `InitCreatorXrc` and any template use, because a name already seen keeps its earlier number.
  for (const auto& entry : pinned) wxXmlResource::GetXRCID(entry.name, entry.id);
  InitCreatorXrc();
}

wxIconBundle CreatorIcons() { return ProgramIcons(creator_xpm); }

}  // namespace vornet
