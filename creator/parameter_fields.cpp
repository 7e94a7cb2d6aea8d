/*
 * Moves the test's name, description, edit password and settings between the document and the
 * plain members the parameter dialogs edit. It also converts line breaks between the stored CR LF
 * form and the "\n" form of a multi-line control. BringSettingsIntoRange runs before
 * ReadSheetFields so the sheet starts from valid counts, and StoreSheetFields writes back only
 * after OK.
 */
#include "creator/parameter_fields.h"

#include <algorithm>

#include "model/document.h"

namespace vornet {

void BringSettingsIntoRange(TestDocument& doc) {
  TestSettings& settings = doc.testSettings;
  if (settings.questionsToAsk < 1) settings.questionsToAsk = 1;
  // Checked after the raise to 1, so with questionCount 0 the value goes 0, then 1, then 0; with 5
  // questions and 9 to ask it becomes 5.
  if (settings.questionsToAsk > doc.questionCount) settings.questionsToAsk = doc.questionCount;
  if (settings.answersToOffer < 1) settings.answersToOffer = 1;
}

ParameterSheetFields ReadSheetFields(const TestDocument& doc) {
  ParameterSheetFields fields;
  fields.info.name = doc.testInfo.name;
  fields.info.description = doc.testInfo.description;
  fields.info.password = doc.testInfo.editPassword;
  // The confirmation starts equal to the password, so an unchanged pair passes the match check.
  fields.info.confirmation = doc.testInfo.editPassword;
  const TestSettings& settings = doc.testSettings;
  OtherSettingsFields& other = fields.other;
  other.testTimeLimited = settings.testTimeLimited;
  other.questionTimeLimited = settings.questionTimeLimited;
  other.testMinutes = settings.testMinutes;
  other.questionMinutes = settings.questionMinutes;
  other.shuffleQuestions = settings.shuffleQuestions;
  other.shuffleAnswers = settings.shuffleAnswers;
  other.questionsToAsk = settings.questionsToAsk;
  other.answersToOffer = settings.answersToOffer;
  return fields;
}

void StoreSheetFields(const ParameterSheetFields& fields, TestDocument& doc) {
  doc.testInfo.name = CapText(fields.info.name);
  doc.testInfo.description = CapText(fields.info.description);
  doc.testInfo.editPassword = CapText(fields.info.password);
  const OtherSettingsFields& other = fields.other;
  TestSettings& settings = doc.testSettings;
  settings.testTimeLimited = static_cast<int16_t>(other.testTimeLimited);
  settings.questionTimeLimited = static_cast<int16_t>(other.questionTimeLimited);
  settings.testMinutes = static_cast<int16_t>(other.testMinutes);
  settings.questionMinutes = static_cast<int16_t>(other.questionMinutes);
  settings.shuffleQuestions = static_cast<int16_t>(other.shuffleQuestions);
  settings.shuffleAnswers = static_cast<int16_t>(other.shuffleAnswers);
  settings.answersToOffer = static_cast<int16_t>(other.answersToOffer);
  // The min runs in int before narrowing: 40000 typed with 12 questions stores 12.
  settings.questionsToAsk =
      static_cast<int16_t>(std::min<int>(other.questionsToAsk, doc.questionCount));
}

std::string LineBreaksForWindow(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    // Skips only a CR directly followed by LF: "a\r\nb" becomes "a\nb", while a lone "\r" is kept.
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    shown += text[k];
  }
  return shown;
}

std::string LineBreaksFromWindow(const std::string& text) {
  std::string stored;
  stored.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    // Adds a CR only before an LF that has none, so "a\nb" becomes "a\r\nb" and an existing
    // "a\r\nb" is not doubled.
    if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) stored += '\r';
    stored += text[k];
  }
  return stored;
}

}  // namespace vornet
