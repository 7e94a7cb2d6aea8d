// GIFT and Aiken through the creator's import and export: a test written out and imported into
// an empty test comes back with its texts and credits, and the import's report carries what
// the readers noted and skipped.

#include <gtest/gtest.h>

#include "banks/bank_export.h"
#include "banks/bank_import.h"
#include "banks/text_bank_file.h"
#include "platform/codepage.h"
#include "tests/support/new_document.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

// The credit is a uint8_t, the type AddAnswer takes for accuracy.
struct Variant {
  std::string text;
  uint8_t credit;
};

// AddQuestion returns the new question's position, which every AddAnswer call then uses.
void Add(TestDocument& doc, const std::string& text, const std::vector<Variant>& variants) {
  const int position = AddQuestion(doc, Ansi(text), "", "");
  for (const Variant& v : variants) AddAnswer(doc, position, Ansi(v.text), "", "", v.credit);
}

// Texts are compared after Cp1251ToUtf8 on both sides. Without partialCreditsKept, a credit other
// than 100 is expected back as 0, e.g. 30 becomes 0 while 100 stays 100.
void ExpectSameQuestions(const TestDocument& original, const TestDocument& back,
                         bool partialCreditsKept) {
  ASSERT_EQ(back.questionCount, original.questionCount);
  for (int i = 0; i < original.questionCount; ++i) {
    const Question& a = original.QuestionAt(i);
    const Question& b = back.QuestionAt(i);
    EXPECT_EQ(Cp1251ToUtf8(b.text), Cp1251ToUtf8(a.text)) << "question " << i + 1;
    ASSERT_EQ(b.answerCount, a.answerCount) << "question " << i + 1;
    for (int j = 0; j < a.answerCount; ++j) {
      EXPECT_EQ(Cp1251ToUtf8(b.answers[j].text), Cp1251ToUtf8(a.answers[j].text));
      const int expected =
          partialCreditsKept || a.answers[j].accuracy == 100 ? a.answers[j].accuracy : 0;
      EXPECT_EQ(b.answers[j].accuracy, expected) << "question " << i + 1 << ", variant " << j + 1;
    }
  }
}

TEST(TextBankRoundTrip, GiftKeepsTextsAndEveryCredit) {
  auto doc = NewDocument();
  Add(*doc, "Сколько будет 2+2?", {{"4", 100}, {"3", 0}, {"5", 40}});
  // The question text holds every character GIFT treats specially, and one variant starts with ~,
  // so escaping must survive the round trip.
  Add(*doc, "Знаки {}, =, ~, #, :, \\ и <теги> & «кавычки»", {{"a = b", 100}, {"~c", 0}});
  Add(*doc, "Выберите все чётные", {{"2", 50}, {"4", 50}, {"5", 0}});
  Add(*doc, "Любой ответ верен", {{"да", 100}, {"нет", 100}});
  // A variant whose text starts with % sits next to a credit, so its text cannot be read back as a
  // credit marker.
  Add(*doc, "%", {{"%10", 10}, {"x -> y", 100}, {"T", 0}});
  std::vector<Variant> sixteen;
  for (int j = 0; j < kMaxAnswers; ++j)
    sixteen.push_back({"вариант " + std::to_string(j + 1), static_cast<uint8_t>(j * 6)});
  Add(*doc, "Шестнадцать вариантов", sixteen);

  TempDir dir;
  BankReport report;
  BankError error;
  ASSERT_TRUE(ExportBank(*doc, dir.File("test.gift"), BankFormat::kGift, report, error))
      << error.message;
  EXPECT_EQ(report.questionsDone, doc->questionCount);
  EXPECT_EQ(report.questionsSkipped, 0);

  auto back = NewDocument();
  BankReport importReport;
  ASSERT_EQ(ImportBank(*back, dir.File("test.gift"), BankFormat::kGift, importReport, error),
            BankImportResult::kOk)
      << error.message;
  EXPECT_EQ(importReport.questionsDone, doc->questionCount);
  // A UTF-8 file written by the exporter imports with nothing noted or skipped.
  EXPECT_TRUE(importReport.lines.empty()) << importReport.Text();
  ExpectSameQuestions(*doc, *back, true);
}

TEST(TextBankRoundTrip, AikenKeepsTextsAndTheRightAnswer) {
  auto doc = NewDocument();
  // Казань's 30 % cannot be kept by Aiken; the export notes it and the import returns 0, which
  // ExpectSameQuestions allows when called with false.
  Add(*doc, "Столица России?", {{"Тверь", 0}, {"Москва", 100}, {"Казань", 30}});
  Add(*doc, "2 + 2 = ?", {{"4", 100}, {"5", 0}});

  TempDir dir;
  BankReport report;
  BankError error;
  ASSERT_TRUE(ExportBank(*doc, dir.File("test.txt"), BankFormat::kAiken, report, error))
      << error.message;
  EXPECT_EQ(report.questionsDone, 2);
  ASSERT_EQ(report.lines.size(), 1u);  // the partial credit that Aiken cannot keep

  auto back = NewDocument();
  BankReport importReport;
  ASSERT_EQ(ImportBank(*back, dir.File("test.txt"), BankFormat::kAiken, importReport, error),
            BankImportResult::kOk)
      << error.message;
  EXPECT_TRUE(importReport.lines.empty()) << importReport.Text();
  ExpectSameQuestions(*doc, *back, false);
}

TEST(TextBankImport, ReportNamesSkippedTypesAndTheEncoding) {
  TempDir dir;
  // The file is written in Windows-1251, so the encoding note goes on the one imported question,
  // numbered 2 by its place in the file. Essay and numeric questions are skipped and reported by
  // their file positions.
  WriteFileBytes(dir.File("bank.gift"), Utf8ToCp1251("::Эссе:: Опишите {}\n\n"
                                                     "::Выбор:: Столица? {=Москва ~Тверь}\n\n"
                                                     "::Число:: Сколько? {#4}\n"));
  auto doc = NewDocument();
  BankReport report;
  BankError error;
  ASSERT_EQ(ImportBank(*doc, dir.File("bank.gift"), BankFormat::kGift, report, error),
            BankImportResult::kOk)
      << error.message;
  EXPECT_EQ(doc->questionCount, 1);
  EXPECT_EQ(report.Text(),
            "Импортировано вопросов: 1, пропущено: 2.\n"
            "Вопрос 1 «Эссе»: пропущен: тип «эссе» не поддерживается.\n"
            "Вопрос 2 «Выбор»: файл не в UTF-8: прочитан в кодировке Windows-1251.\n"
            "Вопрос 3 «Число»: пропущен: тип «числовой» не поддерживается.\n");
}

TEST(TextBankImport, BadFileLeavesTheTestAsItWas) {
  TempDir dir;
  WriteFileBytes(dir.File("bank.txt"), "Q\nA. x\nANSWER: A\n\nR\nA. y\nB. z\nANSWER: C\n");
  auto doc = NewDocument();
  Add(*doc, "Был", {{"да", 100}});
  BankReport report;
  BankError error;
  // kFailed means nothing is imported, not even the valid first question, and the error names the
  // file and the line.
  EXPECT_EQ(ImportBank(*doc, dir.File("bank.txt"), BankFormat::kAiken, report, error),
            BankImportResult::kFailed);
  EXPECT_EQ(error.message,
            "Файл «bank.txt», строка 8: в строке «ANSWER:» указана буква «C», а такого варианта "
            "нет");
  // The document keeps its single earlier question, so a failed import does not touch it.
  ASSERT_EQ(doc->questionCount, 1);
  EXPECT_EQ(Cp1251ToUtf8(doc->QuestionAt(0).text), "Был");
}

}  // namespace
}  // namespace vornet::testing
