/*
 * Pins each symbolic menu name to the command id its handler uses, through GetXRCID with an
 * explicit value. Only then does it call InitResultsXrc, which registers the compiled templates.
 * ResultsIcons builds the window icon from the built-in XPM.
 */
#include "results/results_resources.h"

#include <wx/xrc/xmlres.h>

#include "platform/ui/program_icons.h"
#include "resources/icons/results.xpm"
#include "results/command_ids.h"

// Generated from resources/results/*.xrc by wxrc.
extern void InitResultsXrc();

namespace vornet {

void RegisterResultsTemplates() {
  using namespace results_ids;
  const struct {
    const char* name;
    int id;
  } pinned[] = {
      {"ID_RESULTS_OPEN", kOpen},
      {"ID_RESULTS_OPEN_FOLDER", kOpenFolder},
      {"ID_RESULTS_REFRESH", kRefresh},
      {"ID_RESULTS_ARCHIVE", kArchive},
      {"ID_RESULTS_EXPORT_RUNS_CSV", kExportRunsCsv},
      {"ID_RESULTS_EXPORT_RUNS_XLSX", kExportRunsXlsx},
      {"ID_RESULTS_EXPORT_ITEMS_CSV", kExportItemsCsv},
      {"ID_RESULTS_EXPORT_ITEMS_XLSX", kExportItemsXlsx},
      {"ID_RESULTS_SAVE_CHART", kSaveChart},
      {"ID_RESULTS_PREVIEW", kPreview},
      {"ID_RESULTS_PRINT", kPrint},
      {"ID_RESULTS_EXIT", kExit},
      {"ID_RESULTS_HELP_CONTENTS", kHelpContents},
      {"ID_RESULTS_ABOUT", kAbout},
      {"ID_RESULTS_ARCHIVE_SETTINGS", kArchiveSettings},
  };
  // The ids are pinned before InitResultsXrc runs.
  for (const auto& entry : pinned) wxXmlResource::GetXRCID(entry.name, entry.id);
  InitResultsXrc();
}

// ProgramIcons turns the one XPM into the icon bundle.
wxIconBundle ResultsIcons() { return ProgramIcons(results_xpm); }

}  // namespace vornet
