/*
 * Loads dialogs, panels and menu bars from XRC templates. Each loader first calls
 * RegisterTemplatesOnce, so a library's templates are added to wxXmlResource before the first of
 * them is loaded.
 */
#include "platform/ui/dialog_template.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <set>

namespace vornet {

void RegisterTemplatesOnce(TemplateRegistrar registrar) {
  // Only the user interface thread loads templates.
  static std::set<TemplateRegistrar> registered;
  // set::insert reports whether the registrar was new, so a later call with the same function
  // pointer finds it present and runs nothing.
  if (registered.insert(registrar).second) registrar();
}

void LoadDialogTemplate(wxDialog& dialog, wxWindow* parent, TemplateRegistrar templates,
                        const char* name, DialogKeys keys, DialogPlacement placement) {
  RegisterTemplatesOnce(templates);
  const bool loaded = wxXmlResource::Get()->LoadDialog(&dialog, parent, name);
  wxASSERT_MSG(loaded, "dialog template missing");
  (void)loaded;
  dialog.SetAffirmativeId(keys.affirmativeId);
  dialog.SetEscapeId(keys.escapeId);
  if (placement == DialogPlacement::CentredOnParent) dialog.CentreOnParent();
}

wxPanel* LoadPanelTemplate(wxPanel* panel, wxWindow* parent, TemplateRegistrar templates,
                           const char* name) {
  RegisterTemplatesOnce(templates);
  // With no panel given, wxXmlResource creates one and returns null when the template is missing;
  // this path has no assertion.
  if (panel == nullptr) return wxXmlResource::Get()->LoadPanel(parent, name);
  const bool loaded = wxXmlResource::Get()->LoadPanel(panel, parent, name);
  wxASSERT_MSG(loaded, "panel template missing");
  (void)loaded;
  return panel;
}

wxMenuBar* LoadMenuBarTemplate(TemplateRegistrar templates, const char* name) {
  RegisterTemplatesOnce(templates);
  return wxXmlResource::Get()->LoadMenuBar(name);
}

}  // namespace vornet
