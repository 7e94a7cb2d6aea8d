// Damaged test files are refused without a trace: the document stays as it was and every media
// file the refused read had staged is gone again.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "model/qb_file.h"
#include "tests/support/qb_builder.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::QbBuilder;
using testing::TempDir;
using testing::WriteFileBytes;

// Everything a read could change, as one comparable text.
std::string Fingerprint(const TestDocument& doc) {
  std::ostringstream out;
  out << doc.testInfo.name << '|' << doc.testInfo.description << '|' << doc.testInfo.editPassword
      << '|' << doc.testSettings.testMinutes << ',' << doc.testSettings.answersToOffer << '|'
      << doc.questionCount << '|';
  // Slots are written in list order, so a read that reorders or adds questions changes the text.
  for (int16_t slot : doc.questionOrder) out << slot << ',';
  for (const Question& q : doc.questions) {
    // Every slot is written, in use or not, so a refused read must not touch unused slots either.
    // int() makes the count and the accuracy print as numbers whatever their type.
    out << q.inUse << q.text << q.picturePath << q.soundPath << int(q.answerCount);
    for (const Answer& a : q.answers)
      out << a.text << int(a.accuracy) << a.picturePath << a.soundPath;
  }
  return out.str();
}

size_t StagedFileCount(TestDocument& doc) {
  const std::string folder = doc.staging.Folder();
  size_t count = 0;
  // No folder yet means nothing is staged; iterating an empty path would throw instead.
  if (folder.empty()) return 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    count += entry.is_regular_file() ? 1 : 0;
  }
  return count;
}

// A valid two-question file with media everywhere, to be cut and broken.
std::string GoodFile() {
  // The body is a question count, then for each question its text, two media fields and a one-byte
  // variant count. Each variant is a text, a one-byte accuracy and two media fields.
  return QbBuilder()
      .Header("Name", "Desc", "", {0, 0, 0, 0, 0, 0, 1, 1})
      .I16(2)
      .Str("Q1")
      .Media("pic")
      .Media("snd")
      .U8(2)
      .Str("A")
      .U8(100)
      .Media("ap")
      .Media("as")
      .Str("B")
      .U8(0)
      .NoMedia()
      .NoMedia()
      .Str("Q2")
      .NoMedia()
      .Media("s2")
      .U8(1)
      .Str("C")
      .U8(100)
      .NoMedia()
      .Media("cs")
      .Bytes();
}

struct Damage {
  const char* what;
  std::string bytes;
  FileResult expected;
};

std::vector<Damage> DamagedFiles() {
  std::vector<Damage> cases;
  const std::string good = GoodFile();
  // Flips bit 0x20 in each of the first six bytes in turn, so a change to any one of them is
  // refused.
  for (size_t k = 0; k < 6; ++k) {
    std::string bytes = good;
    bytes[k] ^= 0x20;
    cases.push_back({"magic byte", bytes, FileResult::kBadFormat});
  }
  cases.push_back({"empty file", "", FileResult::kBadFormat});
  // Every cut from six bytes up to one byte short of the whole file, so running out of data at any
  // point, inside or between fields, is refused.
  for (size_t length = 6; length < good.size(); ++length) {
    cases.push_back({"truncated", good.substr(0, length), FileResult::kBadFormat});
  }
  // The length -1 must be read as negative rather than as a large count.
  cases.push_back(
      {"negative name length", QbBuilder().Magic().I16(-1).Bytes(), FileResult::kBadFormat});
  cases.push_back({"negative question text length",
                   QbBuilder().Header("", "", "", {}).I16(1).I16(-5).Bytes(),
                   FileResult::kBadFormat});
  cases.push_back(
      {"negative answer text length",
       QbBuilder().Header("", "", "", {}).I16(1).Str("Q").NoMedia().NoMedia().U8(1).I16(-2).Bytes(),
       FileResult::kBadFormat});
  // All seventeen variants follow in full, so only the count is at fault.
  QbBuilder seventeen;
  seventeen.Header("", "", "", {}).I16(1).Str("Q").NoMedia().NoMedia().U8(17);
  for (int j = 0; j < 17; ++j) seventeen.Str("a").U8(0).NoMedia().NoMedia();
  cases.push_back({"17 answers", seventeen.Bytes(), FileResult::kBadFormat});
  QbBuilder many;
  // All 1025 questions follow, so again only the count is at fault.
  many.Header("", "", "", {}).I16(1025);
  for (int k = 0; k < 1025; ++k) many.PlainQuestion("q", {});
  cases.push_back({"1025 questions", many.Bytes(), FileResult::kBadFormat});
  // The media length 0xFFFFFFF0 is far more than the three bytes that follow.
  cases.push_back(
      {"media longer than the file",
       QbBuilder().Header("", "", "", {}).I16(1).Str("Q").U8(1).U32(0xFFFFFFF0u).Raw("abc").Bytes(),
       FileResult::kBadFormat});
  return cases;
}

TEST(DamagedFile, PlainLoadIsRefusedAndLeavesTheEmptyTest) {
  TempDir dir;
  for (const Damage& damage : DamagedFiles()) {
    SCOPED_TRACE(::testing::Message() << damage.what << ", " << damage.bytes.size() << " bytes");
    auto doc = std::make_unique<TestDocument>();
    // ResetTest gives the empty test that the fingerprint is taken from.
    ResetTest(*doc);
    const std::string before = Fingerprint(*doc);
    doc->testFilePath = dir.File("bad.qb");
    WriteFileBytes(doc->testFilePath, damage.bytes);
    // false asks for a plain load. Whatever the fault, the document and the staging folder must
    // look as they did before.
    EXPECT_EQ(LoadTestFile(*doc, doc->testFilePath, false), damage.expected);
    EXPECT_EQ(Fingerprint(*doc), before);
    EXPECT_EQ(StagedFileCount(*doc), 0u);
  }
}

TEST(DamagedFile, MergeIsRefusedAndLeavesTheTestAsItWas) {
  TempDir dir;
  auto doc = std::make_unique<TestDocument>();
  ResetTest(*doc);
  doc->testFilePath = dir.File("good.qb");
  WriteFileBytes(doc->testFilePath, GoodFile());
  ASSERT_EQ(LoadTestFile(*doc, doc->testFilePath, false), FileResult::kOk);
  DeleteQuestion(*doc, 0);  // leave a hole for the merge to fill
  const std::string before = Fingerprint(*doc);
  // The good load staged its media; a refused merge must neither remove those files nor leave new
  // ones.
  const size_t stagedBefore = StagedFileCount(*doc);
  for (const Damage& damage : DamagedFiles()) {
    SCOPED_TRACE(::testing::Message() << damage.what << ", " << damage.bytes.size() << " bytes");
    doc->testFilePath = dir.File("bad.qb");
    WriteFileBytes(doc->testFilePath, damage.bytes);
    // true merges into the loaded test instead of replacing it.
    EXPECT_EQ(LoadTestFile(*doc, doc->testFilePath, true), damage.expected);
    EXPECT_EQ(Fingerprint(*doc), before);
    EXPECT_EQ(StagedFileCount(*doc), stagedBefore);
  }
}

TEST(DamagedFile, MissingFileIsNoAccessAndANegativeCountReadsNothing) {
  TempDir dir;
  auto doc = std::make_unique<TestDocument>();
  ResetTest(*doc);
  doc->testFilePath = dir.File("missing.qb");
  // A file that can't be opened gives kNoAccess, not kBadFormat.
  EXPECT_EQ(LoadTestFile(*doc, doc->testFilePath, false), FileResult::kNoAccess);
  EXPECT_TRUE(doc->mediaStaged);  // set before the file is opened
  doc->testFilePath = dir.File("negative.qb");
  // The question count -3 is taken as none: the header is kept and the load succeeds.
  WriteFileBytes(doc->testFilePath, QbBuilder().Header("N", "", "", {}).I16(-3).Bytes());
  EXPECT_EQ(LoadTestFile(*doc, doc->testFilePath, false), FileResult::kOk);
  EXPECT_EQ(doc->questionCount, 0);
  EXPECT_EQ(doc->testInfo.name, "N");
}

}  // namespace
}  // namespace vornet
