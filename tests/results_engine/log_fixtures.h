#pragma once
// Results logs for the tests, written by the tester's own log writer (ResultsLog), so that the
// bytes are the real ones.

#include <ctime>
#include <string>
#include <vector>

namespace vornet::testing {

struct FixtureRecord {
  std::string question;  // UTF-8
  std::string answer;    // UTF-8; ignored when skipped
  int accuracy = 0;
  int seconds = 0;
  bool skipped = false;
};

struct FixtureRun {
  std::string candidate;  // UTF-8
  int birthYear = 1990;
  std::string test;         // UTF-8
  std::string description;  // UTF-8; may hold "\r\n"
  std::tm start{};
  std::vector<FixtureRecord> records;
  bool timeOut = false;   // the test time ran out after the records
  bool finished = true;   // false: abandoned, no end block
  int questionCount = 0;  // for the result; 0 means the number of records
  int duration = 0;
};

// A local time for the header: 2026-12-01 09:00:00 plus `minutes`.
std::tm FixtureStart(int minutes);

// Appends the runs' reports to `folder`/Results.txt through the tester's writer.
void AppendRuns(const std::string& folder, const std::vector<FixtureRun>& runs);

// The lab used by several tests: "Физика" (a description on two lines) with three questions,
// worked out by hand in statistics_test.cpp.
//   pc1/Results.txt: A and B complete, C abandoned, then H (another test, "Химия") complete;
//   pc2/Results.txt: D (a question skipped by its time), E (the test time ran out), G complete,
//                    F still being written (no end block);
//   pc3/Results.txt: a byte copy of pc1's log.
void WriteLab(const std::string& root);

}  // namespace vornet::testing
