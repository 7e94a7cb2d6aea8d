/*
 * Simulates typing and pasting into a wxTextCtrl through its own handlers, so its filters take
 * part.
 */
#include "tests/support/typing.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include "tests/support/modal_answers.h"

namespace vornet::testing {

bool CharReachesField(wxTextCtrl& field, int keyCode, wxChar unicode, int modifiers) {
  wxKeyEvent typed(wxEVT_CHAR);
  typed.m_keyCode = keyCode;
  typed.m_uniChar = unicode;
  typed.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
  typed.m_altDown = (modifiers & wxMOD_ALT) != 0;
  typed.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
  typed.SetEventObject(&field);
  typed.SetId(field.GetId());
  // ProcessEvent is true when some handler consumed the event without skipping it; the negation
  // reports that GTK would still act on the key.
  return !field.GetEventHandler()->ProcessEvent(typed);
}

void TypeCharacters(wxTextCtrl& field, const std::string& utf8) {
  for (wxUniChar ch : wxString::FromUTF8(utf8)) {
    const wxChar unicode = ch.GetValue();
    // For 'a' the key code is 97; for 'я' (U+044F) it is 0.
    if (CharReachesField(field, unicode < 256 ? static_cast<int>(unicode) : 0, unicode)) {
      field.WriteText(wxString(ch));
    }
  }
}

void PasteText(wxTextCtrl& field, const std::string& utf8) {
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
  wxTheClipboard->Close();
  // Paste is asynchronous under GTK, so pending events must run before the field is read.
  field.Paste();
  RunPendingEvents(100);
}

}  // namespace vornet::testing
