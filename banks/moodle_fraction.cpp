#include "banks/moodle_fraction.h"

#include <cmath>

namespace vornet {

namespace {

constexpr MoodleFraction kAllowed[] = {
    {100.0, "100"}, {90.0, "90"},           {83.33333, "83,33333"}, {80.0, "80"},
    {75.0, "75"},   {70.0, "70"},           {66.66667, "66,66667"}, {60.0, "60"},
    {50.0, "50"},   {40.0, "40"},           {33.33333, "33,33333"}, {30.0, "30"},
    {25.0, "25"},   {20.0, "20"},           {16.66667, "16,66667"}, {14.28571, "14,28571"},
    {12.5, "12,5"}, {11.11111, "11,11111"}, {10.0, "10"},           {5.0, "5"},
    {0.0, "0"},
};

}  // namespace

MoodleFraction NearestMoodleFraction(int credit) {
  // The list runs from high to low, so on a tie the first (higher) value stays.
  const MoodleFraction* best = &kAllowed[0];
  for (const MoodleFraction& allowed : kAllowed) {
    if (std::fabs(allowed.value - credit) < std::fabs(best->value - credit)) best = &allowed;
  }
  return *best;
}

std::string MoodleFractionAttribute(const MoodleFraction& fraction) {
  // Written digit by digit: printf would take the decimal comma of a Russian locale.
  const long long scaled = std::llround(fraction.value * 100000.0);
  std::string decimals = std::to_string(scaled % 100000);
  decimals.insert(0, 5 - decimals.size(), '0');
  return std::to_string(scaled / 100000) + "." + decimals;
}

}  // namespace vornet
