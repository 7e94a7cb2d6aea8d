/*
 * Derives the enabled state of the main window's eight controls from the document and the current
 * question position. Equality compares all eight flags.
 */
#include "creator/control_state.h"

namespace vornet {

bool ControlState::operator==(const ControlState& other) const {
  return questionList == other.questionList && addQuestion == other.addQuestion &&
         editQuestion == other.editQuestion && deleteQuestion == other.deleteQuestion &&
         answerList == other.answerList && addAnswer == other.addAnswer &&
         editAnswer == other.editAnswer && deleteAnswer == other.deleteAnswer;
}

ControlState ControlStateFor(const TestDocument& doc, int currentQuestion) {
  ControlState state;
  state.addQuestion = doc.questionCount < kMaxQuestions;
  // A position outside the order counts as no question, so at most `addQuestion` is on. For
  // example, with `questionCount` 3 and `currentQuestion` 3, every other flag stays false.
  if (doc.questionCount <= 0 || currentQuestion < 0 || currentQuestion >= doc.questionCount) {
    return state;
  }
  state.questionList = state.editQuestion = state.deleteQuestion = true;
  const int answers = doc.QuestionAt(currentQuestion).answerCount;
  state.addAnswer = answers < kMaxAnswers;
  // The variant list and its edit and delete buttons are on only when the question has at least
  // one variant.
  state.answerList = state.editAnswer = state.deleteAnswer = answers > 0;
  return state;
}

}  // namespace vornet
