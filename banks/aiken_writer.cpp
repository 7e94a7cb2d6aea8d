// Writes the test as Aiken: the question's text on one line, its variants "A. text", "B. text"
// ..., "ANSWER: X" and a blank line. Aiken knows only questions with one right answer, so a
// question goes out only when exactly one variant has full credit; partial credits of the
// others are lost (reported), and every other question is left out (reported). Line ends in
// texts become blanks: Aiken is one line per text.

#include "banks/aiken_lines.h"
#include "banks/bank_export.h"
#include "banks/text_bank_writing.h"

namespace vornet {
namespace {

// A question text read as an option or the answer line would break the file.
bool LooksLikeOptionOrAnswer(const std::string& line) {
  char letter = 0;
  std::string rest;
  return IsAikenOption(line, letter, rest) || IsAikenAnswerLine(line, rest);
}

// Why the question cannot be written, or empty; `right` receives the right variant.
std::string WhyLeftOut(const Question& question, const std::string& text, int& right) {
  const int count = std::min<int>(question.answerCount, kMaxAnswers);
  right = -1;
  int rightCount = 0;
  for (int j = 0; j < count; ++j) {
    if (question.answers[j].accuracy == 100) {
      right = j;
      ++rightCount;
    }
  }
  if (rightCount != 1) {
    return "пропущен: в Aiken нужен ровно один вариант с оценкой 100 %, а их " +
           std::to_string(rightCount);
  }
  if (text.empty()) return "пропущен: у вопроса нет текста, а Aiken без него не обходится";
  if (LooksLikeOptionOrAnswer(text))
    return "пропущен: текст вопроса начинается как вариант ответа или «ANSWER:»";
  for (int j = 0; j < count; ++j) {
    if (OneLineUtf8(question.answers[j].text).empty()) {
      return "пропущен: у варианта " + std::to_string(j + 1) +
             " нет текста, а Aiken не допускает пустых вариантов";
    }
  }
  return "";
}

}  // namespace

bool WriteAiken(const TestDocument& doc, FileReplacement& out, BankReport& report, BankError& error,
                const BankProgress& progress) {
  TextBankOutput output(out, error);
  bool first = true;
  for (int i = 0; i < doc.questionCount; ++i) {
    if (!ExportProgress(progress, i, doc.questionCount, error)) return false;
    const Question& question = doc.QuestionAt(i);
    const int number = i + 1;
    const std::string questionText = OneLineUtf8(question.text);
    int right = -1;
    const std::string leftOut = WhyLeftOut(question, questionText, right);
    if (!leftOut.empty()) {
      report.Add(number, QuestionLabel(question), leftOut);
      ++report.questionsSkipped;
      continue;
    }
    const int count = std::min<int>(question.answerCount, kMaxAnswers);
    std::string text = first ? "" : "\n";
    text += questionText + "\n";
    std::string partial;
    for (int j = 0; j < count; ++j) {
      const char letter = static_cast<char>('A' + j);
      text += std::string(1, letter) + ". " + OneLineUtf8(question.answers[j].text) + "\n";
      const int credit = question.answers[j].accuracy;
      if (j != right && credit > 0) {
        partial += (partial.empty() ? "" : ", ") + std::string(1, letter) + " — " +
                   std::to_string(credit) + " %";
      }
    }
    text += "ANSWER: " + std::string(1, static_cast<char>('A' + right)) + "\n";
    output.Write(text);
    first = false;
    ++report.questionsDone;
    if (!partial.empty()) {
      report.Add(number, QuestionLabel(question),
                 "частичные оценки (" + partial +
                     ") записаны как 0: Aiken знает только верный "
                     "и неверные ответы");
    }
    ReportMediaNotCarried(report, number, question, "Aiken");
  }
  ReportSettingsNotCarried(report, doc, "Aiken");
  if (!output.Flush()) return false;
  return ExportProgress(progress, doc.questionCount, doc.questionCount, error);
}

}  // namespace vornet
