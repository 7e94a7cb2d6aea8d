// Fuzzes the picture and sound conversions with a fuzzed file: whatever a bank carries goes
// through ConvertPictureToBmp and ConvertSoundToWav, and a bitmap that came out is read back by
// ConvertBmpToPng. A conversion either succeeds with a readable result or fails with a reason.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "banks/media_convert.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

using vornet::fuzzing::Check;

}  // namespace

// libsndfile 1.2.0 leaves the Vorbis header state of an Ogg file whose Vorbis headers do not
// parse (vorbis_info_init without vorbis_info_clear on that error path): a few kilobytes per
// damaged file, in the library, not in the conversion. Everything else is still checked.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = vornet::fuzzing::ScratchPath("media-fuzz");
  const std::string input = base + ".in";
  const std::string bmp = base + ".bmp";
  const std::string png = base + ".png";
  const std::string wav = base + ".wav";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string why;
  if (vornet::ConvertPictureToBmp(input, bmp, why)) {
    Check(why.empty());
    // A bitmap that was decoded from PNG, JPEG or GIF is always one the reader takes.
    const bool decoded = vornet::DetectPictureKind(input) != vornet::PictureKind::kBmp;
    const bool back = vornet::ConvertBmpToPng(bmp, png, why);
    if (decoded) Check(back);
  } else {
    Check(!why.empty());
  }
  why.clear();
  if (!vornet::ConvertSoundToWav(input, wav, why)) Check(!why.empty());
  std::remove(bmp.c_str());
  std::remove(png.c_str());
  std::remove(wav.c_str());
  return 0;
}
