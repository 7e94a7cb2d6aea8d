#pragma once
// Run services for tests: settable calendar and steady clocks, a generator that is either the C
// library's or a script of numbers, a bitmap "decoder" that accepts files beginning with "BM" and
// keeps their bytes, and a record of every request the engine made of the window.

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "tester/engine/run_services.h"
#include "tests/support/test_files.h"

namespace vornet::testing {

class FakeRunServices : public RunServices {
 public:
  // Time as it passes, in calendar seconds as the calendar clock was set when the test began:
  // Monday, May 05, 2003 06:05:07 UTC.
  int64_t clock = 1052114707;
  // How far the calendar clock has since been set forward (negative: back). The steady clock
  // is never set: it follows `clock`, counting from an origin of its own (kSteadyOrigin).
  int64_t calendarStep = 0;
  static constexpr int64_t kSteadyOrigin = 1052000000;
  // When set, Random() takes its numbers from `script` (0 once it runs dry).
  bool scripted = false;
  std::deque<int> script;
  std::vector<unsigned> seeds;
  int randomCalls = 0;

  int stopSoundCalls = 0;
  std::vector<std::string> decodedPaths;
  std::vector<std::string> pictures;  // the page's pictures, as the files held them
  int relayouts = 0;
  int redraws = 0;
  int timerStarts = 0;
  int timerStops = 0;
  bool timerRunning = false;
  int resets = 0;
  std::vector<std::string> messages;
  int logUnavailable = 0;

  int64_t Now() override { return clock + calendarStep; }
  int64_t SteadyNow() override { return clock - kSteadyOrigin; }
  void Seed(unsigned seed) override {
    seeds.push_back(seed);
    if (!scripted) RunServices::Seed(seed);
  }
  int Random() override {
    ++randomCalls;
    if (!scripted) return RunServices::Random();
    if (script.empty()) return 0;
    const int value = script.front();
    script.pop_front();
    return value;
  }
  void StopSound() override { ++stopSoundCalls; }
  std::optional<PictureRef> DecodePicture(const std::string& path) override {
    decodedPaths.push_back(path);
    std::string bytes = ReadFileBytes(path);
    if (bytes.compare(0, 2, "BM") != 0) return std::nullopt;
    pictures.push_back(std::move(bytes));
    return PictureRef{static_cast<int>(pictures.size()) - 1,
                      static_cast<int>(pictures.back().size()), 1};
  }
  void DropPictures() override { pictures.clear(); }
  // The bytes a picture of the page was decoded from.
  const std::string& PictureBytes(const PictureRef& picture) const {
    return pictures.at(picture.id);
  }
  void RequestRelayout() override { ++relayouts; }
  void RequestRedraw() override { ++redraws; }
  void StartTimer() override {
    ++timerStarts;
    timerRunning = true;
  }
  void StopTimer() override {
    ++timerStops;
    timerRunning = false;
  }
  void RunWasReset() override { ++resets; }
  void ShowResultMessage(const std::string& textUtf8) override { messages.push_back(textUtf8); }
  void ResultsLogUnavailable() override { ++logUnavailable; }
};

// Sets the local time zone for the lifetime of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* previous = std::getenv("TZ");
    hadPrevious_ = previous != nullptr;
    if (hadPrevious_) previous_ = previous;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadPrevious_) {
      setenv("TZ", previous_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadPrevious_ = false;
  std::string previous_;
};

}  // namespace vornet::testing
