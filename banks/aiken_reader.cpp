// Aiken, the simplest of Moodle's bank formats: a question's text (here one or more lines), its
// options "A. text" or "A) text" with the letters in order from A, and "ANSWER: X" naming the
// right one, which gets 100 and the others 0. Blank lines between questions are ignored.

#include "banks/aiken_lines.h"
#include "banks/bank_readers.h"
#include "banks/text_bank_file.h"
#include "banks/text_whitespace.h"

namespace vornet {
namespace {

// Turns the lines of an Aiken text bank into questions for a sink, one line at a time. Parse skips
// blank lines, trims every other line and hands it to TakeLine, which sorts it as an answer line,
// a lettered option or question text. TakeAnswer closes the question, passes it to the sink and
// resets the shared state (question_, questionLine_) so the next text line starts a new question.
// Progress is reported only between questions, and a question still open at the end of the file is
// an error.
class AikenParser {
 public:
  AikenParser(const TextBankFile& file, BankSink& sink) : file_(file), sink_(sink) {}

  bool Parse(BankError& error) {
    for (size_t i = 0; i < file_.lines.size(); ++i) {
      // line_ is 1-based and is set before the line is parsed, so Fail names the line being read.
      line_ = static_cast<int>(i) + 1;
      if (IsBlankLine(file_.lines[i])) continue;
      const std::string line = TrimBlanks(file_.lines[i]);
      if (!TakeLine(line, error)) return false;
      // Progress goes out only when no question is open, that is right after an ANSWER line or
      // before the first question; the sink may stop the read here.
      if (questionLine_ == 0 && !ReportTextBankProgress(file_, i, sink_, error)) return false;
    }
    if (questionLine_ != 0) {
      return Fail(error, "нет строки «ANSWER:» у вопроса, начатого в строке " +
                             std::to_string(questionLine_));
    }
    // The last call, with the full line count, reports the whole file as read.
    return ReportTextBankProgress(file_, file_.lines.size(), sink_, error);
  }

 private:
  bool TakeLine(const std::string& line, BankError& error) {
    char letter = 0;
    std::string text;
    // The answer line is tested first, so "ANSWER: X" never becomes question text or an option.
    if (IsAikenAnswerLine(line, text)) return TakeAnswer(text, error);
    if (IsAikenOption(line, letter, text)) {
      if (questionLine_ == 0) return Fail(error, "вариант ответа без текста вопроса");
      // Options must run A, B, C with no gaps: with two options already read the next must be 'C',
      // and a 'D' there fails.
      const char expected = static_cast<char>('A' + question_.variants.size());
      if (letter != expected) {
        return Fail(error, std::string("варианты не по порядку: ожидалась буква «") + expected +
                               "», а стоит «" + letter + "»");
      }
      BankVariant variant;
      variant.text = CollapseWhitespace(text);
      if (variant.text.empty()) return Fail(error, "пустой вариант ответа");
      question_.variants.push_back(std::move(variant));
      return true;
    }
    // A line that is neither answer nor option starts a question when none is open, and its line
    // number is kept for later error messages.
    if (questionLine_ == 0) {
      questionLine_ = line_;
      question_.text = line;
      return true;
    }
    // Text after options means the previous question ended without its ANSWER line.
    if (!question_.variants.empty()) {
      return Fail(error, "нет строки «ANSWER:» у вопроса, начатого в строке " +
                             std::to_string(questionLine_));
    }
    // Further lines of the question's text are joined with a blank; runs of whitespace are
    // collapsed only when the question closes.
    question_.text += ' ' + line;
    return true;
  }

  bool TakeAnswer(const std::string& letterText, BankError& error) {
    if (questionLine_ == 0) return Fail(error, "строка «ANSWER:» без вопроса");
    if (question_.variants.empty()) return Fail(error, "у вопроса нет вариантов ответа");
    if (letterText.size() != 1 || letterText[0] < 'A' || letterText[0] > 'Z')
      return Fail(error, "после «ANSWER:» должна стоять одна заглавная латинская буква");
    // 'C' gives index 2, which is valid only when at least three options were read.
    const size_t index = static_cast<size_t>(letterText[0] - 'A');
    if (index >= question_.variants.size()) {
      return Fail(error,
                  "в строке «ANSWER:» указана буква «" + letterText + "», а такого варианта нет");
    }
    // Only the variant the answer line names is given 100.
    question_.variants[index].credit = 100.0;
    // Questions are numbered from 1 in the order they close.
    question_.number = ++number_;
    question_.text = CollapseWhitespace(question_.text);
    // The Windows-1251 note goes on the first question only, so it appears once per file.
    if (number_ == 1 && file_.fromCp1251) question_.notes.push_back(kReadAsCp1251Note);
    sink_.TakeQuestion(std::move(question_));
    question_ = BankQuestion();
    questionLine_ = 0;
    return true;
  }

  bool Fail(BankError& error, const std::string& what) {
    error.message = TextBankMessage(file_, line_, what);
    return false;
  }

  const TextBankFile& file_;
  BankSink& sink_;
  BankQuestion question_;
  int questionLine_ = 0;  // where the question being read began; 0 between questions
  int line_ = 0;
  int number_ = 0;
};

}  // namespace

bool ReadAiken(const std::string& path, BankSink& sink, BankError& error) {
  TextBankFile file;
  if (!ReadTextBankFile(path, file, error)) return false;
  return AikenParser(file, sink).Parse(error);
}

}  // namespace vornet
