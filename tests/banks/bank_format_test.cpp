/*
 * Tests how BankFormat values map to names, to file extensions and to file contents. Names
 * round-trip for each listed format and are matched without regard to case. The extension is taken
 * only from the last path component. DetectBankFormat reads a real file and returns nullopt for
 * any content it cannot place, and also for a file that does not exist.
 */
#include "banks/bank_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

// "GIFT" shows that name lookup ignores case, and "moodle" shows that part of a name is not
// accepted.
TEST(BankFormatNames, RoundTripAndRefuseOthers) {
  for (BankFormat format : {BankFormat::kQb, BankFormat::kMoodleXml, BankFormat::kGift,
                            BankFormat::kAiken, BankFormat::kQti}) {
    EXPECT_EQ(BankFormatFromName(BankFormatName(format)), format);
  }
  EXPECT_STREQ(BankFormatName(BankFormat::kMoodleXml), "moodlexml");
  EXPECT_EQ(BankFormatFromName("GIFT"), BankFormat::kGift);
  EXPECT_EQ(BankFormatFromName("moodle"), std::nullopt);
  EXPECT_EQ(BankFormatFromName(""), std::nullopt);
}

// "folder.xml/bank" shows that an extension on a folder in the path does not count. ".txt" maps to
// nothing, so an Aiken bank can only be found by its content.
TEST(BankFormatNames, FromExtension) {
  EXPECT_EQ(BankFormatFromExtension("a/test.qb"), BankFormat::kQb);
  EXPECT_EQ(BankFormatFromExtension("bank.XML"), BankFormat::kMoodleXml);
  EXPECT_EQ(BankFormatFromExtension("bank.gift"), BankFormat::kGift);
  EXPECT_EQ(BankFormatFromExtension("package.zip"), BankFormat::kQti);
  EXPECT_EQ(BankFormatFromExtension("bank.txt"), std::nullopt);
  EXPECT_EQ(BankFormatFromExtension("folder.xml/bank"), std::nullopt);
  EXPECT_EQ(BankFormatFromExtension("noextension"), std::nullopt);
}

struct DetectCase {
  const char* label;
  std::string content;
  std::optional<BankFormat> format;
};

// Lets gtest print a failing case by its label instead of dumping its raw bytes.
void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.label; }

class BankFormatDetection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(BankFormatDetection, FromContent) {
  TempDir dir;
  WriteFileBytes(dir.File("bank"), GetParam().content);
  EXPECT_EQ(DetectBankFormat(dir.File("bank")), GetParam().format);
}

// Moodle XML needs a quiz root element. A declaration, a byte-order mark, a comment holding ">"
// and leading blanks may come before it, but any other root gives nothing. GIFT is recognised by
// braces holding = or ~ marks, or by a ::title::, even inside HTML. Braces without marks are not
// GIFT, and an ANSWER line with no options is not Aiken.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankFormatDetection,
    ::testing::Values(
        DetectCase{"test file", std::string("QBv1.0\0\0", 8), BankFormat::kQb},
        DetectCase{"zip", std::string("PK\x03\x04\x14\0\0\0", 8), BankFormat::kQti},
        DetectCase{"quiz", "<quiz><question type=\"category\"/></quiz>", BankFormat::kMoodleXml},
        DetectCase{"quiz after declaration, bom and comment",
                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- q > 1 -->\n"
                   "  <quiz>\n",
                   BankFormat::kMoodleXml},
        DetectCase{"other xml", "<?xml version=\"1.0\"?><quizzes/>", std::nullopt},
        DetectCase{"html", "<html><body>{=a ~b}</body></html>", BankFormat::kGift},
        DetectCase{"aiken dot", "What is 2+2?\nA. 3\nB. 4\nANSWER: B\n", BankFormat::kAiken},
        DetectCase{"aiken paren with blank lines",
                   "\xEF\xBB\xBFСтолица?\r\nA) Москва\r\nB) Киев\r\nANSWER: A\r\n\r\n",
                   BankFormat::kAiken},
        DetectCase{"answer line without options", "ANSWER: A\n", std::nullopt},
        DetectCase{"gift braces", "Who is buried in Grant's tomb? {~Grant =Nobody}",
                   BankFormat::kGift},
        DetectCase{"gift title", "::Q1:: 2+2 is four {T}", BankFormat::kGift},
        DetectCase{"braces without marks", "int main() { return 0; }", std::nullopt},
        DetectCase{"plain text", "Just some notes.\n", std::nullopt},
        DetectCase{"empty", "", std::nullopt}));

TEST(BankFormatDetection, MissingFileIsNothing) {
  TempDir dir;
  EXPECT_EQ(DetectBankFormat(dir.File("missing")), std::nullopt);
}

}  // namespace
}  // namespace vornet
