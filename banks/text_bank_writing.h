#pragma once
// What the two plain-text writers (GIFT and Aiken) share: buffered output into the replacement
// file, a question's label for the report, and the report lines for what neither format can
// carry (pictures, sounds, the test's settings).

#include <functional>
#include <string>
#include <vector>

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

// One listed question as a plain-text format writes it: its bytes, or why it is left out, and
// the changes the report must name.
struct TextBankQuestion {
  std::string bytes;    // UTF-8, ending in a line end; written after a blank line between questions
  std::string leftOut;  // set when the question is left out
  std::vector<std::string> changes;
};
using TextBankFormatter = std::function<TextBankQuestion(const Question& question, int number)>;

// The writer both plain-text formats share: every listed question through `format`, with
// progress, the report's counts and lines, and the lines for the media and settings the format
// cannot carry.
bool WriteTextBank(const TestDocument& doc, FileReplacement& out, BankReport& report,
                   BankError& error, const BankProgress& progress, const char* formatName,
                   const TextBankFormatter& format);

}  // namespace vornet
