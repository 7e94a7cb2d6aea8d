#pragma once
// Writes the listed questions of the test to a bank file. The file is written beside the target
// and replaces it only when complete (FileReplacement), so a failed export leaves no new file
// and any old one untouched. The compile check is the caller's (the creator and qbconvert run it
// first, as before a save).

#include <string>

#include "banks/bank_format.h"
#include "banks/bank_import.h"
#include "banks/bank_question.h"
#include "banks/bank_report.h"
#include "model/document.h"
#include "platform/file_replacement.h"

namespace vornet {

// `format` may be kQb (a plain save). Returns false with `error` set on failure.
bool ExportBank(const TestDocument& doc, const std::string& path, BankFormat format,
                BankReport& report, BankError& error, const BankProgress& progress = {});

// The writers, each into the replacement's temporary file. Texts are converted from
// Windows-1251 to UTF-8; pictures are written as PNG and sounds as WAV where the format carries
// files; every change (a credit moved to an allowed value, a question left out, media a format
// cannot carry) goes into the report.
bool WriteMoodleXml(const TestDocument& doc, FileReplacement& out, BankReport& report,
                    BankError& error, const BankProgress& progress);
bool WriteGift(const TestDocument& doc, FileReplacement& out, BankReport& report, BankError& error,
               const BankProgress& progress);
bool WriteAiken(const TestDocument& doc, FileReplacement& out, BankReport& report, BankError& error,
                const BankProgress& progress);
bool WriteQti(const TestDocument& doc, FileReplacement& out, BankReport& report, BankError& error,
              const BankProgress& progress);

}  // namespace vornet
