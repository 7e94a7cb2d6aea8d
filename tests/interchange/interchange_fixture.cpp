/*
 * Builds test documents from UTF-8 text stored as Windows-1251 and renders their listed questions
 * as one comparable UTF-8 string. Also holds the fixture's import and export wrappers, which both
 * use the fixture's single file path.
 */
#include "tests/interchange/interchange_fixture.h"

#include "interchange/export_text.h"
#include "interchange/import_text.h"
#include "interchange/interchange_result.h"
#include "platform/codepage.h"

namespace vornet::testing {

int AddQuestionWithVariants(TestDocument& doc, const std::string& utf8Text,
                            std::initializer_list<NewVariant> variants) {
  const int position = AddQuestion(doc, Ansi(utf8Text), "", "");
  for (const NewVariant& variant : variants) {
    // The accuracy is cast to uint8_t, so a value above 255 would wrap.
    AddAnswer(doc, position, Ansi(variant.text), "", "", static_cast<uint8_t>(variant.accuracy));
  }
  return position;
}

std::string CrLfLines(std::initializer_list<const char*> utf8Lines) {
  std::string bytes;
  for (const char* line : utf8Lines) bytes += Ansi(line) + "\r\n";
  return bytes;
}

std::string DescribeQuestions(const TestDocument& doc) {
  std::string text;
  for (int p = 0; p < doc.questionCount; ++p) {
    // Each listed position maps through questionOrder to a slot, and the slot is printed so that
    // reuse of freed slots shows.
    const int slot = doc.questionOrder[p];
    const Question& question = doc.questions[slot];
    text += std::to_string(slot) + ": " + Cp1251ToUtf8(question.text);
    for (int j = 0; j < question.answerCount; ++j) {
      text += " | " + Cp1251ToUtf8(question.answers[j].text) + " " +
              std::to_string(question.answers[j].accuracy);
    }
    std::string unused;
    // Places from answerCount up are printed 1-based, and only when nonzero: one variant plus
    // accuracy 100 at index 14 gives " [15=100]".
    for (int j = question.answerCount; j < kMaxAnswers; ++j) {
      if (question.answers[j].accuracy != 0) {
        unused += (unused.empty() ? "" : " ") + std::to_string(j + 1) + "=" +
                  std::to_string(question.answers[j].accuracy);
      }
    }
    if (!unused.empty()) text += " [" + unused + "]";
    text += "\n";
  }
  return text;
}

void InterchangeTest::ImportBytes(const std::string& bytes) {
  WriteFileBytes(path_, bytes);
  // An ASSERT inside a helper returns only from the helper, so callers keep running after a
  // failure.
  ASSERT_EQ(ImportText(*doc_, path_), InterchangeResult::kDone);
}

std::string InterchangeTest::ExportBytes() {
  EXPECT_EQ(ExportText(*doc_, path_), InterchangeResult::kDone);
  return ReadFileBytes(path_);
}

}  // namespace vornet::testing
