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

}  // namespace

SpeechSynthesizer::SpeechSynthesizer() {
  // Synchronous output: espeak_Synth returns when the whole text went through the callback, in
  // pieces of 100 ms.
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, 0);
  if (rate <= 0) return;
  if (espeak_SetVoiceByName("ru") != EE_OK) {
    espeak_Terminate();
    return;
  }
  espeak_SetSynthCallback(CollectSamples);
  sampleRate_ = rate;
}

SpeechSynthesizer::~SpeechSynthesizer() {
  if (Ready()) espeak_Terminate();
}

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
