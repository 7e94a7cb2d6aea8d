#include "platform/speech.h"

#include <espeak-ng/speak_lib.h>

#include <string>

namespace vornet {
namespace {

// What the synthesis callback fills; espeak-ng hands it back through each event's user data.
struct Collector {
  std::vector<int16_t>* samples;
  const std::function<bool()>* keepGoing;
  bool cancelled = false;
};

int CollectSamples(short* wave, int count, espeak_EVENT* events) {
  auto* collector = static_cast<Collector*>(events->user_data);
  if (collector == nullptr) return 0;
  if (wave != nullptr && count > 0)
    collector->samples->insert(collector->samples->end(), wave, wave + count);
  if (*collector->keepGoing && !(*collector->keepGoing)()) {
    collector->cancelled = true;
    return 1;  // espeak-ng stops synthesising
  }
  return 0;
}

// espeak-ng starts once per process and stays: its espeak_Terminate can wait forever for its
// own queue thread (1.51), so it is never called. The sample rate, or 0 when it cannot speak
// Russian.
int StartEspeakOnce() {
  static const int rate = [] {
    // Synchronous output: espeak_Synth returns when the whole text went through the callback,
    // in pieces of 100 ms.
    const int started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, 0);
    if (started <= 0 || espeak_SetVoiceByName("ru") != EE_OK) return 0;
    espeak_SetSynthCallback(CollectSamples);
    return started;
  }();
  return rate;
}

}  // namespace

SpeechSynthesizer::SpeechSynthesizer() : sampleRate_(StartEspeakOnce()) {}

SpeechSynthesizer::~SpeechSynthesizer() = default;

SpeechSound SpeechSynthesizer::Synthesize(std::string_view utf8,
                                          const std::function<bool()>& keepGoing) {
  SpeechSound sound;
  if (!Ready() || utf8.empty()) return sound;
  const std::string text(utf8);  // espeak-ng reads up to a terminating zero
  Collector collector{&sound.samples, &keepGoing};
  const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, &collector);
  if (result != EE_OK || collector.cancelled) return SpeechSound();
  sound.sampleRate = sampleRate_;
  return sound;
}

}  // namespace vornet
