/*
 * Tests RunCompileChecks, which reports four boolean rows: every question has a variant, every
 * text is present, every media file opens, and every question has a full answer. Passed() must
 * equal the four rows taken together. Each case builds a document with the add and delete helpers
 * and compares the result through ExpectRows. The later tests show that only listed questions and
 * counted variants are checked, and that a media file under an exclusive lock fails its row.
 */
#include "model/compile_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "tests/support/new_document.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

using testing::NewDocument;

// Expected values in the order ExpectRows compares them: row1 everyQuestionHasAnswer, row2
// everyTextPresent, row3 everyMediaFileOpens, row4 everyQuestionHasFullAnswer.
struct Rows {
  bool row1, row2, row3, row4;
};

void ExpectRows(const CompileChecks& checks, Rows rows) {
  EXPECT_EQ(checks.everyQuestionHasAnswer, rows.row1);
  EXPECT_EQ(checks.everyTextPresent, rows.row2);
  EXPECT_EQ(checks.everyMediaFileOpens, rows.row3);
  EXPECT_EQ(checks.everyQuestionHasFullAnswer, rows.row4);
  EXPECT_EQ(checks.Passed(), rows.row1 && rows.row2 && rows.row3 && rows.row4);
}

TEST(CompileChecks, EachRowFailsOnItsOwnFault) {
  TempDir dir;
  const std::string picture = dir.File("p.bmp");
  const std::string sound = dir.File("s.wav");
  // These few bytes are enough for the complete-question case to pass the media row.
  WriteFileBytes(picture, "BM");
  WriteFileBytes(sound, "RIFF");
  struct Case {
    const char* name;
    std::function<void(TestDocument&)> build;
    Rows rows;
  } cases[] = {
      {"empty test", [](TestDocument&) {}, {true, true, true, true}},
      {"complete question with media",
       [&](TestDocument& doc) {
         AddQuestion(doc, "Q", picture, sound);
         AddAnswer(doc, 0, "A", picture, sound, 100);
       },
       {true, true, true, true}},
      {"question without variants",
       [](TestDocument& doc) { AddQuestion(doc, "Q", "", ""); },
       {false, true, true, false}},
      {"99 % best variant",
       [](TestDocument& doc) {
         AddQuestion(doc, "Q", "", "");
         // The best variant has 99, one short of a full answer, so only row 4 fails.
         AddAnswer(doc, 0, "A", "", "", 99);
         AddAnswer(doc, 0, "B", "", "", 0);
       },
       {true, true, true, false}},
      {"deleted sound file of a variant",
       [&](TestDocument& doc) {
         AddQuestion(doc, "Q", "", "");
         // dir.File names a file that was never written, so the media row fails for a variant's
         // sound as well as for a question's picture.
         AddAnswer(doc, 0, "A", "", dir.File("gone.wav"), 100);
       },
       {true, true, false, true}},
      {"missing question picture",
       [&](TestDocument& doc) {
         AddQuestion(doc, "Q", dir.File("gone.bmp"), "");
         AddAnswer(doc, 0, "A", "", "", 100);
       },
       {true, true, false, true}},
      {"a folder is no media file",
       [&](TestDocument& doc) {
         // The temp folder exists but is not a file, and it fails the media row just as a missing
         // file does.
         AddQuestion(doc, "Q", dir.Path(), "");
         AddAnswer(doc, 0, "A", "", "", 100);
       },
       {true, true, false, true}},
      {"empty question text, variants with texts",
       [](TestDocument& doc) {
         // An empty question text fails row 2 even when its variants have texts.
         AddQuestion(doc, "", "", "");
         AddAnswer(doc, 0, "A", "", "", 100);
       },
       {true, false, true, true}},
      {"empty variant text",
       [](TestDocument& doc) {
         AddQuestion(doc, "Q", "", "");
         AddAnswer(doc, 0, "", "", "", 100);
       },
       {true, false, true, true}},
      {"a fault in the second question is found too",
       [](TestDocument& doc) {
         AddQuestion(doc, "Q1", "", "");
         AddAnswer(doc, 0, "A", "", "", 100);
         // Q2 in slot 1 has no variants; the passing first question does not hide it.
         AddQuestion(doc, "Q2", "", "");
       },
       {false, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDocument();
    c.build(*doc);
    ExpectRows(RunCompileChecks(*doc), c.rows);
  }
}

TEST(CompileChecks, LooksOnlyAtListedQuestionsAndCountedVariants) {
  auto doc = NewDocument();
  AddQuestion(*doc, "Q1", "", "");
  AddAnswer(*doc, 0, "A", "", "", 100);
  AddQuestion(*doc, "Q2", "", "");  // no variants: fails rows 1 and 4
  AddQuestion(*doc, "Q3", "", "");
  // Index 2 is Q3's slot.
  AddAnswer(*doc, 2, "A", "", "", 100);
  ExpectRows(RunCompileChecks(*doc), {false, true, true, false});

  // Removing Q2 from the list makes every row pass again, although its slot is not reused yet.
  DeleteQuestion(*doc, 1);
  ExpectRows(RunCompileChecks(*doc), {true, true, true, true});

  // A deleted variant's leftovers beyond answerCount are never looked at.
  AddAnswer(*doc, 0, "", "/no/such/file.wav", "", 0);
  // The new variant has an empty text and a path to a file that doesn't exist, so rows 2 and 3
  // fail.
  ExpectRows(RunCompileChecks(*doc), {true, false, false, true});
  DeleteAnswer(*doc, 0, 1);
  ExpectRows(RunCompileChecks(*doc), {true, true, true, true});

  // The freed slot is taken again by the next question, which the checks then cover.
  AddQuestion(*doc, "Q4", "", "");
  // The list is Q1, Q3, Q4, so the third entry is slot 1, the slot Q2 freed.
  EXPECT_EQ(doc->questionOrder[2], 1);
  // Q4 has no variants, so rows 1 and 4 fail again.
  ExpectRows(RunCompileChecks(*doc), {false, true, true, false});
}

TEST(CompileChecks, AFileHeldForWritingElsewhereFailsTheMediaRow) {
  TempDir dir;
  const std::string sound = dir.File("s.wav");
  WriteFileBytes(sound, "RIFF");
  auto doc = NewDocument();
  AddQuestion(*doc, "Q", "", sound);
  AddAnswer(*doc, 0, "A", "", "", 100);
  EXPECT_TRUE(RunCompileChecks(*doc).everyMediaFileOpens);
  // The file is opened read-write and held under an exclusive flock, as another writer would hold
  // it; the media row must fail while the lock lasts.
  const int fd = ::open(sound.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_FALSE(RunCompileChecks(*doc).everyMediaFileOpens);
  ::close(fd);
  // Closing the descriptor drops the lock, and the same file passes again.
  EXPECT_TRUE(RunCompileChecks(*doc).everyMediaFileOpens);
}

}  // namespace
}  // namespace vornet
