/*
 * Tests the Import command from start to finish through ImportWindowTest. Scripted steps answer
 * the file-choice dialog and the import dialog, then RunImport runs the command. Each test checks
 * the document's question list, the stored interchange settings and how many dialogs and message
 * boxes were shown. The cases are a plain successful import, templates confirmed in the dialog,
 * cancelling either dialog, a question table that is nearly full, and a file that is spoiled while
 * the import dialog is open.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "interchange/ui/interchange_dialog_ids.h"
#include "platform/codepage.h"
#include "platform/locked_file.h"
#include "tests/interchange/interchange_fixture.h"
#include "tests/interchange_ui/import_window_test.h"

namespace vornet::testing {
namespace {

using namespace interchange_ids;

using ImportCommand = ImportWindowTest;

// The fixture's two questions plus the worked example's two, which take the free slots 2 and 3.
// After the import the list runs in slot order, although the fixture listed slot 1 before slot 0.
// Each variant shows its text and then its accuracy.
const char kImportedAfterTheTest[] =
    "0: Третий\n"
    "1: Второй | да 100\n"
    "2: Сколько будет 2*2? | 3 0 | 4 100\n"
    "3: Столицы? | Рим 100 | Осло 100 | Нил 0\n";

TEST_F(ImportCommand, SuccessfulImportAddsTheQuestionsAndListsThemInSlotOrder) {
  ExpectImportDialogs([](CImportDlg& dialog) {
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Импортирование");
    EXPECT_EQ(FieldText(dialog, kQuestionsTemplate), "%B=\"Вопрос\" %F=\":\" %S=\"2\" %TW");
    EXPECT_EQ(FieldText(dialog, kAnswersTemplate), "%B=\"Ответ\" %F=\":\" %S=\"2\" %TW");
    EXPECT_EQ(FieldText(dialog, kRightAnswersTemplate), "%B=\"+\" %1");
    EXPECT_EQ(Click(dialog, wxID_OK), wxID_OK);
  });
  EXPECT_TRUE(RunImport());
  EXPECT_EQ(DescribeQuestions(*doc_), kImportedAfterTheTest);
  EXPECT_EQ(doc_->questionCount, 4);
  // The fixture set the path to old.txt, so this shows the command stores the file chosen in the
  // open dialog.
  EXPECT_EQ(Templates().interchangePath, Path("import.txt"));
  // The two entries are the open dialog and the import dialog; a third would be a message box.
  EXPECT_EQ(answers_.Shown().size(), 2u) << "success is silent";
}

// "Начать" carries the question template's code-page letter to the answer template, and the
// command reads the file with the templates as confirmed.
TEST_F(ImportCommand, TemplatesConfirmedInTheDialogReadTheFile) {
  // The file is converted with AnsiToOem, so it yields kImportedAfterTheTest only if it is read
  // with the %TD template typed below rather than the default %TW.
  WriteFileBytes(Path("dos.txt"), AnsiToOem(Ansi(kWorkedExampleLines)));
  ExpectImportDialogs(
      [](CImportDlg& dialog) {
        TypeIntoField(dialog, kQuestionsTemplate, "%B=\"Вопрос\" %F=\":\" %S=\"2\" %TD");
        EXPECT_EQ(Click(dialog, wxID_OK), wxID_OK);
      },
      Path("dos.txt"));
  EXPECT_TRUE(RunImport());
  EXPECT_EQ(DescribeQuestions(*doc_), kImportedAfterTheTest);
  EXPECT_EQ(Templates().importQuestionTemplate, Ansi("%B=\"Вопрос\" %F=\":\" %S=\"2\" %TD"));
  EXPECT_EQ(Templates().importAnswerTemplate, Ansi("%B=\"Ответ\" %F=\":\" %S=\"2\" %TD"));
}

TEST_F(ImportCommand, CancellingEitherDialogChangesNothing) {
  const InterchangeSettings before = Templates();
  // An empty name answers the open dialog as cancelled, so the import dialog never appears.
  // ExpectImportDialogs would turn an empty name into import.txt, hence the direct call.
  answers_.ExpectFileChoice("");
  EXPECT_FALSE(RunImport());

  ExpectImportDialogs([](CImportDlg& dialog) {
    TypeIntoField(dialog, kQuestionsTemplate, "%B=\"Q\" %TD");
    TypeIntoField(dialog, kRightAnswersTemplate, "%B=\"+\" %A %1");
    // Leaving the field lets the dialog rewrite it by the right-answers rule, so Cancel is tested
    // on a template the dialog itself changed.
    LeaveField(dialog, kRightAnswersTemplate);
    EXPECT_EQ(Click(dialog, wxID_CANCEL), wxID_CANCEL);
  });
  EXPECT_FALSE(RunImport());

  EXPECT_EQ(DescribeQuestions(*doc_), kQuestionsBefore);
  ExpectSameImportTemplates(Templates(), before);
  // Still old.txt from the fixture: a cancelled import records no path.
  EXPECT_EQ(Templates().interchangePath, before.interchangePath);
}

// The worked example's two questions into a test with room for `room` more: what fits is stored,
// and the author is told once how many questions were dropped; an import that fits is silent.
TEST_F(ImportCommand, QuestionsBeyondAFullTableAreCountedInOneWarning) {
  // room is the number of free slots before the import. The worked example brings two questions,
  // so room 1 drops one and room 0 drops both.
  const struct {
    int room;
    const char* warning;  // nullptr: none
  } cases[] = {
      {2, nullptr},
      {1, "Не поместилось вопросов: 1. В тесте может быть не более 1024 вопросов."},
      {0, "Не поместилось вопросов: 2. В тесте может быть не более 1024 вопросов."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    // Each case gets a fresh document, so neither the fixture's questions nor earlier cases count
    // against the room. The loop below fills it with placeholder questions up to kMaxQuestions -
    // room.
    doc_ = NewDocument();
    while (doc_->questionCount < kMaxQuestions - c.room) AddQuestion(*doc_, "q", "", "");
    ExpectImportDialogs([](CImportDlg& dialog) { EXPECT_EQ(Click(dialog, wxID_OK), wxID_OK); });
    if (c.warning != nullptr) {
      ExpectMessageBox(answers_, c.warning, "Предупреждение", wxICON_EXCLAMATION);
    }
    const size_t shownBefore = answers_.Shown().size();
    EXPECT_TRUE(RunImport());
    // Two dialogs every time, plus one more when the warning is shown: a single message however
    // many questions were dropped.
    EXPECT_EQ(answers_.Shown().size() - shownBefore, c.warning != nullptr ? 3u : 2u);
    // The table ends full in every case, since room never exceeds the two imported questions.
    EXPECT_EQ(doc_->questionCount, kMaxQuestions);
    if (c.room > 0) {
      // In a document filled in order, the first free slot is kMaxQuestions - room, and it takes
      // the file's first question. With room 1 that is the only question kept.
      EXPECT_EQ(doc_->QuestionAt(kMaxQuestions - c.room).text, Ansi("Сколько будет 2*2?"));
    }
  }
}

TEST_F(ImportCommand, FileThatCannotBeOpenedShowsFileUnavailableAndChangesNoQuestion) {
  // Declared outside the cases so a lock taken in the dialog step lasts through RunImport; it is
  // released at the end of each case.
  LockedFile writer;
  const struct {
    const char* name;
    std::function<void()> spoil;  // done while the import dialog is open
  } cases[] = {
      {"deleted meanwhile", [this] { std::filesystem::remove(Path("import.txt")); }},
      {"held by a writer",
       [this, &writer] { writer = LockedFile::LockExisting(Path("import.txt")); }},
      {"replaced by a folder",
       [this] {
         std::filesystem::remove(Path("import.txt"));
         std::filesystem::create_directory(Path("import.txt"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, including the folder made by the last case
    // (std::filesystem::remove deletes an empty directory), before the file is written anew.
    std::filesystem::remove(Path("import.txt"));
    WriteFileBytes(Path("import.txt"), Ansi(kWorkedExampleLines));
    ExpectImportDialogs([&c](CImportDlg& dialog) {
      TypeIntoField(dialog, kRightAnswersTemplate, "%B=\"Верно:\" %1");
      // The file is spoiled after it was chosen in the open dialog and while the import dialog is
      // open, so only the command's own opening of the file meets the fault.
      c.spoil();
      EXPECT_EQ(Click(dialog, wxID_OK), wxID_OK);
    });
    // Expected once for each of the three ways of spoiling the file.
    ExpectMessageBox(answers_, "Файл недоступен.", "Ошибка", wxICON_ERROR);
    EXPECT_FALSE(RunImport());
    EXPECT_EQ(DescribeQuestions(*doc_), kQuestionsBefore);
    // The confirmed template and the chosen path are stored even though reading failed.
    EXPECT_EQ(Templates().importRightAnswersTemplate, Ansi("%B=\"Верно:\" %1"));
    EXPECT_EQ(Templates().interchangePath, Path("import.txt"));
    // Releases the lock so the next case can remove and rewrite the file; it does nothing after
    // cases that took no lock.
    writer = LockedFile();
  }
}

}  // namespace
}  // namespace vornet::testing
