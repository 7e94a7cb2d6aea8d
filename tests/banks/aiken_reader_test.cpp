/*
 * Tests the Aiken reader by passing it in-memory byte strings through ReadBytes and checking
 * either the questions it yields or the single error it returns. Parameterised cases cover the
 * layouts it accepts: option letters with a point or a parenthesis, blank lines, CRLF line ends, a
 * byte-order mark and question text over several lines. Other cases cover each error text, which
 * names the file and an input line. Two standalone tests check the Windows-1251 fallback for
 * non-UTF-8 input and check that a cancelling sink stops the read after the first question.
 */
#include <gtest/gtest.h>

#include "banks/bank_readers.h"
#include "banks/text_bank_file.h"
#include "platform/codepage.h"
#include "tests/banks/text_bank_test_support.h"

namespace vornet::testing {
namespace {

// Every call uses the fixed file name "bank.txt", which is the name every expected error message
// below quotes.
ReadResult ReadAikenBytes(const std::string& bytes) {
  return ReadBytes(ReadAiken, "bank.txt", bytes);
}

// One accepted input and the questions it must yield, in file order; `what` only labels the case.
struct AikenCase {
  const char* what;
  std::string input;
  std::vector<ExpectedQuestion> expected;
};

class AikenQuestions : public ::testing::TestWithParam<AikenCase> {};

// Question numbers must run 1, 2, 3 in file order. Aiken questions carry no name, skip reason or
// notes. The option named on the ANSWER line gets credit 100 and every other option gets 0.
TEST_P(AikenQuestions, AreReadAsWritten) {
  const AikenCase& c = GetParam();
  const ReadResult result = ReadAikenBytes(c.input);
  ASSERT_TRUE(result.ok) << result.error;
  // The sizes must match before the loop indexes result.questions by the expected count.
  ASSERT_EQ(result.questions.size(), c.expected.size());
  for (size_t i = 0; i < c.expected.size(); ++i) {
    const BankQuestion& q = result.questions[i];
    EXPECT_EQ(q.number, static_cast<int>(i) + 1);
    EXPECT_EQ(q.name, "");
    EXPECT_EQ(q.text, c.expected[i].text) << "question " << i + 1;
    EXPECT_EQ(q.skipReason, "");
    EXPECT_EQ(VariantsOf(q), c.expected[i].variants) << "question " << i + 1;
    EXPECT_TRUE(q.notes.empty());
  }
}

// In the second case the two text lines join with one blank into "Первый вопрос". Blank lines
// before and between options are ignored, "B)  2  " is trimmed to "2", and "ANSWER:B" needs no
// blank after the colon. In the fourth case "a." and "B.текст" stay in the question text, so "A.
// x" is the only option, and the input needs no final line end.
INSTANTIATE_TEST_SUITE_P(
    Aiken, AikenQuestions,
    ::testing::Values(
        AikenCase{"points and parentheses, the letter gets 100",
                  "Столица России?\nA. Тверь\nB. Москва\nC) Казань\nANSWER: B\n",
                  {{"", "Столица России?", {{"Тверь", 0}, {"Москва", 100}, {"Казань", 0}}, ""}}},
        AikenCase{"several questions, blank lines between and around, a text in two lines",
                  "\n\nПервый\nвопрос\nA. да\nB. нет\nANSWER: A\n\n\n\nВторой\n\nA) 1\n\nB)  2  "
                  "\nANSWER:B\n\n",
                  {{"", "Первый вопрос", {{"да", 100}, {"нет", 0}}, ""},
                   {"", "Второй", {{"1", 0}, {"2", 100}}, ""}}},
        AikenCase{"CRLF line ends, a byte-order mark and a tab after the letter",
                  "\xEF\xBB\xBFQ\r\nA.\tx\r\nB. y\r\nANSWER: A\r\n",
                  {{"", "Q", {{"x", 100}, {"y", 0}}, ""}}},
        AikenCase{"a lower-case letter or a letter without a blank is text, not an option",
                  "a. текст\nB.текст\nA. x\nANSWER: A",
                  {{"", "a. текст B.текст", {{"x", 100}}, ""}}},
        AikenCase{"an empty file holds no question", "\n\n", {}}));

// An input that must fail, paired with the exact text expected in result.error.
struct AikenErrorCase {
  std::string input;
  std::string message;
};

class AikenErrors : public ::testing::TestWithParam<AikenErrorCase> {};

// Only the message is compared, so its wording, file name and line number must match to the
// character.
TEST_P(AikenErrors, NameTheFileTheLineAndTheFault) {
  const ReadResult result = ReadAikenBytes(GetParam().input);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, GetParam().message);
}

// Input lines count from 1, blank lines included. A missing ANSWER line is reported where it is
// noticed: at the line that starts the next question (5) or at the last line (3), while naming the
// line where the open question began. Letters must run A, B, C with no gap. An option holding only
// a vertical tab and a no-break space, or nothing before CRLF, counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Aiken, AikenErrors,
    ::testing::Values(
        AikenErrorCase{"A. без вопроса\nANSWER: A",
                       "Файл «bank.txt», строка 1: вариант ответа без текста вопроса"},
        AikenErrorCase{"Q\nA. x\nB. y\nANSWER: C",
                       "Файл «bank.txt», строка 4: в строке «ANSWER:» указана буква «C», а "
                       "такого варианта нет"},
        AikenErrorCase{"Q\nA. x\nB. y\n\nNext\nA. z\nANSWER: A",
                       "Файл «bank.txt», строка 5: нет строки «ANSWER:» у вопроса, начатого в "
                       "строке 1"},
        AikenErrorCase{"Q\nA. x\nB. y\n",
                       "Файл «bank.txt», строка 3: нет строки «ANSWER:» у вопроса, начатого в "
                       "строке 1"},
        AikenErrorCase{"Q\nA. x\nC. y\nANSWER: A",
                       "Файл «bank.txt», строка 3: варианты не по порядку: ожидалась буква «B», "
                       "а стоит «C»"},
        AikenErrorCase{"Q\nB. x\nANSWER: B",
                       "Файл «bank.txt», строка 2: варианты не по порядку: ожидалась буква «A», "
                       "а стоит «B»"},
        AikenErrorCase{"Q\nA. x\nANSWER: a",
                       "Файл «bank.txt», строка 3: после «ANSWER:» должна стоять одна заглавная "
                       "латинская буква"},
        AikenErrorCase{"Q\nA. x\nANSWER: AB",
                       "Файл «bank.txt», строка 3: после «ANSWER:» должна стоять одна заглавная "
                       "латинская буква"},
        AikenErrorCase{"Q\nANSWER: A", "Файл «bank.txt», строка 2: у вопроса нет вариантов ответа"},
        AikenErrorCase{"Q\nA. x\nANSWER: A\nANSWER: A",
                       "Файл «bank.txt», строка 4: строка «ANSWER:» без вопроса"},
        AikenErrorCase{"Q\nA. \v\u00a0\nANSWER: A",
                       "Файл «bank.txt», строка 2: пустой вариант ответа"},
        AikenErrorCase{"Q\r\n\r\nA. x\r\nB. \r\nANSWER: A",
                       "Файл «bank.txt», строка 4: пустой вариант ответа"}));

// The input is first converted to Windows-1251, so it is not valid UTF-8. The reader must decode
// it back to the same Russian text and attach kReadAsCp1251Note to the first question only, not to
// each question.
TEST(AikenReader, FileNotInUtf8IsReadAsWindows1251AndSaysSoOnce) {
  const ReadResult result = ReadAikenBytes(
      Utf8ToCp1251("Столица?\nA. Москва\nB. Тверь\nANSWER: A\n\nЕщё\nA. да\nANSWER: A\n"));
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.questions.size(), 2u);
  EXPECT_EQ(result.questions[0].text, "Столица?");
  EXPECT_EQ(VariantsOf(result.questions[0]),
            (std::vector<std::pair<std::string, double>>{{"Москва", 100}, {"Тверь", 0}}));
  EXPECT_EQ(result.questions[0].notes, std::vector<std::string>{kReadAsCp1251Note});
  EXPECT_TRUE(result.questions[1].notes.empty());
}

// The read goes through a real file and a CollectingSink whose cancel flag is already set. The
// sink still receives one question before the read fails, and the message names the file but no
// line.
TEST(AikenReader, CancelStopsTheRead) {
  TempDir dir;
  WriteFileBytes(dir.File("bank.txt"), "Q\nA. x\nANSWER: A\n\nR\nA. y\nANSWER: A\n");
  CollectingSink sink;
  sink.cancel = true;
  BankError error;
  EXPECT_FALSE(ReadAiken(dir.File("bank.txt"), sink, error));
  EXPECT_EQ(error.message, "Файл «bank.txt»: чтение прервано");
  EXPECT_EQ(sink.questions.size(), 1u);
}

}  // namespace
}  // namespace vornet::testing
