// The question analysis and test figures against a small lab worked out by hand.

#include "results/engine/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "results/engine/log_reader.h"
#include "tests/results_engine/log_fixtures.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

using results::RunReport;

constexpr double kTolerance = 1e-3;

std::vector<RunReport> ReadLab(const std::string& root) {
  results::ResultsLogReader reader;
  reader.AddFolder(root);
  std::vector<RunReport> runs;
  reader.Refresh([&](RunReport&& run) { runs.push_back(std::move(run)); });
  for (RunReport& pending : reader.PendingReports()) runs.push_back(std::move(pending));
  return runs;
}

// The lab of WriteLab. The complete runs of "Физика" (C is abandoned and F still being written,
// both left out; pc3 repeats pc1, so A and B are read twice: the analysis gets pc1 and pc2 only),
// credits x of Q1 "2+2", Q2 "Франция", Q3 "планета", total T, p = 3:
//   A 1 1 1  T=3  100 %
//   B 1 0 1  T=2  66.667 %
//   D 0 0 0  T=0  0 %        (Q2 skipped by its time: 0)
//   E 1 1 -  T=2  66.667 %   (time out after two questions; p = 3 as 200 / 3 = 66 agrees)
//   G 1 0 0  T=1  33.333 %
// Results r = 100 T / 3. In units of T: mean 1.6, deviations 1.4 .4 -1.6 .4 -.6;
//   Σd² = 5.2, Σd³ = -1.44, Σd⁴ = 10.576; m2 = 1.04, m3 = -.288, m4 = 2.1152;
//   k2 = 5 m2 / 4 = 1.3; k3 = 25 m3 / 12 = -.6; k4 = 25 (6 m4 - 12 m2²) / 24 = -.3.
//   mean = 53.333 %, median = 66.667 %, SD = 100/3 √1.3 = 38.006 %,
//   skewness = -.6 / 1.3^1.5 = -.40480, kurtosis = -.3 / 1.69 = -.17751.
// Q1 over A B D E G: x = 1 1 0 1 1, R = T - x = 2 1 0 1 0.
//   facility 80; var x = .8/4 = .2, SD 44.721; var R = 2.8/4 = .7; cov = .8/4 = .2;
//   index = 100 .2 / √(.2 .7) = 53.452; sorted x 0 1 1 1 1 with sorted R 0 0 1 1 2 give
//   cov_max = .8/4 = .2, efficiency 100. Answers "4" ×4, "5" ×1. Time (12+10+8+30+20)/5 = 16.
// Q2 over A B D E G: x = 1 0 0 1 0, R = 2 2 0 1 1.
//   facility 40; var x = 1.2/4 = .3, SD 54.772; var R = .7; cov = .6/4 = .15;
//   index = 15 / √.21 = 32.733; sorted x 0 0 0 1 1, sorted R 0 1 1 2 2: cov_max = 1.6/4 = .4,
//   efficiency 37.5. "Париж" ×2, "Рим" ×2, skipped 1. Time (20+25+60+50+35)/5 = 38.
// Q3 over A B D G: x = 1 1 0 0, R = 2 1 0 1.
//   facility 50; var x = 1/3, SD 57.735; var R = 2/3; cov = 1/3; index = 100/√2 = 70.711;
//   sorted R 0 1 1 2: cov_max = 1/3, efficiency 100. "Юпитер" ×2, "Сатурн" ×2. Time 32.5.
// Alpha over A B D G (E did not get Q3): var Q1 = .25, var Q2 = .25, var Q3 = 1/3;
//   T = 3 2 0 1, var T = 5/3; alpha = 100 · 3/2 · (1 - (5/6)/(5/3)) = 75;
//   error ratio = 100 √.25 = 50; standard error = .5 · 38.006 = 19.003.
class LabStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteLab(lab_.Path());
    std::filesystem::remove_all(lab_.Path() + "/pc3");
    runs_ = ReadLab(lab_.Path());
  }
  TempDir lab_;
  std::vector<RunReport> runs_;
};

TEST_F(LabStatisticsTest, TestFigures) {
  const results::TestAnalysis analysis = results::AnalyseTest(runs_, "Физика");
  const results::TestFigures& f = analysis.figures;
  EXPECT_EQ(f.completeRuns, 5);
  EXPECT_EQ(f.questionCount, 3);
  EXPECT_EQ(f.alphaRuns, 4);
  EXPECT_NEAR(*f.mean, 53.3333, kTolerance);
  EXPECT_NEAR(*f.median, 66.6667, kTolerance);
  EXPECT_NEAR(*f.sd, 38.0058, kTolerance);
  EXPECT_NEAR(*f.skewness, -0.40480, kTolerance);
  EXPECT_NEAR(*f.kurtosis, -0.17751, kTolerance);
  EXPECT_NEAR(*f.alpha, 75.0, kTolerance);
  EXPECT_NEAR(*f.errorRatio, 50.0, kTolerance);
  EXPECT_NEAR(*f.standardError, 19.0029, kTolerance);
}

TEST_F(LabStatisticsTest, QuestionAnalysis) {
  const results::TestAnalysis analysis = results::AnalyseTest(runs_, "Физика");
  ASSERT_EQ(analysis.questions.size(), 3u);
  struct Expected {
    const char* question;
    int asked;
    double facility, sd, index, efficiency, seconds;
    int skipped;
  };
  const Expected expected[] = {
      {"Сколько будет 2+2?", 5, 80, 44.7214, 53.4522, 100, 16, 0},
      {"Столица Франции?", 5, 40, 54.7723, 32.7327, 37.5, 38, 1},
      {"Самая большая планета?", 4, 50, 57.7350, 70.7107, 100, 32.5, 0},
  };
  for (size_t q = 0; q < 3; ++q) {
    const results::QuestionAnalysis& item = analysis.questions[q];
    const Expected& e = expected[q];
    EXPECT_EQ(item.number, static_cast<int>(q + 1));
    EXPECT_EQ(item.question, e.question);
    EXPECT_EQ(item.asked, e.asked) << q;
    EXPECT_NEAR(item.facility, e.facility, kTolerance) << q;
    EXPECT_NEAR(*item.sd, e.sd, kTolerance) << q;
    EXPECT_NEAR(*item.discriminationIndex, e.index, kTolerance) << q;
    EXPECT_NEAR(*item.discriminativeEfficiency, e.efficiency, kTolerance) << q;
    EXPECT_NEAR(item.meanSeconds, e.seconds, kTolerance) << q;
    EXPECT_EQ(item.skippedByTime, e.skipped) << q;
    EXPECT_FALSE(item.attention) << q;
  }
  const auto& answers = analysis.questions[1].answers;
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].text, "Париж");
  EXPECT_EQ(answers[0].accuracy, 100);
  EXPECT_EQ(answers[0].chosen, 2);
  EXPECT_EQ(answers[1].text, "Рим");
  EXPECT_EQ(answers[1].chosen, 2);
}

TEST_F(LabStatisticsTest, AnotherTestAndAnUnknownOne) {
  const results::TestAnalysis chemistry = results::AnalyseTest(runs_, "Химия");
  EXPECT_EQ(chemistry.figures.completeRuns, 1);
  EXPECT_NEAR(*chemistry.figures.mean, 100, kTolerance);
  EXPECT_FALSE(chemistry.figures.sd.has_value());
  EXPECT_FALSE(chemistry.figures.alpha.has_value());
  const results::TestAnalysis none = results::AnalyseTest(runs_, "Нет такого");
  EXPECT_EQ(none.figures.completeRuns, 0);
  EXPECT_FALSE(none.figures.mean.has_value());
  EXPECT_TRUE(none.questions.empty());
  EXPECT_EQ(results::TestNames(runs_), (std::vector<std::string>{"Физика", "Химия"}));
}

RunReport MadeRun(std::vector<std::pair<std::string, int>> answers,
                  const std::string& question = "Q") {
  RunReport run;
  run.testName = "T";
  run.state = results::RunState::kComplete;
  int number = 0;
  for (auto& [answer, accuracy] : answers) {
    results::RunRecord record;
    record.number = ++number;
    record.question = number == 1 ? question : "Q" + std::to_string(number);
    record.answer = answer;
    record.accuracy = accuracy;
    run.records.push_back(record);
  }
  return run;
}

// The three reasons for attention, each alone.
TEST(QuestionAttention, MarksWeakQuestions) {
  // A wrong variant chosen more often than the right one (index and efficiency are fine: the
  // strong candidates chose right).
  std::vector<RunReport> runs = {
      MadeRun({{"right", 100}, {"a", 100}}), MadeRun({{"wrong", 0}, {"a", 0}}),
      MadeRun({{"wrong", 0}, {"a", 0}}), MadeRun({{"right", 100}, {"a", 100}}),
      MadeRun({{"wrong", 0}, {"a", 0}})};
  results::TestAnalysis analysis = results::AnalyseTest(runs, "T");
  EXPECT_NEAR(*analysis.questions[0].discriminationIndex, 100, kTolerance);
  EXPECT_TRUE(analysis.questions[0].attention);
  // The right answer by the weak candidates only: a negative index.
  runs = {MadeRun({{"right", 100}, {"a", 0}}), MadeRun({{"right", 100}, {"a", 0}}),
          MadeRun({{"wrong", 0}, {"a", 100}}), MadeRun({{"right", 100}, {"a", 0}})};
  analysis = results::AnalyseTest(runs, "T");
  EXPECT_LT(*analysis.questions[0].discriminationIndex, 30);
  EXPECT_TRUE(analysis.questions[0].attention);
  // A good question.
  runs = {MadeRun({{"right", 100}, {"a", 100}}), MadeRun({{"right", 100}, {"a", 100}}),
          MadeRun({{"wrong", 0}, {"a", 0}}), MadeRun({{"right", 100}, {"a", 0}})};
  analysis = results::AnalyseTest(runs, "T");
  EXPECT_FALSE(analysis.questions[0].attention);
}

TEST(SampleStatistics, PlainFigures) {
  const std::vector<double> values = {2, 4, 4, 4, 5, 5, 7, 9};
  EXPECT_NEAR(results::Mean(values), 5, 1e-12);
  EXPECT_NEAR(*results::Median(values), 4.5, 1e-12);
  EXPECT_NEAR(*results::SampleSd(values), std::sqrt(32.0 / 7), 1e-12);
  // m2 = 4, m3 = 5.25, m4 = 44.5 by hand; k2 = 32/7, k3 = 64·5.25/42 = 8,
  // k4 = 64 (9·44.5 - 21·16) / 210 = 64·64.5/210 = 19.657; skew 8 / (32/7)^1.5, kurt k4 / k2².
  EXPECT_NEAR(*results::MoodleSkewness(values), 8 / std::pow(32.0 / 7, 1.5), 1e-9);
  EXPECT_NEAR(*results::MoodleKurtosis(values), (64 * 64.5 / 210) / std::pow(32.0 / 7, 2), 1e-9);
  EXPECT_FALSE(results::MoodleKurtosis({1, 2, 3}).has_value());
  EXPECT_FALSE(results::MoodleSkewness({5, 5, 5}).has_value());
  EXPECT_FALSE(results::Median({}).has_value());
}

}  // namespace
}  // namespace vornet::testing
