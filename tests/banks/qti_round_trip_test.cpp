/*
 * Builds a three-question test with two PNG pictures turned into BMP files, one PCM wave and
 * non-default settings, exports it with ExportBank in the QTI format, imports the zip into a fresh
 * document with ImportBank and compares the two. Texts and accuracies are compared exactly. For
 * media, each question and variant is first checked only for whether a path is set. Then the first
 * question's pictures are compared pixel by pixel and its sounds byte for byte against the source
 * wave. Settings are checked against the literal values set before export.
 */
#include <gtest/gtest.h>

#include <string>

#include "banks/bank_export.h"
#include "banks/bank_import.h"
#include "banks/media_convert.h"
#include "tests/banks/media_fixtures.h"
#include "tests/support/new_document.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::Ansi;
using testing::TempDir;

// A test exported to a QTI package and imported into an empty test comes back with the same
// texts, credits, pictures (pixels), sounds (samples) and settings.
TEST(QtiRoundTrip, ExportThenImportGivesTheSameTest) {
  TempDir dir;
  std::string why;
  // The two pictures differ in size and in the third argument, so the pixel checks at the end can
  // tell the question's picture from the variant's.
  const testing::RgbPicture pictureA = testing::PatternPicture(40, 30, 3);
  const testing::RgbPicture pictureB = testing::PatternPicture(7, 11, 4);
  testing::WritePng(dir.File("a.png"), pictureA);
  testing::WritePng(dir.File("b.png"), pictureB);
  // The document stores BMP paths, so each PNG is converted first; `why` carries the converter's
  // reason into the failure message.
  ASSERT_TRUE(ConvertPictureToBmp(dir.File("a.png"), dir.File("a.bmp"), why)) << why;
  ASSERT_TRUE(ConvertPictureToBmp(dir.File("b.png"), dir.File("b.bmp"), why)) << why;
  // One wave serves both the first question and its second variant, so both imported sounds are
  // compared with the same bytes.
  ASSERT_TRUE(testing::WriteTone(dir.File("s.wav"), testing::WavPcm16Format(), 8000, 1, 0.2));

  auto doc = testing::NewDocument();
  doc->testInfo.name = Ansi("Итоговый тест");
  TestSettings& settings = doc->testSettings;
  settings.testTimeLimited = 1;
  settings.testMinutes = 30;
  settings.questionTimeLimited = 1;
  settings.questionMinutes = 3;
  settings.shuffleQuestions = 1;
  settings.shuffleAnswers = 1;
  // Asking 2 of the 3 questions gives a value that differs from the question count, so the
  // read-back check cannot pass by echoing the count.
  settings.questionsToAsk = 2;
  AddQuestion(*doc, Ansi("Что изображено?"), dir.File("a.bmp"), dir.File("s.wav"));
  // The three credits 100, 40 and 0 cover full, partial and zero credit in one question.
  AddAnswer(*doc, 0, Ansi("Узор"), dir.File("b.bmp"), "", 100);
  AddAnswer(*doc, 0, Ansi("Пейзаж"), "", dir.File("s.wav"), 40);
  AddAnswer(*doc, 0, Ansi("Портрет"), "", "", 0);
  AddQuestion(*doc, Ansi("Сколько будет 2 × 2?"), "", "");
  // The second question is filled to kMaxAnswers variants with texts "0", "1", and so on; variant
  // 4 gets 100 and every other gets v * 3, e.g. v = 5 gives 15.
  for (int v = 0; v < kMaxAnswers; ++v) {
    AddAnswer(*doc, 1, std::to_string(v), "", "", static_cast<uint8_t>(v == 4 ? 100 : v * 3));
  }
  // Guillemets, an ampersand and angle brackets have to come back unchanged from the package's
  // XML.
  AddQuestion(*doc, Ansi("Кавычки «», & и <теги>"), "", "");
  AddAnswer(*doc, 2, Ansi("Да"), "", "", 50);
  AddAnswer(*doc, 2, Ansi("Тоже да"), "", "", 50);

  BankReport report;
  BankError error;
  ASSERT_TRUE(ExportBank(*doc, dir.File("test.zip"), BankFormat::kQti, report, error))
      << error.message;
  // Every question has variants, so all three are counted as done.
  EXPECT_EQ(report.questionsDone, 3);

  // Importing into an empty document keeps the imported positions equal to the original ones,
  // which the loop below relies on.
  auto back = testing::NewDocument();
  ASSERT_EQ(ImportBank(*back, dir.File("test.zip"), BankFormat::kQti, report, error),
            BankImportResult::kOk)
      << error.message;
  // ASSERT rather than EXPECT, because the loop indexes both documents by the original count.
  ASSERT_EQ(back->questionCount, doc->questionCount);
  for (int p = 0; p < doc->questionCount; ++p) {
    const Question& was = doc->QuestionAt(p);
    const Question& now = back->QuestionAt(p);
    EXPECT_EQ(now.text, was.text) << p;
    ASSERT_EQ(now.answerCount, was.answerCount) << p;
    for (int v = 0; v < was.answerCount; ++v) {
      EXPECT_EQ(now.answers[v].text, was.answers[v].text) << p << " " << v;
      EXPECT_EQ(now.answers[v].accuracy, was.answers[v].accuracy) << p << " " << v;
      EXPECT_EQ(now.answers[v].picturePath.empty(), was.answers[v].picturePath.empty());
      EXPECT_EQ(now.answers[v].soundPath.empty(), was.answers[v].soundPath.empty());
    }
    EXPECT_EQ(now.picturePath.empty(), was.picturePath.empty());
    EXPECT_EQ(now.soundPath.empty(), was.soundPath.empty());
  }
  // Question 0 carries all the media: its own picture A and sound, picture B on variant 0 and the
  // sound on variant 1.
  const Question& media = back->QuestionAt(0);
  EXPECT_EQ(testing::ReadBmp24(media.picturePath), pictureA);
  EXPECT_EQ(testing::ReadBmp24(media.answers[0].picturePath), pictureB);
  // A PCM wave goes out and comes in as it is: the same samples, byte for byte.
  const std::string wave = testing::ReadFileBytes(dir.File("s.wav"));
  EXPECT_EQ(testing::ReadFileBytes(media.soundPath), wave);
  EXPECT_EQ(testing::ReadFileBytes(media.answers[1].soundPath), wave);

  EXPECT_EQ(back->testInfo.name, doc->testInfo.name);
  const TestSettings& read = back->testSettings;
  EXPECT_EQ(read.testTimeLimited, 1);
  EXPECT_EQ(read.testMinutes, 30);
  EXPECT_EQ(read.questionTimeLimited, 1);
  EXPECT_EQ(read.questionMinutes, 3);
  EXPECT_EQ(read.shuffleQuestions, 1);
  EXPECT_EQ(read.shuffleAnswers, 1);
  EXPECT_EQ(read.questionsToAsk, 2);
}

}  // namespace
}  // namespace vornet
