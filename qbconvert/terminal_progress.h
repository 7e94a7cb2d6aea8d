#pragma once
// Progress on standard error while it is a terminal: one line, rewritten in place
// ("\rЧтение... 45 %"), and wiped when the work is done. Nothing at all when standard error is a
// file or a pipe, so a log holds only the report.

#include <cstdio>
#include <string>

#include "banks/bank_import.h"

namespace vornet::qbconvert {

class TerminalProgress {
 public:
  // `enabled` is normally whether standard error is a terminal.
  TerminalProgress(std::FILE* stream, bool enabled) : stream_(stream), enabled_(enabled) {}
  ~TerminalProgress() { Finish(); }

  // A callback for ImportBank and ExportBank that shows `what` ("Чтение", "Запись").
  BankProgress Callback(const std::string& what);
  // Wipes the line, if one was drawn.
  void Finish();

 private:
  void Show(const std::string& what, unsigned long long done, unsigned long long total);

  std::FILE* stream_;
  bool enabled_;
  bool drawn_ = false;
  int lastPercent_ = -1;
  std::string lastWhat_;
};

}  // namespace vornet::qbconvert
