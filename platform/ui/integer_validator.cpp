#include "platform/ui/integer_validator.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include "platform/ui/message_box.h"

namespace vornet {
namespace {

wxString DigitsOf(const wxString& text) {
  wxString digits;
  for (wxUniChar ch : text) {
    if (ch >= '0' && ch <= '9') digits += ch;
  }
  return digits;
}

}  // namespace

IntegerValidator::IntegerValidator(int* value, std::optional<Range> range)
    : value_(value), range_(range) {
  BindFilters();
}

IntegerValidator::IntegerValidator(const IntegerValidator& other)
    : wxValidator(other), value_(other.value_), range_(other.range_) {
  BindFilters();
}

void IntegerValidator::BindFilters() {
  Bind(wxEVT_CHAR, &IntegerValidator::OnChar, this);
  Bind(wxEVT_TEXT_PASTE, &IntegerValidator::OnPaste, this);
}

bool IntegerValidator::Parse(const wxString& text, int& value) {
  const wxString trimmed = wxString(text).Trim(true).Trim(false);
  if (trimmed.empty() || trimmed.length() > 9) return false;
  long parsed = 0;
  for (wxUniChar ch : trimmed) {
    if (ch < '0' || ch > '9') return false;
  }
  if (!trimmed.ToLong(&parsed)) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool IntegerValidator::Validate(wxWindow* parent) {
  auto* field = wxDynamicCast(GetWindow(), wxTextCtrl);
  if (field == nullptr) return true;
  int value = 0;
  wxString message;
  if (!Parse(field->GetValue(), value)) {
    message = range_ ? wxString::Format(wxString::FromUTF8("Введите целое число от %d до %d."),
                                        range_->minimum, range_->maximum)
                     : wxString::FromUTF8("Введите целое число.");
  } else if (range_ && (value < range_->minimum || value > range_->maximum)) {
    message = wxString::Format(wxString::FromUTF8("Введите целое число от %d до %d."),
                               range_->minimum, range_->maximum);
  } else {
    return true;
  }
  ShowMessage(parent, message, kCaptionError, MessageIcon::Exclamation);
  field->SetFocus();
  field->SelectAll();
  return false;
}

bool IntegerValidator::TransferToWindow() {
  auto* field = wxDynamicCast(GetWindow(), wxTextCtrl);
  if (field != nullptr && value_ != nullptr) field->ChangeValue(wxString::Format("%d", *value_));
  return true;
}

bool IntegerValidator::TransferFromWindow() {
  auto* field = wxDynamicCast(GetWindow(), wxTextCtrl);
  int value = 0;
  if (field != nullptr && value_ != nullptr && Parse(field->GetValue(), value)) *value_ = value;
  return true;
}

void IntegerValidator::OnChar(wxKeyEvent& event) {
  // The character typed decides, not the key code: wxGTK gives every character outside Latin-1
  // the key code 0, which would pass for a control key. Keys that type no character (arrows,
  // Home, F-keys), control characters (Backspace, Tab, Enter), Delete and shortcuts with Ctrl or
  // Alt pass; of the characters only digits do.
  const wxChar typed = event.GetUnicodeKey();
  if (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE ||
      (typed >= '0' && typed <= '9') || event.HasModifiers()) {
    event.Skip();
  }
}

void IntegerValidator::OnPaste(wxClipboardTextEvent& event) {
  auto* field = wxDynamicCast(GetWindow(), wxTextCtrl);
  if (field == nullptr) {
    event.Skip();
    return;
  }
  wxString pasted;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data)) {
      pasted = data.GetText();
    }
    wxTheClipboard->Close();
  }
  // Replaces the selection, as the paste itself would; the event is not skipped, so the control
  // does not paste the whole text as well.
  const wxString digits = DigitsOf(pasted);
  if (!digits.empty()) field->WriteText(digits);
}

}  // namespace vornet
