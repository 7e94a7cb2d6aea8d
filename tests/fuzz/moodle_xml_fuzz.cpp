// Fuzzes the Moodle XML reader with the input as the bank's bytes. Media go to a scratch folder
// and are removed after each input. Every question is numbered in order, a skipped question
// carries no variants, the settings come at most once, every media path the reader hands over
// exists, and a refusal names the file.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "banks/bank_readers.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

using namespace vornet;
using fuzzing::Check;

class ScratchSink : public BankSink {
 public:
  explicit ScratchSink(const std::string& folder) : folder_(folder) {}
  void TakeQuestion(BankQuestion question) override {
    Check(question.number == ++lastNumber_);
    if (!question.skipReason.empty()) Check(question.variants.empty());
    CheckMedia(question.picture);
    CheckMedia(question.sound);
    for (const BankVariant& variant : question.variants) {
      CheckMedia(variant.picture);
      CheckMedia(variant.sound);
    }
  }
  void TakeSettings(const BankSettings& settings) override {
    Check(++settingsCalls_ == 1);
    (void)settings;
  }
  std::string NewMediaPath(const std::string& extension) override {
    return folder_ + "/m" + std::to_string(++media_) + "." + extension;
  }

 private:
  static void CheckMedia(const BankMedia& media) {
    if (media.Present()) Check(std::filesystem::exists(media.path));
  }
  std::string folder_;
  int lastNumber_ = 0;
  int settingsCalls_ = 0;
  int media_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = fuzzing::ScratchFolder("moodle-fuzz");
  const std::string bank = folder + "/bank.xml";
  {
    std::ofstream out(bank, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ScratchSink sink(folder + "/media");
  std::filesystem::create_directories(folder + "/media");
  BankError error;
  if (!ReadMoodleXml(bank, sink, error)) Check(error.message.rfind("Файл «bank.xml»", 0) == 0);
  std::filesystem::remove_all(folder + "/media");
  return 0;
}
