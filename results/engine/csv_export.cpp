#include "results/engine/csv_export.h"

namespace vornet::results {

std::string RunsTableCsv(const std::vector<RunReport>&) { return {}; }
std::string QuestionAnalysisCsv(const TestAnalysis&) { return {}; }
std::string FormatDecimal(const std::optional<double>&) { return {}; }
bool WriteFileBytes(const std::string&, const std::string&, std::string&) { return false; }
const std::vector<std::string>& RunsTableColumns() {
  static const std::vector<std::string> columns;
  return columns;
}
const std::vector<std::string>& QuestionAnalysisColumns() {
  static const std::vector<std::string> columns;
  return columns;
}

}  // namespace vornet::results
