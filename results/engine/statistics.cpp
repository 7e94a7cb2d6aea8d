#include "results/engine/statistics.h"

namespace vornet::results {

ResponseMatrix BuildResponseMatrix(const std::vector<RunReport>&, const std::string&) { return {}; }
TestAnalysis AnalyseResponses(const ResponseMatrix&, const std::string& testName) {
  TestAnalysis analysis;
  analysis.testName = testName;
  return analysis;
}
TestAnalysis AnalyseTest(const std::vector<RunReport>& runs, const std::string& testName) {
  return AnalyseResponses(BuildResponseMatrix(runs, testName), testName);
}
double ExactResultPercent(const RunReport&, int) { return 0; }
std::vector<std::string> TestNames(const std::vector<RunReport>&) { return {}; }
double Mean(const std::vector<double>&) { return 0; }
std::optional<double> Median(std::vector<double>) { return {}; }
std::optional<double> SampleSd(const std::vector<double>&) { return {}; }
std::optional<double> MoodleSkewness(const std::vector<double>&) { return {}; }
std::optional<double> MoodleKurtosis(const std::vector<double>&) { return {}; }

}  // namespace vornet::results
