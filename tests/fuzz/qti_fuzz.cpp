// Fuzzes the QTI package reader. An input that starts like a zip is read as the package itself;
// any other input holds the package's files separated by zero bytes (manifest, two items, a
// test, a picture, a sound), which are zipped here so that mutations of the XML reach the
// parsers instead of failing the zip's checksums. Whatever the bytes, the reader either fails
// with a message naming the package or delivers questions, numbered in order, whose media it
// wrote only to the paths the sink gave and within the size limits.

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "banks/qti_reader_limits.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

using namespace vornet;
using fuzzing::Check;

// Small limits keep each run short; the checks are the same at any size.
ZipLimits FuzzLimits() {
  ZipLimits limits;
  limits.entryBytes = 1 << 20;
  limits.totalBytes = 4 << 20;
  limits.xmlBytes = 256 << 10;
  return limits;
}

class Sink : public BankSink {
 public:
  explicit Sink(const std::string& folder) : folder_(folder) {}
  ~Sink() override {
    for (const std::string& path : given) std::remove(path.c_str());
  }
  void TakeQuestion(BankQuestion question) override { questions.push_back(std::move(question)); }
  void TakeSettings(const BankSettings&) override { ++settingsCalls; }
  std::string NewMediaPath(const std::string& extension) override {
    given.push_back(folder_ + "/m" + std::to_string(given.size()) + "." + extension);
    return given.back();
  }

  std::vector<BankQuestion> questions;
  std::vector<std::string> given;
  int settingsCalls = 0;

 private:
  std::string folder_;
};

bool Given(const Sink& sink, const BankMedia& media) {
  if (!media.Present()) return media.where.empty();
  for (const std::string& path : sink.given) {
    if (path == media.path) {
      struct stat info {};
      return ::stat(path.c_str(), &info) == 0 &&
             static_cast<uint64_t>(info.st_size) <= FuzzLimits().entryBytes;
    }
  }
  return false;
}

const char* const kPieceNames[] = {"imsmanifest.xml", "items/q1.xml", "items/q2.xml",
                                   "test.xml",        "img/a.png",    "items/s.wav"};

void ZipPieces(const std::string& path, const uint8_t* data, size_t size) {
  const std::vector<std::string> pieces = fuzzing::SplitInput(data, size, 6);
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  Check(archive != nullptr);
  for (size_t k = 0; k < pieces.size(); ++k) {
    zip_source_t* source = zip_source_buffer(archive, pieces[k].data(), pieces[k].size(), 0);
    Check(zip_file_add(archive, kPieceNames[k], source, 0) >= 0);
    zip_set_file_compression(archive, k, ZIP_CM_STORE, 0);
  }
  Check(zip_close(archive) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = fuzzing::ScratchFolder("qti-fuzz");
  static const std::string file = folder + "/package.zip";
  if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  } else {
    ZipPieces(file, data, size);
  }
  Sink sink(folder);
  BankError error;
  const bool read = ReadQtiWithLimits(file, FuzzLimits(), sink, error);
  if (!read) {
    Check(error.message.rfind("Пакет «package.zip»", 0) == 0);
    return 0;
  }
  Check(sink.settingsCalls == 1);
  for (size_t k = 0; k < sink.questions.size(); ++k) {
    const BankQuestion& q = sink.questions[k];
    Check(q.number == static_cast<int>(k + 1));
    Check(q.skipReason.empty() || q.variants.empty());
    Check(Given(sink, q.picture) && Given(sink, q.sound));
    Check(q.picturesDropped >= 0 && q.soundsDropped >= 0);
    for (const BankVariant& v : q.variants) Check(Given(sink, v.picture) && Given(sink, v.sound));
  }
  return 0;
}
