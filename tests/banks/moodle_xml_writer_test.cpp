/*
 * Tests the Moodle XML export. It covers byte-exact output for a small test, settings and names
 * read back with ReadMoodleXml, cancellation, a picture that cannot be written, and how integer
 * credits map to allowed Moodle fractions. A round trip exports a document with pictures and
 * sounds, imports it with ImportBank, and compares texts, credits and media. An import of the
 * media fixture checks the conversion to bitmaps and 16-bit WAV. Documents come from NewDocument,
 * filled with AddQuestion and AddAnswer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banks/bank_export.h"
#include "banks/bank_import.h"
#include "banks/bank_readers.h"
#include "banks/media_convert.h"
#include "banks/moodle_fraction.h"
#include "tests/banks/media_fixtures.h"
#include "tests/banks/moodle_bank_sink.h"
#include "tests/support/new_document.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::Ansi;
using testing::CollectingSink;
using testing::NewDocument;
using testing::ReadFileBytes;
using testing::TempDir;

std::string Fixture(const std::string& name) {
  return std::string(VORNET_MOODLE_FIXTURES) + "/" + name;
}

// Commit runs only after WriteMoodleXml succeeds, so a failed or cancelled export leaves no file
// at path.
bool Export(const TestDocument& doc, const std::string& path, BankReport& report, BankError& error,
            const BankProgress& progress = {}) {
  FileReplacement out(path);
  if (!out.IsOpen()) return false;
  return WriteMoodleXml(doc, out, report, error, progress) && out.Commit();
}

// A small test with Russian texts, markup characters and every setting.
std::unique_ptr<TestDocument> SmallTest() {
  auto doc = NewDocument();
  doc->testInfo.name = Ansi("Физика / механика");
  doc->testInfo.description = Ansi("Скорость & путь");
  // These values read back in ReadsBackItsOwnSettings as 20 test minutes, both shuffles on, 2
  // questions to ask and 3 answers to offer.
  doc->testSettings = {1, 0, 20, 0, 1, 1, 2, 3};
  // The texts carry <, &, quotes and \r\n, which the export has to escape or turn into spaces.
  AddQuestion(*doc, Ansi("Сколько будет 2 + 2 <плюс>?"), "", "");
  AddAnswer(*doc, 0, "4", "", "", 100);
  AddAnswer(*doc, 0, Ansi("пять"), "", "", 33);
  AddAnswer(*doc, 0, "22", "", "", 0);
  AddQuestion(*doc, Ansi("Второй\r\nвопрос \"в кавычках\""), "", "");
  AddAnswer(*doc, 1, Ansi("да"), "", "", 50);
  AddAnswer(*doc, 1, Ansi("нет"), "", "", 50);
  return doc;
}

TEST(MoodleXmlWriter, WritesTheExpectedBytes) {
  TempDir dir;
  auto doc = SmallTest();
  BankReport report;
  BankError error;
  std::vector<unsigned long long> progress;
  ASSERT_TRUE(Export(*doc, dir.File("out.xml"), report, error,
                     [&](unsigned long long done, unsigned long long total) {
                       // total counts questions, two here, and done is reported after each
                       // question.
                       EXPECT_EQ(total, 2u);
                       progress.push_back(done);
                       return true;
                     }))
      << error.message;
  EXPECT_EQ(ReadFileBytes(dir.File("out.xml")), ReadFileBytes(Fixture("written.xml")));
  EXPECT_EQ(progress, (std::vector<unsigned long long>{1, 2}));
  EXPECT_EQ(report.questionsDone, 2);
  // Only credit 33 needs a line; 100, 0 and 50 are allowed fractions as they stand.
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0].number, 1);
  EXPECT_EQ(report.lines[0].name, "Сколько будет 2 + 2 <плюс>?");
  EXPECT_EQ(report.lines[0].what, "оценка 33 % записана как 33,33333 %");
}

TEST(MoodleXmlWriter, ReadsBackItsOwnSettings) {
  TempDir dir;
  auto doc = SmallTest();
  BankReport report;
  BankError error;
  ASSERT_TRUE(Export(*doc, dir.File("out.xml"), report, error)) << error.message;
  CollectingSink sink(dir.Path());
  ASSERT_TRUE(ReadMoodleXml(dir.File("out.xml"), sink, error)) << error.message;
  EXPECT_EQ(sink.settings.testName, std::optional<std::string>("Физика / механика"));
  EXPECT_EQ(sink.settings.description, std::optional<std::string>("Скорость & путь"));
  EXPECT_EQ(sink.settings.testMinutes, std::optional<int>(20));
  EXPECT_FALSE(sink.settings.questionMinutes.has_value());
  EXPECT_EQ(sink.settings.shuffleQuestions, std::optional<bool>(true));
  EXPECT_EQ(sink.settings.shuffleAnswers, std::optional<bool>(true));
  EXPECT_EQ(sink.settings.questionsToAsk, std::optional<int>(2));
  EXPECT_EQ(sink.settings.answersToOffer, std::optional<int>(3));
  ASSERT_EQ(sink.questions.size(), 2u);
  // The \r\n becomes one space in both the text and the name.
  EXPECT_EQ(sink.questions[1].text, "Второй вопрос \"в кавычках\"");
  EXPECT_EQ(sink.questions[1].name, "Второй вопрос \"в кавычках\"");
}

TEST(MoodleXmlWriter, NamesQuestionsByTheStartOfTheirText) {
  TempDir dir;
  auto doc = NewDocument();
  AddQuestion(*doc, Ansi("Очень длинный вопрос,\r\nкоторый   не помещается в имя целиком"), "", "");
  AddQuestion(*doc, "", "", "");
  for (int q = 0; q < 2; ++q) AddAnswer(*doc, q, "x", "", "", 100);
  BankReport report;
  BankError error;
  ASSERT_TRUE(Export(*doc, dir.File("out.xml"), report, error)) << error.message;
  CollectingSink sink(dir.Path());
  ASSERT_TRUE(ReadMoodleXml(dir.File("out.xml"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), 2u);
  // Whitespace runs, the line break included, collapse to one space, and the name keeps the first
  // 40 characters.
  EXPECT_EQ(sink.questions[0].name, "Очень длинный вопрос, который не помещае");
  // An empty text falls back to "Вопрос" followed by the question's number.
  EXPECT_EQ(sink.questions[1].name, "Вопрос 2");
}

TEST(MoodleXmlWriter, StopsWhenProgressCancelsAndLeavesNoFile) {
  TempDir dir;
  auto doc = SmallTest();
  BankReport report;
  BankError error;
  EXPECT_FALSE(Export(*doc, dir.File("out.xml"), report, error,
                      [](unsigned long long, unsigned long long) { return false; }));
  EXPECT_EQ(error.message, "Экспорт прерван.");
  EXPECT_FALSE(testing::FileExists(dir.File("out.xml")));
}

TEST(MoodleXmlWriter, ReportsAPictureItCannotWriteAndGoesOn) {
  TempDir dir;
  auto doc = SmallTest();
  testing::WriteFileBytes(dir.File("broken.bmp"), "not a bitmap");
  // Question 2 gets the broken file as its picture while its text stays the same.
  EditQuestion(*doc, 1, doc->QuestionAt(1).text, dir.File("broken.bmp"), "");
  BankReport report;
  BankError error;
  ASSERT_TRUE(Export(*doc, dir.File("out.xml"), report, error)) << error.message;
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_EQ(report.lines[1].number, 2);
  // The export still succeeds. The report line names the file the picture would have become,
  // q2.png, and the output never refers to it.
  EXPECT_EQ(report.lines[1].what.rfind("картинка «q2.png» не записана: ", 0), 0u)
      << report.lines[1].what;
  EXPECT_EQ(ReadFileBytes(dir.File("out.xml")).find("q2.png"), std::string::npos);
}

struct FractionCase {
  int credit;
  const char* attribute;
  const char* shown;
};

class MoodleFractions : public ::testing::TestWithParam<FractionCase> {};

TEST_P(MoodleFractions, GoToTheNearestAllowedGrade) {
  const MoodleFraction fraction = NearestMoodleFraction(GetParam().credit);
  EXPECT_EQ(MoodleFractionAttribute(fraction), GetParam().attribute);
  EXPECT_STREQ(fraction.text, GetParam().shown);
}

// Each credit goes to the nearest allowed fraction, and the tie at 95 goes up to 100. Both 13 and
// 12 become 12.5, 8 becomes 10, and 7 and 3 become 5. The attribute uses five decimals with a dot,
// while the shown text uses a comma without trailing zeros.
INSTANTIATE_TEST_SUITE_P(
    Credits, MoodleFractions,
    ::testing::Values(FractionCase{100, "100.00000", "100"}, FractionCase{95, "100.00000", "100"},
                      FractionCase{94, "90.00000", "90"}, FractionCase{85, "83.33333", "83,33333"},
                      FractionCase{67, "66.66667", "66,66667"},
                      FractionCase{33, "33.33333", "33,33333"},
                      FractionCase{17, "16.66667", "16,66667"},
                      FractionCase{14, "14.28571", "14,28571"},
                      FractionCase{13, "12.50000", "12,5"}, FractionCase{12, "12.50000", "12,5"},
                      FractionCase{11, "11.11111", "11,11111"}, FractionCase{8, "10.00000", "10"},
                      FractionCase{7, "5.00000", "5"}, FractionCase{3, "5.00000", "5"},
                      FractionCase{2, "0.00000", "0"}, FractionCase{0, "0.00000", "0"}));

// A picture made as PNG and converted to the test's bitmap, as the creator would hold it.
std::string Bitmap(const TempDir& dir, const std::string& name, int seed) {
  const std::string png = dir.File(name + ".png");
  const std::string bmp = dir.File(name + ".bmp");
  // Seed 1 gives a 6x4 picture and seed 2 a 7x5 one. ConvertPictureToBmp turns it into the bitmap
  // form the document holds.
  testing::WritePng(png, testing::PatternPicture(5 + seed, 3 + seed, seed));
  std::string why;
  EXPECT_TRUE(ConvertPictureToBmp(png, bmp, why)) << why;
  return bmp;
}

std::string Tone(const TempDir& dir, const std::string& name, int rate) {
  const std::string wav = dir.File(name + ".wav");
  // The tone is 0.05 s of mono: 400 frames at 8000 Hz, or 551 at 11025 Hz.
  EXPECT_TRUE(testing::WriteTone(wav, testing::WavPcm16Format(), rate, 1, 0.05));
  return wav;
}

TEST(MoodleXmlRoundTrip, KeepsTextsCreditsPicturesAndSounds) {
  TempDir dir;
  auto doc = NewDocument();
  doc->testInfo.name = Ansi("Круговой тест");
  doc->testSettings = {0, 1, 0, 2, 0, 0, 0, 0};
  const std::string questionPicture = Bitmap(dir, "q", 1);
  const std::string answerPicture = Bitmap(dir, "a", 2);
  const std::string questionSound = Tone(dir, "qs", 8000);
  const std::string answerSound = Tone(dir, "as", 11025);
  AddQuestion(*doc, Ansi("Что изображено на «картинке» — ёж?"), questionPicture, questionSound);
  // Several of these credits, such as 83, 67, 33, 17 and 14, are not allowed fractions. The export
  // rounds them, and the import must give back the same integers.
  const uint8_t credits[] = {100, 90, 83, 80, 75, 70, 67, 60, 50, 40, 33, 30, 25, 20, 17, 14};
  for (int k = 0; k < 16; ++k) {
    AddAnswer(*doc, 0, Ansi("Вариант №" + std::to_string(k + 1) + " <б> & «в»"),
              k == 1 ? answerPicture : "", k == 2 ? answerSound : "", credits[k]);
  }
  AddQuestion(*doc, Ansi("Второй: Ъ ы Ё"), "", "");
  const uint8_t small[] = {13, 11, 10, 5, 0};
  // These small credits sit at or near the allowed fractions 12.5, 11.11111, 10, 5 and 0.
  for (int k = 0; k < 5; ++k) AddAnswer(*doc, 1, std::to_string(k), "", "", small[k]);

  BankReport exportReport;
  BankError error;
  ASSERT_TRUE(Export(*doc, dir.File("bank.xml"), exportReport, error)) << error.message;
  auto back = NewDocument();
  BankReport importReport;
  ASSERT_EQ(ImportBank(*back, dir.File("bank.xml"), BankFormat::kMoodleXml, importReport, error),
            BankImportResult::kOk)
      << error.message;

  ASSERT_EQ(back->questionCount, doc->questionCount);
  EXPECT_EQ(back->testInfo.name, doc->testInfo.name);
  EXPECT_EQ(back->testSettings.questionTimeLimited, 1);
  EXPECT_EQ(back->testSettings.questionMinutes, 2);
  EXPECT_EQ(back->testSettings.testTimeLimited, 0);
  for (int p = 0; p < doc->questionCount; ++p) {
    const Question& original = doc->QuestionAt(p);
    const Question& read = back->QuestionAt(p);
    EXPECT_EQ(read.text, original.text);
    ASSERT_EQ(read.answerCount, original.answerCount);
    for (int k = 0; k < original.answerCount; ++k) {
      EXPECT_EQ(read.answers[k].text, original.answers[k].text);
      EXPECT_EQ(read.answers[k].accuracy, original.answers[k].accuracy) << p << "/" << k;
      // Per answer only the presence of media is compared; the content of the media is checked
      // below.
      EXPECT_EQ(read.answers[k].picturePath.empty(), original.answers[k].picturePath.empty());
      EXPECT_EQ(read.answers[k].soundPath.empty(), original.answers[k].soundPath.empty());
    }
  }
  const Question& read = back->QuestionAt(0);
  // Pictures are compared by decoded pixels and sounds byte for byte.
  EXPECT_EQ(testing::ReadBmp24(read.picturePath), testing::ReadBmp24(questionPicture));
  EXPECT_EQ(testing::ReadBmp24(read.answers[1].picturePath), testing::ReadBmp24(answerPicture));
  EXPECT_EQ(ReadFileBytes(read.soundPath), ReadFileBytes(questionSound));
  EXPECT_EQ(ReadFileBytes(read.answers[2].soundPath), ReadFileBytes(answerSound));
  ResetTest(*back);
}

TEST(MoodleXmlImport, ConvertsEmbeddedPicturesAndSoundsForTheTest) {
  auto doc = NewDocument();
  BankReport report;
  BankError error;
  ASSERT_EQ(ImportBank(*doc, Fixture("media.xml"), BankFormat::kMoodleXml, report, error),
            BankImportResult::kOk)
      << error.message;
  ASSERT_EQ(doc->questionCount, 2);
  const Question& question = doc->QuestionAt(0);
  // The bitmap made on import must hold the same pixels libpng decodes from the fixture PNG.
  EXPECT_EQ(testing::ReadBmp24(question.picturePath),
            testing::ReadPngRgb(Fixture("media/tiny.png")));
  const testing::SoundFacts mp3 = testing::ReadSoundFacts(question.soundPath);
  EXPECT_TRUE(mp3.opened);
  EXPECT_EQ(mp3.rate, 8000);
  // The MP3 becomes a 16-bit PCM WAV at its 8000 Hz rate.
  EXPECT_EQ(mp3.format, testing::WavPcm16Format());
  ASSERT_EQ(question.answerCount, 3);
  EXPECT_EQ(testing::ReadBmp24(question.answers[0].picturePath).width, 2u);  // from JPEG
  EXPECT_EQ(testing::ReadBmp24(question.answers[1].picturePath).width, 2u);  // from GIF
  const testing::SoundFacts ogg = testing::ReadSoundFacts(question.answers[1].soundPath);
  EXPECT_EQ(ogg.format, testing::WavPcm16Format());
  EXPECT_GT(ogg.frames, 0);
  // The WAV comes back byte for byte.
  EXPECT_EQ(ReadFileBytes(question.answers[2].soundPath), ReadFileBytes(Fixture("media/tiny.wav")));
  EXPECT_EQ(testing::ReadBmp24(doc->QuestionAt(1).picturePath),
            testing::ReadPngRgb(Fixture("media/tiny.png")));
  ResetTest(*doc);
}

}  // namespace
}  // namespace vornet
