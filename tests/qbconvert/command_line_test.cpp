// qbconvert's command line: the files, --from and --to in both spellings, the output format from
// the extension, and every usage error with its message.

#include "qbconvert/command_line.h"

#include <gtest/gtest.h>

namespace vornet::qbconvert {
namespace {

using Args = std::vector<std::string>;

// from stays empty unless --from is given. to comes from --to, or otherwise from the output's
// extension, whatever its case (b.GIFT). Options may come before, between or after the two file
// names.
TEST(QbconvertCommandLine, ReadsTheFilesAndFormats) {
  const struct {
    Args args;
    std::optional<BankFormat> from;
    BankFormat to;
  } cases[] = {
      {{"a.xml", "b.qb"}, std::nullopt, BankFormat::kQb},
      {{"a.qb", "b.xml"}, std::nullopt, BankFormat::kMoodleXml},
      {{"a.qb", "b.GIFT"}, std::nullopt, BankFormat::kGift},
      {{"a.qb", "b.zip"}, std::nullopt, BankFormat::kQti},
      {{"a.qb", "b.txt", "--to", "aiken"}, std::nullopt, BankFormat::kAiken},
      {{"--to=gift", "a.qb", "b.txt"}, std::nullopt, BankFormat::kGift},
      {{"a.dat", "--from", "moodlexml", "b.qb"}, BankFormat::kMoodleXml, BankFormat::kQb},
      {{"a.dat", "b.xml", "--from=qti", "--to", "qb"}, BankFormat::kQti, BankFormat::kQb},
      {{"--", "-a.qb", "b.qb"}, std::nullopt, BankFormat::kQb},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto line = ParseCommandLine(c.args, error);
    // The first refused line stops the test and prints its first argument and the error.
    ASSERT_TRUE(line) << c.args[0] << ": " << error;
    EXPECT_EQ(line->from, c.from) << c.args[0];
    EXPECT_EQ(line->to, c.to) << c.args[0];
    EXPECT_FALSE(line->help);
  }
  // After "--", an argument starting with a dash is read as a file name, here the input.
  std::string error;
  const auto line = ParseCommandLine({"--", "-a.qb", "b.qb"}, error);
  EXPECT_EQ(line->input, "-a.qb");
  EXPECT_EQ(line->output, "b.qb");
}

// Help and version are accepted without the two file names.
TEST(QbconvertCommandLine, HelpAndVersionNeedNoFiles) {
  std::string error;
  EXPECT_TRUE(ParseCommandLine({"--help"}, error)->help);
  EXPECT_TRUE(ParseCommandLine({"-h"}, error)->help);
  EXPECT_TRUE(ParseCommandLine({"--version"}, error)->version);
  EXPECT_NE(UsageText().find("qbconvert ВХОД ВЫХОД [--from ФОРМАТ] [--to ФОРМАТ]"),
            std::string::npos);
}

// Each refused line gives no value and sets error to the exact message. A .txt output could be
// GIFT or Aiken. In "dir.x/b" the dot belongs to the folder, so the output name has no extension.
TEST(QbconvertCommandLine, UsageErrorsSayWhatIsWrong) {
  const struct {
    Args args;
    const char* message;
  } cases[] = {
      {{}, "нужны два имени файла: что читать и куда писать"},
      {{"a.qb"}, "нужны два имени файла: что читать и куда писать"},
      {{"a.qb", "b.qb", "c.qb"}, "лишний аргумент «c.qb»"},
      {{"a.qb", "b.qb", "--to"}, "после --to нужен формат (qb, moodlexml, gift, aiken, qti)"},
      {{"a.qb", "b.qb", "--from=word"},
       "неизвестный формат «word»; форматы: qb, moodlexml, gift, aiken, qti"},
      {{"a.qb", "b.qb", "-x"}, "неизвестный ключ «-x»"},
      {{"a.qb", "b.txt"},
       "по расширению .txt не понять, GIFT это или Aiken: укажите --to gift или --to aiken"},
      {{"a.qb", "b.doc"},
       "по имени «b.doc» не понять формат вывода: дайте расширение .qb, .xml, .gift или .zip или "
       "укажите --to"},
      {{"a.qb", "dir.x/b"},
       "по имени «dir.x/b» не понять формат вывода: дайте расширение .qb, .xml, .gift или .zip "
       "или укажите --to"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
}  // namespace vornet::qbconvert
