#pragma once
// Builds the bytes of a "Results.txt" as the tester writes it (Windows-1251, a lone carriage
// return after every line), report by report, so window tests have small exact logs.

#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_files.h"

namespace vornet::testing {

struct LoggedAnswer {
  std::string question;  // UTF-8
  std::string answer;    // UTF-8; empty for a question skipped by its time limit
  int accuracy = 0;
  int seconds = 5;
};

struct LoggedRun {
  std::string candidate = "Иванов Петр Сергеевич";
  int birthYear = 1985;
  std::string test = "Арифметика";
  std::string description = "Два вопроса";
  // The long date form of the C locale, as "%#c" writes it.
  std::string start = "Monday, May 05, 2003 09:05:07";
  std::vector<LoggedAnswer> answers;
  bool timedOut = false;
  bool finished = true;  // false: the run was abandoned, no end block
  int resultPercent = 0;
  int durationSeconds = 12;
};

inline std::string Span(int seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d часов %02d минут %02d секунд.", seconds / 3600 % 24,
                seconds / 60 % 60, seconds % 60);
  return text;
}

inline std::string LogBytes(const LoggedRun& run) {
  std::string utf8;
  auto line = [&utf8](const std::string& text) { utf8 += text + "\r"; };
  line(std::string(60, '-'));
  line(run.candidate + "   " + std::to_string(run.birthYear));
  line(run.test);
  line(run.description);
  line(run.start);
  line("----");
  int number = 1;
  for (const LoggedAnswer& answer : run.answers) {
    line(std::to_string(number++) + " : " + answer.question);
    const std::string chosen = answer.answer.empty() ? "Пропущено, время истекло." : answer.answer;
    line(chosen + " = " + std::to_string(answer.answer.empty() ? 0 : answer.accuracy) + "%  " +
         Span(answer.seconds));
  }
  if (run.timedOut) line("Тест окончен, время истекло.");
  if (run.finished) {
    line("----");
    line(std::to_string(run.resultPercent) + "%");
    line("Тест длился " + Span(run.durationSeconds));
  }
  return Ansi(utf8);
}

inline std::string LogBytes(const std::vector<LoggedRun>& runs) {
  std::string bytes;
  for (const LoggedRun& run : runs) bytes += LogBytes(run);
  return bytes;
}

}  // namespace vornet::testing
