#pragma once
// What the two plain-text writers (GIFT and Aiken) share: buffered output into the replacement
// file, a question's label for the report, and the report lines for what neither format can
// carry (pictures, sounds, the test's settings).

#include <string>

#include "banks/bank_import.h"
#include "banks/bank_question.h"
#include "banks/bank_report.h"
#include "model/document.h"
#include "platform/file_replacement.h"

namespace vornet {

class TextBankOutput {
 public:
  TextBankOutput(FileReplacement& out, BankError& error) : out_(out), error_(error) {}
  void Write(const std::string& bytes);
  // Writes what is buffered; false with the error set when the disk refused it.
  bool Flush();

 private:
  FileReplacement& out_;
  BankError& error_;
  std::string buffer_;
  bool failed_ = false;
};

// A Windows-1251 text as one UTF-8 line: line ends become blanks, runs of blanks one.
std::string OneLineUtf8(const std::string& cp1251);

// The start of the question's text, for the report's name column.
std::string QuestionLabel(const Question& question);

bool HasMedia(const Question& question);

// Adds, for a format that keeps no files and no settings, the report line for the question's
// media (when it has any).
void ReportMediaNotCarried(BankReport& report, int number, const Question& question,
                           const char* formatName);
// One file-level line naming the test's settings the format has no place for, when the test
// sets any.
void ReportSettingsNotCarried(BankReport& report, const TestDocument& doc, const char* formatName);

// Calls the progress callback; false with the error set when the user cancelled.
bool ExportProgress(const BankProgress& progress, int done, int total, BankError& error);

}  // namespace vornet
