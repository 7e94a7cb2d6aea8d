/*
 * Collects report lines in the order they are added and renders them as Russian text. The summary
 * of taken or written and skipped questions comes first, then a count of replaced characters only
 * when there were any, then one line per entry, with a full stop added unless the entry already
 * ends in '.', '!', '?' or ':'.
 */
#include "banks/bank_report.h"

namespace vornet {
namespace {

bool EndsSentence(const std::string& text) {
  if (text.empty()) return false;
  const char last = text.back();
  return last == '.' || last == '!' || last == '?' || last == ':';
}

}  // namespace

void BankReport::Add(int number, const std::string& name, const std::string& what) {
  lines.push_back({number, name, what});
}

std::string BankReport::Text() const {
  std::string text = isExport ? "Записано вопросов: " : "Импортировано вопросов: ";
  text +=
      std::to_string(questionsDone) + ", пропущено: " + std::to_string(questionsSkipped) + ".\n";
  if (charactersReplaced > 0) {
    text += "Заменено символов, которых нет в кодировке Windows-1251: " +
            std::to_string(charactersReplaced) + ".\n";
  }
  for (const BankReportLine& line : lines) {
    std::string what = line.what;
    if (!EndsSentence(what)) what += '.';
    if (line.number <= 0) {
      // A line about the whole file reads as a sentence of its own.
      text += what + "\n";
      continue;
    }
    // A question's line starts with its number and, when it has one, its name in guillemets:
    // number 3 named "Sum" gives "Вопрос 3 «Sum»: ...".
    text += "Вопрос " + std::to_string(line.number);
    if (!line.name.empty()) text += " «" + line.name + "»";
    text += ": " + what + "\n";
  }
  return text;
}

}  // namespace vornet
