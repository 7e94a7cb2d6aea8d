/*
 * Tests ExportBank, which writes a document to disk in a chosen BankFormat and fills a BankReport
 * or a BankError. A successful .qb export is loaded back with LoadTestFile to show it is an
 * ordinary test file. The failure cases check the exact message, check that an existing target
 * keeps its old bytes, and list the folder to show that no temporary or partial file is left
 * beside it.
 */
#include "banks/bank_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "model/qb_file.h"
#include "tests/support/new_document.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::NewDocument;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Lists only the entries directly inside `folder`, by file name, in directory order.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// The second question has no answers, yet the report counts both questions as written and none as
// skipped.
TEST(ExportBank, TestFileIsASave) {
  TempDir dir;
  auto doc = NewDocument();
  AddQuestion(*doc, "Q1", "", "");
  AddAnswer(*doc, 0, "A", "", "", 100);
  AddQuestion(*doc, "Q2", "", "");
  BankReport report;
  BankError error;
  ASSERT_TRUE(ExportBank(*doc, dir.File("out.qb"), BankFormat::kQb, report, error))
      << error.message;
  EXPECT_TRUE(report.isExport);
  EXPECT_EQ(report.Text(), "Записано вопросов: 2, пропущено: 0.\n");
  auto back = NewDocument();
  ASSERT_EQ(LoadTestFile(*back, dir.File("out.qb"), false), FileResult::kOk);
  EXPECT_EQ(back->questionCount, 2);
  EXPECT_EQ(back->QuestionAt(0).answers[0].text, "A");
}

// The picture path names a file that was never created, so writing fails. The old target must stay
// byte-identical and remain the only entry in the folder.
TEST(ExportBank, FailedSaveKeepsTheOldFileAndLeavesNothingElse) {
  TempDir dir;
  WriteFileBytes(dir.File("out.qb"), "old bytes");
  auto doc = NewDocument();
  AddQuestion(*doc, "Q", dir.File("missing.bmp"), "");
  BankReport report;
  BankError error;
  EXPECT_FALSE(ExportBank(*doc, dir.File("out.qb"), BankFormat::kQb, report, error));
  EXPECT_EQ(error.message, "Не удалось записать файл «" + dir.File("out.qb") +
                               "»: диск переполнен, файл занят другой программой или не "
                               "читается картинка либо звук теста.");
  EXPECT_EQ(ReadFileBytes(dir.File("out.qb")), "old bytes");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.qb"});
}

// The target is made read-only with mode 0444. Both the .qb and the Moodle XML exports must refuse
// it with the same message, whatever its extension, and leave its bytes unchanged.
TEST(ExportBank, ReadOnlyTargetIsRefusedWithAClearMessage) {
  TempDir dir;
  WriteFileBytes(dir.File("bank.xml"), "master copy");
  ASSERT_EQ(::chmod(dir.File("bank.xml").c_str(), 0444), 0);
  auto doc = NewDocument();
  AddQuestion(*doc, "Q", "", "");
  for (BankFormat format : {BankFormat::kQb, BankFormat::kMoodleXml}) {
    BankReport report;
    BankError error;
    EXPECT_FALSE(ExportBank(*doc, dir.File("bank.xml"), format, report, error));
    EXPECT_EQ(error.message,
              "Файл «" + dir.File("bank.xml") + "» только для чтения, он не будет заменён.");
  }
  EXPECT_EQ(ReadFileBytes(dir.File("bank.xml")), "master copy");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"bank.xml"});
}

// The parent folders do not exist, and the message quotes the full path exactly as it was given.
TEST(ExportBank, MissingFolderIsNamed) {
  TempDir dir;
  auto doc = NewDocument();
  BankReport report;
  BankError error;
  const std::string path = dir.File("no/such/bank.gift");
  EXPECT_FALSE(ExportBank(*doc, path, BankFormat::kGift, report, error));
  EXPECT_EQ(error.message,
            "Не удалось создать файл «" + path + "»: нет такой папки или нет права записи в неё.");
}

}  // namespace
}  // namespace vornet
