#include "banks/media_convert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "tests/banks/media_fixtures.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::FileExists;
using testing::PatternPicture;
using testing::ReadBmp24;
using testing::ReadFileBytes;
using testing::RgbPicture;
using testing::TempDir;
using testing::WriteFileBytes;

RgbPicture ConvertedBmp(const std::string& source, const std::string& bmp) {
  std::string why;
  EXPECT_TRUE(ConvertPictureToBmp(source, bmp, why)) << why;
  EXPECT_EQ(why, "");
  return ReadBmp24(bmp);
}

TEST(PictureToBmp, PngPixelsAndRowPaddingForEveryWidth) {
  TempDir dir;
  for (unsigned width : {1u, 2u, 3u, 4u, 5u, 7u}) {
    const RgbPicture picture = PatternPicture(width, 3, static_cast<int>(width));
    testing::WritePng(dir.File("p.png"), picture);
    EXPECT_EQ(DetectPictureKind(dir.File("p.png")), PictureKind::kPng);
    EXPECT_EQ(ConvertedBmp(dir.File("p.png"), dir.File("p.bmp")), picture) << width;
  }
}

TEST(PictureToBmp, OnePixelBitmapIsExactBytes) {
  TempDir dir;
  testing::WritePng(dir.File("p.png"), RgbPicture{1, 1, {0x10, 0x20, 0x30}});
  std::string why;
  ASSERT_TRUE(ConvertPictureToBmp(dir.File("p.png"), dir.File("p.bmp"), why)) << why;
  const std::string expected(
      "BM\x3a\0\0\0\0\0\0\0\x36\0\0\0"              // file header: 58 bytes, pixels at 54
      "\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0"  // 40-byte header, 1 x 1, 1 plane, 24 bits
      "\0\0\0\0\x04\0\0\0\x13\x0b\0\0\x13\x0b\0\0"  // BI_RGB, 4 bytes of pixels, 2835 dpm
      "\0\0\0\0\0\0\0\0"                            // no palette
      "\x30\x20\x10\0",                             // blue, green, red, padding
      58);
  EXPECT_EQ(ReadFileBytes(dir.File("p.bmp")), expected);
}

TEST(PictureToBmp, PngKindsAllGiveTheSamePixels) {
  TempDir dir;
  const RgbPicture picture = PatternPicture(9, 10, 2);
  testing::WritePng(dir.File("interlaced.png"), picture, 2, true);
  EXPECT_EQ(ConvertedBmp(dir.File("interlaced.png"), dir.File("1.bmp")), picture);
  RgbPicture few{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 9, 9, 9, 0, 0, 255}};
  testing::WritePng(dir.File("palette.png"), few, 3);
  EXPECT_EQ(ConvertedBmp(dir.File("palette.png"), dir.File("2.bmp")), few);
  RgbPicture grey{2, 1, {17, 17, 17, 200, 200, 200}};
  testing::WritePng(dir.File("grey.png"), grey, 0);
  EXPECT_EQ(ConvertedBmp(dir.File("grey.png"), dir.File("3.bmp")), grey);
}

TEST(PictureToBmp, PngAlphaIsPutOntoWhite) {
  TempDir dir;
  const RgbPicture picture{3, 1, {0, 0, 0, 0, 0, 0, 100, 50, 0}};
  testing::WritePng(dir.File("a.png"), picture, 6, false, {255, 0, 128});
  const RgbPicture expected{3, 1, {0, 0, 0, 255, 255, 255, 177, 152, 127}};
  EXPECT_EQ(ConvertedBmp(dir.File("a.png"), dir.File("a.bmp")), expected);
}

TEST(PictureToBmp, JpegPixelsCloseToTheOriginal) {
  TempDir dir;
  // Flat 8 x 8 blocks survive JPEG's compression almost exactly.
  RgbPicture picture{32, 16, {}};
  for (unsigned y = 0; y < 16; ++y) {
    for (unsigned x = 0; x < 32; ++x) {
      const bool left = x < 16;
      picture.rgb.insert(picture.rgb.end(), {uint8_t(left ? 200 : 20), uint8_t(left ? 100 : 150),
                                             uint8_t(left ? 50 : 240)});
    }
  }
  testing::WriteJpeg(dir.File("p.jpg"), picture);
  EXPECT_EQ(DetectPictureKind(dir.File("p.jpg")), PictureKind::kJpeg);
  const RgbPicture bmp = ConvertedBmp(dir.File("p.jpg"), dir.File("p.bmp"));
  ASSERT_EQ(bmp.width, 32u);
  ASSERT_EQ(bmp.height, 16u);
  for (size_t i = 0; i < bmp.rgb.size(); ++i) {
    ASSERT_NEAR(bmp.rgb[i], picture.rgb[i], 4) << "byte " << i;
  }
}

TEST(PictureToBmp, CmykJpegBecomesRgb) {
  TempDir dir;
  // libjpeg marks CMYK files as Adobe's, with the inks inverted: 255 is no ink.
  const uint8_t grey[4] = {255, 255, 255, 128};
  testing::WriteCmykJpeg(dir.File("cmyk.jpg"), 8, 8, grey);
  const RgbPicture bmp = ConvertedBmp(dir.File("cmyk.jpg"), dir.File("cmyk.bmp"));
  ASSERT_EQ(bmp.width, 8u);
  for (uint8_t value : bmp.rgb) ASSERT_NEAR(value, 128, 3);
  const uint8_t cyan[4] = {0, 255, 255, 255};
  testing::WriteCmykJpeg(dir.File("cyan.jpg"), 8, 8, cyan);
  const RgbPicture blue = ConvertedBmp(dir.File("cyan.jpg"), dir.File("cyan.bmp"));
  ASSERT_EQ(blue.rgb.size(), 3u * 64);
  EXPECT_NEAR(blue.rgb[0], 0, 3);
  EXPECT_NEAR(blue.rgb[1], 255, 3);
  EXPECT_NEAR(blue.rgb[2], 255, 3);
}

TEST(PictureToBmp, GifFirstFrameWithTransparencyOntoWhite) {
  TempDir dir;
  const RgbPicture picture{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0, 1, 2, 3}};
  for (bool interlaced : {false, true}) {
    testing::WriteGif(dir.File("p.gif"), picture, -1, interlaced);
    EXPECT_EQ(DetectPictureKind(dir.File("p.gif")), PictureKind::kGif);
    EXPECT_EQ(ConvertedBmp(dir.File("p.gif"), dir.File("p.bmp")), picture);
  }
  // Index 1 is the green of the picture.
  testing::WriteGif(dir.File("t.gif"), picture, 1);
  const RgbPicture expected{
      3, 2, {255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255, 255, 255, 1, 2, 3}};
  EXPECT_EQ(ConvertedBmp(dir.File("t.gif"), dir.File("t.bmp")), expected);
}

TEST(PictureToBmp, BmpIsCopiedAsItIs) {
  TempDir dir;
  testing::WritePng(dir.File("p.png"), PatternPicture(5, 5));
  std::string why;
  ASSERT_TRUE(ConvertPictureToBmp(dir.File("p.png"), dir.File("p.bmp"), why));
  EXPECT_EQ(DetectPictureKind(dir.File("p.bmp")), PictureKind::kBmp);
  ASSERT_TRUE(ConvertPictureToBmp(dir.File("p.bmp"), dir.File("copy.bmp"), why));
  EXPECT_EQ(ReadFileBytes(dir.File("copy.bmp")), ReadFileBytes(dir.File("p.bmp")));
}

// A file already in its final form is moved when the source is not needed; any other is
// converted and its source left alone.
TEST(TakeMedia, FinalFormsAreMovedOthersConverted) {
  TempDir dir;
  std::string why;
  testing::WritePng(dir.File("p.png"), PatternPicture(5, 5));
  ASSERT_TRUE(ConvertPictureToBmp(dir.File("p.png"), dir.File("p.bmp"), why));
  ASSERT_TRUE(testing::WriteTone(dir.File("s.wav"), testing::WavPcm16Format(), 8000, 1, 0.1));
  ASSERT_TRUE(testing::WriteTone(dir.File("s.flac"), testing::FlacFormat(), 8000, 1, 0.1));
  const std::string bmp = ReadFileBytes(dir.File("p.bmp"));
  const std::string wav = ReadFileBytes(dir.File("s.wav"));

  ASSERT_TRUE(TakePictureAsBmp(dir.File("p.bmp"), dir.File("moved.bmp"), why));
  EXPECT_EQ(ReadFileBytes(dir.File("moved.bmp")), bmp);
  EXPECT_FALSE(FileExists(dir.File("p.bmp")));
  ASSERT_TRUE(TakeSoundAsWav(dir.File("s.wav"), dir.File("moved.wav"), why));
  EXPECT_EQ(ReadFileBytes(dir.File("moved.wav")), wav);
  EXPECT_FALSE(FileExists(dir.File("s.wav")));

  ASSERT_TRUE(TakePictureAsBmp(dir.File("p.png"), dir.File("from_png.bmp"), why));
  EXPECT_EQ(ReadFileBytes(dir.File("from_png.bmp")), bmp);
  EXPECT_TRUE(FileExists(dir.File("p.png")));
  ASSERT_TRUE(TakeSoundAsWav(dir.File("s.flac"), dir.File("from_flac.wav"), why));
  EXPECT_EQ(testing::ReadSoundFacts(dir.File("from_flac.wav")).frames,
            testing::ReadSoundFacts(dir.File("s.flac")).frames);
  EXPECT_TRUE(FileExists(dir.File("s.flac")));
}

struct BadPicture {
  const char* label;
  std::string (*make)(const TempDir& dir);
  const char* why;
};

void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.label; }

std::string Truncated(const std::string& path, size_t keep) {
  std::string bytes = ReadFileBytes(path);
  bytes.resize(std::min(keep, bytes.size()));
  WriteFileBytes(path, bytes);
  return path;
}

class BadPictures : public ::testing::TestWithParam<BadPicture> {};

TEST_P(BadPictures, AreRefusedAndLeaveNoBitmap) {
  TempDir dir;
  const std::string source = GetParam().make(dir);
  std::string why;
  EXPECT_FALSE(ConvertPictureToBmp(source, dir.File("out.bmp"), why));
  EXPECT_EQ(why, GetParam().why);
  EXPECT_FALSE(FileExists(dir.File("out.bmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPictures,
    ::testing::Values(
        BadPicture{"png cut short",
                   [](const TempDir& d) {
                     testing::WritePng(d.File("p.png"), PatternPicture(40, 40));
                     return Truncated(d.File("p.png"), 100);
                   },
                   "файл повреждён"},
        BadPicture{"png signature then garbage",
                   [](const TempDir& d) {
                     WriteFileBytes(d.File("p.png"),
                                    std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'x'));
                     return d.File("p.png");
                   },
                   "файл повреждён"},
        BadPicture{"png too wide",
                   [](const TempDir& d) {
                     testing::WritePngHeaderOnly(d.File("p.png"), 100000, 10);
                     return d.File("p.png");
                   },
                   "слишком большая картинка"},
        BadPicture{"png too many pixels",
                   [](const TempDir& d) {
                     testing::WritePngHeaderOnly(d.File("p.png"), 8000, 8000);
                     return d.File("p.png");
                   },
                   "слишком большая картинка"},
        BadPicture{"jpeg cut short",
                   [](const TempDir& d) {
                     testing::WriteJpeg(d.File("p.jpg"), PatternPicture(64, 64));
                     return Truncated(d.File("p.jpg"), 40);
                   },
                   "файл повреждён"},
        BadPicture{"gif cut short",
                   [](const TempDir& d) {
                     testing::WriteGif(d.File("p.gif"), RgbPicture{2, 1, {1, 2, 3, 4, 5, 6}});
                     return Truncated(d.File("p.gif"), 20);
                   },
                   "файл повреждён"},
        BadPicture{"gif huge screen",
                   [](const TempDir& d) {
                     testing::WriteGif(d.File("p.gif"), RgbPicture{2, 1, {1, 2, 3, 4, 5, 6}}, -1,
                                       false, 65000, 65000);
                     return d.File("p.gif");
                   },
                   "слишком большая картинка"},
        BadPicture{"text",
                   [](const TempDir& d) {
                     WriteFileBytes(d.File("p.png"), "not a picture");
                     return d.File("p.png");
                   },
                   "не картинка (поддерживаются PNG, JPEG, GIF и BMP)"},
        BadPicture{"missing", [](const TempDir& d) { return d.File("missing.png"); },
                   "не картинка (поддерживаются PNG, JPEG, GIF и BMP)"}));

TEST(BmpToPng, RoundTripKeepsEveryPixel) {
  TempDir dir;
  for (unsigned width : {1u, 3u, 6u, 13u}) {
    const RgbPicture picture = PatternPicture(width, 7, 5);
    testing::WritePng(dir.File("a.png"), picture);
    std::string why;
    ASSERT_TRUE(ConvertPictureToBmp(dir.File("a.png"), dir.File("a.bmp"), why)) << why;
    ASSERT_TRUE(ConvertBmpToPng(dir.File("a.bmp"), dir.File("b.png"), why)) << why;
    EXPECT_EQ(testing::ReadPngRgb(dir.File("b.png")), picture);
    ASSERT_TRUE(ConvertPictureToBmp(dir.File("b.png"), dir.File("b.bmp"), why)) << why;
    EXPECT_EQ(ReadFileBytes(dir.File("b.bmp")), ReadFileBytes(dir.File("a.bmp")));
  }
}

// A bitmap written by hand: the headers, then `palette` and `pixels` as given.
std::string HandBmp(int width, int height, int bits, int compression, const std::string& palette,
                    const std::string& pixels) {
  auto u32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  auto u16 = [](unsigned v) { return std::string{char(v), char(v >> 8)}; };
  const uint32_t offset = 54 + static_cast<uint32_t>(palette.size());
  return "BM" + u32(offset + static_cast<uint32_t>(pixels.size())) + u32(0) + u32(offset) +
         u32(40) + u32(static_cast<uint32_t>(width)) + u32(static_cast<uint32_t>(height)) + u16(1) +
         u16(bits) + u32(compression) + u32(static_cast<uint32_t>(pixels.size())) + u32(0) +
         u32(0) + u32(static_cast<uint32_t>(palette.size() / 4)) + u32(0) + palette + pixels;
}

TEST(BmpToPng, ReadsPalettedAnd32BitAndTopDownBitmaps) {
  TempDir dir;
  std::string why;
  // 8 bits: 3 x 2, palette blue-green-red-0 entries, rows bottom-up padded to 4 bytes.
  const std::string palette("\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00", 12);
  WriteFileBytes(dir.File("8.bmp"),
                 HandBmp(3, 2, 8, 0, palette, std::string("\x02\x01\x00\x00\x00\x00\x01\x00", 8)));
  ASSERT_TRUE(ConvertBmpToPng(dir.File("8.bmp"), dir.File("8.png"), why)) << why;
  EXPECT_EQ(testing::ReadPngRgb(dir.File("8.png")),
            (RgbPicture{3, 2, {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0}}));
  // 1 bit: 10 x 1, bits 1010000011 over a black-white palette.
  WriteFileBytes(dir.File("1.bmp"), HandBmp(10, 1, 1, 0, std::string("\0\0\0\0\xff\xff\xff\0", 8),
                                            std::string("\xa0\xc0\0\0", 4)));
  ASSERT_TRUE(ConvertBmpToPng(dir.File("1.bmp"), dir.File("1.png"), why)) << why;
  RgbPicture bits{10, 1, {}};
  for (int b : {1, 0, 1, 0, 0, 0, 0, 0, 1, 1}) bits.rgb.insert(bits.rgb.end(), 3, b ? 255 : 0);
  EXPECT_EQ(testing::ReadPngRgb(dir.File("1.png")), bits);
  // 32 bits, top-down (negative height): the fourth byte is ignored.
  WriteFileBytes(dir.File("32.bmp"),
                 HandBmp(1, -2, 32, 0, "", std::string("\x03\x02\x01\x00\x06\x05\x04\x99", 8)));
  ASSERT_TRUE(ConvertBmpToPng(dir.File("32.bmp"), dir.File("32.png"), why)) << why;
  EXPECT_EQ(testing::ReadPngRgb(dir.File("32.png")), (RgbPicture{1, 2, {1, 2, 3, 4, 5, 6}}));
  // 32 bits with the usual colour masks after the header.
  const std::string masks("\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12);
  std::string bitfields = HandBmp(1, 1, 32, 3, "", masks + std::string("\x03\x02\x01\x00", 4));
  bitfields[10] = static_cast<char>(54 + 12);  // the pixels follow the masks
  WriteFileBytes(dir.File("bf.bmp"), bitfields);
  ASSERT_TRUE(ConvertBmpToPng(dir.File("bf.bmp"), dir.File("bf.png"), why)) << why;
  EXPECT_EQ(testing::ReadPngRgb(dir.File("bf.png")), (RgbPicture{1, 1, {1, 2, 3}}));
}

TEST(BmpToPng, RefusesWhatItCannotRead) {
  TempDir dir;
  std::string why;
  WriteFileBytes(dir.File("rle.bmp"), HandBmp(2, 2, 8, 1, std::string(8, '\0'), "\x02\x00\0\0"));
  EXPECT_FALSE(ConvertBmpToPng(dir.File("rle.bmp"), dir.File("rle.png"), why));
  EXPECT_EQ(why, "сжатая картинка BMP не поддерживается");
  EXPECT_FALSE(FileExists(dir.File("rle.png")));
  WriteFileBytes(dir.File("16.bmp"), HandBmp(2, 1, 16, 0, "", std::string(4, '\0')));
  EXPECT_FALSE(ConvertBmpToPng(dir.File("16.bmp"), dir.File("16.png"), why));
  EXPECT_EQ(why, "картинка BMP с 16 битами на точку не поддерживается");
  WriteFileBytes(dir.File("cut.bmp"), HandBmp(4, 4, 24, 0, "", std::string(20, '\0')));
  EXPECT_FALSE(ConvertBmpToPng(dir.File("cut.bmp"), dir.File("cut.png"), why));
  EXPECT_EQ(why, "файл повреждён");
  EXPECT_FALSE(FileExists(dir.File("cut.png")));
}

TEST(SoundToWav, PcmWaveIsCopiedByteForByte) {
  TempDir dir;
  ASSERT_TRUE(testing::WriteTone(dir.File("a.wav"), testing::WavPcm16Format(), 22050, 1, 0.3));
  std::string why;
  ASSERT_TRUE(ConvertSoundToWav(dir.File("a.wav"), dir.File("b.wav"), why)) << why;
  EXPECT_EQ(ReadFileBytes(dir.File("b.wav")), ReadFileBytes(dir.File("a.wav")));
}

struct SoundCase {
  const char* label;
  int (*format)();
  int rate;
  int channels;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.label; }

class CompressedSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(CompressedSounds, AreDecodedToPcmWave) {
  TempDir dir;
  const SoundCase& c = GetParam();
  ASSERT_TRUE(testing::WriteTone(dir.File("in"), c.format(), c.rate, c.channels, 0.5));
  std::string why;
  ASSERT_TRUE(ConvertSoundToWav(dir.File("in"), dir.File("out.wav"), why)) << why;
  const testing::SoundFacts facts = testing::ReadSoundFacts(dir.File("out.wav"));
  ASSERT_TRUE(facts.opened);
  EXPECT_EQ(facts.format, testing::WavPcm16Format());
  EXPECT_EQ(facts.rate, c.rate);
  EXPECT_EQ(facts.channels, c.channels);
  // Half a second, give or take an encoder's padding; a tone at half scale is far from silent.
  EXPECT_GT(facts.frames, c.rate * 4 / 10);
  EXPECT_LT(facts.frames, c.rate * 7 / 10);
  EXPECT_GT(facts.rms, 0.25);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompressedSounds,
                         ::testing::Values(SoundCase{"flac", testing::FlacFormat, 44100, 2},
                                           SoundCase{"ogg", testing::OggVorbisFormat, 22050, 1},
                                           SoundCase{"mp3", testing::Mp3Format, 44100, 2}));

TEST(SoundToWav, SoundsLongerThanAnHourAreRefused) {
  TempDir dir;
  // At one sample a second an hour is 3600 frames: a small file that states a long sound.
  for (const auto& [format, name] :
       {std::pair{testing::WavPcm16Format(), "wav"}, std::pair{testing::FlacFormat(), "flac"}}) {
    const std::string longer = dir.File(std::string("longer.") + name);
    const std::string hour = dir.File(std::string("hour.") + name);
    ASSERT_TRUE(testing::WriteTone(longer, format, 1, 1, 3601)) << name;
    ASSERT_TRUE(testing::WriteTone(hour, format, 1, 1, 3600)) << name;
    std::string why;
    EXPECT_FALSE(ConvertSoundToWav(longer, dir.File("out.wav"), why)) << name;
    EXPECT_EQ(why, "звук длиннее часа");
    EXPECT_FALSE(FileExists(dir.File("out.wav")));
    EXPECT_TRUE(ConvertSoundToWav(hour, dir.File("out.wav"), why)) << name << ": " << why;
  }
}

TEST(SoundToWav, RefusesWhatIsNoSound) {
  TempDir dir;
  std::string why;
  WriteFileBytes(dir.File("x.mp3"), "this is no sound at all, just words");
  EXPECT_FALSE(ConvertSoundToWav(dir.File("x.mp3"), dir.File("out.wav"), why));
  EXPECT_EQ(why, "не звук или файл повреждён (поддерживаются WAV, MP3, OGG и FLAC)");
  EXPECT_FALSE(FileExists(dir.File("out.wav")));
}

}  // namespace
}  // namespace vornet
