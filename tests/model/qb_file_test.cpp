/*
 * Checks the test-file format: saving must give exact bytes, loading must rebuild the document,
 * and failed saves must leave the old file as it was. Expected files are either a literal worked
 * example or byte strings composed with QbBuilder in the file's field order. Documents are filled
 * through AddQuestion and AddAnswer, or raw bytes are written to disk first, and then SaveTestFile
 * or LoadTestFile runs. Loading copies embedded media into staged files named after slots, and the
 * third argument of LoadTestFile set to true merges into the current test instead of replacing it.
 */
#include "model/qb_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "platform/locked_file.h"
#include "tests/support/new_document.h"
#include "tests/support/qb_builder.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::FileExists;
using testing::PatternBytes;
using testing::QbBuilder;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

using testing::NewDocument;

// The length 43 is given explicitly because the literal holds zero bytes, and a constructor
// without a count would stop at the first one. The adjacent literals join into one, and their
// pieces add up to 6 + 3 + 4 + 8 + 8 + 2 + 6 + 6 = 43.
const std::string kWorkedExample(
    "\x51\x42\x76\x31\x2E\x30"          // magic
    "\x01\x00\x54"                      // name "T"
    "\x00\x00\x00\x00"                  // description, password
    "\x00\x00\x00\x00\x00\x00\x00\x00"  // time flags and minutes
    "\x00\x00\x00\x00\x01\x00\x01\x00"  // shuffles, questionsToAsk 1, answersToOffer 1
    "\x01\x00"                          // one question
    "\x01\x00\x51\x00\x00\x01"          // "Q", no media, one variant
    "\x01\x00\x41\x64\x00\x00",         // "A", 100 %, no media
    43);

// Only the name, the two counts, one question and one answer at 100 are set, and everything else
// stays as NewDocument leaves it, so any stray field shows up as a byte difference.
TEST(TestFile, WorkedExampleIsWrittenByteForByte) {
  TempDir dir;
  auto doc = NewDocument();
  doc->testInfo.name = "T";
  doc->testSettings.questionsToAsk = 1;
  doc->testSettings.answersToOffer = 1;
  AddQuestion(*doc, "Q", "", "");
  AddAnswer(*doc, 0, "A", "", "", 100);
  doc->testFilePath = dir.File("t.qb");
  ASSERT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kOk);
  EXPECT_EQ(ReadFileBytes(doc->testFilePath), kWorkedExample);
}

// This is the inverse of the previous test: the same bytes give one question in slot 0 at position
// 0, and absent media come back as empty paths.
TEST(TestFile, WorkedExampleLoads) {
  TempDir dir;
  auto doc = NewDocument();
  doc->testFilePath = dir.File("t.qb");
  WriteFileBytes(doc->testFilePath, kWorkedExample);
  ASSERT_EQ(LoadTestFile(*doc, doc->testFilePath, false), FileResult::kOk);
  EXPECT_EQ(doc->testInfo.name, "T");
  EXPECT_EQ(doc->testSettings.questionsToAsk, 1);
  EXPECT_EQ(doc->testSettings.answersToOffer, 1);
  ASSERT_EQ(doc->questionCount, 1);
  EXPECT_EQ(doc->questionOrder[0], 0);
  const Question& q = doc->QuestionAt(0);
  EXPECT_EQ(q.text, "Q");
  EXPECT_EQ(q.picturePath, "");
  ASSERT_EQ(q.answerCount, 1);
  EXPECT_EQ(q.answers[0].text, "A");
  EXPECT_EQ(q.answers[0].accuracy, 100);
  EXPECT_EQ(q.answers[0].soundPath, "");
}

TEST(TestFile, EmptyTestIsThirtyBytesPlusTheStrings) {
  TempDir dir;
  auto doc = NewDocument();
  doc->testFilePath = dir.File("empty.qb");
  ASSERT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kOk);
  const std::string bytes = ReadFileBytes(doc->testFilePath);
  // An empty document with empty strings, default settings and a question count of 0 comes to 30
  // bytes.
  EXPECT_EQ(bytes, QbBuilder().Header("", "", "", {}).I16(0).Bytes());
  EXPECT_EQ(bytes.size(), 30u);

  doc->testInfo = {"ab", "cde", "f"};
  ASSERT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kOk);
  // The three strings add exactly their characters, 2 + 3 + 1 = 6, which gives 36.
  EXPECT_EQ(ReadFileBytes(doc->testFilePath).size(), 36u);

  auto loaded = NewDocument();
  loaded->testFilePath = doc->testFilePath;
  ASSERT_EQ(LoadTestFile(*loaded, loaded->testFilePath, false), FileResult::kOk);
  EXPECT_EQ(loaded->questionCount, 0);
  EXPECT_EQ(loaded->testInfo.description, "cde");
}

// Media of awkward sizes, on a question and on a variant, survive save, load and save again
// byte for byte; the staged files hold the exact media.
TEST(TestFile, MediaSurviveSaveLoadSave) {
  // Sizes 0, each side of 16384 and one larger size are tried. The sound is 3 bytes longer than
  // the picture and each media uses its own pattern, so any mixed-up media would show.
  for (size_t size : {size_t{0}, size_t{16384}, size_t{16385}, size_t{100000}}) {
    SCOPED_TRACE(size);
    TempDir dir;
    const std::string picture = PatternBytes(size, 1), sound = PatternBytes(size + 3, 2);
    const std::string answerPicture = PatternBytes(size, 3), answerSound = PatternBytes(7, 4);
    WriteFileBytes(dir.File("p.bmp"), picture);
    WriteFileBytes(dir.File("s.wav"), sound);
    WriteFileBytes(dir.File("ap.bmp"), answerPicture);
    WriteFileBytes(dir.File("as.wav"), answerSound);
    auto doc = NewDocument();
    doc->testInfo = {"Name", "Desc\r\nline", "pw"};
    doc->testSettings = {1, 1, 10, 2, 1, 1, 3, 4};
    AddQuestion(*doc, "Q1", dir.File("p.bmp"), dir.File("s.wav"));
    AddAnswer(*doc, 0, "A1", dir.File("ap.bmp"), dir.File("as.wav"), 100);
    AddAnswer(*doc, 0, "A2", "", "", 40);
    AddQuestion(*doc, "Q2", "", dir.File("s.wav"));
    doc->testFilePath = dir.File("first.qb");
    ASSERT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kOk);

    // A question is written as text, picture, sound and a one-byte answer count. Each answer is
    // written as text, a one-byte accuracy, then picture and sound. Q2 has a sound but no picture
    // and no answers.
    const std::string expected =
        QbBuilder()
            .Header("Name", "Desc\r\nline", "pw", {1, 1, 10, 2, 1, 1, 3, 4})
            .I16(2)
            .Str("Q1")
            .Media(picture)
            .Media(sound)
            .U8(2)
            .Str("A1")
            .U8(100)
            .Media(answerPicture)
            .Media(answerSound)
            .Str("A2")
            .U8(40)
            .NoMedia()
            .NoMedia()
            .Str("Q2")
            .NoMedia()
            .Media(sound)
            .U8(0)
            .Bytes();
    EXPECT_EQ(ReadFileBytes(doc->testFilePath), expected);

    auto loaded = NewDocument();
    loaded->testFilePath = doc->testFilePath;
    // A fresh document loads the file, and its media paths point at staged copies whose bytes
    // match the originals.
    ASSERT_EQ(LoadTestFile(*loaded, loaded->testFilePath, false), FileResult::kOk);
    const Question& q = loaded->QuestionAt(0);
    EXPECT_EQ(ReadFileBytes(q.picturePath), picture);
    EXPECT_EQ(ReadFileBytes(q.answers[0].soundPath), answerSound);
    loaded->testFilePath = dir.File("second.qb");
    // Saving the loaded document reads the staged copies back in, and producing the same bytes
    // shows that the round trip loses nothing.
    ASSERT_EQ(SaveTestFile(*loaded, loaded->testFilePath), FileResult::kOk);
    EXPECT_EQ(ReadFileBytes(loaded->testFilePath), expected);
  }
}

TEST(TestFile, StagedMediaBearTheSlotNamesInAPrivateFolderAndGoWithReset) {
  TempDir dir;
  // With the working folder set to dir, a staged file written under its bare slot name there would
  // overwrite the user's 0q.bmp, and the checks below show that this does not happen.
  testing::ScopedWorkingDir cwd(dir.Path());
  // A user's own file that happens to bear a staged name stays untouched.
  WriteFileBytes(dir.File("0q.bmp"), "mine");
  const std::string file = QbBuilder()
                               .Header("", "", "", {})
                               .I16(2)
                               .Str("Q0")
                               .Media("P0")
                               .Media("S0")
                               .U8(1)
                               .Str("A")
                               .U8(100)
                               .Media("AP")
                               .Media("AS")
                               .Str("Q1")
                               .NoMedia()
                               .NoMedia()
                               .U8(4)
                               .Str("a")
                               .U8(0)
                               .NoMedia()
                               .NoMedia()
                               .Str("b")
                               .U8(0)
                               .NoMedia()
                               .NoMedia()
                               .Str("c")
                               .U8(0)
                               .NoMedia()
                               .NoMedia()
                               .Str("d")
                               .U8(100)
                               .Media("")
                               .Media("snd")
                               .Bytes();
  WriteFileBytes(dir.File("t.qb"), file);
  auto doc = NewDocument();
  doc->testFilePath = dir.File("t.qb");
  ASSERT_EQ(LoadTestFile(*doc, doc->testFilePath, false), FileResult::kOk);
  const Question& q0 = doc->QuestionAt(0);
  const Question& q1 = doc->QuestionAt(1);
  // Keeps the text after the last '/'; with no '/', npos + 1 wraps to 0 and the whole path is
  // returned.
  auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  // A question's media are named by slot, as in 0q.bmp, and an answer's by slot and answer index,
  // as in 0q0a.bmp.
  EXPECT_EQ(name(q0.picturePath), "0q.bmp");
  EXPECT_EQ(name(q0.soundPath), "0q.wav");
  EXPECT_EQ(name(q0.answers[0].picturePath), "0q0a.bmp");
  EXPECT_EQ(name(q0.answers[0].soundPath), "0q0a.wav");
  EXPECT_EQ(name(q1.answers[3].picturePath), "1q3a.bmp");
  EXPECT_EQ(ReadFileBytes(q1.answers[3].picturePath), "");  // length 0 stages an empty file
  EXPECT_EQ(ReadFileBytes(q1.answers[3].soundPath), "snd");
  // NoMedia leaves the path empty, whereas a zero-length media still gets a staged file, as
  // 1q3a.bmp shows.
  EXPECT_EQ(q1.answers[2].picturePath, "");
  EXPECT_NE(q0.picturePath, dir.File("0q.bmp"));
  EXPECT_EQ(ReadFileBytes(q0.picturePath), "P0");
  const std::string staged = q0.picturePath;
  EXPECT_TRUE(doc->mediaStaged);

  // Reset deletes the staged files and clears mediaStaged, but it never touches the user's file of
  // the same name.
  ResetTest(*doc);
  EXPECT_FALSE(FileExists(staged));
  EXPECT_FALSE(doc->mediaStaged);
  EXPECT_EQ(ReadFileBytes(dir.File("0q.bmp")), "mine");
}

TEST(TestFile, MergeFillsHolesListsInSlotOrderAndKeepsTheTest) {
  TempDir dir;
  // The incoming file: two questions with pictures.
  const std::string incoming = QbBuilder()
                                   .Header("Other", "other", "otherpw", {1, 1, 5, 5, 1, 1, 9, 9})
                                   .I16(2)
                                   .Str("N1")
                                   .Media("n1")
                                   .NoMedia()
                                   .U8(0)
                                   .Str("N2")
                                   .Media("n2")
                                   .NoMedia()
                                   .U8(0)
                                   .Bytes();
  WriteFileBytes(dir.File("in.qb"), incoming);
  // The current test: loaded (so it has staged media), then a hole made in slot 1.
  const std::string current = QbBuilder()
                                  .Header("Mine", "desc", "pw", {0, 1, 0, 3, 0, 0, 2, 4})
                                  .I16(3)
                                  .Str("A")
                                  .Media("a")
                                  .NoMedia()
                                  .U8(0)
                                  .Str("B")
                                  .Media("b")
                                  .NoMedia()
                                  .U8(0)
                                  .Str("C")
                                  .Media("c")
                                  .NoMedia()
                                  .U8(0)
                                  .Bytes();
  WriteFileBytes(dir.File("cur.qb"), current);
  auto doc = NewDocument();
  doc->testFilePath = dir.File("cur.qb");
  ASSERT_EQ(LoadTestFile(*doc, doc->testFilePath, false), FileResult::kOk);
  const std::string stagedA = doc->QuestionAt(0).picturePath;
  DeleteQuestion(*doc, 1);         // slot 1 is free
  AddQuestion(*doc, "D", "", "");  // into slot 1, listed last: order 0, 2, 1

  doc->testFilePath = dir.File("in.qb");
  // Merging with true fills the free slots: slot 1 already holds D, so N1 and N2 take slots 3 and
  // 4.
  ASSERT_EQ(LoadTestFile(*doc, doc->testFilePath, true), FileResult::kOk);
  // The rebuild lists slots in ascending order, so the expected texts below follow slot numbers
  // and not insertion order.
  RebuildOrderInSlotOrder(*doc);
  ASSERT_EQ(doc->questionCount, 5);
  const char* expected[] = {"A", "D", "C", "N1", "N2"};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(doc->QuestionAt(p).text, expected[p]);
  EXPECT_EQ(doc->questionOrder[3], 3);
  EXPECT_EQ(doc->questionOrder[4], 4);
  auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  // Merged media are staged under their new slot numbers, so N1's picture is 3q.bmp.
  EXPECT_EQ(name(doc->QuestionAt(3).picturePath), "3q.bmp");
  EXPECT_EQ(ReadFileBytes(doc->QuestionAt(4).picturePath), "n2");
  EXPECT_EQ(ReadFileBytes(stagedA), "a");  // the first test's staged files are untouched
  // The current test keeps its own name, password and settings, and the incoming header's values
  // are ignored.
  EXPECT_EQ(doc->testInfo.name, "Mine");
  EXPECT_EQ(doc->testInfo.editPassword, "pw");
  EXPECT_EQ(doc->testSettings.questionMinutes, 3);
  EXPECT_EQ(doc->testSettings.questionsToAsk, 2);
}

TEST(TestFile, MergingTheSameFileTwiceCopiesIntoSlotsNToTwoN) {
  TempDir dir;
  const std::string file = QbBuilder()
                               .Header("", "", "", {})
                               .I16(2)
                               .Str("X")
                               .Media("x")
                               .NoMedia()
                               .U8(0)
                               .Str("Y")
                               .NoMedia()
                               .NoMedia()
                               .U8(0)
                               .Bytes();
  WriteFileBytes(dir.File("t.qb"), file);
  auto doc = NewDocument();
  doc->testFilePath = dir.File("t.qb");
  ASSERT_EQ(LoadTestFile(*doc, doc->testFilePath, false), FileResult::kOk);
  const std::string firstPicture = doc->QuestionAt(0).picturePath;
  // Loading the same two-question file again puts its copies in slots 2 and 3. Staging under those
  // new slot names leaves slot 0's picture with its bytes "x".
  ASSERT_EQ(LoadTestFile(*doc, doc->testFilePath, true), FileResult::kOk);
  RebuildOrderInSlotOrder(*doc);
  ASSERT_EQ(doc->questionCount, 4);
  EXPECT_EQ(doc->QuestionAt(2).text, "X");
  EXPECT_EQ(doc->questionOrder[2], 2);
  EXPECT_EQ(doc->QuestionAt(2).picturePath.substr(doc->QuestionAt(2).picturePath.rfind('/') + 1),
            "2q.bmp");
  EXPECT_EQ(ReadFileBytes(firstPicture), "x");
}

TEST(TestFile, MergeWithoutRoomIsRefusedAsAWhole) {
  TempDir dir;
  auto doc = NewDocument();
  for (int k = 0; k < kMaxQuestions - 1; ++k) AddQuestion(*doc, "q", "", "");
  WriteFileBytes(dir.File("two.qb"), QbBuilder()
                                         .Header("", "", "", {})
                                         .I16(2)
                                         .PlainQuestion("a", {})
                                         .PlainQuestion("b", {})
                                         .Bytes());
  doc->testFilePath = dir.File("two.qb");
  // One free slot cannot hold two questions, so nothing is added at all: the count and the single
  // free slot stay as they were.
  EXPECT_EQ(LoadTestFile(*doc, doc->testFilePath, true), FileResult::kNoRoom);
  EXPECT_EQ(doc->questionCount, kMaxQuestions - 1);
  EXPECT_EQ(CountFreeSlots(*doc), 1);
}

TEST(TestFile, FailedSaveLeavesThePreviousFileUntouched) {
  TempDir dir;
  auto doc = NewDocument();
  doc->testFilePath = dir.File("t.qb");
  AddQuestion(*doc, "Q", "", "");
  ASSERT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kOk);
  const std::string before = ReadFileBytes(doc->testFilePath);

  // A media file that vanished since it was chosen.
  EditQuestion(*doc, 0, "Changed", dir.File("gone.bmp"), "");
  // A missing media file makes the whole save fail, and the bytes written earlier stay on disk.
  EXPECT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kNoAccess);
  EXPECT_EQ(ReadFileBytes(doc->testFilePath), before);

  // A test that another program (the tester) holds open.
  EditQuestion(*doc, 0, "Changed", "", "");
  {
    // The reader exists only inside this block, and while it is open the save fails with
    // kNoAccess.
    LockedFile reader = LockedFile::OpenForRead(doc->testFilePath);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kNoAccess);
    EXPECT_EQ(ReadFileBytes(doc->testFilePath), before);
  }
  // A folder that does not exist.
  doc->testFilePath = dir.File("missing/t.qb");
  // The parent folder does not exist, so no file can be made there.
  EXPECT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kNoAccess);
  // Nothing is left behind beside the target.
  int entries = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    (void)entry;
    ++entries;
  }
  // After three failed saves, dir holds only t.qb: no temporary file is left behind, and no
  // missing folder was created.
  EXPECT_EQ(entries, 1);
}

TEST(TestFile, SaveKeepsTheTargetsPermissions) {
  TempDir dir;
  auto doc = NewDocument();
  doc->testFilePath = dir.File("t.qb");
  WriteFileBytes(doc->testFilePath, "old");
  ::chmod(doc->testFilePath.c_str(), 0640);
  ASSERT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kOk);
  struct stat info {};
  ::stat(doc->testFilePath.c_str(), &info);
  // Only the permission bits are compared, and they must be the 0640 set before the save.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A teacher's master copy without write permission is left alone by Save and Save As.
TEST(TestFile, SaveRefusesAReadOnlyTestAndLeavesItAsItWas) {
  TempDir dir;
  auto doc = NewDocument();
  const std::string path = dir.File("master.qb");
  WriteFileBytes(path, kWorkedExample);
  ::chmod(path.c_str(), 0444);
  AddQuestion(*doc, "Changed", "", "");
  // The path is passed directly, so the refusal depends on the file's 0444 mode and not on the
  // document's own path.
  EXPECT_EQ(SaveTestFile(*doc, path), FileResult::kNoAccess);
  EXPECT_EQ(ReadFileBytes(path), kWorkedExample);
}

TEST(TestFile, LongTextsNeverMakeACorruptFile) {
  TempDir dir;
  auto doc = NewDocument();
  doc->testInfo.description = std::string(40000, 'd');  // set directly, past the editors
  doc->testFilePath = dir.File("t.qb");
  ASSERT_EQ(SaveTestFile(*doc, doc->testFilePath), FileResult::kOk);
  auto loaded = NewDocument();
  loaded->testFilePath = doc->testFilePath;
  ASSERT_EQ(LoadTestFile(*loaded, loaded->testFilePath, false), FileResult::kOk);
  // The description was set past the editors' cap, yet the save succeeds and the load returns it
  // cut to kMaxTextLength, so the file stays loadable.
  EXPECT_EQ(loaded->testInfo.description.size(), kMaxTextLength);
}

}  // namespace
}  // namespace vornet
