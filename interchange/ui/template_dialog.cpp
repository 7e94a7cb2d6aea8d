#include "interchange/ui/template_dialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "interchange/ui/interchange_dialog_ids.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/help_book.h"
#include "platform/ui/wx_text.h"

void InitInterchangeXrc();  // generated from the templates in resources/interchange

namespace vornet {
namespace {

// Pins the help button's id, then registers the templates.
void RegisterInterchangeTemplates() {
  wxXmlResource::GetXRCID("ID_HELP_BUTTON", interchange_ids::kHelpButton);
  InitInterchangeXrc();
}

wxTextCtrl& TemplateField(const wxWindow& dialog, int id) {
  wxWindow* field = dialog.FindWindow(id);
  wxASSERT_MSG(field, "template field missing from the dialog template");
  return *wxStaticCast(field, wxTextCtrl);
}

}  // namespace

void LoadTemplateDialog(wxDialog& dialog, wxWindow* parent, const char* name, HelpBook* help) {
  LoadDialogTemplate(dialog, parent, RegisterInterchangeTemplates, name);
  dialog.Bind(
      wxEVT_BUTTON,
      [&dialog, help](wxCommandEvent&) {
        // The viewer belongs to the main window, so that it outlives this dialog.
        if (help) help->Display(dialog.GetParent() ? dialog.GetParent() : &dialog);
      },
      interchange_ids::kHelpButton);
}

std::string ReadTemplateField(const wxWindow& dialog, int id) {
  return ToAnsi(TemplateField(dialog, id).GetValue());
}

void WriteTemplateField(wxWindow& dialog, int id, const std::string& pattern) {
  wxTextCtrl& field = TemplateField(dialog, id);
  const wxString text = FromAnsi(pattern);
  if (field.GetValue() != text) field.ChangeValue(text);
}

}  // namespace vornet
