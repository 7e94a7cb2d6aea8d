/*
 * Computes the figures of one test from its complete runs. BuildResponseMatrix flattens the runs
 * into a flat list of responses, gives questions and answers small ids in first-seen order, and
 * records where each run's responses start. AnalyseResponses then derives each run's percent and
 * its distribution, per-question facility, spread, discrimination index and discriminative
 * efficiency, counts of chosen answers, attention flags and Cronbach's alpha. Sums are kept as
 * whole hundredths in 128-bit integers, so variances and covariances come out exactly before the
 * last division. AnalyseTest chains the two steps.
 */
#include "results/engine/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <set>
#include <unordered_map>

namespace vornet::results {
namespace {

using Wide = __int128;

// Sums of whole numbers, from which variance and covariance come out exactly:
// var = (n Σx² - (Σx)²) / (n (n - 1)).
struct PairSums {
  // n counts the pairs added; the other fields are the sums of x, x², r, r² and xr.
  int64_t n = 0;
  Wide x = 0, xx = 0, r = 0, rr = 0, xr = 0;
  void Add(int64_t xv, int64_t rv) {
    ++n;
    x += xv;
    xx += static_cast<Wide>(xv) * xv;
    r += rv;
    rr += static_cast<Wide>(rv) * rv;
    xr += static_cast<Wide>(xv) * rv;
  }
  // n(n - 1) is zero for fewer than two pairs; every caller checks n >= 2 first.
  double Scale() const { return static_cast<double>(n) * static_cast<double>(n - 1); }
  // The numerator is exact in 128 bits before conversion: x values 0 and 100 give n 2, Σx 100, Σx²
  // 10000, so (2·10000 - 10000) / 2 = 5000.
  double VarX() const { return static_cast<double>(n * xx - x * x) / Scale(); }
  double VarR() const { return static_cast<double>(n * rr - r * r) / Scale(); }
  double Cov() const { return static_cast<double>(n * xr - x * r) / Scale(); }
};

// Σ over i of a_(i) b_(i), both sorted ascending: the largest Σ ab any pairing gives.
Wide SortedProductSum(std::vector<int64_t>& a, std::vector<int64_t>& b) {
  // Whole-number credits span a small range: a counting sort is linear.
  auto sort = [](std::vector<int64_t>& v) {
    // Counting sort when the range is at most 4·size + 1024, otherwise std::sort: 50 credits
    // between 0 and 100 give a range of 101, so counting is used.
    if (v.empty()) return;
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const int64_t low = *lo, range = *hi - *lo + 1;
    if (range > static_cast<int64_t>(4 * v.size() + 1024)) {
      std::sort(v.begin(), v.end());
      return;
    }
    std::vector<uint32_t> counts(range);
    for (int64_t value : v) ++counts[value - low];
    size_t k = 0;
    for (int64_t value = 0; value < range; ++value)
      for (uint32_t c = counts[value]; c > 0; --c) v[k++] = value + low;
  };
  sort(a);
  sort(b);
  Wide sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += static_cast<Wide>(a[i]) * b[i];
  return sum;
}

// A quick hash of a text for the interning maps: its length and three eight-byte words (start,
// middle, end). Texts of one test differ in their words somewhere there; should two collide, the
// map compares them whole anyway.
struct QuickTextHash {
  // Texts shorter than eight bytes are mixed byte by byte. From eight bytes on, three words are
  // read with memcpy, which needs no alignment; for exactly eight bytes all three are the same
  // word.
  size_t operator()(const std::string& text) const {
    uint64_t h = text.size() * 0x9E3779B97F4A7C15ull;
    auto mix = [&h](const char* at) {
      uint64_t word;
      std::memcpy(&word, at, 8);
      h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 29;
    };
    if (text.size() >= 8) {
      mix(text.data());
      mix(text.data() + (text.size() - 8) / 2);
      mix(text.data() + text.size() - 8);
    } else {
      for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return static_cast<size_t>(h ^ (h >> 31));
  }
};

}  // namespace

// An empty list gives 0 rather than dividing by zero.
double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// nth_element leaves every value before mid no larger than values[mid], so for an even count the
// lower middle is the largest of that left part: {4, 1, 3, 2} gives mid 2, upper 3, lower 2 and a
// median of 2.5.
std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + mid, values.end());
  const double upper = values[mid];
  if (values.size() % 2 == 1) return upper;
  const double lower = *std::max_element(values.begin(), values.begin() + mid);
  return (lower + upper) / 2;
}

namespace {

// The central moments m2, m3, m4 (divided by n).
void Moments(const std::vector<double>& values, double& m2, double& m3, double& m4) {
  const double mean = Mean(values);
  m2 = m3 = m4 = 0;
  for (double v : values) {
    const double d = v - mean, d2 = d * d;
    m2 += d2;
    m3 += d2 * d;
    m4 += d2 * d2;
  }
  const double n = static_cast<double>(values.size());
  m2 /= n;
  m3 /= n;
  m4 /= n;
}

}  // namespace

std::optional<double> SampleSd(const std::vector<double>& values) {
  if (values.size() < 2) return std::nullopt;
  double m2, m3, m4;
  Moments(values, m2, m3, m4);
  const double n = static_cast<double>(values.size());
  // m2·n/(n - 1) is the sample variance: {0, 100} gives mean 50, m2 2500, variance 5000 and a
  // deviation of about 70.71.
  return std::sqrt(m2 * n / (n - 1));
}

std::optional<double> MoodleSkewness(const std::vector<double>& values) {
  if (values.size() < 3) return std::nullopt;
  double m2, m3, m4;
  Moments(values, m2, m3, m4);
  const double n = static_cast<double>(values.size());
  const double k2 = n * m2 / (n - 1);
  const double k3 = n * n * m3 / ((n - 1) * (n - 2));
  // Written as !(k2 > 0) so that a NaN is refused too; equal values give no skewness.
  if (!(k2 > 0)) return std::nullopt;
  return k3 / std::pow(k2, 1.5);
}

std::optional<double> MoodleKurtosis(const std::vector<double>& values) {
  if (values.size() < 4) return std::nullopt;
  double m2, m3, m4;
  Moments(values, m2, m3, m4);
  const double n = static_cast<double>(values.size());
  const double k2 = n * m2 / (n - 1);
  const double k4 = n * n * ((n + 1) * m4 - 3 * (n - 1) * m2 * m2) / ((n - 1) * (n - 2) * (n - 3));
  if (!(k2 > 0)) return std::nullopt;
  return k4 / (k2 * k2);
}

// A run that did not time out asked exactly its records. A timed-out run asked more: the count p
// is sought with the sum of accuracies divided by p, rounded down, equal to the logged percent.
// The largest record count among the test's runs is tried first, then every p from the record
// count up to 4096, and the larger of the two counts is the fallback. Example: accuracies summing
// to 250 over 3 records, percent 50, largest 5: 250 / 5 = 50, so 5.
int RunQuestionCount(const RunReport& run, int largestRecordCount) {
  const int records = static_cast<int>(run.records.size());
  if (!run.timedOut) return records;
  // The tester divided the sum of accuracies by the number of questions to ask, rounding down.
  int sum = 0;
  for (const RunRecord& record : run.records) sum += record.accuracy;
  auto agrees = [&](int p) { return p > 0 && sum / p == run.resultPercent; };
  if (largestRecordCount >= records && agrees(largestRecordCount)) return largestRecordCount;
  for (int p = std::max(records, 1); p <= 4096; ++p)
    if (agrees(p)) return p;
  return std::max(records, largestRecordCount);
}

// 100·T/p equals the sum of accuracies divided by p; a count of zero or less gives 0.
double ExactResultPercent(const RunReport& run, int questionCount) {
  if (questionCount <= 0) return 0;
  return 100.0 * run.TotalCredit() / questionCount;
}

// The set makes the names unique and sorted.
std::vector<std::string> TestNames(const std::vector<RunReport>& runs) {
  std::set<std::string> names;
  for (const RunReport& run : runs) names.insert(run.testName);
  return {names.begin(), names.end()};
}

// The first pass finds the largest record count, needed by RunQuestionCount for timed-out runs,
// and the response total for one reservation. The second pass fills the matrix; each question gets
// its own answer map, so answer ids count from 0 per question.
ResponseMatrix BuildResponseMatrix(const std::vector<RunReport>& runs,
                                   const std::string& testName) {
  ResponseMatrix matrix;
  int largest = 0;
  size_t responseCount = 0;
  for (const RunReport& run : runs) {
    if (run.IsComplete() && run.testName == testName) {
      largest = std::max(largest, static_cast<int>(run.records.size()));
      responseCount += run.records.size();
    }
  }
  matrix.responses.reserve(responseCount);
  std::unordered_map<std::string, uint32_t, QuickTextHash> questionIds;
  std::vector<std::unordered_map<std::string, int32_t, QuickTextHash>> answerIds;
  for (const RunReport& run : runs) {
    if (!run.IsComplete() || run.testName != testName) continue;
    const uint32_t runIndex = static_cast<uint32_t>(matrix.runQuestionCount.size());
    matrix.runStart.push_back(static_cast<uint32_t>(matrix.responses.size()));
    matrix.runQuestionCount.push_back(RunQuestionCount(run, largest));
    for (const RunRecord& record : run.records) {
      auto [q, newQuestion] =
          questionIds.try_emplace(record.question, static_cast<uint32_t>(matrix.questions.size()));
      if (newQuestion) {
        matrix.questions.push_back({record.question, {}});
        answerIds.emplace_back();
      }
      ResponseMatrix::Response response;
      response.run = runIndex;
      response.question = q->second;
      response.accuracy = record.accuracy;
      // Negative times are clamped to 0 before the unsigned cast.
      response.seconds = static_cast<uint32_t>(std::max<int64_t>(0, record.seconds));
      if (!record.skippedByTime) {
        ResponseMatrix::Question& question = matrix.questions[q->second];
        auto [a, newAnswer] = answerIds[q->second].try_emplace(
            record.answer, static_cast<int32_t>(question.answers.size()));
        if (newAnswer) question.answers.push_back({record.answer, record.accuracy, 0});
        AnswerChoice& choice = question.answers[a->second];
        // When the same answer text comes with different accuracies, the highest one is kept.
        choice.accuracy = std::max(choice.accuracy, record.accuracy);
        response.answer = a->second;
      }
      matrix.responses.push_back(response);
    }
  }
  // A closing entry, so run k's responses are always runStart[k] up to runStart[k + 1], the last
  // run included.
  matrix.runStart.push_back(static_cast<uint32_t>(matrix.responses.size()));
  return matrix;
}

TestAnalysis AnalyseResponses(const ResponseMatrix& matrix, const std::string& testName) {
  TestAnalysis analysis;
  analysis.testName = testName;
  const size_t runCount = matrix.RunCount();
  const size_t questionCount = matrix.questions.size();
  TestFigures& figures = analysis.figures;
  figures.completeRuns = static_cast<int>(runCount);
  figures.questionCount = static_cast<int>(questionCount);

  // Each run's total credit in hundredths (the sum of its accuracies) and exact percent.
  std::vector<int64_t> total(runCount, 0);
  // Totals are in hundredths of a question: each accuracy is 0 to 100. A total of 250 over 5
  // questions gives 50.0 percent.
  for (const ResponseMatrix::Response& response : matrix.responses)
    total[response.run] += response.accuracy;
  std::vector<double> percent(runCount);
  for (size_t k = 0; k < runCount; ++k) {
    const int p = matrix.runQuestionCount[k];
    percent[k] = p > 0 ? static_cast<double>(total[k]) / p : 0;
  }
  // With no runs the mean keeps its default; the other figures return nothing by themselves for
  // too few values.
  if (runCount > 0) figures.mean = Mean(percent);
  figures.median = Median(percent);
  figures.sd = SampleSd(percent);
  figures.skewness = MoodleSkewness(percent);
  figures.kurtosis = MoodleKurtosis(percent);

  // Per question: x and R = T - x in hundredths over the runs that asked it.
  std::vector<PairSums> sums(questionCount);
  std::vector<std::vector<int64_t>> xs(questionCount), rs(questionCount);
  std::vector<int> skipped(questionCount, 0);
  std::vector<int64_t> seconds(questionCount, 0);
  std::vector<std::vector<int>> chosen(questionCount);
  for (size_t q = 0; q < questionCount; ++q)
    chosen[q].assign(matrix.questions[q].answers.size(), 0);
  {
    // Counts each question's responses first so the x and R lists are reserved at their exact
    // size.
    std::vector<size_t> asked(questionCount, 0);
    for (const ResponseMatrix::Response& response : matrix.responses) ++asked[response.question];
    for (size_t q = 0; q < questionCount; ++q) {
      xs[q].reserve(asked[q]);
      rs[q].reserve(asked[q]);
    }
  }
  for (const ResponseMatrix::Response& response : matrix.responses) {
    const int64_t x = response.accuracy;
    // R is the rest of the run's total, so the item is not correlated with itself.
    const int64_t r = total[response.run] - x;
    sums[response.question].Add(x, r);
    xs[response.question].push_back(x);
    rs[response.question].push_back(r);
    seconds[response.question] += response.seconds;
    if (response.answer < 0) {
      ++skipped[response.question];
    } else {
      ++chosen[response.question][response.answer];
    }
  }

  for (size_t q = 0; q < questionCount; ++q) {
    QuestionAnalysis item;
    item.number = static_cast<int>(q + 1);
    item.question = matrix.questions[q].text;
    const PairSums& s = sums[q];
    item.asked = static_cast<int>(s.n);
    item.skippedByTime = skipped[q];
    if (s.n > 0) {
      // The mean accuracy, already in percent.
      item.facility = static_cast<double>(s.x) / s.n;  // hundredths are percent
      item.meanSeconds = static_cast<double>(seconds[q]) / s.n;
    }
    if (s.n >= 2) {
      const double varX = s.VarX(), varR = s.VarR(), cov = s.Cov();
      item.sd = std::sqrt(std::max(0.0, varX));
      // The index is 100 times the correlation of x with R, and is left unset when either variance
      // is zero.
      if (varX > 0 && varR > 0) item.discriminationIndex = 100 * cov / std::sqrt(varX * varR);
      const Wide sortedSum = SortedProductSum(xs[q], rs[q]);
      // covMax is the covariance of the same values paired in sorted order, the largest any
      // pairing gives. Efficiency is cov as a percent of it: cov 200 against covMax 400 gives 50.
      const double covMax = static_cast<double>(s.n * sortedSum - s.x * s.r) / s.Scale();
      if (covMax > 0) item.discriminativeEfficiency = 100 * cov / covMax;
    }
    // Swapping with an empty vector frees the lists right after use, keeping the peak memory down
    // on large tests.
    std::vector<int64_t>().swap(xs[q]);
    std::vector<int64_t>().swap(rs[q]);
    item.answers = matrix.questions[q].answers;
    for (size_t a = 0; a < item.answers.size(); ++a) item.answers[a].chosen = chosen[q][a];
    // Highest accuracy first, then the most chosen; the stable sort keeps first-seen order among
    // full ties.
    std::stable_sort(item.answers.begin(), item.answers.end(),
                     [](const AnswerChoice& a, const AnswerChoice& b) {
                       if (a.accuracy != b.accuracy) return a.accuracy > b.accuracy;
                       return a.chosen > b.chosen;
                     });
    if (!item.answers.empty()) {
      const int best = item.answers.front().accuracy;
      int bestChosen = 0, otherChosen = 0;
      for (const AnswerChoice& answer : item.answers) {
        if (answer.accuracy == best) {
          bestChosen = std::max(bestChosen, answer.chosen);
        } else {
          otherChosen = std::max(otherChosen, answer.chosen);
        }
      }
      // Flagged when some answer below the best accuracy was chosen more often than any best
      // answer.
      item.attention = otherChosen > bestChosen;
    }
    // Both thresholds are on the percent scale: an index below 30 or an efficiency below 15 also
    // flags the question.
    if (item.discriminationIndex && *item.discriminationIndex < 30) item.attention = true;
    if (item.discriminativeEfficiency && *item.discriminativeEfficiency < 15) item.attention = true;
    analysis.questions.push_back(std::move(item));
  }

  // Cronbach's alpha over the runs that asked every question of the test.
  const int p = static_cast<int>(questionCount);
  std::vector<int64_t> credit(questionCount, 0);
  // lastRun marks which run last touched each question, so credit is reset lazily per run instead
  // of clearing the whole vector. A question asked twice in one run adds both credits.
  std::vector<uint32_t> lastRun(questionCount, UINT32_MAX);
  std::vector<PairSums> itemSums(questionCount);
  PairSums totalSums;
  for (size_t k = 0; k < runCount; ++k) {
    const uint32_t begin = matrix.runStart[k], end = matrix.runStart[k + 1];
    int distinct = 0;
    for (uint32_t i = begin; i < end; ++i) {
      const auto& response = matrix.responses[i];
      if (lastRun[response.question] != k) {
        lastRun[response.question] = static_cast<uint32_t>(k);
        credit[response.question] = 0;
        ++distinct;
      }
      credit[response.question] += response.accuracy;
    }
    // Only runs that asked every question count. With fewer than two questions, p - 1 would be
    // zero.
    if (distinct != p || p < 2) continue;
    ++figures.alphaRuns;
    totalSums.Add(total[k], 0);
    // Every credit[q] belongs to this run here, since distinct == p means each question was
    // touched.
    for (size_t q = 0; q < questionCount; ++q) itemSums[q].Add(credit[q], 0);
  }
  if (figures.alphaRuns >= 2) {
    const double varT = totalSums.VarX();
    double itemVariances = 0;
    for (const PairSums& s : itemSums) itemVariances += s.VarX();
    if (varT > 0) {
      // Alpha in percent: two items of variance 1000 each and a total variance of 3000 give
      // 100·2·(1 - 2000/3000) ≈ 66.7.
      const double alpha = 100.0 * p / (p - 1) * (1 - itemVariances / varT);
      figures.alpha = alpha;
      // Alpha can exceed 100 for p/(p - 1) > 1; the square root is only taken when 1 - alpha/100
      // is not negative. The standard error is the error ratio times the percent deviation.
      if (alpha <= 100) {
        figures.errorRatio = 100 * std::sqrt(1 - alpha / 100);
        if (figures.sd) figures.standardError = *figures.errorRatio / 100 * *figures.sd;
      }
    }
  }
  return analysis;
}

TestAnalysis AnalyseTest(const std::vector<RunReport>& runs, const std::string& testName) {
  return AnalyseResponses(BuildResponseMatrix(runs, testName), testName);
}

}  // namespace vornet::results
