#pragma once
// Russian speech synthesised by espeak-ng into 16-bit mono samples, to be played like any other
// sound. espeak-ng keeps one engine per process, started by the first SpeechSynthesizer and kept
// to the process's end: hold one SpeechSynthesizer at a time, and use it from one thread.
// Without espeak-ng's data (or its Russian voice) nothing is synthesised: a missing voice is
// never an error for the programs.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vornet {

struct SpeechSound {
  std::vector<int16_t> samples;  // mono
  int sampleRate = 0;
};

class SpeechSynthesizer {
 public:
  SpeechSynthesizer();
  ~SpeechSynthesizer();
  SpeechSynthesizer(const SpeechSynthesizer&) = delete;
  SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

  // True when espeak-ng started with its Russian voice.
  bool Ready() const { return sampleRate_ > 0; }

  // The speech of a UTF-8 text. `keepGoing` is asked after each piece synthesised; once it says
  // no, synthesis stops and nothing is returned. Nothing either for an empty text or when the
  // synthesizer is not ready.
  SpeechSound Synthesize(std::string_view utf8, const std::function<bool()>& keepGoing = {});

 private:
  int sampleRate_ = 0;
};

}  // namespace vornet
