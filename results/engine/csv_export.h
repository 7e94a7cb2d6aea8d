#pragma once
// CSV for LibreOffice Calc and Excel: UTF-8 with a byte-order mark, ";" between fields, CR LF
// line ends, a decimal comma (two decimals), fields holding ";", '"', CR or LF quoted with '"'
// doubled; the first row names the columns.
//
// Runs table columns: "Кандидат";"Год рождения";"Тест";"Начало";"Длительность, с";
// "Результат, %" (the end block's percent, empty for a run that is not complete);"Время истекло"
// ("да"/"нет");"Состояние" ("завершён"/"не завершён");"Источник".
// Question analysis columns: "№";"Вопрос";"Задан";"Лёгкость, %";"Ст. отклонение, %";
// "Индекс дискриминации, %";"Эффективность дискриминации, %";"Пропущен по времени";
// "Среднее время, с";"Внимание" ("да" or empty); then for every answer variant a pair
// "Ответ N";"Выбран N" (its text and how many runs chose it), as many pairs as the question with
// the most variants needs. An empty figure is an empty field.

#include <string>
#include <vector>

#include "results/engine/run_report.h"
#include "results/engine/statistics.h"

namespace vornet::results {

std::string RunsTableCsv(const std::vector<RunReport>& runs);
std::string QuestionAnalysisCsv(const TestAnalysis& analysis);

// "66,67" (two decimals, decimal comma); empty for an empty figure.
std::string FormatDecimal(const std::optional<double>& value);

// Writes bytes to a file (replacing it); false with a Russian message naming the file.
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error);

// The column names, for the windows' tables and the workbook.
const std::vector<std::string>& RunsTableColumns();
const std::vector<std::string>& QuestionAnalysisColumns();  // without the answer pairs

}  // namespace vornet::results
