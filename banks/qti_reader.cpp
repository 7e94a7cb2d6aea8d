#include "banks/bank_readers.h"

namespace vornet {

bool ReadQti(const std::string& path, BankSink& sink, BankError& error) {
  (void)path;
  (void)sink;
  error.message = "Формат ещё не поддерживается.";
  return false;
}

}  // namespace vornet
