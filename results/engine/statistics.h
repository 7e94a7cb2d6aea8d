#pragma once
// Question analysis and test figures of one test, as Moodle's quiz statistics define them, over
// the test's complete runs (incomplete runs are left out of every figure).
//
// For a question, x is a run's credit on it (accuracy / 100; a question skipped by its time limit
// counts 0), T the run's total credit and R = T - x. Variances and covariances divide by n - 1.
//   facility                   = 100 * mean(x)
//   SD                         = 100 * sd(x)
//   discrimination index       = 100 * cov(x, R) / sqrt(var(x) * var(R))
//   discriminative efficiency  = 100 * cov(x, R) / cov_max, cov_max pairing sorted x with sorted R
// over the runs that asked the question. A question needs the teacher's attention when its
// discrimination index is below 30, its discriminative efficiency below 15, or a variant with
// less credit than the best is chosen more often than the best one.
//
// For the whole test, over the complete runs, with each run's exact result 100 * T / p (p the
// number of questions the run was to be asked; the end block's percent is rounded down):
// count, mean, median, SD (n - 1), Moodle's sample skewness and kurtosis
//   m_k = sum (r - mean)^k / n,  k2 = n m2 / (n-1),  k3 = n^2 m3 / ((n-1)(n-2)),
//   k4 = n^2 ((n+1) m4 - 3 (n-1) m2^2) / ((n-1)(n-2)(n-3)),
//   skewness = k3 / k2^(3/2),  kurtosis = k4 / k2^2,
// and Cronbach's alpha over the runs that asked all p questions of the test:
//   alpha = 100 * p / (p - 1) * (1 - sum var(x_i) / var(T)),
//   error ratio = 100 * sqrt(1 - alpha / 100),  standard error = error ratio / 100 * SD.
// A figure that cannot be computed (too few runs, a zero variance) is empty.
//
// A question is recognised by its text within a test name. Questions are numbered in the order
// they first appear in the runs given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/engine/run_report.h"

namespace vornet::results {

struct AnswerChoice {
  std::string text;
  int accuracy = 0;  // its credit in percent (the highest seen, should one text have several)
  int chosen = 0;    // how many runs chose it
};

struct QuestionAnalysis {
  int number = 0;  // "№": 1.. in order of first appearance
  std::string question;
  int asked = 0;                                   // complete runs that asked it
  double facility = 0;                             // percent
  std::optional<double> sd;                        // percent; empty below 2 runs
  std::optional<double> discriminationIndex;       // percent
  std::optional<double> discriminativeEfficiency;  // percent
  int skippedByTime = 0;
  double meanSeconds = 0;
  std::vector<AnswerChoice> answers;  // by credit (best first), then by how often chosen
  bool attention = false;
};

struct TestFigures {
  int completeRuns = 0;   // "Попыток"
  int questionCount = 0;  // p: distinct questions of the test
  int alphaRuns = 0;      // complete runs that asked all p questions
  std::optional<double> mean, median, sd, skewness, kurtosis;  // results in percent
  std::optional<double> alpha, errorRatio, standardError;      // percent
};

struct TestAnalysis {
  std::string testName;
  TestFigures figures;
  std::vector<QuestionAnalysis> questions;
};

// The responses of one test's complete runs with the questions interned: what the analysis
// works on. Build it once from the runs; 20 bytes per asked question.
struct ResponseMatrix {
  struct Question {
    std::string text;
    std::vector<AnswerChoice> answers;  // in order of first appearance (index = answer id)
  };
  struct Response {
    uint32_t run = 0;       // index into the runs
    uint32_t question = 0;  // index into questions
    int32_t answer = -1;    // index into that question's answers; -1 when skipped by time
    int32_t accuracy = 0;   // percent as written
    uint32_t seconds = 0;
  };
  std::vector<Question> questions;
  std::vector<Response> responses;    // grouped by run, in run order
  std::vector<uint32_t> runStart;     // responses of run k: [runStart[k], runStart[k + 1])
  std::vector<int> runQuestionCount;  // p of each run: questions it was to be asked
  size_t RunCount() const { return runQuestionCount.size(); }
};

// The matrix of the complete runs of `testName` among `runs`. The p of a run is its number of
// records; for a run that ended by time-out, the largest record count of the test's runs when
// that agrees with its end block's percent, else the smallest count that agrees.
ResponseMatrix BuildResponseMatrix(const std::vector<RunReport>& runs, const std::string& testName);

TestAnalysis AnalyseResponses(const ResponseMatrix& matrix, const std::string& testName);
TestAnalysis AnalyseTest(const std::vector<RunReport>& runs, const std::string& testName);

// p of a run as above, given the largest record count among its test's complete runs.
int RunQuestionCount(const RunReport& run, int largestRecordCount);
// The exact result of a complete run in percent: 100 * T / p.
double ExactResultPercent(const RunReport& run, int questionCount);

// Distinct test names among the runs, sorted.
std::vector<std::string> TestNames(const std::vector<RunReport>& runs);

// Plain sample statistics (n - 1), exposed for the tests and the window's histogram.
double Mean(const std::vector<double>& values);
std::optional<double> Median(std::vector<double> values);
std::optional<double> SampleSd(const std::vector<double>& values);
std::optional<double> MoodleSkewness(const std::vector<double>& values);
std::optional<double> MoodleKurtosis(const std::vector<double>& values);

}  // namespace vornet::results
