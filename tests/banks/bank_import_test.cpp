/*
 * Tests ImportWithReader and ImportBank, which take questions from a BankReader into a
 * TestDocument and record what happened in a BankReport. FakeReader calls the sink's TakeSettings,
 * Progress and TakeQuestion in the order a file reader would, so tests can feed exact BankQuestion
 * values and force failures. The tests check how credits become whole-percent accuracies, how text
 * is converted to Windows-1251 with replaced characters counted, and how pictures and sounds are
 * converted into staging. They also check that a failure from the reader, from a medium or from a
 * cancel leaves the document as it was before the import.
 */
#include "banks/bank_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "banks/bank_import_sink.h"
#include "tests/banks/media_fixtures.h"
#include "tests/support/new_document.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::Ansi;
using testing::FileExists;
using testing::NewDocument;
using testing::TempDir;

// Gives one variant per credit, with texts v1, v2, … and no picture or sound. An empty credits
// list gives a question with no variants.
BankQuestion Question(int number, const std::string& text, std::vector<double> credits,
                      const std::string& name = "") {
  BankQuestion question;
  question.number = number;
  question.name = name;
  question.text = text;
  for (size_t j = 0; j < credits.size(); ++j) {
    question.variants.push_back({"v" + std::to_string(j + 1), credits[j], {}, {}, 0, 0});
  }
  return question;
}

// Feeds the questions (and settings) to the import as a reader would; fails after `failAfter`
// questions when given.
struct FakeReader {
  std::vector<BankQuestion> questions;
  std::optional<BankSettings> settings;
  // Index of the question at which the read fails; the questions before it have already been taken
  // by the sink.
  std::optional<size_t> failAfter;

  // Settings go first. Then, for each question, failAfter is checked before Progress, so the
  // question at index failAfter is never offered. A false return from Progress ends the read with
  // a "cancelled" error.
  bool operator()(BankSink& sink, BankError& error) const {
    if (settings) sink.TakeSettings(*settings);
    for (size_t i = 0; i < questions.size(); ++i) {
      if (failAfter && i == *failAfter) {
        error.message = "Файл «bank.xml», строка 40: неожиданный конец файла.";
        return false;
      }
      if (!sink.Progress(i, questions.size())) {
        error.message = "cancelled";
        return false;
      }
      sink.TakeQuestion(questions[i]);
    }
    return true;
  }
};

FakeReader Reading(std::vector<BankQuestion> questions) {
  FakeReader reader;
  reader.questions = std::move(questions);
  return reader;
}

struct Imported {
  BankImportResult result;
  BankReport report;
  BankError error;
};

// The file name "bank.xml" is the one quoted in the expected error and report texts.
Imported Import(TestDocument& doc, const FakeReader& reader) {
  Imported imported;
  imported.result = ImportWithReader(doc, "bank.xml", reader, imported.report, imported.error);
  return imported;
}

// Flattens each report line to "number what", for example "7 вариант 1: …", so a whole report
// compares as one vector.
std::vector<std::string> ReportLines(const BankReport& report) {
  std::vector<std::string> lines;
  for (const BankReportLine& line : report.lines) {
    lines.push_back(std::to_string(line.number) + " " + line.what);
  }
  return lines;
}

// One credit in percent, the accuracy it must become, and the report line it must produce.
struct CreditCase {
  double credit;
  int accuracy;
  const char* line;  // the report line, or "" for none
};

void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.credit; }

class ImportCredits : public ::testing::TestWithParam<CreditCase> {};

// Each case imports a single question numbered 7 with one variant, so any report line starts with
// "7 вариант 1:".
TEST_P(ImportCredits, RoundedAndClampedWithAReportLine) {
  auto doc = NewDocument();
  const Imported imported = Import(*doc, Reading({Question(7, "Q", {GetParam().credit})}));
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  EXPECT_EQ(doc->QuestionAt(0).answers[0].accuracy, GetParam().accuracy);
  const std::string line = GetParam().line;
  EXPECT_EQ(ReportLines(imported.report),
            line.empty() ? std::vector<std::string>{} : std::vector<std::string>{"7 " + line});
}

// Fractions round to a whole percent, with a half rounding up (12.5 gives 13 and 66.66667 gives
// 67), and are printed with a decimal comma. Values below 0 become 0 and values above 100 become
// 100, reported as replaced. -0.4 is reported as replaced rather than rounded, so the range is
// judged before rounding. Whole values inside the range produce no line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCredits,
    ::testing::Values(CreditCase{100, 100, ""}, CreditCase{0, 0, ""}, CreditCase{25, 25, ""},
                      CreditCase{33.33333, 33, "вариант 1: оценка 33,33333 % округлена до 33 %"},
                      CreditCase{66.66667, 67, "вариант 1: оценка 66,66667 % округлена до 67 %"},
                      CreditCase{12.5, 13, "вариант 1: оценка 12,5 % округлена до 13 %"},
                      CreditCase{-50, 0, "вариант 1: оценка -50 % заменена на 0 %"},
                      CreditCase{-0.4, 0, "вариант 1: оценка -0,4 % заменена на 0 %"},
                      CreditCase{150, 100, "вариант 1: оценка 150 % заменена на 100 %"}));

// The expected texts go through Ansi because the document holds Windows-1251. A clean import
// leaves no report lines at all.
TEST(BankImport, TrueFalseAndTextsPassThrough) {
  auto doc = NewDocument();
  BankQuestion question = Question(1, "Земля круглая?", {100, 0}, "tf");
  question.variants[0].text = "Верно";
  question.variants[1].text = "Неверно";
  const Imported imported = Import(*doc, Reading({question}));
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  ASSERT_EQ(doc->questionCount, 1);
  const vornet::Question& q = doc->QuestionAt(0);
  EXPECT_EQ(q.text, Ansi("Земля круглая?"));
  ASSERT_EQ(q.answerCount, 2);
  EXPECT_EQ(q.answers[0].text, Ansi("Верно"));
  EXPECT_EQ(q.answers[0].accuracy, 100);
  EXPECT_EQ(q.answers[1].text, Ansi("Неверно"));
  EXPECT_EQ(q.answers[1].accuracy, 0);
  EXPECT_EQ(imported.report.questionsDone, 1);
  EXPECT_TRUE(imported.report.lines.empty());
  EXPECT_EQ(imported.report.Text(), "Импортировано вопросов: 1, пропущено: 0.\n");
}

// Only the first 16 of 17 variants are kept. v17, the only variant with credit 100, is dropped
// without failing the question, and a single report line says so.
TEST(BankImport, SeventeenVariantsKeepSixteen) {
  auto doc = NewDocument();
  std::vector<double> credits(17, 0.0);
  credits[16] = 100;
  const Imported imported = Import(*doc, Reading({Question(3, "Q", credits, "many")}));
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  EXPECT_EQ(doc->QuestionAt(0).answerCount, 16);
  EXPECT_EQ(doc->QuestionAt(0).answers[15].text, "v16");
  EXPECT_EQ(ReportLines(imported.report),
            std::vector<std::string>{"3 вариантов больше 16, лишние отброшены"});
}

// The essay is skipped for the reason its reader set, and the question without variants is skipped
// by the import itself. The third question has empty text and uses its name instead. Reader notes
// become report lines, which keep reader order and quote the name where there is one.
TEST(BankImport, SkippedQuestionsAndNameFallback) {
  auto doc = NewDocument();
  BankQuestion essay;
  essay.number = 1;
  essay.name = "Эссе";
  essay.skipReason = "тип «essay» не поддерживается";
  BankQuestion noVariants = Question(2, "Q", {});
  BankQuestion unnamed = Question(3, "", {100}, "Название");
  unnamed.notes.push_back("формат Markdown упрощён");
  const Imported imported = Import(*doc, Reading({essay, noVariants, unnamed}));
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  ASSERT_EQ(doc->questionCount, 1);
  EXPECT_EQ(doc->QuestionAt(0).text, Ansi("Название"));
  EXPECT_EQ(imported.report.Text(),
            "Импортировано вопросов: 1, пропущено: 2.\n"
            "Вопрос 1 «Эссе»: пропущен: тип «essay» не поддерживается.\n"
            "Вопрос 2: пропущен: нет вариантов ответа.\n"
            "Вопрос 3 «Название»: текст вопроса пуст, взято название.\n"
            "Вопрос 3 «Название»: формат Markdown упрощён.\n");
}

// ≤, √ and π have no Windows-1251 form and become "?", while the dash and the guillemets are kept.
// The total of 3 is split into 2 for the question text and 1 for the variant.
TEST(BankImport, CharactersOutsideTheCodePageAreCounted) {
  auto doc = NewDocument();
  BankQuestion question = Question(1, "x ≤ y, √2 — «ок»", {100});
  question.variants[0].text = "π";
  const Imported imported = Import(*doc, Reading({question}));
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  EXPECT_EQ(doc->QuestionAt(0).text, Ansi("x ? y, ?2 — «ок»"));
  EXPECT_EQ(doc->QuestionAt(0).answers[0].text, "?");
  EXPECT_EQ(imported.report.charactersReplaced, 3);
  EXPECT_EQ(imported.report.Text(),
            "Импортировано вопросов: 1, пропущено: 0.\n"
            "Заменено символов, которых нет в кодировке Windows-1251: 3.\n"
            "Вопрос 1: заменено символов, которых нет в кодировке Windows-1251: 2.\n"
            "Вопрос 1: вариант 1: заменено символов, которых нет в кодировке Windows-1251: 1.\n");
}

// The test is filled to two below kMaxQuestions, so of the four new questions only the first two
// fit. The other two are skipped with a line that names the full count.
TEST(BankImport, FullTestTakesWhatFitsAndSkipsTheRest) {
  auto doc = NewDocument();
  for (int i = 0; i < kMaxQuestions - 2; ++i) AddQuestion(*doc, "old", "", "");
  FakeReader reader;
  for (int n = 1; n <= 4; ++n) reader.questions.push_back(Question(n, "new", {100}));
  const Imported imported = Import(*doc, reader);
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  EXPECT_EQ(doc->questionCount, kMaxQuestions);
  EXPECT_EQ(imported.report.questionsDone, 2);
  EXPECT_EQ(imported.report.questionsSkipped, 2);
  EXPECT_EQ(ReportLines(imported.report),
            (std::vector<std::string>{"3 пропущен: нет места: в тесте уже 1024 вопроса",
                                      "4 пропущен: нет места: в тесте уже 1024 вопроса"}));
}

// Deleting question 1 frees slot 1. The new questions fill that slot first and then slot 3, and
// questionOrder is rebuilt as 0 to 3 with -1 in the next entry.
TEST(BankImport, QuestionsGoToFreeSlotsAndTheOrderIsRebuilt) {
  auto doc = NewDocument();
  AddQuestion(*doc, "a", "", "");
  AddQuestion(*doc, "b", "", "");
  AddQuestion(*doc, "c", "", "");
  DeleteQuestion(*doc, 1);  // slot 1 falls free
  const Imported imported =
      Import(*doc, Reading({Question(1, "x", {100}), Question(2, "y", {100})}));
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  ASSERT_EQ(doc->questionCount, 4);
  EXPECT_EQ(doc->questions[1].text, "x");
  EXPECT_EQ(doc->questions[3].text, "y");
  for (int p = 0; p < 4; ++p) EXPECT_EQ(doc->questionOrder[p], p);
  EXPECT_EQ(doc->questionOrder[4], -1);
}

// A test with a gap and an order that is not the slot order, and a copy of what matters.
struct Snapshot {
  // One string per slot: text, picture path and answer count joined with "|", so a change to any
  // of them in any slot shows up.
  std::vector<std::string> texts;
  std::vector<bool> inUse;
  QuestionOrder order;
  int count;
  bool mediaStaged;
  TestSettings settings;
  std::string name;
};

// Every slot is copied, used or not, in slot order.
Snapshot Snap(const TestDocument& doc) {
  Snapshot snap{{},
                {},
                doc.questionOrder,
                doc.questionCount,
                doc.mediaStaged,
                doc.testSettings,
                doc.testInfo.name};
  for (const vornet::Question& q : doc.questions) {
    snap.texts.push_back(q.text + "|" + q.picturePath + "|" + std::to_string(q.answerCount));
    snap.inUse.push_back(q.inUse);
  }
  return snap;
}

// Of the settings, only testMinutes is compared; this is the setting the failing import in
// DamagedPictureLeavesTheTestAsItWas tries to set.
void ExpectSame(const Snapshot& a, const Snapshot& b) {
  EXPECT_EQ(a.texts, b.texts);
  EXPECT_EQ(a.inUse, b.inUse);
  EXPECT_EQ(a.order, b.order);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.mediaStaged, b.mediaStaged);
  EXPECT_EQ(a.settings.testMinutes, b.settings.testMinutes);
  EXPECT_EQ(a.name, b.name);
}

// Slots 0 and 2 are in use and slot 1 is free, and the order is not the slot order. A rollback
// must bring back both the gap and this order, not a rebuilt one.
std::unique_ptr<TestDocument> DocumentWithGap() {
  auto doc = NewDocument();
  AddQuestion(*doc, "a", "", "");
  AddQuestion(*doc, "b", "", "");
  AddQuestion(*doc, "c", "", "");
  DeleteQuestion(*doc, 1);
  std::swap(doc->questionOrder[0], doc->questionOrder[1]);  // listed: c, a
  return doc;
}

// The first question's picture converts, but the second variant of question 2 has a damaged
// picture, so the import fails. The error quotes the reader's place text and names the variant and
// the question. The converted picture, the first question and the settings must all be undone, and
// the report stays empty.
TEST(BankImportAllOrNothing, DamagedPictureLeavesTheTestAsItWas) {
  TempDir dir;
  auto doc = DocumentWithGap();
  const Snapshot before = Snap(*doc);
  testing::WritePng(dir.File("good.png"), testing::PatternPicture(4, 4));
  testing::WriteFileBytes(dir.File("bad.png"), std::string("\x89PNG\r\n\x1a\n", 8) + "broken");
  FakeReader reader;
  reader.questions.push_back(Question(1, "first", {100}));
  reader.questions[0].picture = {dir.File("good.png"), "строка 5"};
  reader.questions.push_back(Question(2, "second", {100, 0}));
  reader.questions[1].variants[1].picture = {dir.File("bad.png"), "строка 12"};
  reader.questions.push_back(Question(3, "third", {100}));
  reader.settings = BankSettings{};
  reader.settings->testMinutes = 10;

  const Imported imported = Import(*doc, reader);
  EXPECT_EQ(imported.result, BankImportResult::kFailed);
  EXPECT_EQ(imported.error.message,
            "Файл «bank.xml», строка 12: не удалось преобразовать картинку варианта 2 вопроса 2 "
            "(файл повреждён).");
  ExpectSame(Snap(*doc), before);
  EXPECT_TRUE(imported.report.lines.empty());
  // Nothing staged by the failed import is left in the staging folder.
  std::vector<std::string> left;
  // Staging may have no folder yet, in which case nothing can be left in it.
  if (!doc->staging.Folder().empty()) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(doc->staging.Folder())) {
      if (entry.is_regular_file()) left.push_back(entry.path().string());
    }
  }
  EXPECT_TRUE(left.empty());
}

// The reader fails before the third question, after two questions were taken, one of them with a
// picture. The document must still match the snapshot.
TEST(BankImportAllOrNothing, ReaderFailureLeavesTheTestAsItWas) {
  TempDir dir;
  auto doc = DocumentWithGap();
  const Snapshot before = Snap(*doc);
  testing::WritePng(dir.File("good.png"), testing::PatternPicture(2, 2));
  FakeReader reader;
  for (int n = 1; n <= 3; ++n) reader.questions.push_back(Question(n, "q", {100}));
  reader.questions[0].picture = {dir.File("good.png"), ""};
  reader.failAfter = 2;
  const Imported imported = Import(*doc, reader);
  EXPECT_EQ(imported.result, BankImportResult::kFailed);
  EXPECT_EQ(imported.error.message, "Файл «bank.xml», строка 40: неожиданный конец файла.");
  ExpectSame(Snap(*doc), before);
}

// PNG and GIF pictures become 24-bit BMP files with the same pixels. The WAV sound is copied byte
// for byte, and the OGG sound becomes 16-bit PCM WAV. Each conversion, and the picturesDropped
// count from the reader, adds its own report line.
TEST(BankImport, MediaAreConvertedAndStagedWithReportLines) {
  TempDir dir;
  auto doc = NewDocument();
  const testing::RgbPicture picture = testing::PatternPicture(3, 2);
  testing::WritePng(dir.File("p.png"), picture);
  testing::WriteGif(dir.File("v.gif"), testing::RgbPicture{1, 1, {1, 2, 3}});
  ASSERT_TRUE(testing::WriteTone(dir.File("s.wav"), testing::WavPcm16Format(), 8000, 1, 0.1));
  ASSERT_TRUE(testing::WriteTone(dir.File("s.ogg"), testing::OggVorbisFormat(), 8000, 1, 0.2));
  BankQuestion question = Question(5, "Q", {100, 0}, "media");
  question.picture = {dir.File("p.png"), "строка 3"};
  question.sound = {dir.File("s.wav"), "строка 4"};
  question.picturesDropped = 1;
  question.variants[1].picture = {dir.File("v.gif"), "строка 6"};
  question.variants[1].sound = {dir.File("s.ogg"), "строка 7"};
  const Imported imported = Import(*doc, Reading({question}));
  ASSERT_EQ(imported.result, BankImportResult::kOk) << imported.error.message;
  const vornet::Question& q = doc->QuestionAt(0);
  EXPECT_TRUE(doc->staging.Holds(q.picturePath));
  EXPECT_EQ(testing::ReadBmp24(q.picturePath), picture);
  EXPECT_EQ(testing::ReadFileBytes(q.soundPath), testing::ReadFileBytes(dir.File("s.wav")));
  EXPECT_EQ(testing::ReadBmp24(q.answers[1].picturePath), (testing::RgbPicture{1, 1, {1, 2, 3}}));
  EXPECT_EQ(testing::ReadSoundFacts(q.answers[1].soundPath).format, testing::WavPcm16Format());
  EXPECT_TRUE(q.answers[0].picturePath.empty());
  EXPECT_TRUE(doc->mediaStaged);
  EXPECT_EQ(
      ReportLines(imported.report),
      (std::vector<std::string>{
          "5 картинок больше одной, лишние отброшены: 1", "5 картинка преобразована из PNG",
          "5 вариант 2: картинка преобразована из GIF", "5 вариант 2: звук преобразован из OGG"}));
}

// An SVG picture and an M4A sound are not errors. They are dropped, their paths stay empty, and
// the report lists the kinds that are accepted.
TEST(BankImport, MediaOfOtherKindsAreDroppedAndReported) {
  TempDir dir;
  auto doc = NewDocument();
  testing::WriteFileBytes(dir.File("p.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  testing::WriteFileBytes(dir.File("s.m4a"), std::string("\0\0\0 ftypM4A ", 12));
  BankQuestion question = Question(2, "Q", {100}, "svg");
  question.picture = {dir.File("p.svg"), "строка 3"};
  question.variants[0].sound = {dir.File("s.m4a"), "строка 4"};
  const Imported imported = Import(*doc, Reading({question}));
  ASSERT_EQ(imported.result, BankImportResult::kOk) << imported.error.message;
  EXPECT_TRUE(doc->QuestionAt(0).picturePath.empty());
  EXPECT_TRUE(doc->QuestionAt(0).answers[0].soundPath.empty());
  EXPECT_EQ(
      ReportLines(imported.report),
      (std::vector<std::string>{"2 картинка отброшена: это не PNG, JPEG, GIF или BMP",
                                "2 вариант 1: звук отброшен: это не WAV, MP3, OGG или FLAC"}));
}

// A file named .mp3 whose bytes are no sound fails the whole import, unlike a kind that is simply
// unsupported. The earlier question "ok" is therefore not added either.
TEST(BankImportAllOrNothing, SoundNamedMp3ThatIsNoneStopsTheImport) {
  TempDir dir;
  auto doc = NewDocument();
  testing::WriteFileBytes(dir.File("s.mp3"), "these bytes are no sound");
  BankQuestion question = Question(4, "Q", {100});
  question.sound = {dir.File("s.mp3"), "строка 9"};
  const Imported imported = Import(*doc, Reading({Question(1, "ok", {100}), question}));
  EXPECT_EQ(imported.result, BankImportResult::kFailed);
  EXPECT_EQ(imported.error.message,
            "Файл «bank.xml», строка 9: не удалось преобразовать звук вопроса 4 (не звук или файл "
            "повреждён (поддерживаются WAV, MP3, OGG и FLAC)).");
  EXPECT_EQ(doc->questionCount, 0);
  EXPECT_FALSE(doc->questions[0].inUse);
}

// A lambda reader checks NewMediaPath. The path keeps the requested extension, a "../x" extension
// cannot put ".." into it, and the raw file is gone once TakeQuestion returns. After the import
// the whole scratch folder is removed, while the converted picture remains.
TEST(BankImport, RawMediaScratchFolderIsRemovedAfterwards) {
  auto doc = NewDocument();
  std::string scratch;
  const BankReader reader = [&scratch](BankSink& sink, BankError&) {
    scratch = sink.NewMediaPath("png");
    testing::WritePng(scratch, testing::PatternPicture(2, 2));
    const std::string other = sink.NewMediaPath("../x");
    EXPECT_EQ(other.find(".."), std::string::npos);
    BankQuestion question = Question(1, "Q", {100});
    question.picture = {scratch, ""};
    sink.TakeQuestion(question);
    // A question's raw media go as soon as it was taken.
    EXPECT_FALSE(FileExists(scratch));
    testing::WriteFileBytes(other, "raw");
    return true;
  };
  BankReport report;
  BankError error;
  ASSERT_EQ(ImportWithReader(*doc, "bank.xml", reader, report, error), BankImportResult::kOk);
  ASSERT_FALSE(scratch.empty());
  EXPECT_EQ(scratch.substr(scratch.size() - 4), ".png");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(scratch).parent_path()));
  EXPECT_TRUE(FileExists(doc->QuestionAt(0).picturePath));
}

// Test minutes of 5000 are cut to 1000, questionsToAsk of 10 to the 2 questions imported, and
// answersToOffer of 40 to 16. Setting minutes also switches each time-limit flag on. None of these
// cuts writes a report line.
TEST(BankImportSettings, AppliedToAnEmptyTestWithinRange) {
  auto doc = NewDocument();
  FakeReader reader;
  reader.questions = {Question(1, "a", {100}), Question(2, "b", {100})};
  reader.settings = BankSettings{};
  reader.settings->testName = "Тест №1";
  reader.settings->description = "Описание";
  reader.settings->testMinutes = 5000;
  reader.settings->questionMinutes = 2;
  reader.settings->shuffleQuestions = true;
  reader.settings->shuffleAnswers = false;
  reader.settings->questionsToAsk = 10;
  reader.settings->answersToOffer = 40;
  const Imported imported = Import(*doc, reader);
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  EXPECT_EQ(doc->testInfo.name, Ansi("Тест №1"));
  EXPECT_EQ(doc->testInfo.description, Ansi("Описание"));
  const TestSettings& s = doc->testSettings;
  EXPECT_EQ(s.testTimeLimited, 1);
  EXPECT_EQ(s.testMinutes, 1000);
  EXPECT_EQ(s.questionTimeLimited, 1);
  EXPECT_EQ(s.questionMinutes, 2);
  EXPECT_EQ(s.shuffleQuestions, 1);
  EXPECT_EQ(s.shuffleAnswers, 0);
  EXPECT_EQ(s.questionsToAsk, 2);
  EXPECT_EQ(s.answersToOffer, 16);
  EXPECT_TRUE(imported.report.lines.empty());
}

// The test already had a question, so neither the name nor the time limit changes, and a single
// extra report line explains why.
TEST(BankImportSettings, NotAppliedWhenTheTestHadQuestions) {
  auto doc = NewDocument();
  AddQuestion(*doc, "old", "", "");
  doc->testInfo.name = "mine";
  FakeReader reader;
  reader.questions = {Question(1, "a", {100})};
  reader.settings = BankSettings{};
  reader.settings->testName = "theirs";
  reader.settings->testMinutes = 30;
  const Imported imported = Import(*doc, reader);
  ASSERT_EQ(imported.result, BankImportResult::kOk);
  EXPECT_EQ(doc->testInfo.name, "mine");
  EXPECT_EQ(doc->testSettings.testTimeLimited, 0);
  EXPECT_EQ(imported.report.Text(),
            "Импортировано вопросов: 1, пропущено: 0.\n"
            "Настройки теста из банка не применены: в тесте уже были вопросы.\n");
}

// The callback returns false on its second call, which cancels the import. The question taken
// after the first call must be rolled back, so the empty test matches its snapshot.
TEST(BankImport, ProgressReachesTheCallerAndCancels) {
  auto doc = NewDocument();
  const Snapshot before = Snap(*doc);
  FakeReader reader;
  for (int n = 1; n <= 3; ++n) reader.questions.push_back(Question(n, "q", {100}));
  int calls = 0;
  BankReport report;
  BankError error;
  const auto result =
      ImportWithReader(*doc, "bank.xml", reader, report, error,
                       [&calls](unsigned long long, unsigned long long) { return ++calls < 2; });
  EXPECT_EQ(result, BankImportResult::kFailed);
  EXPECT_EQ(calls, 2);
  ExpectSame(Snap(*doc), before);
}

// The path is never created, so the refusal rests on the .qb format alone and nothing is added to
// the test.
TEST(ImportBank, TestFileIsNoBank) {
  auto doc = NewDocument();
  BankReport report;
  BankError error;
  EXPECT_EQ(ImportBank(*doc, "t.qb", BankFormat::kQb, report, error), BankImportResult::kFailed);
  EXPECT_EQ(error.message, "Файл «t.qb» — файл теста, а не банк вопросов.");
  EXPECT_EQ(doc->questionCount, 0);
}

}  // namespace
}  // namespace vornet
