#pragma once
// What the GIFT and Aiken fuzz targets share. The fuzzed bytes are read as a bank; whatever is
// read must be well formed (numbers in order, UTF-8 texts on one line, a skipped question
// without variants). The questions taken are then put into a test, written out in the same
// format and read again: every question written must come back with the same texts and credits.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "banks/bank_export.h"
#include "banks/bank_question.h"
#include "banks/text_whitespace.h"
#include "model/document.h"
#include "platform/codepage.h"
#include "platform/file_replacement.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace vornet::fuzzing {

inline void WriteScratch(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline bool IsValidUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

inline bool IsOneCleanLine(const std::string& text) {
  return IsValidUtf8(text) && text.find_first_of("\n\r") == std::string::npos &&
         (text.empty() || (text.front() != ' ' && text.back() != ' '));
}

class CheckingSink : public BankSink {
 public:
  void TakeQuestion(BankQuestion question) override {
    Check(question.number == static_cast<int>(questions.size()) + 1);
    Check(IsOneCleanLine(question.text) && IsOneCleanLine(question.name));
    Check(question.skipReason.empty() || question.variants.empty());
    Check(!question.skipReason.empty() || !question.variants.empty());
    for (const BankVariant& v : question.variants) {
      Check(IsOneCleanLine(v.text) && !v.text.empty() && std::isfinite(v.credit));
      Check(!v.picture.Present() && !v.sound.Present());
    }
    Check(!question.picture.Present() && !question.sound.Present());
    for (const std::string& note : question.notes) Check(IsValidUtf8(note));
    questions.push_back(std::move(question));
  }
  std::string NewMediaPath(const std::string&) override {
    std::abort();  // neither format carries files
  }
  std::vector<BankQuestion> questions;
};

using Reader = bool (*)(const std::string&, BankSink&, BankError&);
using Writer = bool (*)(const TestDocument&, FileReplacement&, BankReport&, BankError&,
                        const BankProgress&);

inline uint8_t Accuracy(double credit) {
  const double rounded = std::round(credit);
  return static_cast<uint8_t>(rounded < 0 ? 0 : rounded > 100 ? 100 : rounded);
}

// Reads `data` as a bank; on success writes what was taken and checks that it reads back the
// same. `creditBack` gives the credit a variant must come back with.
inline void ReadWriteRead(const uint8_t* data, size_t size, Reader read, Writer write,
                          double (*creditBack)(const Question&, int)) {
  static const std::string input = ScratchPath("text-bank-in");
  static const std::string output = ScratchPath("text-bank-out");
  static auto doc = std::make_unique<TestDocument>();
  WriteScratch(input, data, size);
  CheckingSink sink;
  BankError error;
  if (!read(input, sink, error)) {
    Check(IsValidUtf8(error.message) && error.message.rfind("Файл «", 0) == 0);
    return;
  }
  ResetTest(*doc);
  for (const BankQuestion& q : sink.questions) {
    if (!q.skipReason.empty() || doc->questionCount == kMaxQuestions) continue;
    const int position = AddQuestion(*doc, CapText(Utf8ToCp1251(q.text)), "", "");
    for (const BankVariant& v : q.variants) {
      if (AddAnswer(*doc, position, CapText(Utf8ToCp1251(v.text)), "", "", Accuracy(v.credit)) < 0)
        break;
    }
  }
  BankReport report;
  {
    FileReplacement out(output);
    Check(out.IsOpen());
    Check(write(*doc, out, report, error, {}));
    Check(out.Commit());
  }
  std::set<int> leftOut;
  for (const BankReportLine& line : report.lines) {
    if (line.what.rfind("пропущен", 0) == 0) leftOut.insert(line.number);
  }
  CheckingSink back;
  Check(read(output, back, error));
  Check(static_cast<int>(back.questions.size()) == report.questionsDone);
  size_t k = 0;
  for (int i = 0; i < doc->questionCount; ++i) {
    if (leftOut.count(i + 1)) continue;
    const Question& original = doc->QuestionAt(i);
    const BankQuestion& q = back.questions[k++];
    Check(q.skipReason.empty());
    Check(q.text == CollapseWhitespace(Cp1251ToUtf8(original.text)));
    Check(q.variants.size() == original.answerCount);
    for (int j = 0; j < original.answerCount; ++j) {
      Check(q.variants[j].text == CollapseWhitespace(Cp1251ToUtf8(original.answers[j].text)));
      Check(q.variants[j].credit == creditBack(original, j));
    }
  }
}

}  // namespace vornet::fuzzing
