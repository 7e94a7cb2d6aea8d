// Writes the test as GIFT: each listed question as "::Вопрос N::text {" with one answer a line,
// "=" for a right one (100), "~" for a wrong one (0) and "~%N%" for partial credit, then "}",
// questions separated by a blank line. Some texts need care so that Moodle (and our reader)
// reads the same question back:
// - a block of "=" answers only is a short-answer question: when every answer is right, the
//   first is written "=" and the others "~%100%", and a single right answer "~%100%";
// - "=" answers beside a "->" in some text make a matching question: then every right answer
//   is written "~%100%";
// - an answer whose text starts with "%" gets its credit written out, so the text is not taken
//   for a percentage;
// - a question whose texts hold "<" or "&", or whose text starts with "[", is marked "[plain]",
//   so that nothing is taken for HTML or for a format.

#include "banks/bank_export.h"
#include "banks/text_bank_file.h"
#include "banks/text_bank_writing.h"
#include "platform/codepage.h"

namespace vornet {
namespace {

// GIFT's special characters escaped; a line end becomes "\n" so the question stays one line.
std::string EscapeGift(const std::string& cp1251) {
  const std::string text = Cp1251ToUtf8(cp1251);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += "\\n";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      if (c == '~' || c == '=' || c == '#' || c == '{' || c == '}' || c == ':' || c == '\\')
        out += '\\';
      out += c;
    }
  }
  return out;
}

// How right answers are marked: "=" where possible, "~%100%" where "=" would change the type.
enum class RightMark { kEquals, kFirstEquals, kPercent };

RightMark ChooseRightMark(const Question& question, int count) {
  bool allRight = true;
  for (int j = 0; j < count; ++j) {
    if (question.answers[j].text.find("->") != std::string::npos) return RightMark::kPercent;
    allRight = allRight && question.answers[j].accuracy == 100;
  }
  if (!allRight) return RightMark::kEquals;
  return count > 1 ? RightMark::kFirstEquals : RightMark::kPercent;
}

std::string AnswerLine(const Answer& answer, bool mayUseEquals) {
  const std::string text = EscapeGift(TrimBlanks(answer.text));
  const bool startsWithPercent = !text.empty() && text[0] == '%';
  const int credit = answer.accuracy;
  if (credit == 100 && mayUseEquals && !startsWithPercent) return "=" + text + "\n";
  if (credit == 0 && !startsWithPercent) return "~" + text + "\n";
  return "~%" + std::to_string(credit) + "%" + text + "\n";
}

bool NeedsPlainMark(const Question& question, const std::string& text, int count) {
  if (!text.empty() && text[0] == '[') return true;
  if (text.find_first_of("<&") != std::string::npos) return true;
  for (int j = 0; j < count; ++j) {
    if (question.answers[j].text.find_first_of("<&") != std::string::npos) return true;
  }
  return false;
}

// Why the question cannot be written, or empty.
std::string WhyLeftOut(const Question& question) {
  if (question.answerCount == 0) return "пропущен: у вопроса нет вариантов ответа";
  for (int j = 0; j < question.answerCount && j < kMaxAnswers; ++j) {
    if (OneLineUtf8(question.answers[j].text).empty()) {
      return "пропущен: у варианта " + std::to_string(j + 1) +
             " нет текста, а GIFT не допускает пустых ответов";
    }
  }
  return "";
}

}  // namespace

bool WriteGift(const TestDocument& doc, FileReplacement& out, BankReport& report, BankError& error,
               const BankProgress& progress) {
  return WriteTextBank(
      doc, out, report, error, progress, "GIFT", [](const Question& question, int number) {
        TextBankQuestion written;
        written.leftOut = WhyLeftOut(question);
        if (!written.leftOut.empty()) return written;
        const int count = std::min<int>(question.answerCount, kMaxAnswers);
        const std::string questionText = TrimBlanks(question.text);
        const RightMark mark = ChooseRightMark(question, count);
        std::string& text = written.bytes;
        text = "::Вопрос " + std::to_string(number) + "::";
        if (NeedsPlainMark(question, questionText, count)) text += "[plain]";
        text += EscapeGift(questionText) + " {\n";
        for (int j = 0; j < count; ++j) {
          const bool mayUseEquals =
              mark == RightMark::kEquals || (mark == RightMark::kFirstEquals && j == 0);
          text += AnswerLine(question.answers[j], mayUseEquals);
        }
        text += "}\n";
        return written;
      });
}

}  // namespace vornet
