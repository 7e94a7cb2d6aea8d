#pragma once
// A program's icon bundle, made from the one XPM picture each program carries.

#include <wx/iconbndl.h>

namespace vornet {

// The picture `xpm` at 16, 32 and 48 pixels: scaled where its own size differs, as it is where
// it matches.
wxIconBundle ProgramIcons(const char* const* xpm);

}  // namespace vornet
