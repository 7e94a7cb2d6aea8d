#pragma once
// Speech synthesised on a thread of its own, so that reading aloud never holds up the window:
// Say hands a text over and returns at once; the finished speech is delivered, on that thread,
// to the function given at construction, with the ticket Say returned. A newer Say or a Cancel
// abandons the text being synthesised: its speech is never delivered. The synthesizer starts on
// the first text.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/speech.h"

namespace vornet {

class BackgroundSpeech {
 public:
  using Deliver = std::function<void(uint64_t ticket, SpeechSound sound)>;

  explicit BackgroundSpeech(Deliver deliver);
  // Abandons any text and waits for the thread.
  ~BackgroundSpeech();
  BackgroundSpeech(const BackgroundSpeech&) = delete;
  BackgroundSpeech& operator=(const BackgroundSpeech&) = delete;

  // Synthesises a UTF-8 text in the background; the ticket of its delivery.
  uint64_t Say(std::string utf8);
  // Abandons the text waiting or being synthesised.
  void Cancel();

 private:
  void Work();
  // True while the text with `ticket` is still wanted.
  bool Wanted(uint64_t ticket);

  Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t lastTicket_ = 0;             // the ticket of the latest Say; a Cancel moves it on too
  std::optional<std::string> waiting_;  // the text of lastTicket_, not yet taken by the thread
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace vornet
