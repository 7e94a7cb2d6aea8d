#pragma once
// The import's side of a reader: each question the reader hands over is mapped onto the test at
// once (slot claimed, texts converted, media converted and staged), and everything it did is
// remembered, so that a failure anywhere takes it all back. ImportBank drives it with the
// format's reader; tests feed it questions directly.

#include <functional>
#include <string>
#include <vector>

#include "banks/bank_import.h"
#include "banks/bank_question.h"
#include "banks/bank_report.h"
#include "model/document.h"

namespace vornet {

class BankImport : public BankSink {
 public:
  // `bankPath` names the bank in messages. Nothing of the test changes before TakeQuestion.
  BankImport(TestDocument& doc, const std::string& bankPath, BankReport& report,
             const BankProgress& progress = {});
  // Removes the scratch folder of raw media; an import neither committed nor rolled back is
  // rolled back.
  ~BankImport() override;
  BankImport(const BankImport&) = delete;
  BankImport& operator=(const BankImport&) = delete;

  void TakeQuestion(BankQuestion question) override;
  void TakeSettings(const BankSettings& settings) override;
  std::string NewMediaPath(const std::string& extension) override;
  bool Progress(unsigned long long done, unsigned long long total) override;

  // Set when a question could not be mapped (a picture or sound that does not convert, a
  // staged file that cannot be written): the reader is then asked to stop.
  bool Failed() const { return failed_; }
  const BankError& Error() const { return error_; }

  // After a complete read: lists the questions in slot order and applies the settings when the
  // test had no questions before.
  void Commit();
  // Leaves the test exactly as it was before the first question: slots cleared, staged files
  // removed, order and flags restored.
  void Rollback();

 private:
  void MapOrSkip(BankQuestion& question);
  void MapQuestion(BankQuestion& question, int slot);
  // A bank text as the test holds it: Windows-1251, cut to the file's limit; both reported.
  std::string TakeText(const std::string& utf8, int number, const std::string& name,
                       const std::string& prefix);
  // Converts one picture or sound of the question (`variant` -1) or of a variant into the
  // staging folder; false (with the error set) when it cannot.
  bool StageMedia(const BankMedia& media, bool picture, const std::string& stagedName, int number,
                  const std::string& name, int variant, std::string& stagedPath);
  void Fail(const std::string& message);
  void ApplySettings();

  TestDocument& doc_;
  std::string bankPath_;
  BankReport& report_;
  BankProgress progress_;
  // What the test was before, for Rollback.
  QuestionOrder savedOrder_;
  int16_t savedCount_ = 0;
  bool savedMediaStaged_ = false;
  bool batchBegun_ = false;
  std::vector<int> claimedSlots_;
  std::vector<std::string> stagedFiles_;
  unsigned long long stagedBytes_ = 0;
  int nextSlotFrom_ = 0;
  bool settingsSeen_ = false;
  BankSettings settings_;
  std::string scratchFolder_;
  int mediaCount_ = 0;
  bool failed_ = false;
  bool finished_ = false;
  BankError error_;
};

// A reader of one bank into a sink: ReadBank for a format, or a stand-in in tests.
using BankReader = std::function<bool(BankSink& sink, BankError& error)>;

// ImportBank with the reader given: maps what it reads, then commits, or rolls everything back
// when the reader or a conversion fails. `bankPath` names the bank in messages.
BankImportResult ImportWithReader(TestDocument& doc, const std::string& bankPath,
                                  const BankReader& reader, BankReport& report, BankError& error,
                                  const BankProgress& progress = {});

}  // namespace vornet
