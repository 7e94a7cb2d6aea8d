/*
 * GUI tests of the two-page parameters sheet, run through RunParametersSheet on a TestDocument.
 * RunSheet registers the author callback on ModalAnswers before the call, so the callback works in
 * the live sheet in place of its modal loop and its return value ends it. The document is then
 * checked for what OK stored or what Cancel left. Any error box the sheet shows while validating
 * must be queued on the same ModalAnswers before the action that raises it. TurnToPage returns
 * false when the current page refuses to be left.
 */
#include "creator/parameters_sheet.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

#include "creator/command_ids.h"
#include "creator/parameter_dialogs.h"
#include "creator/parameters_pages.h"
#include "model/document.h"
#include "tests/creator_parameters/controls.h"
#include "tests/support/test_files.h"
#include "tests/support/typing.h"

namespace vornet {
namespace {

namespace ids = creator_ids;
using testing::Ansi;
using testing::ClickCheckBox;
using testing::FieldText;
using testing::IsEnabled;
using testing::IsTicked;
using testing::TypeInto;

// These indices are confirmed by the page titles checked in the first test.
constexpr size_t kNamePage = 0;
constexpr size_t kOtherPage = 1;

class ParametersSheet : public ::testing::Test {
 protected:
  // Questions are added only for their count, which bounds questionsToAsk.
  void AddQuestions(int count) {
    for (int k = 0; k < count; ++k) AddQuestion(doc(), "q" + std::to_string(k), "", "");
  }
  TestDocument& doc() { return *doc_; }
  TestSettings& settings() { return doc_->testSettings; }

  // Runs the Parameters command; `author` works in the sheet and says how it ends.
  void RunSheet(std::function<int(CProp&)> author) {
    // The answer must be queued before RunParametersSheet, which opens the sheet modally.
    answers.Expect<CProp>(std::move(author));
    RunParametersSheet(nullptr, doc());
  }
  // Presses OK; the sheet must close.
  static int PressOk(CProp& sheet) {
    // The callback returns wxID_OK even when AcceptOk refuses; the EXPECT is what records that
    // failure.
    EXPECT_TRUE(sheet.AcceptOk());
    return wxID_OK;
  }
  static int SelectedPage(CProp& sheet) { return sheet.GetBookCtrl()->GetSelection(); }

  // Held by pointer so that a table-driven test can give each case a fresh document.
  std::unique_ptr<TestDocument> doc_ = std::make_unique<TestDocument>();
  testing::ModalAnswers answers;
};

TEST_F(ParametersSheet, OpensOnTheNamePageFilledFromTheTest) {
  doc().testInfo = {Ansi("Физика"), Ansi("Раздел 1\r\nМеханика"), Ansi("ключ")};
  RunSheet([](CProp& sheet) {
    EXPECT_EQ(sheet.GetTitle().utf8_string(), "Параметры теста");
    wxBookCtrlBase* book = sheet.GetBookCtrl();
    EXPECT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(kNamePage).utf8_string(), "Название");
    EXPECT_EQ(book->GetPageText(kOtherPage).utf8_string(), "Другие");
    EXPECT_EQ(SelectedPage(sheet), 0);
    CProp1& page = sheet.NamePage();
    EXPECT_EQ(FieldText(page, ids::kName), "Физика");
    // The stored CR LF shows as a bare LF in the window.
    EXPECT_EQ(FieldText(page, ids::kDescription), "Раздел 1\nМеханика");
    EXPECT_EQ(FieldText(page, ids::kPassword), "ключ");
    EXPECT_EQ(FieldText(page, ids::kConfirmation), "ключ");
    return PressOk(sheet);
  });
  // Confirmed unchanged: the description keeps its CR LF.
  EXPECT_EQ(doc().testInfo.description, Ansi("Раздел 1\r\nМеханика"));
  // The password filled both fields and so matched, and OK kept it.
  EXPECT_EQ(doc().testInfo.editPassword, Ansi("ключ"));
}

TEST_F(ParametersSheet, ATestWithoutQuestionsShowsNoneAskedAndAtLeastOneOffered) {
  RunSheet([](CProp& sheet) {
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    EXPECT_EQ(FieldText(sheet.OtherPage(), ids::kQuestionsToAsk), "0");
    // Opening the sheet raised the answers offered from 0 to 1, while the questions asked, cut to
    // none, stay 0.
    EXPECT_EQ(FieldText(sheet.OtherPage(), ids::kAnswersToOffer), "1");
    return static_cast<int>(wxID_CANCEL);
  });
}

TEST_F(ParametersSheet, CountsComeIntoRangeEvenWhenTheSheetIsCancelled) {
  struct Case {
    int questions;
    int16_t ask, offer;
    int16_t askAfter, offerAfter;
  } cases[] = {
      {3, 0, 0, 1, 1},
      {12, 50, 4, 12, 4},
      {0, 5, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ask << " of " << c.questions);
    // A fresh document per case keeps questions from earlier cases from piling up.
    doc_ = std::make_unique<TestDocument>();
    AddQuestions(c.questions);
    settings().questionsToAsk = c.ask;
    settings().answersToOffer = c.offer;
    RunSheet([&](CProp& sheet) {
      EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
      // The field already shows the clamped count, so clamping happens when the sheet opens,
      // before any page is seen.
      EXPECT_EQ(FieldText(sheet.OtherPage(), ids::kQuestionsToAsk), std::to_string(c.askAfter));
      TypeInto(sheet.OtherPage(), ids::kQuestionsToAsk, "2");
      TypeInto(sheet.OtherPage(), ids::kAnswersToOffer, "9");
      return static_cast<int>(wxID_CANCEL);
    });
    // Cancel discards the typed 2 and 9 but keeps the clamp made on opening; for example, 3
    // questions with 0 and 0 end as 1 and 1.
    EXPECT_EQ(settings().questionsToAsk, c.askAfter);
    EXPECT_EQ(settings().answersToOffer, c.offerAfter);
  }
}

TEST_F(ParametersSheet, CancelKeepsTheTextsAndSettings) {
  // The middle member is the description, left empty.
  doc().testInfo = {Ansi("Имя"), "", Ansi("пароль")};
  settings().testMinutes = 15;
  RunSheet([](CProp& sheet) {
    TypeInto(sheet.NamePage(), ids::kName, "Другое");
    // Emptied fields match each other, so OK would have removed the password; Cancel must keep the
    // old one.
    TypeInto(sheet.NamePage(), ids::kPassword, "");
    TypeInto(sheet.NamePage(), ids::kConfirmation, "");
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    TypeInto(sheet.OtherPage(), ids::kTestMinutes, "20");
    return static_cast<int>(wxID_CANCEL);
  });
  EXPECT_EQ(doc().testInfo.name, Ansi("Имя"));
  EXPECT_EQ(doc().testInfo.editPassword, Ansi("пароль"));
  EXPECT_EQ(settings().testMinutes, 15);
}

TEST_F(ParametersSheet, QuestionsToAskIsCutToTheQuestionsOfTheTest) {
  struct Case {
    const char* typed;
    int16_t stored;
  } cases[] = {{"50", 12}, {"0", 0}, {"12", 12}, {"7", 7}, {"99999", 12}};
  // With twelve questions, 50 and 99999 both store 12, and 0 stays 0 because storing does not
  // raise it.
  AddQuestions(12);
  // Every case shares one document, so each run starts from what the previous OK stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RunSheet([&](CProp& sheet) {
      EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
      TypeInto(sheet.OtherPage(), ids::kQuestionsToAsk, c.typed);
      return PressOk(sheet);
    });
    EXPECT_EQ(settings().questionsToAsk, c.stored);
  }
}

TEST_F(ParametersSheet, NumbersOutOfRangeAreRefusedAndThePageStays) {
  struct Case {
    int field;
    const char* typed;
    const char* message;
  } cases[] = {
      {ids::kAnswersToOffer, "17", "Введите целое число от 1 до 16."},
      {ids::kAnswersToOffer, "0", "Введите целое число от 1 до 16."},
      {ids::kTestMinutes, "1001", "Введите целое число от 0 до 1000."},
      {ids::kQuestionMinutes, "1001", "Введите целое число от 0 до 1000."},
      {ids::kQuestionMinutes, "", "Введите целое число от 0 до 1000."},
      {ids::kQuestionsToAsk, "", "Введите целое число."},
  };
  // Both limits are on, so the minutes fields are enabled as when a user types into them; the
  // other values are in range, so only the typed field fails.
  settings().testTimeLimited = 1;
  settings().questionTimeLimited = 1;
  settings().testMinutes = 10;
  settings().questionMinutes = 2;
  settings().answersToOffer = 4;
  // An empty question count gets the message with no range, because counts above the question
  // count are cut on storing rather than refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.field << " = \"" << c.typed << "\"");
    RunSheet([&](CProp& sheet) {
      EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
      TypeInto(sheet.OtherPage(), c.field, c.typed);
      // Leaving by a click on the other tab ...
      answers.ExpectMessage(c.message, "Ошибка");
      // Leaving by the tab raises two messages, one for the changing event below and one for
      // TurnToPage.
      answers.ExpectMessage(c.message, "Ошибка");
      // The event is built as a tab click sends it, with the name page as the new selection and
      // the other page as the old one; the page's veto shows in IsAllowed.
      wxBookCtrlEvent click(wxEVT_BOOKCTRL_PAGE_CHANGING, sheet.GetBookCtrl()->GetId(), kNamePage,
                            kOtherPage);
      click.SetEventObject(sheet.GetBookCtrl());
      sheet.GetBookCtrl()->GetEventHandler()->ProcessEvent(click);
      EXPECT_FALSE(click.IsAllowed());
      EXPECT_FALSE(sheet.TurnToPage(kNamePage));
      // The sheet is still on the other page.
      EXPECT_EQ(SelectedPage(sheet), 1);
      // ... and by OK are both refused.
      answers.ExpectMessage(c.message, "Ошибка");
      EXPECT_FALSE(sheet.AcceptOk());
      // All three queued messages appeared, no more and no fewer.
      EXPECT_TRUE(answers.AllAnswered());
      return static_cast<int>(wxID_CANCEL);
    });
  }
  // Every case ended with Cancel, so the settings set above are untouched.
  EXPECT_EQ(settings().testMinutes, 10);
  EXPECT_EQ(settings().questionMinutes, 2);
  EXPECT_EQ(settings().answersToOffer, 4);
}

// wxGTK gives a Cyrillic letter the key code 0: the number fields refuse it all the same.
TEST_F(ParametersSheet, NumberFieldsKeepOnlyTheDigitsTypedOrPasted) {
  // Forty questions keep a typed 14 within the question count, so it is not cut.
  AddQuestions(40);
  settings().testTimeLimited = 1;
  settings().questionTimeLimited = 1;
  RunSheet([](CProp& sheet) {
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    for (int id :
         {ids::kTestMinutes, ids::kQuestionMinutes, ids::kQuestionsToAsk, ids::kAnswersToOffer}) {
      SCOPED_TRACE(id);
      auto& field = *wxStaticCast(sheet.OtherPage().FindWindow(id), wxTextCtrl);
      // The field is emptied so that the typed characters make up its whole text.
      field.ChangeValue("");
      // Keystrokes go in one at a time, and the letter between the digits is dropped, leaving
      // "12".
      testing::TypeCharacters(field, "1м2");
      EXPECT_EQ(FieldText(sheet.OtherPage(), id), "12");
      field.SelectAll();
      // The paste replaces the selection with only its digits, so "в1ж4" leaves "14".
      testing::PasteText(field, "в1ж4");
      EXPECT_EQ(FieldText(sheet.OtherPage(), id), "14");
    }
    return PressOk(sheet);
  });
  // A 14 is in range for every field: 0 to 1000 minutes, 1 to 16 answers, at most 40 questions.
  EXPECT_EQ(settings().testMinutes, 14);
  EXPECT_EQ(settings().questionMinutes, 14);
  EXPECT_EQ(settings().questionsToAsk, 14);
  EXPECT_EQ(settings().answersToOffer, 14);
}

TEST_F(ParametersSheet, TheLimitsThemselvesAreAccepted) {
  AddQuestions(3);
  settings().testTimeLimited = 1;
  settings().questionTimeLimited = 1;
  RunSheet([](CProp& sheet) {
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    TypeInto(sheet.OtherPage(), ids::kAnswersToOffer, "16");
    TypeInto(sheet.OtherPage(), ids::kTestMinutes, "1000");
    TypeInto(sheet.OtherPage(), ids::kQuestionMinutes, "0");
    // Leaving the page is allowed, so the boundary values pass the leaving check as well as OK.
    EXPECT_TRUE(sheet.TurnToPage(kNamePage));
    return PressOk(sheet);
  });
  EXPECT_EQ(settings().answersToOffer, 16);
  EXPECT_EQ(settings().testMinutes, 1000);
  EXPECT_EQ(settings().questionMinutes, 0);
  // The second run tries the opposite end of each range.
  RunSheet([](CProp& sheet) {
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    TypeInto(sheet.OtherPage(), ids::kAnswersToOffer, "1");
    TypeInto(sheet.OtherPage(), ids::kTestMinutes, "0");
    TypeInto(sheet.OtherPage(), ids::kQuestionMinutes, "1000");
    return PressOk(sheet);
  });
  EXPECT_EQ(settings().answersToOffer, 1);
  EXPECT_EQ(settings().testMinutes, 0);
  EXPECT_EQ(settings().questionMinutes, 1000);
}

TEST_F(ParametersSheet, UntickingATimeLimitKeepsItsMinutesAndDisablesTheField) {
  settings().testTimeLimited = 1;
  settings().testMinutes = 30;
  settings().questionTimeLimited = 0;
  // The question limit is off but its minutes are still stored.
  settings().questionMinutes = 45;
  RunSheet([](CProp& sheet) {
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    CProp2& page = sheet.OtherPage();
    EXPECT_TRUE(IsTicked(page, ids::kTestTimeLimited));
    EXPECT_TRUE(IsEnabled(page, ids::kTestMinutes));
    EXPECT_FALSE(IsTicked(page, ids::kQuestionTimeLimited));
    EXPECT_FALSE(IsEnabled(page, ids::kQuestionMinutes));
    // A disabled field still shows its stored minutes.
    EXPECT_EQ(FieldText(page, ids::kQuestionMinutes), "45");

    // Unticking disables the field but leaves its text; ticking the other box enables its field.
    ClickCheckBox(page, ids::kTestTimeLimited);
    EXPECT_FALSE(IsEnabled(page, ids::kTestMinutes));
    EXPECT_EQ(FieldText(page, ids::kTestMinutes), "30");
    ClickCheckBox(page, ids::kQuestionTimeLimited);
    EXPECT_TRUE(IsEnabled(page, ids::kQuestionMinutes));

    // Coming back to the page, the fields stand as the boxes say.
    EXPECT_TRUE(sheet.TurnToPage(kNamePage));
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    EXPECT_FALSE(IsEnabled(page, ids::kTestMinutes));
    EXPECT_TRUE(IsEnabled(page, ids::kQuestionMinutes));
    return PressOk(sheet);
  });
  EXPECT_EQ(settings().testTimeLimited, 0);
  // Minutes are stored even for a limit that is now off.
  EXPECT_EQ(settings().testMinutes, 30);
  EXPECT_EQ(settings().questionTimeLimited, 1);
  EXPECT_EQ(settings().questionMinutes, 45);
}

TEST_F(ParametersSheet, AClickOnATimeLimitChecksTheNumbersFirst) {
  settings().answersToOffer = 4;
  RunSheet([this](CProp& sheet) {
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    CProp2& page = sheet.OtherPage();
    // 17 is above the 1 to 16 range for answers offered.
    TypeInto(page, ids::kAnswersToOffer, "17");
    answers.ExpectMessage("Введите целое число от 1 до 16.", "Ошибка");
    // The click validates the numbers first and shows the message, yet the box still toggles.
    ClickCheckBox(page, ids::kTestTimeLimited);
    EXPECT_TRUE(answers.AllAnswered());
    // The box still counts.
    EXPECT_TRUE(IsEnabled(page, ids::kTestMinutes));
    // Once the value is back in range, the next click raises no message.
    TypeInto(page, ids::kAnswersToOffer, "5");
    ClickCheckBox(page, ids::kQuestionTimeLimited);
    EXPECT_TRUE(IsEnabled(page, ids::kQuestionMinutes));
    return PressOk(sheet);
  });
  EXPECT_EQ(settings().testTimeLimited, 1);
  EXPECT_EQ(settings().questionTimeLimited, 1);
  EXPECT_EQ(settings().answersToOffer, 5);
}

TEST_F(ParametersSheet, ADisabledMinutesFieldIsStillChecked) {
  // A test file may bring minutes out of range while their time limit is off.
  settings().testTimeLimited = 0;
  // The stored 1500 is above the 1000 limit while the field is disabled.
  settings().testMinutes = 1500;
  RunSheet([this](CProp& sheet) {
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    EXPECT_FALSE(IsEnabled(sheet.OtherPage(), ids::kTestMinutes));
    answers.ExpectMessage("Введите целое число от 0 до 1000.", "Ошибка");
    // OK refuses even though the out-of-range field is disabled.
    EXPECT_FALSE(sheet.AcceptOk());
    answers.ExpectMessage("Введите целое число от 0 до 1000.", "Ошибка");
    // Ticking validates again and shows the message, then enables the field so that the value can
    // be corrected.
    ClickCheckBox(sheet.OtherPage(), ids::kTestTimeLimited);
    EXPECT_TRUE(IsEnabled(sheet.OtherPage(), ids::kTestMinutes));
    TypeInto(sheet.OtherPage(), ids::kTestMinutes, "60");
    return PressOk(sheet);
  });
  EXPECT_EQ(settings().testTimeLimited, 1);
  EXPECT_EQ(settings().testMinutes, 60);
}

TEST_F(ParametersSheet, MismatchedPasswordsAreEmptiedAndConfirmingThenRemovesThePassword) {
  doc().testInfo.editPassword = Ansi("старый");
  RunSheet([this](CProp& sheet) {
    CProp1& page = sheet.NamePage();
    TypeInto(page, ids::kPassword, "новый");
    TypeInto(page, ids::kConfirmation, "новый!");
    // Neither the other tab ...
    testing::ExpectStopMessage(answers, "Пароли не совпадают.");
    // Leaving is refused and both password fields are emptied.
    EXPECT_FALSE(sheet.TurnToPage(kOtherPage));
    EXPECT_EQ(SelectedPage(sheet), 0);
    EXPECT_EQ(FieldText(page, ids::kPassword), "");
    EXPECT_EQ(FieldText(page, ids::kConfirmation), "");
    // ... nor OK lets a mismatch pass.
    TypeInto(page, ids::kPassword, "новый");
    testing::ExpectStopMessage(answers, "Пароли не совпадают.");
    EXPECT_FALSE(sheet.AcceptOk());
    EXPECT_EQ(FieldText(page, ids::kPassword), "");
    EXPECT_TRUE(answers.AllAnswered());
    // Both fields are now empty, which counts as a match, so OK stores no password.
    return PressOk(sheet);
  });
  EXPECT_EQ(doc().testInfo.editPassword, "");
}

TEST_F(ParametersSheet, OkStoresBothPages) {
  AddQuestions(5);
  RunSheet([](CProp& sheet) {
    TypeInto(sheet.NamePage(), ids::kName, "Химия");
    TypeInto(sheet.NamePage(), ids::kDescription, "Строка 1\nСтрока 2");
    TypeInto(sheet.NamePage(), ids::kPassword, "Тайна");
    TypeInto(sheet.NamePage(), ids::kConfirmation, "Тайна");
    EXPECT_TRUE(sheet.TurnToPage(kOtherPage));
    CProp2& page = sheet.OtherPage();
    // Starting from the new document's settings, each click turns a box on; the question limit
    // stays off and its minutes stay 0.
    ClickCheckBox(page, ids::kTestTimeLimited);
    TypeInto(page, ids::kTestMinutes, "90");
    ClickCheckBox(page, ids::kShuffleQuestions);
    ClickCheckBox(page, ids::kShuffleAnswers);
    // Four of the five questions are asked, and three answers are offered.
    TypeInto(page, ids::kQuestionsToAsk, "4");
    TypeInto(page, ids::kAnswersToOffer, "3");
    return PressOk(sheet);
  });
  EXPECT_EQ(doc().testInfo.name, Ansi("Химия"));
  // The typed LF is stored as CR LF.
  EXPECT_EQ(doc().testInfo.description, Ansi("Строка 1\r\nСтрока 2"));
  EXPECT_EQ(doc().testInfo.editPassword, Ansi("Тайна"));
  const TestSettings& s = settings();
  EXPECT_EQ(s.testTimeLimited, 1);
  EXPECT_EQ(s.testMinutes, 90);
  EXPECT_EQ(s.questionTimeLimited, 0);
  EXPECT_EQ(s.questionMinutes, 0);
  EXPECT_EQ(s.shuffleQuestions, 1);
  EXPECT_EQ(s.shuffleAnswers, 1);
  EXPECT_EQ(s.questionsToAsk, 4);
  EXPECT_EQ(s.answersToOffer, 3);
}

}  // namespace
}  // namespace vornet
