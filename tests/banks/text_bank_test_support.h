#pragma once
// What the GIFT and Aiken tests share: a sink that keeps what a reader hands it, a reader run
// over bytes written to a scratch file, and the short form in which the tables state the
// questions they expect.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "banks/bank_question.h"
#include "tests/support/test_files.h"

namespace vornet::testing {

class CollectingSink : public BankSink {
 public:
  void TakeQuestion(BankQuestion question) override { questions.push_back(std::move(question)); }
  std::string NewMediaPath(const std::string& extension) override {
    (void)extension;
    ++mediaPathsAsked;
    return "";
  }
  bool Progress(unsigned long long done, unsigned long long total) override {
    lastProgress = {done, total};
    return !cancel;
  }

  std::vector<BankQuestion> questions;
  int mediaPathsAsked = 0;
  std::pair<unsigned long long, unsigned long long> lastProgress{0, 0};
  bool cancel = false;
};

using BankReader = std::function<bool(const std::string&, BankSink&, BankError&)>;

struct ReadResult {
  bool ok = false;
  std::string error;
  std::vector<BankQuestion> questions;
};

inline ReadResult ReadBytes(const BankReader& reader, const std::string& fileName,
                            const std::string& bytes) {
  TempDir dir;
  WriteFileBytes(dir.File(fileName), bytes);
  CollectingSink sink;
  BankError error;
  ReadResult result;
  result.ok = reader(dir.File(fileName), sink, error);
  result.error = error.message;
  result.questions = std::move(sink.questions);
  return result;
}

// A question as the tables state it: variants as "text=credit".
struct ExpectedQuestion {
  std::string name;
  std::string text;
  std::vector<std::pair<std::string, double>> variants;
  std::string skipReason;
};

inline std::vector<std::pair<std::string, double>> VariantsOf(const BankQuestion& question) {
  std::vector<std::pair<std::string, double>> out;
  for (const BankVariant& v : question.variants) out.emplace_back(v.text, v.credit);
  return out;
}

}  // namespace vornet::testing
