#pragma once
// The texts that wxWidgets and GTK themselves show (the file and font choosers, the help
// viewer's buttons, standard labels) in Russian, whatever the user's locale, as every text of the
// programs is.

namespace vornet {

// Call first in main(), before wxWidgets and GTK start. GTK's own windows take their texts from
// gettext, which ignores LANGUAGE under the C locale: LC_MESSAGES becomes ru_RU.UTF-8 or, where
// that locale is not generated, C.UTF-8, and LANGUAGE asks for Russian. Every other category
// (numbers, dates, character classes) stays as it was. False when neither locale exists.
bool UseRussianMessages();

// Call once at start-up, before any window is made: wxWidgets' own catalogue in Russian.
void UseRussianInterface();

}  // namespace vornet
