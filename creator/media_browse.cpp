/*
 * Opens a file chooser for a question or answer medium: .bmp for pictures, .wav otherwise. It
 * starts at the stored path, and the result reports whether a file was chosen into `chosen`.
 */
#include "creator/media_browse.h"

#include "platform/ui/file_dialogs.h"

namespace vornet {

bool BrowseForMedia(wxWindow* parent, MediaKind kind, const std::string& storedPath,
                    std::string& chosen) {
  FileDialogOptions options;
  options.filter = kind == MediaKind::kPicture ? "Pictures (*.bmp)|*.bmp|All Files (*.*)|*.*"
                                               : "Sounds (*.wav)|*.wav|All Files (*.*)|*.*";
  options.initialPath = storedPath;
  return ChooseFileToOpen(parent, options, chosen);
}

}  // namespace vornet
