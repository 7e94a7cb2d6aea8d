#pragma once
// An .xlsx workbook (libxlsxwriter) with the sheet "Попытки" (the runs table, same columns as the
// CSV) and, when an analysis is given, the sheets "Вопросы" (the question analysis, same columns
// as the CSV) and "Тест" (the test figures, one "name | value" row each). Numbers are numbers,
// empty figures are blank cells.

#include <string>
#include <vector>

#include "results/engine/run_report.h"
#include "results/engine/statistics.h"

namespace vornet::results {

// False with a Russian message naming the file.
bool WriteResultsWorkbook(const std::string& path, const std::vector<RunReport>& runs,
                          const TestAnalysis* analysis, std::string& error);

}  // namespace vornet::results
