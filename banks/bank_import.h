#pragma once
// Adds the questions of a question bank to the test in memory, like the text import: each taken
// question goes into the lowest free slot and is listed last, the order is rebuilt in slot order,
// and a failed import leaves the test exactly as it was (slots and staged media undone).
//
// The mapping is the same for every format: credits rounded to whole percents and clamped to
// 0..100, true/false as "Верно"/"Неверно", at most 16 variants and as many questions as there
// are free slots, texts to Windows-1251 (replaced characters counted), the first picture
// converted to a Windows bitmap and the first sound to a PCM wave, staged in the test's staging
// folder. Every change and every skipped question goes into the report.

#include <functional>
#include <string>

#include "banks/bank_format.h"
#include "banks/bank_question.h"
#include "banks/bank_report.h"
#include "model/document.h"

namespace vornet {

// Progress of a long read or write: bytes (or questions) done of total. Returning false cancels.
using BankProgress = std::function<bool(unsigned long long done, unsigned long long total)>;

enum class BankImportResult {
  kOk,      // questions taken (maybe none); the order was rebuilt; see the report
  kFailed,  // bad input or a file that cannot be read: `error` says why; the test is unchanged
};

// Reads the bank at `path` in `format` (never kQb: test files are merged by LoadTestFile).
// The settings the bank carries are applied only when the test had no questions before.
BankImportResult ImportBank(TestDocument& doc, const std::string& path, BankFormat format,
                            BankReport& report, BankError& error,
                            const BankProgress& progress = {});

// The reader for one format, for ImportBank and the fuzz targets.
bool ReadBank(const std::string& path, BankFormat format, BankSink& sink, BankError& error);

}  // namespace vornet
