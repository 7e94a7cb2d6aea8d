#pragma once
// The creator's dialog templates, menu and icon.

#include <wx/iconbndl.h>

namespace vornet {

// The templates of the main window, its menu and the question, answer, compile and About dialogs,
// for the template loaders: pins the menu's symbolic ids to the numbers the code handles, then
// registers the templates.
void RegisterCreatorTemplates();

// The program icon at the sizes window managers ask for.
wxIconBundle CreatorIcons();

}  // namespace vornet
