#include "banks/bank_export.h"

namespace vornet {

bool WriteMoodleXml(const TestDocument& doc, FileReplacement& out, BankReport& report,
                    BankError& error, const BankProgress& progress) {
  (void)doc;
  (void)out;
  (void)report;
  (void)progress;
  error.message = "Формат ещё не поддерживается.";
  return false;
}

}  // namespace vornet
