#include "results/engine/xlsx_export.h"

namespace vornet::results {

bool WriteResultsWorkbook(const std::string&, const std::vector<RunReport>&, const TestAnalysis*,
                          std::string& error) {
  error = "не готово";
  return false;
}

}  // namespace vornet::results
