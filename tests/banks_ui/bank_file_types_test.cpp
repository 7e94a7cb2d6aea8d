// The bank file dialogs' types: the filter they show, the format each type stands for, and the
// format an export takes from the type and the name.

#include "banks/ui/bank_file_types.h"

#include <gtest/gtest.h>

namespace vornet {
namespace {

TEST(BankFileTypes, TheFilterListsTheFiveTypesInOrder) {
  EXPECT_EQ(BankFileFilter(),
            "Moodle XML (*.xml)|*.xml|GIFT (*.gift;*.txt)|*.gift;*.txt|Aiken (*.txt)|*.txt|"
            "QTI 2.1 (*.zip)|*.zip|Все файлы (*.*)|*.*");
  EXPECT_EQ(BankFileTypeCount(), 5);
}

TEST(BankFileTypes, EachTypeStandsForItsFormatAndAllFilesForNone) {
  const struct {
    int index;
    std::optional<BankFormat> format;
    const char* extension;
  } cases[] = {
      {0, BankFormat::kMoodleXml, "xml"},
      {1, BankFormat::kGift, "gift"},
      {2, BankFormat::kAiken, "txt"},
      {3, BankFormat::kQti, "zip"},
      {4, std::nullopt, ""},
      {-1, std::nullopt, ""},
      {5, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BankFormatOfFileType(c.index), c.format) << c.index;
    EXPECT_EQ(BankFileTypeExtension(c.index), c.extension) << c.index;
  }
  EXPECT_EQ(BankFileTypeOf(BankFormat::kAiken), 2);
  EXPECT_EQ(BankFileTypeOf(BankFormat::kQti), 3);
  EXPECT_EQ(BankFileTypeOf(BankFormat::kQb), 4);
}

TEST(BankFileTypes, AnExportTakesTheTypesFormatOrUnderAllFilesTheExtensions) {
  const struct {
    int index;
    const char* path;
    std::optional<BankFormat> format;
  } cases[] = {
      // A chosen type wins over the name: a .txt is GIFT or Aiken as chosen.
      {1, "/t/a.txt", BankFormat::kGift},
      {2, "/t/a.txt", BankFormat::kAiken},
      {0, "/t/a.zip", BankFormat::kMoodleXml},
      // Under "Все файлы" the extension decides, and .txt or none cannot.
      {4, "/t/a.xml", BankFormat::kMoodleXml},
      {4, "/t/a.gift", BankFormat::kGift},
      {4, "/t/a.zip", BankFormat::kQti},
      {4, "/t/a.qb", BankFormat::kQb},
      {4, "/t/a.txt", std::nullopt},
      {4, "/t/a", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BankExportFormat(c.index, c.path), c.format) << c.index << " " << c.path;
  }
}

TEST(BankFileTypes, TheExportProposesTheTestsNameWithTheTypesExtension) {
  const struct {
    const char* testPath;
    const char* lastBankPath;
    int index;
    const char* suggested;
  } cases[] = {
      {"/home/t/exam.qb", "/home/t/banks/moodle.xml", 0, "/home/t/banks/exam.xml"},
      {"/home/t/exam.qb", "/home/t/banks/moodle.xml", 3, "/home/t/banks/exam.zip"},
      {"/home/t/exam.qb", "", 2, "/home/t/exam.txt"},
      {"/home/t/exam.qb", "", 4, "/home/t/exam"},
      {"", "/home/t/banks/moodle.xml", 0, "/home/t/banks/"},
      {"", "", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SuggestedExportPath(c.testPath, c.lastBankPath, c.index), c.suggested)
        << c.testPath << " " << c.lastBankPath << " " << c.index;
  }
}

}  // namespace
}  // namespace vornet
