/*
 * Checks the exact text BankReport builds from its counters and its added lines, for an import and
 * for an export.
 */
#include "banks/bank_report.h"

#include <gtest/gtest.h>

namespace vornet {
namespace {

// A line with a question number starts with "Вопрос N" and adds the name in guillemets when there
// is one. Number 0 drops that prefix, and a final period is added only when the text lacks one.
TEST(BankReport, ImportTextIsExact) {
  BankReport report;
  report.questionsDone = 3;
  report.questionsSkipped = 1;
  report.charactersReplaced = 2;
  report.Add(2, "Эссе", "пропущен: тип «essay» не поддерживается");
  report.Add(3, "", "оценка 33,33 % округлена до 33 %");
  report.Add(4, "Q4", "картинка преобразована из PNG.");
  report.Add(0, "", "Настройки теста не применены: в тесте уже есть вопросы");
  EXPECT_EQ(report.Text(),
            "Импортировано вопросов: 3, пропущено: 1.\n"
            "Заменено символов, которых нет в кодировке Windows-1251: 2.\n"
            "Вопрос 2 «Эссе»: пропущен: тип «essay» не поддерживается.\n"
            "Вопрос 3: оценка 33,33 % округлена до 33 %.\n"
            "Вопрос 4 «Q4»: картинка преобразована из PNG.\n"
            "Настройки теста не применены: в тесте уже есть вопросы.\n");
}

// An export starts with a different word, and it still prints a skipped count of 0.
TEST(BankReport, ExportTextIsExact) {
  BankReport report;
  report.isExport = true;
  report.questionsDone = 10;
  EXPECT_EQ(report.Text(), "Записано вопросов: 10, пропущено: 0.\n");
}

}  // namespace
}  // namespace vornet
