// Question and answer editing in the main window. Every operation changes the model first and
// then makes the same change at the same index of the list on screen.

#include <wx/choice.h>
#include <wx/listbox.h>

#include "creator/answer_dialog.h"
#include "creator/main_window.h"
#include "creator/question_dialog.h"
#include "model/document.h"
#include "platform/ui/wx_text.h"

namespace vornet {

void CMainDlg::OnAddQuestion(wxCommandEvent&) {
  // With the table full the command returns before any dialog opens.
  if (doc_.questionCount >= kMaxQuestions) return;
  CQuestionDlg dialog(this, QuestionFields());
  if (dialog.ShowModal() != wxID_OK) return;
  const QuestionFields& fields = dialog.Fields();
  // `AddQuestion` returns the new question's position, or a negative value when nothing was added.
  // In that case the screen stays as it was.
  const int position = AddQuestion(doc_, fields.text, fields.picturePath, fields.soundPath);
  if (position < 0) return;
  currentQuestion_ = position;
  // Appending keeps list index equal to position only because `AddQuestion` places the new
  // question last in the order.
  questionList_->Append(FromAnsi(doc_.QuestionAt(position).text));
  questionList_->SetSelection(position);
  // The new question has no variants yet.
  answerList_->Clear();
  currentAnswer_ = -1;
  ApplyControlState();
}

void CMainDlg::OnEditQuestion(wxCommandEvent&) {
  const int position = currentQuestion_;
  if (position < 0 || position >= doc_.questionCount) return;
  const Question& question = doc_.QuestionAt(position);
  // The braces fill `QuestionFields` in member order: text, picture path, sound path.
  CQuestionDlg dialog(this, {question.text, question.picturePath, question.soundPath});
  if (dialog.ShowModal() != wxID_OK) return;
  const QuestionFields& fields = dialog.Fields();
  EditQuestion(doc_, position, fields.text, fields.picturePath, fields.soundPath);
  questionList_->SetString(position, FromAnsi(question.text));
  questionList_->SetSelection(position);
}

void CMainDlg::OnDeleteQuestion(wxCommandEvent&) {
  const int position = currentQuestion_;
  if (position < 0 || position >= doc_.questionCount) return;
  DeleteQuestion(doc_, position);
  // The list entry goes at the same index as the model entry, so the remaining indices stay
  // aligned.
  questionList_->Delete(position);
  if (doc_.questionCount == 0) {
    ClearLists();
    // With no questions left, position 0 counts as no question, and `ApplyControlState` turns off
    // everything but question adding.
    currentQuestion_ = 0;
    currentAnswer_ = -1;
  } else {
    // Whatever was selected before, the first question becomes current.
    questionList_->SetSelection(0);
    // Deleting position 2 of 5 shows position 0, not a neighbour of the deleted question.
    ShowQuestion(0);
  }
  ApplyControlState();
}

void CMainDlg::OnAddAnswer(wxCommandEvent&) {
  if (doc_.questionCount <= 0) return;
  // When the test has questions, `currentQuestion_` is taken as a valid position here.
  if (doc_.QuestionAt(currentQuestion_).answerCount >= kMaxAnswers) return;
  CAnswerDlg dialog(this, AnswerFields());
  if (dialog.ShowModal() != wxID_OK) return;
  const AnswerFields& fields = dialog.Fields();
  const int index = AddAnswer(doc_, currentQuestion_, fields.text, fields.picturePath,
                              fields.soundPath, static_cast<uint8_t>(fields.accuracy));
  // A negative index means nothing was added. Otherwise the append places the new variant last, at
  // `index`.
  if (index < 0) return;
  answerList_->Append(FromAnsi(doc_.QuestionAt(currentQuestion_).answers[index].text));
  answerList_->SetSelection(index);
  currentAnswer_ = index;
  ApplyControlState();
}

void CMainDlg::OnEditAnswer(wxCommandEvent&) {
  if (doc_.questionCount <= 0) return;
  const Question& question = doc_.QuestionAt(currentQuestion_);
  const int index = currentAnswer_;
  if (index < 0 || index >= question.answerCount) return;
  const Answer& answer = question.answers[index];
  // The braces follow `AnswerFields` member order (accuracy, picture, text, sound), which differs
  // from the argument order `EditAnswer` takes.
  CAnswerDlg dialog(this, {answer.accuracy, answer.picturePath, answer.text, answer.soundPath});
  if (dialog.ShowModal() != wxID_OK) return;
  const AnswerFields& fields = dialog.Fields();
  EditAnswer(doc_, currentQuestion_, index, fields.text, fields.picturePath, fields.soundPath,
             static_cast<uint8_t>(fields.accuracy));
  answerList_->SetString(index, FromAnsi(answer.text));
  answerList_->SetSelection(index);
}

void CMainDlg::OnDeleteAnswer(wxCommandEvent&) {
  if (doc_.questionCount <= 0) return;
  const int count = doc_.QuestionAt(currentQuestion_).answerCount;
  const int index = currentAnswer_;
  if (index < 0 || index >= count) return;
  DeleteAnswer(doc_, currentQuestion_, index);
  answerList_->Delete(index);
  // The variant that took the deleted one's place is selected; after the last, the one before.
  const int selection = index < count - 1 ? index : index - 1;
  if (selection >= 0) answerList_->SetSelection(selection);
  currentAnswer_ = selection;
  ApplyControlState();
}

void CMainDlg::OnQuestionSelected(wxCommandEvent&) {
  const int position = questionList_->GetSelection();
  // Choosing the question already current changes nothing, so the variant selection is kept.
  if (position == currentQuestion_ || position < 0 || position >= doc_.questionCount) return;
  ShowQuestion(position);
  ApplyControlState();
}

// `GetSelection` returns `wxNOT_FOUND`, which is -1, when nothing is selected; this matches the
// "none" value of `currentAnswer_`.
void CMainDlg::OnAnswerSelected(wxCommandEvent&) { currentAnswer_ = answerList_->GetSelection(); }

}  // namespace vornet
