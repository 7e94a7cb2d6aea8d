#pragma once
// Control ids of the export and import dialogs. Controls keep their classic numbers.

#include "platform/ui/help_book.h"

namespace vornet::interchange_ids {

// Template fields. The export dialog has all four; the import dialog reuses 1042 to 1044 for its
// three import templates.
constexpr int kDescriptionsTemplate = 1085;
constexpr int kQuestionsTemplate = 1042;
constexpr int kAnswersTemplate = 1043;
constexpr int kRightAnswersTemplate = 1044;

// "Помощь" sends the help command, with the number of the creator's own help command.
constexpr int kHelpButton = kCreatorHelpCommand;

}  // namespace vornet::interchange_ids
