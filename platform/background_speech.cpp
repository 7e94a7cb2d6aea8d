/*
 * Runs speech synthesis on one worker thread. Say and Cancel only move lastTicket_ on and set or
 * drop the waiting text under the mutex. The worker takes the newest text, synthesises it, and
 * delivers the result only if its ticket is still the latest and the object is not ending. The
 * synthesiser polls Wanted with that ticket, so it can give up early.
 */
#include "platform/background_speech.h"

#include <memory>
#include <utility>

namespace vornet {

BackgroundSpeech::BackgroundSpeech(Deliver deliver)
    : deliver_(std::move(deliver)), thread_([this] { Work(); }) {}

BackgroundSpeech::~BackgroundSpeech() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
    // Moving the ticket on makes a synthesis in progress see Wanted as false and stop.
    ++lastTicket_;
    waiting_.reset();
  }
  wake_.notify_one();
  thread_.join();
}

uint64_t BackgroundSpeech::Say(std::string utf8) {
  uint64_t ticket = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ticket = ++lastTicket_;
    // Replaces any text the worker has not yet taken: Say("a") then Say("b") before it wakes
    // leaves only "b", with ticket 2.
    waiting_ = std::move(utf8);
  }
  wake_.notify_one();
  return ticket;
}

void BackgroundSpeech::Cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++lastTicket_;
  waiting_.reset();
}

bool BackgroundSpeech::Wanted(uint64_t ticket) {
  std::lock_guard<std::mutex> lock(mutex_);
  return ticket == lastTicket_ && !ending_;
}

void BackgroundSpeech::Work() {
  std::unique_ptr<SpeechSynthesizer> synthesizer;
  for (;;) {
    std::string text;
    uint64_t ticket = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return ending_ || waiting_.has_value(); });
      if (ending_) return;
      text = std::move(*waiting_);
      waiting_.reset();
      ticket = lastTicket_;
    }
    if (!synthesizer) synthesizer = std::make_unique<SpeechSynthesizer>();
    SpeechSound sound = synthesizer->Synthesize(text, [this, ticket] { return Wanted(ticket); });
    // A text abandoned after its last piece is dropped here; a later Say is not held up by the
    // delivery, which only hands the samples on.
    if (!sound.samples.empty() && Wanted(ticket)) deliver_(ticket, std::move(sound));
  }
}

}  // namespace vornet
