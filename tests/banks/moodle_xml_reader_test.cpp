/*
 * Tests ReadMoodleXml on fixture banks through a CollectingSink. It checks which question types
 * become questions with variants and which are kept with a skip reason, and how embedded files
 * become media. It also checks the error message each broken or hostile file produces, that a
 * large embedded file is decoded with bounded memory, and that a cancelling sink stops the read.
 * Each test uses its own TempDir as the media folder, so the files left in it can be counted.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "banks/bank_readers.h"
#include "tests/banks/moodle_bank_sink.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::CollectingSink;
using testing::ReadFileBytes;
using testing::TempDir;

// Fixture paths are built from the VORNET_MOODLE_FIXTURES string macro.
std::string Fixture(const std::string& name) {
  return std::string(VORNET_MOODLE_FIXTURES) + "/" + name;
}

struct Credits {
  std::vector<std::string> texts;
  std::vector<double> credits;
};

// Splits the variants into parallel lists so a whole question's texts or credits can be compared
// in one EXPECT_EQ.
Credits VariantsOf(const BankQuestion& question) {
  Credits out;
  for (const BankVariant& variant : question.variants) {
    out.texts.push_back(variant.text);
    out.credits.push_back(variant.credit);
  }
  return out;
}

TEST(MoodleXmlReader, TakesChoiceAndTrueFalseAndNamesEveryOtherType) {
  TempDir dir;
  CollectingSink sink(dir.Path());
  BankError error;
  ASSERT_TRUE(ReadMoodleXml(Fixture("questions.xml"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), 11u);
  // Numbers count from 1 in file order, and skipped questions are numbered too.
  for (size_t k = 0; k < sink.questions.size(); ++k) EXPECT_EQ(sink.questions[k].number, k + 1);

  const BankQuestion& single = sink.questions[0];
  EXPECT_EQ(single.name, "Скорость & путь");
  EXPECT_EQ(single.text,
            "Чему равна скорость, если путь «10 м» пройден за 2 с? Выберите один ответ <точно>.");
  EXPECT_TRUE(single.skipReason.empty());
  const Credits singleVariants = VariantsOf(single);
  EXPECT_EQ(singleVariants.texts,
            (std::vector<std::string>{"5 м/с", "около 5", "20 м/с", "a < b"}));
  // Credits come through as the file states them, negative and non-round values included.
  EXPECT_EQ(singleVariants.credits, (std::vector<double>{100, 33.33333, -50, 0}));

  const BankQuestion& multiple = sink.questions[1];
  EXPECT_EQ(multiple.text, "Какие числа простые?");
  EXPECT_EQ(VariantsOf(multiple).credits, (std::vector<double>{50, 50, -100, 12.5}));

  // The file lists "false" first; the variants still come "Верно" then "Неверно".
  const BankQuestion& trueFalse = sink.questions[2];
  EXPECT_EQ(trueFalse.text, "Земля плоская.");
  const Credits trueFalseVariants = VariantsOf(trueFalse);
  EXPECT_EQ(trueFalseVariants.texts, (std::vector<std::string>{"Верно", "Неверно"}));
  EXPECT_EQ(trueFalseVariants.credits, (std::vector<double>{0, 100}));

  const std::vector<std::pair<std::string, std::string>> skipped = {
      {"Эссе", "essay"},      {"Пары", "matching"},        {"Коротко", "shortanswer"},
      {"Число", "numerical"}, {"Пропуски", "multianswer"}, {"Описание", "description"},
      {"Порядок", "ordering"}};
  for (size_t k = 0; k < skipped.size(); ++k) {
    // The seven skipped types follow the three taken questions, at indices 3 to 9.
    const BankQuestion& question = sink.questions[3 + k];
    EXPECT_EQ(question.name, skipped[k].first);
    EXPECT_EQ(question.skipReason, "тип «" + skipped[k].second + "» не поддерживается");
    EXPECT_TRUE(question.variants.empty());
  }

  const BankQuestion& markdown = sink.questions[10];
  EXPECT_EQ(markdown.text, "Это жирный текст");
  EXPECT_EQ(markdown.notes, (std::vector<std::string>{"формат Markdown упрощён"}));
  // A credit above 100, here 150, is kept as it is.
  EXPECT_EQ(VariantsOf(markdown).credits, (std::vector<double>{100, 150}));

  EXPECT_EQ(sink.settingsCalls, 1);
  EXPECT_EQ(sink.settings.testName, std::optional<std::string>("Физика / 9 класс"));
  EXPECT_EQ(sink.settings.description, std::optional<std::string>("Тест по механике"));
  EXPECT_EQ(sink.settings.shuffleAnswers, std::optional<bool>(true));
  EXPECT_FALSE(sink.settings.testMinutes.has_value());
  EXPECT_EQ(sink.mediaCount, 0);
  EXPECT_FALSE(sink.progress.empty());
  // Progress is counted in bytes of the file, so the last value equals the file size.
  EXPECT_EQ(sink.progress.back(), std::filesystem::file_size(Fixture("questions.xml")));
}

TEST(MoodleXmlReader, DecodesTheReferencedFilesAndCountsTheRest) {
  TempDir dir;
  CollectingSink sink(dir.Path());
  BankError error;
  ASSERT_TRUE(ReadMoodleXml(Fixture("media.xml"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), 2u);
  const auto bytes = [](const BankMedia& media) { return ReadFileBytes(media.path); };
  const auto fixture = [](const char* name) { return ReadFileBytes(Fixture(name)); };

  const BankQuestion& question = sink.questions[0];
  EXPECT_EQ(question.text, "Что на картинке? звук");
  EXPECT_EQ(bytes(question.picture), fixture("media/tiny.png"));
  // where names the source line the picture came from.
  EXPECT_EQ(question.picture.where, "строка 9");
  EXPECT_EQ(question.picturesDropped, 1);  // the second picture
  EXPECT_EQ(bytes(question.sound), fixture("media/tiny.mp3"));
  EXPECT_EQ(question.soundsDropped, 0);
  ASSERT_EQ(question.variants.size(), 3u);
  EXPECT_EQ(question.variants[0].text, "Фото");
  EXPECT_EQ(bytes(question.variants[0].picture), fixture("media/tiny.jpg"));
  EXPECT_EQ(bytes(question.variants[1].picture), fixture("media/tiny.gif"));
  EXPECT_EQ(bytes(question.variants[1].sound), fixture("media/tiny.ogg"));
  EXPECT_EQ(bytes(question.variants[2].sound), fixture("media/tiny.wav"));
  EXPECT_FALSE(question.variants[2].picture.Present());
  EXPECT_EQ(question.notes,
            (std::vector<std::string>{
                "вариант 3: картинка «@@PLUGINFILE@@/missing.png» не вложена в файл",
                "вариант 3: картинка по внешней ссылке «http://example.org/x.png» не загружена"}));

  const BankQuestion& old = sink.questions[1];
  EXPECT_EQ(bytes(old.picture), fixture("media/tiny.png"));

  // Only the files that became media stay; the unused and the dropped ones are gone.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    (void)entry;
    ++files;
  }
  // The seven files are the question's PNG and MP3, the variants' JPEG, GIF, Ogg and WAV, and the
  // second question's PNG.
  EXPECT_EQ(files, 7u);
}

struct BadCase {
  const char* fixture;
  const char* message;
};

// gtest uses this to show each case by its fixture name in test output.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.fixture; }

class MoodleXmlBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(MoodleXmlBadInput, FailsWithTheFileAndLine) {
  TempDir dir;
  CollectingSink sink(dir.Path());
  BankError error;
  EXPECT_FALSE(ReadMoodleXml(Fixture(GetParam().fixture), sink, error));
  // Messages name the file by its base name only, as the tiny.wav case shows for a fixture in a
  // subfolder.
  EXPECT_EQ(error.message, GetParam().message);
  // Nothing outside the file is ever read into a text.
  for (const BankQuestion& question : sink.questions) {
    EXPECT_EQ(question.text.find("root:"), std::string::npos);
    for (const BankVariant& variant : question.variants) {
      EXPECT_EQ(variant.text.find("root:"), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MoodleXmlBadInput,
    ::testing::Values(
        BadCase{"malformed.xml",
                "Файл «malformed.xml», строка 11: открывающий и закрывающий теги не совпадают."},
        BadCase{"bad_base64.xml",
                "Файл «bad_base64.xml», строка 7: вложенный файл «broken.png» "
                "не декодируется из base64 или не записывается."},
        BadCase{"entity_bomb.xml",
                "Файл «entity_bomb.xml», строка 2: объявления сущностей и "
                "внешние DTD не допускаются."},
        // Entities in an attribute are expanded while the prolog is read: libxml2's limit holds.
        BadCase{"entity_bomb_attribute.xml",
                "Файл «entity_bomb_attribute.xml», строка 2: объявления сущностей и "
                "внешние DTD не допускаются."},
        BadCase{"external_entity.xml",
                "Файл «external_entity.xml», строка 2: объявления "
                "сущностей и внешние DTD не допускаются."},
        BadCase{"external_dtd.xml",
                "Файл «external_dtd.xml», строка 2: объявления сущностей и "
                "внешние DTD не допускаются."},
        BadCase{"not_quiz.xml",
                "Файл «not_quiz.xml», строка 2: корневой элемент "
                "«assessmentItem», а банк Moodle XML начинается с «quiz»."},
        BadCase{"media/tiny.wav", "Файл «tiny.wav», строка 1: файл пуст или не является XML."},
        BadCase{"missing.xml", "Файл «missing.xml» не открывается."}));

// A bank with one embedded file of `bytes` bytes in a single base64 text node.
std::string BankWithOneFile(const TempDir& dir, size_t bytes, std::string& payload) {
  // payload is returned through the out parameter so the caller can compare the decoded bytes with
  // it.
  payload = testing::PatternBytes(bytes, 7);
  // g_base64_encode allocates the string, which is freed once written. 12,000,000 bytes become
  // 16,000,000 characters in one text node with no line breaks.
  gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(payload.data()), payload.size());
  const std::string path = dir.File("big.xml");
  std::ofstream out(path, std::ios::binary);
  // The question text refers to the file through @@PLUGINFILE@@, so the file becomes the
  // question's picture.
  out << "<?xml version=\"1.0\"?>\n<quiz><question type=\"multichoice\"><questiontext "
         "format=\"html\"><text>&lt;img src=\"@@PLUGINFILE@@/a.png\"&gt;</text>\n<file "
         "name=\"a.png\" encoding=\"base64\">"
      << base64 << "</file></questiontext><answer fraction=\"100\"><text>x</text></answer>"
      << "</question></quiz>\n";
  g_free(base64);
  return path;
}

// Returns a /proc/self/status field in bytes, or -1 when no line starts with field. Values are in
// kB, so "VmRSS: 2048 kB" gives 2097152; atoll stops before "kB".
int64_t StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + std::strlen(field)) * 1024;
  }
  return -1;
}

#if defined(__SANITIZE_ADDRESS__)
// With the sanitizer on, the memory growth is still printed but not asserted.
constexpr bool kPlainAllocator = false;  // the sanitizer keeps freed memory in quarantine
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPlainAllocator = false;
#else
constexpr bool kPlainAllocator = true;
#endif
#else
constexpr bool kPlainAllocator = true;
#endif

// The read runs in a child process, so its peak memory is its own: the embedded file is larger
// than anything a reader holding whole text nodes could take, and its bytes arrive intact.
TEST(MoodleXmlReader, DecodesALargeFileWithBoundedMemory) {
  TempDir dir;
  std::string payload;
  const std::string bank = BankWithOneFile(dir, 12 * 1000 * 1000, payload);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    CollectingSink sink(dir.Path());
    BankError error;
    const int64_t baseline = StatusBytes("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
    bool ok = ReadMoodleXml(bank, sink, error) && sink.questions.size() == 1;
    // VmHWM is the peak resident size since the reset, so the difference is the peak growth above
    // the baseline, in MiB.
    const double growthMiB = static_cast<double>(StatusBytes("VmHWM:") - baseline) / (1 << 20);
    // The && stops questions[0] from being touched when the read failed or yielded no single
    // question.
    ok = ok && ReadFileBytes(sink.questions[0].picture.path) == payload;
    const std::string report =
        (ok ? "ok " : "failed ") + std::to_string(growthMiB) + " " + error.message;
    (void)!::write(pipeEnds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char piece[256];
  ssize_t got = 0;
  while ((got = ::read(pipeEnds[0], piece, sizeof piece)) > 0) report.append(piece, got);
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The report starts with "ok " only when the read, the question count and the bytes all passed.
  // Otherwise the whole report, error message included, is shown.
  ASSERT_EQ(report.rfind("ok ", 0), 0u) << report;
  const double growthMiB = std::atof(report.c_str() + 3);
  std::printf("peak memory growth reading a 12 MB embedded file: %.1f MiB\n", growthMiB);
  if (kPlainAllocator) {
    EXPECT_LT(growthMiB, 64.0);
  }
}

TEST(MoodleXmlReader, StopsWhenTheSinkCancels) {
  TempDir dir;
  CollectingSink sink(dir.Path());
  // cancel is set before the read, so the reader's first Progress call stops it.
  sink.cancel = true;
  BankError error;
  EXPECT_FALSE(ReadMoodleXml(Fixture("questions.xml"), sink, error));
  EXPECT_EQ(error.message, "Импорт прерван.");
}

}  // namespace
}  // namespace vornet
