/*
 * Writes a test's questions as a plain-text bank. WriteTextBank passes each question to the
 * format's callback, buffers the bytes in TextBankOutput and writes them to the FileReplacement in
 * chunks. It adds report lines for questions left out, changes made, and media and settings the
 * format cannot hold. TextBankOutput keeps the first write failure in the shared BankError and
 * writes nothing after it, so only the final Flush needs checking.
 */
#include "banks/text_bank_writing.h"

#include "banks/text_bank_file.h"
#include "banks/text_whitespace.h"
#include "platform/codepage.h"

namespace vornet {
namespace {

// Once the buffer reaches 64 KiB it is written out, so memory holds about one chunk rather than
// the whole bank.
constexpr size_t kFlushSize = 64 * 1024;
constexpr size_t kLabelCharacters = 40;

}  // namespace

void TextBankOutput::Write(const std::string& bytes) {
  buffer_ += bytes;
  // Flush's result is not checked here; a failure shows through the next Flush's return value.
  if (buffer_.size() >= kFlushSize) Flush();
}

bool TextBankOutput::Flush() {
  // After a failure, later calls write nothing and keep returning false; the buffer is dropped
  // either way.
  if (!failed_ && !buffer_.empty() && !out_.File().WriteAll(buffer_)) {
    failed_ = true;
    error_.message = "Не удаётся записать файл банка вопросов: диск полон или недоступен.";
  }
  buffer_.clear();
  return !failed_;
}

std::string OneLineUtf8(const std::string& cp1251) {
  return CollapseWhitespace(Cp1251ToUtf8(cp1251));
}

std::string QuestionLabel(const Question& question) {
  const std::string text = OneLineUtf8(question.text);
  const std::string label = Utf8Prefix(text, kLabelCharacters);
  // The ellipsis is added only when the text was cut: a 50-character text gives its first 40 plus
  // "…", while one of 40 or fewer comes back as it is.
  return label.size() < text.size() ? label + "…" : label;
}

bool HasMedia(const Question& question) {
  if (!question.picturePath.empty() || !question.soundPath.empty()) return true;
  // Only the first kMaxAnswers answers are examined, even if answerCount is larger.
  for (int j = 0; j < question.answerCount && j < kMaxAnswers; ++j) {
    if (!question.answers[j].picturePath.empty() || !question.answers[j].soundPath.empty())
      return true;
  }
  return false;
}

void ReportMediaNotCarried(BankReport& report, int number, const Question& question,
                           const char* formatName) {
  if (!HasMedia(question)) return;
  report.Add(number, QuestionLabel(question),
             std::string("картинки и звуки не записаны: ") + formatName + " не содержит файлов");
}

void ReportSettingsNotCarried(BankReport& report, const TestDocument& doc, const char* formatName) {
  const TestSettings& s = doc.testSettings;
  std::string lost;
  auto add = [&lost](const char* what) { lost += (lost.empty() ? "" : ", ") + std::string(what); };
  if (s.testTimeLimited || s.questionTimeLimited) add("ограничение времени");
  if (s.shuffleQuestions || s.shuffleAnswers) add("перемешивание");
  // Counted as lost only when fewer questions are asked than the test has, so asking 10 of 10
  // loses nothing.
  if (s.questionsToAsk > 0 && s.questionsToAsk < doc.questionCount)
    add("число задаваемых вопросов");
  if (s.answersToOffer > 0) {
    for (int i = 0; i < doc.questionCount; ++i) {
      // A single question with more answers than are offered is enough.
      if (doc.QuestionAt(i).answerCount > s.answersToOffer) {
        add("число предлагаемых вариантов");
        break;
      }
    }
  }
  if (lost.empty()) return;
  // Number 0 and an empty label mark a line about the whole file.
  report.Add(0, "",
             "Настройки теста не записаны (" + lost + "): в " + formatName + " для них нет места");
}

namespace {

// Calls the progress callback; false with the error set when the user cancelled.
bool ExportProgress(const BankProgress& progress, int done, int total, BankError& error) {
  // Without a callback there is nothing to cancel.
  if (!progress ||
      progress(static_cast<unsigned long long>(done), static_cast<unsigned long long>(total)))
    return true;
  error.message = "Запись банка вопросов прервана.";
  return false;
}

}  // namespace

bool WriteTextBank(const TestDocument& doc, FileReplacement& out, BankReport& report,
                   BankError& error, const BankProgress& progress, const char* formatName,
                   const TextBankFormatter& format) {
  TextBankOutput output(out, error);
  bool first = true;
  for (int i = 0; i < doc.questionCount; ++i) {
    // Progress is reported before each question with the count done so far, and once more with the
    // full count after the last Flush.
    if (!ExportProgress(progress, i, doc.questionCount, error)) return false;
    const Question& question = doc.QuestionAt(i);
    const int number = i + 1;
    const TextBankQuestion written = format(question, number);
    if (!written.leftOut.empty()) {
      report.Add(number, QuestionLabel(question), written.leftOut);
      // A left-out question is only reported and counted; nothing of it is written.
      ++report.questionsSkipped;
      continue;
    }
    // Each question's bytes already end in a line end, so a newline before every question but the
    // first leaves a blank line between them.
    output.Write(first ? written.bytes : "\n" + written.bytes);
    first = false;
    ++report.questionsDone;
    for (const std::string& change : written.changes) {
      report.Add(number, QuestionLabel(question), change);
    }
    ReportMediaNotCarried(report, number, question, formatName);
  }
  // Added after every question, so it follows their lines in the report.
  ReportSettingsNotCarried(report, doc, formatName);
  // A disk failure from any earlier chunk surfaces here.
  if (!output.Flush()) return false;
  return ExportProgress(progress, doc.questionCount, doc.questionCount, error);
}

}  // namespace vornet
