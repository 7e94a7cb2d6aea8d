#pragma once
// The results program's menu, dialog templates and icon, compiled into the program.

#include <wx/iconbndl.h>

namespace vornet {

// Pins the menu's symbolic ids to the numbers the code handles, then registers the templates;
// for the template loaders.
void RegisterResultsTemplates();

// The program's icon at the sizes window managers ask for.
wxIconBundle ResultsIcons();

}  // namespace vornet
