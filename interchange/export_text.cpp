/*
 * Exports the test as text. The head template is expanded first because it decides the code page.
 * An ExportWriter then buffers each expanded piece, converting it to OEM when asked, and writes
 * into a file locked exclusively. Questions follow questionOrder, and each one adds its line, its
 * answer lines and its right-answers line. The final Flush is required, since pending bytes below
 * the block size are written only then.
 */
#include "interchange/export_text.h"

#include <algorithm>
#include <string>

#include "interchange/export_template.h"
#include "platform/codepage.h"
#include "platform/locked_file.h"

namespace vornet {
namespace {

// Collects the expanded pieces and writes them in large blocks, converted to the file's code
// page. A write error is remembered and ends all further writing.
class ExportWriter {
 public:
  ExportWriter(LockedFile& file, TextCodePage codePage) : file_(file), codePage_(codePage) {
    pending_.reserve(kBlockSize + 4096);
  }

  void Put(const std::string& piece) {
    // Templates and texts are held in the Windows code page, so only the OEM case needs
    // converting.
    pending_ += codePage_ == TextCodePage::Oem ? AnsiToOem(piece) : piece;
    if (pending_.size() >= kBlockSize) Flush();
  }

  bool Flush() {
    // Once a write has failed, every later Flush returns false without writing.
    if (failed_) return false;
    if (!pending_.empty() && !file_.WriteAll(pending_)) failed_ = true;
    pending_.clear();
    return !failed_;
  }

 private:
  static constexpr size_t kBlockSize = 256 * 1024;
  LockedFile& file_;
  TextCodePage codePage_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace

InterchangeResult ExportText(const TestDocument& doc, const std::string& path) {
  LockedFile file = LockedFile::CreateExclusive(path);
  if (!file.IsOpen()) return InterchangeResult::kCannotOpen;
  const InterchangeSettings& templates = doc.interchangeSettings;
  // Clamped so a damaged count cannot index past questionOrder; a count of -3 exports no
  // questions.
  const int questionCount = std::clamp<int>(doc.questionCount, 0, kMaxQuestions);

  TextCodePage codePage = TextCodePage::Windows;
  const std::string head = ExpandHeadTemplate(templates.exportDescriptionTemplate, doc.testInfo,
                                              questionCount, codePage);
  ExportWriter writer(file, codePage);
  writer.Put(head);

  for (int k = 1; k <= questionCount; ++k) {
    const int slot = doc.questionOrder[k - 1];
    // A slot outside the table is skipped, but k still advances, so later questions keep the
    // numbers of their listed positions.
    if (slot < 0 || slot >= kMaxQuestions) continue;
    const Question& question = doc.questions[slot];
    const int answerCount = std::min<int>(question.answerCount, kMaxAnswers);
    writer.Put(ExpandItemTemplate(templates.exportQuestionTemplate, question.text, k, questionCount,
                                  answerCount));
    for (int j = 1; j <= answerCount; ++j) {
      writer.Put(ExpandItemTemplate(templates.exportAnswerTemplate, question.answers[j - 1].text, j,
                                    questionCount, answerCount));
    }
    writer.Put(ExpandRightAnswersTemplate(templates.exportRightAnswersTemplate, question));
  }

  const bool written = writer.Flush();
  const bool closed = file.Close();
  // Close is attempted even after a write failure; either failure gives kIoFailed.
  return written && closed ? InterchangeResult::kDone : InterchangeResult::kIoFailed;
}

}  // namespace vornet
