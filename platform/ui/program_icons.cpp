/*
 * Builds a bundle of 16, 32 and 48 pixel icons from one XPM picture, scaling it in high quality to
 * each size except one it already has exactly.
 */
#include "platform/ui/program_icons.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace vornet {

wxIconBundle ProgramIcons(const char* const* xpm) {
  const wxImage picture(xpm);
  wxIconBundle icons;
  for (int size : {16, 32, 48}) {
    const bool asItIs = size == picture.GetWidth() && size == picture.GetHeight();
    wxIcon icon;
    icon.CopyFromBitmap(
        wxBitmap(asItIs ? picture : picture.Scale(size, size, wxIMAGE_QUALITY_HIGH)));
    icons.AddIcon(icon);
  }
  return icons;
}

}  // namespace vornet
