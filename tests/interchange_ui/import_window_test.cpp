/*
 * Sets up the shared import fixture: a document whose question list is out of slot order, an old
 * interchange path, and the worked example written to import.txt. It also provides helpers that
 * script the two dialogs and run the Import command.
 */
#include "tests/interchange_ui/import_window_test.h"

#include "interchange/ui/interchange_commands.h"
#include "tests/interchange/interchange_fixture.h"

namespace vornet::testing {

const char kQuestionsBefore[] =
    "1: Второй | да 100\n"
    "0: Третий\n";

ImportWindowTest::ImportWindowTest() {
  // Slot 0 falls free and is taken again, so the list is not in slot order.
  AddQuestionWithVariants(*doc_, "Первый");
  AddQuestionWithVariants(*doc_, "Второй", {{"да", 100}});
  DeleteQuestion(*doc_, 0);
  AddQuestionWithVariants(*doc_, "Третий");
  EXPECT_EQ(DescribeQuestions(*doc_), kQuestionsBefore);
  // A path other than import.txt, so tests can tell whether the command recorded the chosen file.
  doc_->interchangeSettings.interchangePath = Path("old.txt");
  WriteFileBytes(Path("import.txt"), Ansi(kWorkedExampleLines));
}

void ImportWindowTest::ExpectImportDialogs(std::function<void(CImportDlg&)> steps,
                                           const std::string& file) {
  // An empty file means import.txt, so this helper cannot script a cancelled file choice.
  answers_.ExpectFileChoice(file.empty() ? Path("import.txt") : file);
  ExpectDialogDriven<CImportDlg>(answers_, std::move(steps));
}

bool ImportWindowTest::RunImport() { return RunImportCommand(mainWindow_, *doc_, nullptr); }

// Compares only the three import templates; callers check interchangePath on their own.
void ExpectSameImportTemplates(const InterchangeSettings& actual,
                               const InterchangeSettings& expected) {
  EXPECT_EQ(actual.importQuestionTemplate, expected.importQuestionTemplate);
  EXPECT_EQ(actual.importAnswerTemplate, expected.importAnswerTemplate);
  EXPECT_EQ(actual.importRightAnswersTemplate, expected.importRightAnswersTemplate);
}

}  // namespace vornet::testing
