#pragma once
// Small pictures and sounds made in the test with the same libraries the banks read them with:
// PNG (libpng), JPEG (libjpeg), GIF (giflib), WAV, FLAC, Ogg Vorbis and MP3 (libsndfile), and a
// plain reader of the 24-bit bitmaps the conversions write.

#include <cstdint>
#include <string>
#include <vector>

namespace vornet::testing {

// Pixels top row first, three bytes R, G, B each.
struct RgbPicture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint8_t> rgb;
  bool operator==(const RgbPicture& other) const {
    return width == other.width && height == other.height && rgb == other.rgb;
  }
};

// A picture of the given size whose pixels all differ (varied by `seed`).
RgbPicture PatternPicture(unsigned width, unsigned height, int seed = 0);

// PNG colour types: 2 = RGB, 6 = RGBA (alpha from `alpha`, one byte per pixel), 0 = grey (from
// the red channel), 3 = palette (pixels must hold at most 256 colours).
void WritePng(const std::string& path, const RgbPicture& picture, int colorType = 2,
              bool interlaced = false, const std::vector<uint8_t>& alpha = {});
// Only the signature and a header declaring the size: a file that claims a picture.
void WritePngHeaderOnly(const std::string& path, unsigned width, unsigned height);
void WriteJpeg(const std::string& path, const RgbPicture& picture, int quality = 100);
// A CMYK JPEG (as printers' files are) of one colour: four bytes C, M, Y, K as libjpeg stores them.
void WriteCmykJpeg(const std::string& path, unsigned width, unsigned height, const uint8_t cmyk[4]);
// A GIF of the picture (at most 256 colours); `transparent` is a palette index or -1.
// `screenWidth`/`screenHeight` 0 means the picture's size.
void WriteGif(const std::string& path, const RgbPicture& picture, int transparentIndex = -1,
              bool interlaced = false, unsigned screenWidth = 0, unsigned screenHeight = 0);
// Reads a 24-bit bottom-up bitmap with a BITMAPINFOHEADER; empty picture when it is none.
RgbPicture ReadBmp24(const std::string& path);
// Reads any PNG as RGB through libpng's simple interface.
RgbPicture ReadPngRgb(const std::string& path);

// libsndfile format numbers for the sounds below.
int WavPcm16Format();
int FlacFormat();
int OggVorbisFormat();
int Mp3Format();
// A sine tone of `seconds` in the given libsndfile format; false when libsndfile cannot write it.
bool WriteTone(const std::string& path, int format, int rate, int channels, double seconds);

struct SoundFacts {
  bool opened = false;
  int format = 0;
  int rate = 0;
  int channels = 0;
  long long frames = 0;
  double rms = 0.0;  // of all samples, full scale = 1
};
SoundFacts ReadSoundFacts(const std::string& path);

}  // namespace vornet::testing
