/*
 * Keeps a test's questions in a fixed table of kMaxQuestions slots, with questionOrder listing the
 * slots in use by position. The first questionCount entries of questionOrder are slot numbers and
 * the rest are -1. Adding a question claims a free slot and appends it to the order; deleting one
 * clears its slot and closes the gap. Answers stay packed in the first answerCount places of each
 * question. Texts are cut to kMaxTextLength when stored.
 */
#include "model/document.h"

#include <algorithm>

namespace vornet {

TestDocument::TestDocument() {
  questionOrder.fill(-1);
  interchangeSettings = DefaultInterchangeSettings();
}

std::string CapText(std::string text) {
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  return text;
}

void ClearSlot(Question& question) {
  question.text.clear();
  question.picturePath.clear();
  question.soundPath.clear();
  for (Answer& answer : question.answers) answer = Answer();
  question.answerCount = 0;
  question.inUse = false;
}

void ResetTest(TestDocument& doc) {
  // Staged media are removed only when something was staged.
  if (doc.mediaStaged) doc.staging.RemoveAll();
  doc.compileState = 0;
  doc.mediaStaged = false;
  doc.questionCount = 0;
  doc.testFilePath.clear();
  doc.interchangeSettings = DefaultInterchangeSettings();
  for (Question& question : doc.questions) ClearSlot(question);
  doc.questionOrder.fill(-1);
  doc.testInfo = TestInfo();
  doc.testSettings = TestSettings();
}

int FindFreeSlot(const TestDocument& doc) {
  for (int slot = 0; slot < kMaxQuestions; ++slot) {
    if (!doc.questions[slot].inUse) return slot;
  }
  return -1;
}

int CountFreeSlots(const TestDocument& doc) {
  int free = 0;
  for (const Question& question : doc.questions) free += question.inUse ? 0 : 1;
  return free;
}

int ClaimFreeSlot(TestDocument& doc, int searchFrom) {
  // The count check keeps the write at index questionCount inside questionOrder, even when a free
  // slot exists.
  if (doc.questionCount >= kMaxQuestions) return -1;
  // For example, with searchFrom 5, slot 2 free, slot 5 in use and slot 6 free, slot 6 is claimed
  // and slot 2 is passed over. A negative searchFrom starts the search at 0.
  for (int slot = std::max(searchFrom, 0); slot < kMaxQuestions; ++slot) {
    Question& question = doc.questions[slot];
    if (question.inUse) continue;
    question.inUse = true;
    doc.questionOrder[doc.questionCount++] = static_cast<int16_t>(slot);
    return slot;
  }
  return -1;
}

int AddQuestion(TestDocument& doc, const std::string& text, const std::string& picturePath,
                const std::string& soundPath) {
  const int slot = ClaimFreeSlot(doc);
  if (slot < 0) return -1;
  Question& question = doc.questions[slot];
  question.text = CapText(text);
  question.picturePath = picturePath;
  question.soundPath = soundPath;
  // Returns the new question's position in the order, not its slot.
  return doc.questionCount - 1;
}

void EditQuestion(TestDocument& doc, int position, const std::string& text,
                  const std::string& picturePath, const std::string& soundPath) {
  Question& question = doc.QuestionAt(position);
  question.text = CapText(text);
  question.picturePath = picturePath;
  question.soundPath = soundPath;
}

void DeleteQuestion(TestDocument& doc, int position) {
  ClearSlot(doc.QuestionAt(position));
  for (int p = position; p + 1 < doc.questionCount; ++p) {
    doc.questionOrder[p] = doc.questionOrder[p + 1];
  }
  // For example, with the order {4, 7, 9} and position 1, the loop gives {4, 9, 9}. The last entry
  // then becomes -1, leaving {4, 9}.
  doc.questionOrder[doc.questionCount - 1] = -1;
  --doc.questionCount;
}

int AddAnswer(TestDocument& doc, int position, const std::string& text,
              const std::string& picturePath, const std::string& soundPath, uint8_t accuracy) {
  Question& question = doc.QuestionAt(position);
  if (question.answerCount >= kMaxAnswers) return -1;
  const int index = question.answerCount++;
  EditAnswer(doc, position, index, text, picturePath, soundPath, accuracy);
  return index;
}

void EditAnswer(TestDocument& doc, int position, int index, const std::string& text,
                const std::string& picturePath, const std::string& soundPath, uint8_t accuracy) {
  Answer& answer = doc.QuestionAt(position).answers[index];
  answer.text = CapText(text);
  answer.picturePath = picturePath;
  answer.soundPath = soundPath;
  answer.accuracy = accuracy;
}

void DeleteAnswer(TestDocument& doc, int position, int index) {
  Question& question = doc.QuestionAt(position);
  for (int j = index; j + 1 < question.answerCount; ++j) {
    question.answers[j] = std::move(question.answers[j + 1]);
  }
  // The vacated place is cleared so that nothing of a deleted variant comes back later.
  question.answers[question.answerCount - 1] = Answer();
  --question.answerCount;
}

void RebuildOrderInSlotOrder(TestDocument& doc) {
  int position = 0;
  // The loop stops once questionCount slots are listed. If fewer slots are in use than
  // questionCount, the remaining positions are set to -1 by the next loop.
  for (int slot = 0; slot < kMaxQuestions && position < doc.questionCount; ++slot) {
    if (doc.questions[slot].inUse) doc.questionOrder[position++] = static_cast<int16_t>(slot);
  }
  for (int p = position; p < kMaxQuestions; ++p) doc.questionOrder[p] = -1;
}

}  // namespace vornet
