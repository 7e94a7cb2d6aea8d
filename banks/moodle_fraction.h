#pragma once
// The grades Moodle accepts for an answer: its import matches each fraction against this list
// and refuses a question with any other value.

#include <string>

namespace vornet {

struct MoodleFraction {
  double value;      // percent
  const char* text;  // as the report shows it, with a decimal comma: "33,33333"
};

// The allowed grade nearest to a credit in percent (0..100); of two equally near, the higher.
MoodleFraction NearestMoodleFraction(int credit);
// The grade as the file carries it: five decimals, "33.33333", "100.00000".
std::string MoodleFractionAttribute(const MoodleFraction& fraction);

}  // namespace vornet
