// The GIFT and Aiken writers: their bytes exactly, the report, and what reading the written file
// gives back.

#include <gtest/gtest.h>

#include <memory>

#include "banks/bank_export.h"
#include "banks/bank_readers.h"
#include "platform/codepage.h"
#include "tests/banks/text_bank_test_support.h"

namespace vornet::testing {
namespace {

using Writer = bool (*)(const TestDocument&, FileReplacement&, BankReport&, BankError&,
                        const BankProgress&);

// The credit is an int, cast to uint8_t in Add; `picture` is an optional variant picture path.
struct Variant {
  std::string text;
  int credit;
  std::string picture = "";
};

// The picture and sound paths go straight into the document and are never opened by these writers,
// so they need not exist.
void Add(TestDocument& doc, const std::string& text, const std::vector<Variant>& variants,
         const std::string& picture = "", const std::string& sound = "") {
  const int position = AddQuestion(doc, Ansi(text), picture, sound);
  for (const Variant& v : variants)
    AddAnswer(doc, position, Ansi(v.text), v.picture, "", static_cast<uint8_t>(v.credit));
}

struct Written {
  bool ok = false;
  std::string bytes;
  BankReport report;
  std::string error;
};

// Write runs the writer into a FileReplacement inside a TempDir. It reads the file back only when
// the write and Commit both succeed, before the folder goes away on return, so `bytes` stays empty
// on any failure.
Written Write(Writer writer, const TestDocument& doc, const std::string& fileName,
              const BankProgress& progress = {}) {
  TempDir dir;
  Written written;
  FileReplacement out(dir.File(fileName));
  EXPECT_TRUE(out.IsOpen());
  BankError error;
  written.ok = writer(doc, out, written.report, error, progress);
  written.error = error.message;
  if (written.ok && out.Commit()) written.bytes = ReadFileBytes(dir.File(fileName));
  return written;
}

// Each line is formatted as "number «name» what"; the settings line uses number 0 and an empty
// name.
std::vector<std::string> ReportLines(const BankReport& report) {
  std::vector<std::string> lines;
  for (const BankReportLine& line : report.lines)
    lines.push_back(std::to_string(line.number) + " «" + line.name + "» " + line.what);
  return lines;
}

// Question 4 has no variants and question 6 has a blank variant, so both are skipped. Question 5
// has pictures, which are noted as not written. The two settings make the writer add a settings
// line.
std::unique_ptr<TestDocument> GiftDocument() {
  auto doc = std::make_unique<TestDocument>();
  Add(*doc, "Сколько будет 2+2?", {{"4", 100}, {"3", 0}, {"5", 50}});
  Add(*doc, "Текст с {скобками} = и ~ #: \\ и\r\nстрокой", {{"a", 100}, {"b", 100}});
  Add(*doc, "x < y & z", {{"%50 скидки", 0}, {"нет", 100}});
  Add(*doc, "Без вариантов", {});
  Add(*doc, "С картинкой", {{"да", 100}, {"нет", 0, "/tmp/v.bmp"}}, "/tmp/q.bmp");
  Add(*doc, "Пустой вариант", {{"да", 100}, {" ", 0}});
  Add(*doc, "Только частичные", {{"a", 50}, {"b", 50}, {"c", 0}});
  Add(*doc, "[html] Стрелки", {{"a -> b", 100}, {"c", 0}});
  Add(*doc, "Один вариант", {{"да", 100}});
  doc->testSettings.testTimeLimited = 1;
  doc->testSettings.shuffleAnswers = 1;
  return doc;
}

TEST(GiftWriter, WritesExactBytes) {
  const auto doc = GiftDocument();
  const Written written = Write(WriteGift, *doc, "out.gift");
  ASSERT_TRUE(written.ok) << written.error;
  // Skipped questions 4 and 6 leave gaps, while the names keep document positions. Special
  // characters are backslash-escaped and CR LF becomes \n. A zero credit writes as a bare ~, and a
  // variant starting with % gets an explicit %0% before its text.
  EXPECT_EQ(written.bytes,
            "::Вопрос 1::Сколько будет 2+2? {\n"
            "=4\n"
            "~3\n"
            "~%50%5\n"
            "}\n"
            "\n"
            "::Вопрос 2::Текст с \\{скобками\\} \\= и \\~ \\#\\: \\\\ и\\nстрокой {\n"
            "=a\n"
            "~%100%b\n"
            "}\n"
            "\n"
            "::Вопрос 3::[plain]x < y & z {\n"
            "~%0%%50 скидки\n"
            "=нет\n"
            "}\n"
            "\n"
            "::Вопрос 5::С картинкой {\n"
            "=да\n"
            "~нет\n"
            "}\n"
            "\n"
            "::Вопрос 7::Только частичные {\n"
            "~%50%a\n"
            "~%50%b\n"
            "~c\n"
            "}\n"
            "\n"
            "::Вопрос 8::[plain][html] Стрелки {\n"
            "~%100%a -> b\n"
            "~c\n"
            "}\n"
            "\n"
            "::Вопрос 9::Один вариант {\n"
            "~%100%да\n"
            "}\n");
  // Seven questions are written and two (4 and 6) are skipped. Question 5 is written but still
  // gets a report line, and the settings line comes last.
  EXPECT_EQ(written.report.questionsDone, 7);
  EXPECT_EQ(written.report.questionsSkipped, 2);
  EXPECT_EQ(ReportLines(written.report),
            (std::vector<std::string>{
                "4 «Без вариантов» пропущен: у вопроса нет вариантов ответа",
                "5 «С картинкой» картинки и звуки не записаны: GIFT не содержит файлов",
                "6 «Пустой вариант» пропущен: у варианта 2 нет текста, а GIFT не допускает "
                "пустых ответов",
                "0 «» Настройки теста не записаны (ограничение времени, перемешивание): в GIFT "
                "для них нет места"}));
}

TEST(GiftWriter, WhatIsWrittenReadsBackTheSame) {
  const auto doc = GiftDocument();
  const Written written = Write(WriteGift, *doc, "out.gift");
  ASSERT_TRUE(written.ok) << written.error;
  const ReadResult read = ReadBytes(ReadGift, "out.gift", written.bytes);
  ASSERT_TRUE(read.ok) << read.error;
  // These are the 0-based positions of the written questions; each read-back name is "Вопрос" plus
  // the position plus 1.
  const std::vector<int> writtenPositions = {0, 1, 2, 4, 6, 7, 8};
  ASSERT_EQ(read.questions.size(), writtenPositions.size());
  for (size_t k = 0; k < writtenPositions.size(); ++k) {
    const Question& original = doc->QuestionAt(writtenPositions[k]);
    const BankQuestion& back = read.questions[k];
    EXPECT_EQ(back.name, "Вопрос " + std::to_string(writtenPositions[k] + 1));
    std::string text = Cp1251ToUtf8(original.text);
    // Question 2's CR LF, written as an escaped \n, reads back as a single blank.
    if (k == 1) text = "Текст с {скобками} = и ~ #: \\ и строкой";  // the line end, a blank
    EXPECT_EQ(back.text, text);
    EXPECT_EQ(back.skipReason, "");
    ASSERT_EQ(back.variants.size(), original.answerCount);
    for (int j = 0; j < original.answerCount; ++j) {
      EXPECT_EQ(back.variants[j].text, Cp1251ToUtf8(original.answers[j].text));
      // Credits are compared exactly, including the repeated 100 of question 2 and the single 100
      // of question 9.
      EXPECT_EQ(back.variants[j].credit, original.answers[j].accuracy);
    }
  }
}

// A default-constructed document gives an empty file and no report lines, not even a settings
// line.
TEST(GiftWriter, AnEmptyTestIsAnEmptyFile) {
  const auto doc = std::make_unique<TestDocument>();
  const Written written = Write(WriteGift, *doc, "out.gift");
  ASSERT_TRUE(written.ok);
  EXPECT_EQ(written.bytes, "");
  EXPECT_TRUE(written.report.lines.empty());
}

std::unique_ptr<TestDocument> AikenDocument() {
  auto doc = std::make_unique<TestDocument>();
  // Only questions 1, 4 and 7 can be written; the rest break one Aiken rule each, and the report
  // names which one.
  Add(*doc, "Столица?", {{"Москва", 100}, {"Тверь", 0}, {"Казань", 50}, {"Псков", 25}});
  Add(*doc, "Два верных", {{"a", 100}, {"b", 100}});
  Add(*doc, "A. Пушкин", {{"a", 100}});
  // The CR LF in the text and the LF in the variant both come out as a blank on one line.
  Add(*doc, "Многострочный\r\nтекст", {{"да\nнет", 100}, {"x", 0}});
  Add(*doc, "Только частичные", {{"a", 50}, {"b", 50}});
  Add(*doc, "", {{"a", 100}});
  Add(*doc, "Со звуком", {{"a", 0}, {"b", 100}}, "", "/tmp/s.wav");
  Add(*doc, "Пустой вариант", {{"", 0}, {"b", 100}});
  // questionsToAsk is the only setting set, and the report's last line names just that one.
  doc->testSettings.questionsToAsk = 3;
  return doc;
}

TEST(AikenWriter, WritesExactBytes) {
  const auto doc = AikenDocument();
  const Written written = Write(WriteAiken, *doc, "out.txt");
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_EQ(written.bytes,
            "Столица?\n"
            "A. Москва\n"
            "B. Тверь\n"
            "C. Казань\n"
            "D. Псков\n"
            "ANSWER: A\n"
            "\n"
            "Многострочный текст\n"
            "A. да нет\n"
            "B. x\n"
            "ANSWER: A\n"
            "\n"
            "Со звуком\n"
            "A. a\n"
            "B. b\n"
            "ANSWER: B\n");
  EXPECT_EQ(written.report.questionsDone, 3);
  EXPECT_EQ(written.report.questionsSkipped, 5);
  EXPECT_EQ(ReportLines(written.report),
            (std::vector<std::string>{
                "1 «Столица?» частичные оценки (C — 50 %, D — 25 %) записаны как 0: Aiken "
                "знает только верный и неверные ответы",
                "2 «Два верных» пропущен: в Aiken нужен ровно один вариант с оценкой 100 %, а их 2",
                "3 «A. Пушкин» пропущен: текст вопроса начинается как вариант ответа или "
                "«ANSWER:»",
                "5 «Только частичные» пропущен: в Aiken нужен ровно один вариант с оценкой 100 "
                "%, а их 0",
                "6 «» пропущен: у вопроса нет текста, а Aiken без него не обходится",
                "7 «Со звуком» картинки и звуки не записаны: Aiken не содержит файлов",
                "8 «Пустой вариант» пропущен: у варианта 1 нет текста, а Aiken не допускает "
                "пустых вариантов",
                "0 «» Настройки теста не записаны (число задаваемых вопросов): в Aiken для них "
                "нет места"}));
}

TEST(AikenWriter, WhatIsWrittenReadsBackWithOneRightAnswer) {
  const auto doc = AikenDocument();
  const Written written = Write(WriteAiken, *doc, "out.txt");
  ASSERT_TRUE(written.ok) << written.error;
  const ReadResult read = ReadBytes(ReadAiken, "out.txt", written.bytes);
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.questions.size(), 3u);
  EXPECT_EQ(read.questions[0].text, "Столица?");
  // Partial credits come back as 0, leaving Москва as the one 100.
  EXPECT_EQ(VariantsOf(read.questions[0]),
            (std::vector<std::pair<std::string, double>>{
                {"Москва", 100}, {"Тверь", 0}, {"Казань", 0}, {"Псков", 0}}));
  EXPECT_EQ(read.questions[1].text, "Многострочный текст");
  EXPECT_EQ(VariantsOf(read.questions[1]),
            (std::vector<std::pair<std::string, double>>{{"да нет", 100}, {"x", 0}}));
  EXPECT_EQ(VariantsOf(read.questions[2]),
            (std::vector<std::pair<std::string, double>>{{"a", 0}, {"b", 100}}));
}

TEST(TextBankWriters, CancelStopsTheWrite) {
  const auto doc = GiftDocument();
  // The progress callback allows calls 1 and 2 and refuses the third. Each writer must stop right
  // there, after exactly three calls and with the same message.
  for (Writer writer : {WriteGift, WriteAiken}) {
    int calls = 0;
    const Written written =
        Write(writer, *doc, "out",
              [&calls](unsigned long long, unsigned long long) { return ++calls < 3; });
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "Запись банка вопросов прервана.");
    EXPECT_EQ(calls, 3);
  }
}

}  // namespace
}  // namespace vornet::testing
