/*
 * Drives RunExportCommand through its modal steps: a compile check, then the export dialog with
 * four template fields, then a save-file choice, then the write or a message box. ModalAnswers
 * answers each modal in the order the answers were queued, so each test queues the dialogs it
 * expects to appear. The checks show that templates are stored once the export dialog is confirmed
 * and the path only once a file is chosen. They also show that the written bytes follow the
 * templates exactly and that failures leave the questions unchanged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "interchange/ui/export_dialog.h"
#include "interchange/ui/interchange_commands.h"
#include "interchange/ui/interchange_dialog_ids.h"
#include "platform/locked_file.h"
#include "tests/interchange/interchange_fixture.h"
#include "tests/interchange_ui/dialog_driving.h"

namespace vornet::testing {
namespace {

using namespace interchange_ids;

// Seeds a name, a description, one question with two variants, and a remembered path to old.txt.
// That file is never created, so its absence proves nothing was written there.
class ExportCommand : public InterchangeWindowTest {
 protected:
  ExportCommand() {
    doc_->testInfo.name = Ansi("Т");
    doc_->testInfo.description = Ansi("О");
    AddQuestionWithVariants(*doc_, "Q?", {{"a", 0}, {"b", 100}});
    doc_->interchangeSettings.interchangePath = Path("old.txt");
  }

  // Runs the command with a compile check that returns `verdict`.
  void RunExport(CompileVerdict verdict = CompileVerdict::kPassed) {
    // Reset on every run so that each run is counted on its own.
    compileRuns_ = 0;
    // The check lambda counts its calls and returns the chosen verdict.
    RunExportCommand(
        mainWindow_, *doc_,
        [this, verdict] {
          ++compileRuns_;
          return verdict;
        },
        nullptr);
  }

  // The export dialog: types the given templates (nullptr keeps a field) and clicks `button`.
  void ExpectExportDialog(int button, const char* description = nullptr,
                          const char* question = nullptr, const char* answer = nullptr,
                          const char* rightAnswers = nullptr) {
    // Types the non-null templates, then clicks; Click returns the button's id only if the dialog
    // closed with it.
    ExpectDialogDriven<CExportDlg>(answers_, [=](CExportDlg& dialog) {
      const std::pair<int, const char*> typed[] = {{kDescriptionsTemplate, description},
                                                   {kQuestionsTemplate, question},
                                                   {kAnswersTemplate, answer},
                                                   {kRightAnswersTemplate, rightAnswers}};
      for (const auto& [id, text] : typed) {
        if (text) TypeIntoField(dialog, id, text);
      }
      EXPECT_EQ(Click(dialog, button), button);
    });
  }

  InterchangeSettings Templates() const { return doc_->interchangeSettings; }

  int compileRuns_ = 0;
};

// Compares only the four export templates; the import templates are not compared.
void ExpectSameExportTemplates(const InterchangeSettings& actual,
                               const InterchangeSettings& expected) {
  EXPECT_EQ(actual.exportDescriptionTemplate, expected.exportDescriptionTemplate);
  EXPECT_EQ(actual.exportQuestionTemplate, expected.exportQuestionTemplate);
  EXPECT_EQ(actual.exportAnswerTemplate, expected.exportAnswerTemplate);
  EXPECT_EQ(actual.exportRightAnswersTemplate, expected.exportRightAnswersTemplate);
}

// The fields show the default templates in UTF-8; answering Cancel ends the command.
TEST_F(ExportCommand, DialogShowsTheTemplatesInTheirFields) {
  answers_.Expect<CExportDlg>([](CExportDlg& dialog) {
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Экспортирование");
    EXPECT_EQ(FieldText(dialog, kDescriptionsTemplate), "%T%N%D%N%N");
    EXPECT_EQ(FieldText(dialog, kQuestionsTemplate), "Вопрос %X: %T%N");
    EXPECT_EQ(FieldText(dialog, kAnswersTemplate), "Ответ %X: %T%N");
    EXPECT_EQ(FieldText(dialog, kRightAnswersTemplate), "+%1%N%N");
    return static_cast<int>(wxID_CANCEL);
  });
  RunExport();
}

// The refusal box is the only modal shown: no dialog, no file choice and nothing written.
TEST_F(ExportCommand, FailingCompileCheckRefusesBeforeAnyDialog) {
  const InterchangeSettings before = Templates();
  ExpectMessageBox(answers_, "Экспортирование невозможно.", "Предупреждение", wxICON_EXCLAMATION);
  RunExport(CompileVerdict::kFailed);
  EXPECT_EQ(compileRuns_, 1);
  EXPECT_EQ(answers_.Shown().size(), 1u);
  ExpectSameExportTemplates(Templates(), before);
  EXPECT_EQ(Templates().interchangePath, before.interchangePath);
  EXPECT_FALSE(FileExists(Path("old.txt")));
}

// Typed templates are discarded on Cancel, although the compile check has already run once.
TEST_F(ExportCommand, CancellingTheExportDialogKeepsTheTemplates) {
  const InterchangeSettings before = Templates();
  ExpectExportDialog(wxID_CANCEL, "%O%T", "%T", "%T", "%A");
  RunExport();
  EXPECT_EQ(compileRuns_, 1);
  ExpectSameExportTemplates(Templates(), before);
  EXPECT_EQ(Templates().interchangePath, before.interchangePath);
}

// An empty file choice cancels the save. The templates confirmed in the dialog stay stored, the
// path does not change and no file is written.
TEST_F(ExportCommand, CancellingTheFileDialogKeepsTheNewTemplatesAndTheOldPath) {
  ExpectExportDialog(wxID_OK, "%T%N", "№%X %T%N", "- %T%N", "%A%N");
  answers_.ExpectFileChoice("");
  RunExport();
  EXPECT_EQ(Templates().exportDescriptionTemplate, "%T%N");
  EXPECT_EQ(Templates().exportQuestionTemplate, Ansi("№%X %T%N"));
  EXPECT_EQ(Templates().exportAnswerTemplate, "- %T%N");
  EXPECT_EQ(Templates().exportRightAnswersTemplate, "%A%N");
  EXPECT_EQ(Templates().interchangePath, Path("old.txt"));
  EXPECT_FALSE(FileExists(Path("old.txt")));
}

struct WrittenCase {
  const char* name;
  const char* chosen;            // file name typed in the save dialog
  const char* written;           // file name that ends up written
  const char* questionTemplate;  // typed in the dialog; nullptr keeps the default
  const char* rightAnswersTemplate;
  const char* bytes;  // UTF-8 of the expected file, stored as Windows-1251
};

void PrintTo(const WrittenCase& c, std::ostream* out) { *out << c.name; }

// Default templates write the name and description lines, then "+2 " with a trailing blank for the
// right second variant. "%A%N" writes each variant's accuracy instead, giving "0 100 ", and a name
// without an extension gets ".txt".
const WrittenCase kWrittenCases[] = {
    {"DefaultTemplates", "export.txt", "export.txt", nullptr, nullptr,
     "Т\r\nО\r\n\r\nВопрос 1: Q?\r\nОтвет 1: a\r\nОтвет 2: b\r\n+2 \r\n\r\n"},
    {"TemplatesTypedInTheDialog", "export.txt", "export.txt", "№%X из %Q: %T%N", "%A%N",
     "Т\r\nО\r\n\r\n№1 из 1: Q?\r\nОтвет 1: a\r\nОтвет 2: b\r\n0 100 \r\n"},
    {"NameWithoutExtension", "export", "export.txt", nullptr, nullptr,
     "Т\r\nО\r\n\r\nВопрос 1: Q?\r\nОтвет 1: a\r\nОтвет 2: b\r\n+2 \r\n\r\n"},
};

class ExportWritten : public ExportCommand, public ::testing::WithParamInterface<WrittenCase> {};

TEST_P(ExportWritten, WritesTheFileWithTheExactBytes) {
  const WrittenCase& c = GetParam();
  const std::string before = DescribeQuestions(*doc_);
  ExpectExportDialog(wxID_OK, nullptr, c.questionTemplate, nullptr, c.rightAnswersTemplate);
  answers_.ExpectFileChoice(Path(c.chosen));
  RunExport();
  EXPECT_EQ(ReadFileBytes(Path(c.written)), Ansi(c.bytes));
  // The written name, including any added extension, becomes the remembered path.
  EXPECT_EQ(Templates().interchangePath, Path(c.written));
  EXPECT_EQ(DescribeQuestions(*doc_), before);
  // Two modals, the export dialog and the file choice; no message box follows a successful export.
  EXPECT_EQ(answers_.Shown().size(), 2u) << "success is silent";
}

INSTANTIATE_TEST_SUITE_P(Export, ExportWritten, ::testing::ValuesIn(kWrittenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the description template writes anything, so the 4096-byte file shrinking to "Т\r\n" shows
// it was truncated, not overwritten in place.
TEST_F(ExportCommand, ReplacingAnExistingFileDiscardsItsOldContents) {
  WriteFileBytes(Path("export.txt"), std::string(4096, 'x'));
  ExpectExportDialog(wxID_OK, "%T%N", "", "", "");
  answers_.ExpectFileChoice(Path("export.txt"));
  RunExport();
  EXPECT_EQ(ReadFileBytes(Path("export.txt")), Ansi("Т\r\n"));
}

// Tests two files that cannot be written: one held open for reading through LockedFile, and a link
// into a missing folder. Each gets the error box, yet the typed template and the chosen path are
// still stored.
TEST_F(ExportCommand, FileThatCannotBeWrittenShowsFileUnavailable) {
  const std::string held = Path("held.txt");
  WriteFileBytes(held, "kept");
  LockedFile holder = LockedFile::OpenForRead(held);  // another program reading it
  ASSERT_TRUE(holder.IsOpen());
  // A link whose folder has gone: the name can be chosen, the file cannot be created.
  const std::string dangling = Path("dangling.txt");
  ASSERT_EQ(::symlink(Path("missing-folder/export.txt").c_str(), dangling.c_str()), 0);
  const struct {
    std::string path;
    std::string contentAfter;
  } cases[] = {{held, "kept"}, {dangling, ""}};
  // Each pass queues its own dialog, file choice and box on the same fixture, so the cases run one
  // after another on one document.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string before = DescribeQuestions(*doc_);
    ExpectExportDialog(wxID_OK, "%T%D%N");
    answers_.ExpectFileChoice(c.path);
    ExpectMessageBox(answers_, "Файл недоступен.", "Ошибка", wxICON_ERROR);
    RunExport();
    EXPECT_EQ(Templates().exportDescriptionTemplate, "%T%D%N");
    EXPECT_EQ(Templates().interchangePath, c.path);
    // The held file keeps "kept", and the dangling link is expected to read back empty.
    EXPECT_EQ(ReadFileBytes(c.path), c.contentAfter);
    EXPECT_EQ(DescribeQuestions(*doc_), before);
  }
}

}  // namespace
}  // namespace vornet::testing
