#include "qbconvert/terminal_progress.h"

#include <algorithm>

namespace vornet::qbconvert {

BankProgress TerminalProgress::Callback(const std::string& what) {
  if (!enabled_) return {};
  return [this, what](unsigned long long done, unsigned long long total) {
    Show(what, done, total);
    return true;
  };
}

void TerminalProgress::Show(const std::string& what, unsigned long long done,
                            unsigned long long total) {
  const int percent = total == 0 ? 0 : static_cast<int>(std::min(done, total) * 100 / total);
  // Only a changed figure is drawn: a terminal is slow compared with reading a file.
  if (percent == lastPercent_ && what == lastWhat_) return;
  lastPercent_ = percent;
  lastWhat_ = what;
  std::fprintf(stream_, "\r%s... %3d %%", what.c_str(), percent);
  std::fflush(stream_);
  drawn_ = true;
}

void TerminalProgress::Finish() {
  if (!drawn_) return;
  // Erases to the end of the line, so the report starts on a clean one.
  std::fputs("\r\033[K", stream_);
  std::fflush(stream_);
  drawn_ = false;
  lastPercent_ = -1;
  lastWhat_.clear();
}

}  // namespace vornet::qbconvert
