#pragma once
// Typing and pasting into a text field the way wxGTK delivers them, so that the field's own
// filters are at work. wxUIActionSimulator cannot type Cyrillic reliably.

#include <wx/defs.h>

#include <string>

class wxTextCtrl;

namespace vornet::testing {

// Sends one wxEVT_CHAR through the field's handlers, made as wxGTK makes it; true when no
// handler consumed it, so that GTK would go on with the key (insert the character, move, delete).
bool CharReachesField(wxTextCtrl& field, int keyCode, wxChar unicode, int modifiers = wxMOD_NONE);
// Types `utf8` character by character: each character's key code is the character itself within
// Latin-1 and 0 beyond it, as wxGTK gives it; what reaches the field is inserted at the caret.
void TypeCharacters(wxTextCtrl& field, const std::string& utf8);
// Puts `utf8` on the clipboard and pastes it into the field with the field's own paste (what
// Ctrl+V does), replacing the selection; waits for GTK's asynchronous paste to land.
void PasteText(wxTextCtrl& field, const std::string& utf8);

}  // namespace vornet::testing
