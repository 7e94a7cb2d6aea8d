// Russian speech from espeak-ng: a sentence is heard (not silence), nothing comes of an empty or
// abandoned text, and the background synthesizer delivers only the latest text it was given.

#include "platform/speech.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/background_speech.h"

namespace vornet {
namespace {

using namespace std::chrono_literals;

double Rms(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The sentence read in every test: a question as a test would hold it.
constexpr char kQuestion[] = "Какой город является столицей России?";

// espeak-ng keeps one engine per process: each test holds the only synthesizer.
TEST(SpeechSynthesizer, ARussianSentenceIsHeard) {
  SpeechSynthesizer synthesizer;
  ASSERT_TRUE(synthesizer.Ready()) << "espeak-ng with its Russian voice (espeak-ng-data)";
  const SpeechSound sound = synthesizer.Synthesize(kQuestion);
  ASSERT_GT(sound.sampleRate, 0);
  const double seconds = static_cast<double>(sound.samples.size()) / sound.sampleRate;
  // Five words at about three words a second.
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 8.0);
  EXPECT_GT(Rms(sound.samples), 500.0) << "the speech is not silent";
  EXPECT_TRUE(synthesizer.Synthesize("").samples.empty());
}

TEST(SpeechSynthesizer, StopsWhenAskedAndGivesNothing) {
  SpeechSynthesizer synthesizer;
  ASSERT_TRUE(synthesizer.Ready());
  int asked = 0;
  const SpeechSound sound = synthesizer.Synthesize(kQuestion, [&asked] { return ++asked < 2; });
  EXPECT_EQ(asked, 2) << "no piece is synthesised after the first no";
  EXPECT_TRUE(sound.samples.empty());
  // The synthesizer is still usable afterwards.
  EXPECT_GT(Rms(synthesizer.Synthesize("Да").samples), 300.0);
}

// Collects what the background synthesizer delivers.
class Deliveries {
 public:
  BackgroundSpeech::Deliver Function() {
    return [this](uint64_t ticket, SpeechSound sound) {
      std::lock_guard<std::mutex> lock(mutex_);
      received_.push_back({ticket, std::move(sound)});
      arrived_.notify_all();
    };
  }
  // Waits until `count` deliveries arrived, or a while.
  bool WaitFor(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, 20s, [&] { return received_.size() >= count; });
  }
  std::vector<std::pair<uint64_t, SpeechSound>> Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::pair<uint64_t, SpeechSound>> received_;
};

TEST(BackgroundSpeech, SayReturnsAtOnceAndOnlyTheLatestTextIsDelivered) {
  Deliveries deliveries;
  BackgroundSpeech speech(deliveries.Function());
  const auto before = std::chrono::steady_clock::now();
  const uint64_t first = speech.Say(std::string(40, 'a') + " " + kQuestion + " " + kQuestion);
  const uint64_t second = speech.Say(kQuestion);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms) << "Say never waits for speech";
  EXPECT_NE(first, second);
  ASSERT_TRUE(deliveries.WaitFor(1));
  std::this_thread::sleep_for(300ms);  // anything more would have come by now
  const auto received = deliveries.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first, second);
  EXPECT_GT(Rms(received[0].second.samples), 500.0);
}

TEST(BackgroundSpeech, ACancelledTextIsNeverDelivered) {
  Deliveries deliveries;
  {
    BackgroundSpeech speech(deliveries.Function());
    speech.Say(kQuestion);
    speech.Cancel();
    const uint64_t later = speech.Say("Да");
    ASSERT_TRUE(deliveries.WaitFor(1));
    EXPECT_EQ(deliveries.Received().back().first, later);
    // Destroyed while a long text is being spoken (a short one may be done before): it ends
    // without delivering it.
    std::string longText;
    for (int k = 0; k < 40; ++k) longText += std::string(kQuestion) + " ";
    speech.Say(longText);
  }
  EXPECT_EQ(deliveries.Received().size(), 1u);
}

}  // namespace
}  // namespace vornet
