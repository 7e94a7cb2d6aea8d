#include <gtest/gtest.h>

#include "banks/bank_readers.h"
#include "banks/text_bank_file.h"
#include "platform/codepage.h"
#include "tests/banks/text_bank_test_support.h"

namespace vornet::testing {
namespace {

ReadResult ReadGiftBytes(const std::string& bytes) {
  return ReadBytes(ReadGift, "bank.gift", bytes);
}

struct GiftCase {
  const char* what;
  std::string input;
  std::vector<ExpectedQuestion> expected;
};

class GiftQuestions : public ::testing::TestWithParam<GiftCase> {};

TEST_P(GiftQuestions, AreReadAsWritten) {
  const GiftCase& c = GetParam();
  const ReadResult result = ReadGiftBytes(c.input);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.questions.size(), c.expected.size());
  for (size_t i = 0; i < c.expected.size(); ++i) {
    const BankQuestion& q = result.questions[i];
    const ExpectedQuestion& e = c.expected[i];
    EXPECT_EQ(q.number, static_cast<int>(i) + 1);
    EXPECT_EQ(q.name, e.name) << "question " << i + 1;
    EXPECT_EQ(q.text, e.text) << "question " << i + 1;
    EXPECT_EQ(q.skipReason, e.skipReason) << "question " << i + 1;
    EXPECT_EQ(VariantsOf(q), e.variants) << "question " << i + 1;
    EXPECT_TRUE(q.notes.empty()) << q.notes.front();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gift, GiftQuestions,
    ::testing::Values(
        GiftCase{"single answer with a name",
                 "::Сложение:: Сколько будет 2+2? {=4 ~3 ~5}\n",
                 {{"Сложение", "Сколько будет 2+2?", {{"4", 100}, {"3", 0}, {"5", 0}}, ""}}},
        GiftCase{"partial, negative and decimal percentages, one right answer",
                 "Кто дежурит? {~%50%Петя ~%-25%Вася ~%33.5%Коля ~%12,5%Оля =Маша =%90%Таня}",
                 {{"",
                   "Кто дежурит?",
                   {{"Петя", 50},
                    {"Вася", -25},
                    {"Коля", 33.5},
                    {"Оля", 12.5},
                    {"Маша", 100},
                    {"Таня", 90}},
                   ""}}},
        GiftCase{"multiple answer: no \"=\", the percentages are the credits",
                 "Простые числа {\n~%50%2\n~%50%3\n~%-100%4\n~9\n}",
                 {{"", "Простые числа", {{"2", 50}, {"3", 50}, {"4", -100}, {"9", 0}}, ""}}},
        GiftCase{"true and false in their four spellings, feedback ignored",
                 "Земля круглая {T}\n\nЛуна из сыра {FALSE#нет}\n\nА {TRUE#да#нет}\n\nБ { f }",
                 {{"", "Земля круглая", {{"Верно", 100}, {"Неверно", 0}}, ""},
                  {"", "Луна из сыра", {{"Верно", 0}, {"Неверно", 100}}, ""},
                  {"", "А", {{"Верно", 100}, {"Неверно", 0}}, ""},
                  {"", "Б", {{"Верно", 0}, {"Неверно", 100}}, ""}}},
        GiftCase{"escapes undone in text, name and answers",
                 "::a\\:b:: 1\\~2\\=3\\#4\\{5\\}6\\:7\\\\8\\n9 \\q {=x\\=y\\#z ~\\{w\\}}",
                 {{"a:b", "1~2=3#4{5}6:7\\8 9 \\q", {{"x=y#z", 100}, {"{w}", 0}}, ""}}},
        GiftCase{"missing word: the gap marked in the text",
                 "Москва {=столица ~деревня} России.\n\n{=Тот ~Этот} кто первый",
                 {{"", "Москва _____ России.", {{"столица", 100}, {"деревня", 0}}, ""},
                  {"", "_____ кто первый", {{"Тот", 100}, {"Этот", 0}}, ""}}},
        GiftCase{"comments, categories, runs of blank lines, feedback and general feedback",
                 "// банк\n$CATEGORY: $course$/Default\n\n\n\n// первый\n::Q1::\n  Текст\n  в две "
                 "строки {\n// внутри\n=a # хорошо\n~b#плохо\n####общий отзыв\n}\n\n\n",
                 {{"Q1", "Текст в две строки", {{"a", 100}, {"b", 0}}, ""}}},
        GiftCase{"formats made plain, answers in the question's format",
                 "[html]<p>Hello <b>world</b>&amp;co</p>{=<i>a</i> ~b}\n\n"
                 "::M::[markdown]**Жирный** текст{=a ~b}\n\n"
                 "[plain]a<b & c {=x<y ~z}\n\n"
                 "[moodle]строка\\nвторая {=a ~b}",
                 {{"", "Hello world&co", {{"a", 100}, {"b", 0}}, ""},
                  {"M", "Жирный текст", {{"a", 100}, {"b", 0}}, ""},
                  {"", "a<b & c", {{"x<y", 100}, {"z", 0}}, ""},
                  {"", "строка вторая", {{"a", 100}, {"b", 0}}, ""}}},
        GiftCase{"types that are skipped, each named; numbers go on",
                 "::E::Эссе {}\n\n::N::Число {#5:1}\n\n::S::Столица {=Москва =москва}\n\n"
                 "::O::Один {=да}\n\n::M::Пары {=a -> 1 =b -> 2}\n\n::D::Просто текст\n\n"
                 "::C::Выбор {=a ~b}",
                 {{"E", "Эссе", {}, "тип «эссе» не поддерживается"},
                  {"N", "Число", {}, "тип «числовой» не поддерживается"},
                  {"S", "Столица", {}, "тип «короткий ответ» не поддерживается"},
                  {"O", "Один", {}, "тип «короткий ответ» не поддерживается"},
                  {"M", "Пары", {}, "тип «на соответствие» не поддерживается"},
                  {"D", "Просто текст", {}, "тип «описание» не поддерживается"},
                  {"C", "Выбор", {{"a", 100}, {"b", 0}}, ""}}},
        GiftCase{"a byte-order mark and CRLF line ends",
                 "\xEF\xBB\xBF// c\r\n::A::x {\r\n=1\r\n~2\r\n}\r\n\r\n::B::y {=3 ~4}\r\n",
                 {{"A", "x", {{"1", 100}, {"2", 0}}, ""}, {"B", "y", {{"3", 100}, {"4", 0}}, ""}}},
        GiftCase{"a line of white space alone, no-break spaces too, separates questions",
                 "A {=1 ~2}\n \u00a0\v\t\nB {=3 ~4}\n\f\n",
                 {{"", "A", {{"1", 100}, {"2", 0}}, ""}, {"", "B", {{"3", 100}, {"4", 0}}, ""}}},
        GiftCase{"a file of comments only holds no question", "// one\n\n// two\n", {}}));

struct GiftErrorCase {
  std::string input;
  std::string message;
};

class GiftErrors : public ::testing::TestWithParam<GiftErrorCase> {};

TEST_P(GiftErrors, NameTheFileTheLineAndTheFault) {
  const ReadResult result = ReadGiftBytes(GetParam().input);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Gift, GiftErrors,
    ::testing::Values(
        GiftErrorCase{"a {=1 ~2}\n\n// c\nВопрос\nтекст {=a\n~b\n",
                      "Файл «bank.gift», строка 5: нет закрывающей фигурной скобки"},
        GiftErrorCase{"Q {=a\n\n~b}",
                      "Файл «bank.gift», строка 1: нет закрывающей фигурной скобки"},
        GiftErrorCase{"Q {\n=a\n~\n}", "Файл «bank.gift», строка 3: пустой ответ"},
        GiftErrorCase{"Q {=a ~%25%}", "Файл «bank.gift», строка 1: пустой ответ"},
        GiftErrorCase{"Q\n{~%abc%x =y}",
                      "Файл «bank.gift», строка 2: неверная оценка в процентах «%abc%»"},
        GiftErrorCase{"Q {~%50 x =y}",
                      "Файл «bank.gift», строка 1: неверная оценка в процентах «%50 x»"},
        GiftErrorCase{Utf8ToCp1251("Q {~%16.333яяяяяяяяя z =y}"),
                      "Файл «bank.gift», строка 1: неверная оценка в процентах «%16.333яяяяя»"},
        GiftErrorCase{"Q {~%%x =y}",
                      "Файл «bank.gift», строка 1: неверная оценка в процентах «%%»"},
        GiftErrorCase{"Q } {=a ~b}",
                      "Файл «bank.gift», строка 1: закрывающая фигурная скобка без открывающей"},
        GiftErrorCase{"Q {=a ~b}\nи {=c ~d}",
                      "Файл «bank.gift», строка 2: второй блок ответов в одном вопросе"},
        GiftErrorCase{"Q {=a ~b}}",
                      "Файл «bank.gift», строка 1: закрывающая фигурная скобка без открывающей"},
        GiftErrorCase{"Q {=a {~b}",
                      "Файл «bank.gift», строка 1: фигурная скобка открыта внутри блока ответов"},
        GiftErrorCase{"\n\n::Title text {=a ~b}",
                      "Файл «bank.gift», строка 3: нет закрывающего «::» после названия вопроса"},
        GiftErrorCase{"Q {abc ~d}",
                      "Файл «bank.gift», строка 1: ответ должен начинаться со знака «=» или «~»"},
        GiftErrorCase{"Q {abc}",
                      "Файл «bank.gift», строка 1: ответ должен начинаться со знака «=» или «~»"},
        GiftErrorCase{"//\r\n\r\n::A::x {\r\n=1\r\n~\r\n}\r\n",
                      "Файл «bank.gift», строка 5: пустой ответ"},
        GiftErrorCase{std::string("\xFF\xFEQ\0{\0", 6),
                      "Файл «bank.gift»: файл в кодировке UTF-16: сохраните его в кодировке UTF-8"},
        GiftErrorCase{std::string("Q {=a ~b}\n\nR\0", 13),
                      "Файл «bank.gift», строка 3: в файле есть нулевые байты: это не текстовый "
                      "файл"}));

TEST(GiftReader, FileNotInUtf8IsReadAsWindows1251AndTheFirstTakenQuestionSaysSo) {
  const ReadResult result = ReadGiftBytes(
      Utf8ToCp1251("::Эссе:: Опишите {}\n\n::Вопрос:: Столица? {=Москва ~Тверь}\n\nЕщё {T}\n"));
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.questions.size(), 3u);
  EXPECT_EQ(result.questions[0].name, "Эссе");
  EXPECT_TRUE(result.questions[0].notes.empty());  // skipped: the report lists no notes of it
  EXPECT_EQ(result.questions[1].name, "Вопрос");
  EXPECT_EQ(result.questions[1].text, "Столица?");
  EXPECT_EQ(VariantsOf(result.questions[1]),
            (std::vector<std::pair<std::string, double>>{{"Москва", 100}, {"Тверь", 0}}));
  EXPECT_EQ(result.questions[1].notes, std::vector<std::string>{kReadAsCp1251Note});
  EXPECT_TRUE(result.questions[2].notes.empty());
}

TEST(GiftReader, MediaReferencesAreNotedNotFetched) {
  TempDir dir;
  WriteFileBytes(dir.File("a.png"), "not read");
  WriteFileBytes(
      dir.File("bank.gift"),
      "[html]<p><img src=\"a.png\">Что это?</p> {=<audio src\\=\"b.mp3\"></audio>звук ~b}");
  CollectingSink sink;
  BankError error;
  ASSERT_TRUE(ReadGift(dir.File("bank.gift"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), 1u);
  const BankQuestion& q = sink.questions[0];
  EXPECT_EQ(q.text, "Что это?");
  EXPECT_FALSE(q.picture.Present());
  EXPECT_FALSE(q.variants[0].sound.Present());
  EXPECT_EQ(sink.mediaPathsAsked, 0);
  EXPECT_EQ(q.notes, std::vector<std::string>{"картинки и звуки, на которые ссылается текст, не "
                                              "взяты: файл GIFT их не содержит"});
}

TEST(GiftReader, ProgressReachesTheEndAndCancelStops) {
  TempDir dir;
  const std::string bytes = "A {=1 ~2}\n\nB {=3 ~4}\n";
  WriteFileBytes(dir.File("bank.gift"), bytes);
  CollectingSink sink;
  BankError error;
  ASSERT_TRUE(ReadGift(dir.File("bank.gift"), sink, error));
  EXPECT_EQ(sink.lastProgress.second, bytes.size());
  EXPECT_EQ(sink.lastProgress.first, bytes.size());

  CollectingSink cancelling;
  cancelling.cancel = true;
  EXPECT_FALSE(ReadGift(dir.File("bank.gift"), cancelling, error));
  EXPECT_EQ(error.message, "Файл «bank.gift»: чтение прервано");
  EXPECT_EQ(cancelling.questions.size(), 1u);
}

TEST(GiftReader, MissingFileIsNamed) {
  CollectingSink sink;
  BankError error;
  EXPECT_FALSE(ReadGift("/nonexistent/folder/bank.gift", sink, error));
  EXPECT_EQ(error.message, "Файл «bank.gift»: не удаётся открыть файл для чтения");
}

}  // namespace
}  // namespace vornet::testing
