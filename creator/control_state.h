#pragma once
// Which controls of the main window are enabled for the test as it stands. No window needed.

#include "model/document.h"

namespace vornet {

struct ControlState {
  bool questionList = false;
  bool addQuestion = false;
  bool editQuestion = false;
  bool deleteQuestion = false;
  bool answerList = false;
  bool addAnswer = false;
  bool editAnswer = false;
  bool deleteAnswer = false;

  bool operator==(const ControlState& other) const;
};

// With no questions only adding a question is possible. Otherwise the question controls are on,
// adding stops at the table's capacity, and the answer controls follow the variant count of the
// question at `currentQuestion` (a position in the order).
ControlState ControlStateFor(const TestDocument& doc, int currentQuestion);

}  // namespace vornet
