#include "banks/base64_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

struct Base64Case {
  const char* input;
  bool feedOk;
  bool finishOk;
  std::string bytes;  // what is written when both succeed
};

void PrintTo(const Base64Case& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class Base64Decoding : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Decoding, WholeAndPieceByPiece) {
  const Base64Case& c = GetParam();
  TempDir dir;
  const std::string input = c.input;
  for (const size_t piece : {input.size() + 1, size_t{1}, size_t{3}}) {
    Base64FileDecoder decoder(dir.File("out.bin"));
    ASSERT_TRUE(decoder.IsOpen());
    bool fed = true;
    for (size_t at = 0; at < input.size() && fed; at += piece) {
      fed = decoder.Feed(input.data() + at, std::min(piece, input.size() - at));
    }
    EXPECT_EQ(fed, c.feedOk) << "piece " << piece;
    const bool finished = decoder.Finish();
    EXPECT_EQ(finished, c.feedOk && c.finishOk) << "piece " << piece;
    if (fed && finished) {
      EXPECT_EQ(ReadFileBytes(dir.File("out.bin")), c.bytes);
      EXPECT_EQ(decoder.BytesWritten(), c.bytes.size());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Decoding,
    ::testing::Values(Base64Case{"", true, true, ""}, Base64Case{"TWFu", true, true, "Man"},
                      Base64Case{"TWE=", true, true, "Ma"}, Base64Case{"TQ==", true, true, "M"},
                      Base64Case{"SGVs\nbG8s IHdv\r\ncmxk\t", true, true, "Hello, world"},
                      Base64Case{"AP8A/w==", true, true, std::string("\0\xff\0\xff", 4)},
                      Base64Case{"+/+/", true, true, "\xfb\xff\xbf"},
                      Base64Case{"TW*u", false, false, ""}, Base64Case{"TW-u", false, false, ""},
                      Base64Case{"TWF", true, false, ""}, Base64Case{"TQ=", true, false, ""},
                      Base64Case{"T===", false, false, ""},
                      Base64Case{"TQ==TWFu", false, false, ""},
                      Base64Case{"TQ===", false, false, ""}, Base64Case{"TQ=u", false, false, ""}));

// Base64 of `bytes` in lines of 76 characters, as mail and XML writers break it.
std::string Encode(const std::string& bytes) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
    out += kLetters[(value >> 18) & 63];
    out += kLetters[(value >> 12) & 63];
    out += i + 1 < bytes.size() ? kLetters[(value >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kLetters[value & 63] : '=';
    if (out.size() % 77 == 76) out += '\n';
  }
  return out;
}

TEST(Base64FileDecoder, LargeInputStreamsThroughInPieces) {
  TempDir dir;
  const std::string bytes = testing::PatternBytes(100001, 7);
  const std::string encoded = Encode(bytes);
  Base64FileDecoder decoder(dir.File("big.bin"));
  for (size_t at = 0; at < encoded.size(); at += 40000) {
    ASSERT_TRUE(decoder.Feed(encoded.data() + at, std::min<size_t>(40000, encoded.size() - at)));
  }
  ASSERT_TRUE(decoder.Finish());
  EXPECT_EQ(decoder.BytesWritten(), bytes.size());
  EXPECT_EQ(ReadFileBytes(dir.File("big.bin")), bytes);
}

TEST(Base64FileDecoder, UnwritablePathIsNotOpen) {
  TempDir dir;
  Base64FileDecoder decoder(dir.File("missing/folder/out.bin"));
  EXPECT_FALSE(decoder.IsOpen());
  EXPECT_FALSE(decoder.Feed("TWFu", 4));
  EXPECT_FALSE(decoder.Finish());
}

}  // namespace
}  // namespace vornet
