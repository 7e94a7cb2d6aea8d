// The real qbconvert executable, run as from a shell: usage errors exit 2, failures exit 1 with a
// message and leave no output (an earlier file of the name untouched), a conversion exits 0 with
// the report on standard error and nothing drawn there when it is not a terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/qbconvert/run_program.h"
#include "tests/support/qb_builder.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

namespace fs = std::filesystem;

const char kGift[] =
    "// Из банка коллеги\n"
    "::Сложение:: Сколько будет 2+2? {=4 ~3 ~5}\n"
    "\n"
    "::Столица:: Столица Франции? {=Париж ~Лион}\n";

// Two questions, one without a fully right variant: the compile check refuses it.
const char kGiftWithoutFullAnswer[] =
    "::Сложение:: Сколько будет 2+2? {=4 ~3}\n"
    "\n"
    "::Частично:: Выберите чётные {~%50%2 ~%50%4 ~%-100%3}\n";

class QbconvertTest : public ::testing::Test {
 protected:
  ProgramRun Run(const std::vector<std::string>& args) {
    std::vector<std::string> argv{VORNET_QBCONVERT_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, dir_.Path());
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir_.File(name), bytes);
    return dir_.File(name);
  }
  // The names in the folder, the run's own capture files left out.
  std::set<std::string> Listing() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      if (name[0] != '.') names.insert(name);
    }
    return names;
  }

  TempDir dir_;
};

TEST_F(QbconvertTest, UsageErrorsExitTwoWithAMessage) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "qbconvert: нужны два имени файла: что читать и куда писать\n"},
      {{"a.gift", "b.txt"},
       "qbconvert: по расширению .txt не понять, GIFT это или Aiken: укажите --to gift или --to "
       "aiken\n"},
      {{"a.gift", "b.qb", "--to", "docx"},
       "qbconvert: неизвестный формат «docx»; форматы: qb, moodlexml, gift, aiken, qti\n"},
      {{"a.gift", "b.qb", "--verbose"}, "qbconvert: неизвестный ключ «--verbose»\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, std::string(c.message) + "Подробнее: qbconvert --help\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(Listing(), std::set<std::string>{});
}

TEST_F(QbconvertTest, HelpAndVersionGoToStandardOutput) {
  const ProgramRun help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(
      help.out.rfind("Использование: qbconvert ВХОД ВЫХОД [--from ФОРМАТ] [--to ФОРМАТ]\n", 0), 0u);
  EXPECT_EQ(help.err, "");
  const ProgramRun version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "qbconvert (Vornet) 1.0\n");
}

TEST_F(QbconvertTest, AFileOfNoKnownFormatIsNamed) {
  const std::string input = Write("notes.dat", std::string("\x01\x02\x03 bytes\n"));
  const ProgramRun run = Run({input, dir_.File("out.qb")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "qbconvert: формат файла «" + input + "» не распознан; укажите его ключом --from\n");
  const ProgramRun missing = Run({dir_.File("none.gift"), dir_.File("out.qb")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "qbconvert: файл «" + dir_.File("none.gift") + "» не найден\n");
  EXPECT_EQ(Listing(), std::set<std::string>{"notes.dat"});
}

TEST_F(QbconvertTest, ABankBecomesATestWithTheReportOnStandardError) {
  const std::string input = Write("алгебра.gift", kGift);
  const std::string output = dir_.File("алгебра.qb");
  const ProgramRun run = Run({input, output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("Импортировано вопросов: 2, пропущено: 0.\n", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Записано вопросов: 2, пропущено: 0.\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos) << "progress drawn into a file";

  // The test is named after the file and holds both questions, right answers at 100.
  QbBuilder expected;
  expected.Header(Ansi("алгебра"), "", "", {0, 0, 0, 0, 0, 0, 0, 0}).I16(2);
  expected.PlainQuestion(Ansi("Сколько будет 2+2?"), {{"4", 100}, {"3", 0}, {"5", 0}});
  expected.PlainQuestion(Ansi("Столица Франции?"), {{Ansi("Париж"), 100}, {Ansi("Лион"), 0}});
  EXPECT_EQ(ReadFileBytes(output), expected.Bytes());

  // And back out as Aiken, the format given by --to.
  const ProgramRun back = Run({output, dir_.File("алгебра.txt"), "--to", "aiken"});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_NE(ReadFileBytes(dir_.File("алгебра.txt")).find("ANSWER: A"), std::string::npos);
  EXPECT_EQ(Listing(), (std::set<std::string>{"алгебра.gift", "алгебра.qb", "алгебра.txt"}));
}

TEST_F(QbconvertTest, AFailedConversionLeavesNoFileAndKeepsAnEarlierOne) {
  const std::string good = Write("good.gift", kGift);
  const std::string unchecked = Write("unchecked.gift", kGiftWithoutFullAnswer);
  const std::string broken = Write("broken.txt", "Вопрос?\nA. да\nB. нет\n");
  const std::set<std::string> inputs{"good.gift", "unchecked.gift", "broken.txt"};
  const struct {
    const char* name;
    const char* to;
  } outputs[] = {{"out.qb", "qb"},
                 {"out.xml", "moodlexml"},
                 {"out.gift", "gift"},
                 {"out.txt", "aiken"},
                 {"out.zip", "qti"}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.name);
    const std::string target = dir_.File(output.name);

    // The compile check fails: which checks, and no file.
    ProgramRun run = Run({unchecked, target, "--to", output.to});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("qbconvert: тест не прошёл проверку, файл «" + target +
                           "» не записан. Не выполнено: на каждый вопрос есть как минимум один "
                           "ответ 100%\n"),
              std::string::npos)
        << run.err;
    // The input cannot be read: the reader's message, and no file.
    run = Run({broken, target, "--from", "aiken", "--to", output.to});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("qbconvert: "), std::string::npos);
    EXPECT_NE(run.err.find("broken.txt"), std::string::npos) << run.err;
    EXPECT_EQ(Listing(), inputs) << "a failure left a file";

    // The target is a folder: the write fails, and nothing is left beside it.
    fs::create_directory(target);
    run = Run({good, target, "--to", output.to});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("qbconvert: "), std::string::npos);
    EXPECT_TRUE(fs::is_directory(target));
    fs::remove(target);
    EXPECT_EQ(Listing(), inputs) << "a failed write left a file";

    // An earlier file of the name survives a failure and is replaced by a success.
    WriteFileBytes(target, "earlier");
    EXPECT_EQ(Run({unchecked, target, "--to", output.to}).exitCode, 1);
    EXPECT_EQ(ReadFileBytes(target), "earlier");
    // A read-only file is never replaced, whoever runs the converter.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    run = Run({good, target, "--to", output.to});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("qbconvert: "), std::string::npos);
    EXPECT_EQ(ReadFileBytes(target), "earlier");
    EXPECT_EQ(Listing(),
              (std::set<std::string>{"good.gift", "unchecked.gift", "broken.txt", output.name}));
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(Run({good, target, "--to", output.to}).exitCode, 0);
    EXPECT_NE(ReadFileBytes(target), "earlier");
    fs::remove(target);
    EXPECT_EQ(Listing(), inputs);
  }
}

}  // namespace
}  // namespace vornet::testing
