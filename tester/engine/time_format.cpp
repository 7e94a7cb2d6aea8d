/*
 * Formats the log's time texts without the user's locale. Weekday and month names come from fixed
 * English tables, and FormatSpan scans its pattern byte by byte, replacing the three span
 * specifiers and the doubled percent sign.
 */
#include "tester/engine/time_format.h"

#include <cstdio>

namespace vornet {
namespace {

constexpr const char* kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};

void AppendTwoDigits(std::string& out, int64_t value) {
  // Only the last two digits are kept: 7 gives 07 and 125 gives 25.
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string FormatLongDateTime(const std::tm& time) {
  // Out-of-range fields would index past the name tables; a broken time gives a blank name.
  const char* weekday = time.tm_wday >= 0 && time.tm_wday < 7 ? kWeekdays[time.tm_wday] : "";
  const char* month = time.tm_mon >= 0 && time.tm_mon < 12 ? kMonths[time.tm_mon] : "";
  char text[96];
  // snprintf cuts the text at 96 bytes rather than writing past the buffer.
  std::snprintf(text, sizeof text, "%s, %s %02d, %04d %02d:%02d:%02d", weekday, month, time.tm_mday,
                time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

std::string FormatSpan(const std::string& pattern, int64_t seconds) {
  if (seconds < 0) seconds = 0;
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A percent sign at the very end has no specifier after it and is copied as it is.
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    switch (pattern[++i]) {
      case 'H':
        // Hours wrap at 24: 90061 seconds, a day plus an hour, a minute and a second, gives hours
        // 01, minutes 01 and seconds 01.
        AppendTwoDigits(out, seconds / 3600 % 24);
        break;
      case 'M':
        AppendTwoDigits(out, seconds / 60 % 60);
        break;
      case 'S':
        AppendTwoDigits(out, seconds % 60);
        break;
      case '%':
        out += '%';
        break;
      default:
        // An unknown specifier is kept together with its percent sign, so %X stays %X.
        out += '%';
        out += pattern[i];
    }
  }
  return out;
}

}  // namespace vornet
