#pragma once
// Moodle keeps no test-wide settings with its questions. The exported category carries the
// test's name in its path ("$course$/top/Name") and the description in its info text, followed
// by one paragraph that holds the settings Moodle has no place for, in a form read back on
// import: "vornet-settings: test-minutes=20; shuffle-questions=1; questions-to-ask=10;
// answers-to-offer=4" (question-minutes likewise; a time limit is present only when set).

#include <string>

#include "banks/bank_question.h"

namespace vornet {

// The category path for a test's name: "$course$/top/" and the name with "/" doubled, as Moodle
// escapes it.
std::string CategoryPathForName(const std::string& nameUtf8);
// The last part of a category path with Moodle's "//" undone; empty for "top" and an empty path.
std::string NameFromCategoryPath(const std::string& path);

// The settings paragraph's text (without markup), from the settings' present fields.
std::string SettingsLine(const BankSettings& settings);
// Reads the settings paragraph out of an info text, if any, into `settings`, and returns the
// info text without it.
std::string TakeSettingsLine(const std::string& info, BankSettings& settings);

}  // namespace vornet
