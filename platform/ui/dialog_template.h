#pragma once
// Windows built from the templates in resources/: every dialog of both programs is loaded here,
// so registering the templates, sizing, placing and the Enter and Esc keys are done one way.

#include <wx/defs.h>

class wxDialog;
class wxMenuBar;
class wxPanel;
class wxWindow;

namespace vornet {

// Adds one library's embedded templates (see vornet_embed_xrc) to wxXmlResource, pinning first
// any symbolic ids that they use.
using TemplateRegistrar = void (*)();

// Runs `registrar` the first time it is passed here, so a library's templates are registered
// once, just before the first of them is loaded. The XRC handlers must be installed.
void RegisterTemplatesOnce(TemplateRegistrar registrar);

// The buttons that Enter and Esc press (wxDialog::SetAffirmativeId, SetEscapeId).
struct DialogKeys {
  int affirmativeId = wxID_OK;
  // wxID_ANY is wxWidgets' own choice (Cancel, else the affirmative button); wxID_NONE makes Esc
  // do nothing.
  int escapeId = wxID_ANY;
};

enum class DialogPlacement {
  CentredOnParent,
  // The toolkit and the window manager decide.
  Default,
};

// Loads the dialog template `name` of `templates` into `dialog`. The template gives the client
// size (a dialog's <size> is its client size) and the controls.
void LoadDialogTemplate(wxDialog& dialog, wxWindow* parent, TemplateRegistrar templates,
                        const char* name, DialogKeys keys = {},
                        DialogPlacement placement = DialogPlacement::CentredOnParent);

// Loads the panel template `name` into `panel`, or creates it when `panel` is null.
wxPanel* LoadPanelTemplate(wxPanel* panel, wxWindow* parent, TemplateRegistrar templates,
                           const char* name);

// A new menu bar from the menu bar template `name`.
wxMenuBar* LoadMenuBarTemplate(TemplateRegistrar templates, const char* name);

}  // namespace vornet
