#include "platform/ui/russian_interface.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>

namespace vornet {

bool UseRussianMessages() {
  // Overrides the desktop's own list of languages ("en_GB:en"), which gettext reads first.
  setenv("LANGUAGE", "ru", 1);
  // C.UTF-8 ships with libc itself; gettext honours LANGUAGE under any locale but C and POSIX.
  for (const char* name : {"ru_RU.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_MESSAGES, name) != nullptr) return true;
  }
  return false;
}

void UseRussianInterface() {
  auto* translations = new wxTranslations;
  translations->SetLanguage(wxLANGUAGE_RUSSIAN);
  // wxWidgets' own catalogue comes from Debian's wx3.2-i18n; without it the texts stay English.
  translations->AddStdCatalog();
  wxTranslations::Set(translations);
}

}  // namespace vornet
