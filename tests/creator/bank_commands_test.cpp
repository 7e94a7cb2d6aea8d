// The question bank commands of the main window: where they sit in "Файл", an import through the
// file chooser that lists the new questions and shows the report, an export refused by the
// compile check, and failures that leave the test as it was.

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "banks/ui/bank_dialog_ids.h"
#include "banks/ui/bank_report_dialog.h"
#include "creator/command_ids.h"
#include "tests/creator/main_window_fixture.h"

namespace vornet::testing {
namespace {

using namespace creator_ids;
using BankCommandsTest = MainWindowTest;
using Texts = std::vector<std::string>;

// The types of the bank file dialogs, in their order.
enum FileType { kMoodleType, kGiftType, kAikenType, kQtiType, kAllFilesType };

// Two Aiken questions separated by a blank line; the first marks variants "A." and the second
// "A)", so both marker styles must parse. "ANSWER: B" makes "4", the second variant, the right
// one, with accuracy 100 on answers[1].
const char kAiken[] =
    "Сколько будет 2+2?\n"
    "A. 3\n"
    "B. 4\n"
    "ANSWER: B\n"
    "\n"
    "Столица Франции?\n"
    "A) Париж\n"
    "B) Лион\n"
    "ANSWER: A\n";

// A file chooser answered with `path` under the type at `fileType`, after checking the types it
// offers and the type it opens on.
ModalAnswers::Answer ChooseUnderType(const std::string& path, int fileType, int opensOn = 0) {
  // The lambda runs when the command shows its dialog modally. Its return value becomes that
  // dialog's result, so wxID_OK means the chosen path and type are accepted.
  return [path, fileType, opensOn](wxDialog& dialog) {
    auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
    EXPECT_NE(chooser, nullptr) << "expected a file chooser, got \""
                                << dialog.GetTitle().utf8_string() << "\"";
    // Answering cancel when the dialog is not a file chooser lets the command give up cleanly; the
    // test then fails on the expectation instead of crashing on a null pointer.
    if (!chooser) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(chooser->GetWildcard().utf8_string(),
              "Moodle XML (*.xml)|*.xml|GIFT (*.gift;*.txt)|*.gift;*.txt|Aiken (*.txt)|*.txt|"
              "QTI 2.1 (*.zip)|*.zip|Все файлы (*.*)|*.*");
    // opensOn is the type the chooser should show when it first appears. It is 0 on a first use,
    // and a later call passes the type chosen the time before.
    EXPECT_EQ(chooser->GetFilterIndex(), opensOn);
    const wxString wanted = wxString::FromUTF8(path);
    chooser->SetPath(wanted);
    // The chooser may apply the path only after events are handled. Up to 100 rounds of pending
    // events are run until GetPath returns it, so a slow chooser does not fail the test.
    for (int k = 0; k < 100 && chooser->GetPath() != wanted; ++k) RunPendingEvents(20);
    // The type last: GTK's chooser picks the first type matching a name set after it.
    chooser->SetFilterIndex(fileType);
    RunPendingEvents(20);
    EXPECT_EQ(chooser->GetPath(), wanted);
    EXPECT_EQ(chooser->GetFilterIndex(), fileType);
    return static_cast<int>(wxID_OK);
  };
}

// The report window, closed with OK; its text goes to `text`.
ModalAnswers::Answer ReadReport(std::string& text) {
  // The text is captured by reference, so the caller's string must stay alive until the answer has
  // run during the Command call.
  return [&text](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Отчёт о переносе вопросов");
    auto* field = wxDynamicCast(dialog.FindWindow(bank_ids::kReportText), wxTextCtrl);
    EXPECT_NE(field, nullptr);
    if (field) text = field->GetValue().utf8_string();
    return static_cast<int>(wxID_OK);
  };
}

// Separators are recorded as "-", and labels keep their mnemonics and accelerators. The expected
// list therefore fixes both the bank items' place, right after "&Экспортировать...", and the items
// around them.
TEST_F(BankCommandsTest, TheFileMenuOffersBothCommandsRightAfterTheTextExport) {
  wxMenu* file = Window().GetMenuBar()->GetMenu(0);
  ASSERT_EQ(Window().GetMenuBar()->GetMenuLabel(0).utf8_string(), "&Файл");
  Texts labels;
  for (wxMenuItem* item : file->GetMenuItems()) {
    labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
  }
  EXPECT_EQ(labels,
            (Texts{"&Новый...\tF4", "&Загрузить...\tF3", "О&бъединить с...", "&Сохранить\tF2",
                   "С&охранить как...", "-", "&Импортировать...", "&Экспортировать...",
                   "Импорт банка вопросов...", "Экспорт банка вопросов...", "-", "&Выход"}));
  // GetItemLabelText drops the mnemonic and accelerator. Finding each item by kBankImport or
  // kBankExport checks that those ids are bound to the items with these labels.
  EXPECT_EQ(file->FindItem(kBankImport)->GetItemLabelText().utf8_string(),
            "Импорт банка вопросов...");
  EXPECT_EQ(file->FindItem(kBankExport)->GetItemLabelText().utf8_string(),
            "Экспорт банка вопросов...");
}

TEST_F(BankCommandsTest, AnImportAddsTheQuestionsListsThemAndShowsTheReport) {
  AddQuestionThroughDialog("Уже был");
  AddAnswerThroughDialog("Да", 100);
  const std::string path = dir_.File("bank.txt");
  WriteFileBytes(path, kAiken);

  std::string report;
  answers_.Expect(ChooseUnderType(path, kAikenType));
  answers_.Expect(ReadReport(report));
  Command(kBankImport);

  // Imported questions are appended after the existing one, and the selection stays on question 0.
  EXPECT_EQ(QuestionListTexts(), (Texts{"Уже был", "Сколько будет 2+2?", "Столица Франции?"}));
  EXPECT_EQ(QuestionSelection(), 0);
  EXPECT_EQ(Utf8(Doc().QuestionAt(1).answers[1].text), "4");
  EXPECT_EQ(Doc().QuestionAt(1).answers[1].accuracy, 100);
  EXPECT_EQ(Doc().QuestionAt(1).answers[0].accuracy, 0);
  ExpectListsMirrorModel();
  // rfind with position 0 only matches at the start, so this checks that the report begins with
  // the summary line.
  EXPECT_EQ(report.rfind("Импортировано вопросов: 2, пропущено: 0.", 0), 0u) << report;
}

// Under the all-files type a .dat name gives no format, so the import must recognise GIFT from the
// content alone.
TEST_F(BankCommandsTest, UnderAllFilesTheContentDecidesAndAnUnknownFileIsNamed) {
  const std::string gift = dir_.File("questions.dat");
  WriteFileBytes(gift, "::Q1:: Небо какого цвета? {=синее ~зелёное}\n");
  std::string report;
  answers_.Expect(ChooseUnderType(gift, kAllFilesType));
  answers_.Expect(ReadReport(report));
  Command(kBankImport);
  EXPECT_EQ(QuestionListTexts(), (Texts{"Небо какого цвета?"}));

  const std::string unknown = dir_.File("notes.dat");
  WriteFileBytes(unknown, "\x01\x02 просто байты\n");
  // This chooser is expected to open on the all-files type, the type chosen in the previous
  // import.
  answers_.Expect(ChooseUnderType(unknown, kAllFilesType, kAllFilesType));
  answers_.ExpectMessage(
      "Формат файла «notes.dat» не распознан: это не Moodle XML, GIFT, Aiken и не пакет QTI 2.1.",
      "Ошибка");
  Command(kBankImport);
  EXPECT_EQ(QuestionListTexts(), (Texts{"Небо какого цвета?"}));

  // A test file is merged, not imported: the message says how.
  const std::string test = dir_.File("exam.qb");
  // These bytes are enough for the import to take the file as a Vornet test, which the expected
  // message below names.
  WriteFileBytes(test, std::string("QBv1.0") + std::string(22, '\0'));
  answers_.Expect(ChooseUnderType(test, kAllFilesType, kAllFilesType));
  answers_.ExpectMessage(
      "Файл «exam.qb» — тест Vornet, а не банк вопросов. Добавьте его командой "
      "«Объединить с...».",
      "Ошибка");
  Command(kBankImport);
  EXPECT_EQ(QuestionListTexts(), (Texts{"Небо какого цвета?"}));
}

TEST_F(BankCommandsTest, AFailedImportShowsTheReasonAndLeavesTheTestAsItWas) {
  AddQuestionThroughDialog("Уже был");
  AddAnswerThroughDialog("Да", 100);
  // The second question has no ANSWER line: the whole file is refused.
  const std::string path = dir_.File("broken.txt");
  WriteFileBytes(path, "Первый?\nA. да\nB. нет\nANSWER: A\n\nВторой?\nA. да\nB. нет\n");
  answers_.Expect(ChooseUnderType(path, kAikenType));
  // Only the title, the file name and the word "ANSWER" are checked, so the rest of the error
  // wording can change without breaking the test.
  answers_.Expect([](wxDialog& dialog) {
    auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
    EXPECT_NE(box, nullptr);
    if (box) {
      EXPECT_EQ(box->GetTitle().utf8_string(), "Ошибка");
      const std::string text = box->GetMessage().utf8_string();
      EXPECT_NE(text.find("broken.txt"), std::string::npos) << text;
      EXPECT_NE(text.find("ANSWER"), std::string::npos) << text;
    }
    return static_cast<int>(wxID_OK);
  });
  Command(kBankImport);
  // A refused file adds nothing: the question count, both lists and the model are as they were
  // before the import.
  EXPECT_EQ(Doc().questionCount, 1);
  EXPECT_EQ(QuestionListTexts(), (Texts{"Уже был"}));
  EXPECT_EQ(AnswerListTexts(), (Texts{"Да"}));
  ExpectListsMirrorModel();
}

TEST_F(BankCommandsTest, AnExportIsRefusedWhenTheCompileCheckFails) {
  AddQuestionThroughDialog("Без ответов");
  // A question without answers fails the compile check. The warning follows, and no file chooser
  // is expected at all.
  answers_.Expect(AcceptCompileDialog(false, true, true, false));
  answers_.ExpectMessage("Экспортирование невозможно.", "Предупреждение");
  Command(kBankExport);
  EXPECT_EQ(Doc().compileState, -1);
}

TEST_F(BankCommandsTest, AnExportWritesTheChosenTypeAndShowsTheReport) {
  AddQuestionThroughDialog("Сколько будет 2+2?");
  AddAnswerThroughDialog("3", 0);
  AddAnswerThroughDialog("4", 100);
  const std::string path = dir_.File("out.txt");

  std::string report;
  answers_.Expect(AcceptCompileDialog(true, true, true, true));
  answers_.Expect(ChooseUnderType(path, kAikenType));
  answers_.Expect(ReadReport(report));
  Command(kBankExport);
  // Variants are lettered A and B in their order, and the one with accuracy 100 gives "ANSWER: B".
  EXPECT_EQ(ReadFileBytes(path), "Сколько будет 2+2?\nA. 3\nB. 4\nANSWER: B\n");
  EXPECT_EQ(report.rfind("Записано вопросов: 1, пропущено: 0.", 0), 0u) << report;

  // Under "Все файлы" a .txt name says nothing of the format: nothing is written.
  const std::string unnamed = dir_.File("out2.txt");
  answers_.Expect(AcceptCompileDialog(true, true, true, true));
  // The chooser reopens on the Aiken type used for the previous export. Switching to all files
  // with a .txt name leaves no format to write.
  answers_.Expect(ChooseUnderType(unnamed, kAllFilesType, kAikenType));
  answers_.ExpectMessage(
      "По имени файла «out2.txt» не понять, в каком формате его записать. Выберите тип файла в "
      "окне сохранения или дайте файлу расширение .xml, .gift, .zip или .qb.",
      "Предупреждение");
  Command(kBankExport);
  EXPECT_FALSE(FileExists(unnamed));
}

}  // namespace
}  // namespace vornet::testing
