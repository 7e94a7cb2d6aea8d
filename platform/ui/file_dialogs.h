#pragma once
// Open and save dialogs. After a choice the process's working folder becomes the chosen file's
// folder, as the programs expect ("Results.txt" and the tester's staged media are written there).

#include <wx/string.h>

#include <string>
#include <vector>

class wxWindow;

namespace vornet {

struct FileDialogOptions {
  wxString filter;            // "Test File (*.qb)|*.qb|All Files (*.*)|*.*"
  wxString defaultExtension;  // without the dot; empty for none
  std::string initialPath;    // in the system's path encoding
  int filterIndex = 0;        // the type shown first (0-based, in `filter`'s order)
  // When not empty, the extension (without the dot) that a save completes a bare name with, per
  // type in `filter`'s order; an empty entry falls back to defaultExtension.
  std::vector<wxString> filterExtensions = {};
};

// False when cancelled. `chosen` receives the full path in the system's encoding. The chosen file
// exists: a typed name without a file is completed with the default extension, or refused with a
// message while the dialog stays open.
// `chosenFilter`, when given, receives the index of the type selected when the chooser closed.
bool ChooseFileToOpen(wxWindow* parent, const FileDialogOptions& options, std::string& chosen,
                      int* chosenFilter = nullptr);
// Asks before an existing file is replaced; adds the default extension to a name without one.
bool ChooseFileToSave(wxWindow* parent, const FileDialogOptions& options, std::string& chosen,
                      int* chosenFilter = nullptr);

}  // namespace vornet
