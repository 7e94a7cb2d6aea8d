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
  return WriteTextBank(
      doc, out, report, error, progress, "Aiken", [](const Question& question, int) {
        TextBankQuestion written;
        const std::string questionText = OneLineUtf8(question.text);
        int right = -1;
        written.leftOut = WhyLeftOut(question, questionText, right);
        if (!written.leftOut.empty()) return written;
        const int count = std::min<int>(question.answerCount, kMaxAnswers);
        written.bytes = questionText + "\n";
        std::string partial;
        for (int j = 0; j < count; ++j) {
          const char letter = static_cast<char>('A' + j);
          written.bytes +=
              std::string(1, letter) + ". " + OneLineUtf8(question.answers[j].text) + "\n";
          const int credit = question.answers[j].accuracy;
          if (j != right && credit > 0) {
            partial += (partial.empty() ? "" : ", ") + std::string(1, letter) + " — " +
                       std::to_string(credit) + " %";
          }
        }
        written.bytes += "ANSWER: " + std::string(1, static_cast<char>('A' + right)) + "\n";
        if (!partial.empty()) {
          written.changes.push_back("частичные оценки (" + partial +
                                    ") записаны как 0: Aiken знает только верный "
                                    "и неверные ответы");
        }
        return written;
      });
}

}  // namespace vornet
