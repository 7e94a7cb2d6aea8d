/*
 * Lets the author edit the four export templates on a copy of the settings. The constructor loads
 * the dialog template, then fills the fields from that copy. wxWidgets' OK handling calls
 * TransferDataFromWindow to copy the fields back, and the caller reads the result through
 * Templates().
 */
#include "interchange/ui/export_dialog.h"

#include "interchange/ui/interchange_dialog_ids.h"
#include "interchange/ui/template_dialog.h"

namespace vornet {

using namespace interchange_ids;

CExportDlg::CExportDlg(wxWindow* parent, const InterchangeSettings& templates, HelpBook* help)
    : templates_(templates) {
  LoadTemplateDialog(*this, parent, "CExportDlg", help);
  // Called only after loading, since the fields exist only once the template has been loaded.
  TransferDataToWindow();
}

bool CExportDlg::TransferDataToWindow() {
  WriteTemplateField(*this, kAnswersTemplate, templates_.exportAnswerTemplate);
  WriteTemplateField(*this, kQuestionsTemplate, templates_.exportQuestionTemplate);
  WriteTemplateField(*this, kRightAnswersTemplate, templates_.exportRightAnswersTemplate);
  WriteTemplateField(*this, kDescriptionsTemplate, templates_.exportDescriptionTemplate);
  return true;
}

bool CExportDlg::TransferDataFromWindow() {
  templates_.exportAnswerTemplate = ReadTemplateField(*this, kAnswersTemplate);
  templates_.exportQuestionTemplate = ReadTemplateField(*this, kQuestionsTemplate);
  templates_.exportRightAnswersTemplate = ReadTemplateField(*this, kRightAnswersTemplate);
  templates_.exportDescriptionTemplate = ReadTemplateField(*this, kDescriptionsTemplate);
  return true;
}

}  // namespace vornet
