/*
 * Implements BankSink for tests by recording what a reader hands over: each question in order, the
 * last settings and how many times they came, and each progress value. Setting cancel makes the
 * next Progress call tell the reader to stop.
 */
#pragma once
// A bank sink for tests: keeps every question and the settings, writes media into a folder.

#include <string>
#include <vector>

#include "banks/bank_question.h"

namespace vornet::testing {

class CollectingSink : public BankSink {
 public:
  explicit CollectingSink(std::string folder) : folder_(std::move(folder)) {}

  void TakeQuestion(BankQuestion question) override { questions.push_back(std::move(question)); }
  void TakeSettings(const BankSettings& taken) override {
    settings = taken;
    ++settingsCalls;
  }
  // Numbering starts at 1, and the dot appears only for a nonempty extension: folder/media1.png,
  // then folder/media2.
  std::string NewMediaPath(const std::string& extension) override {
    return folder_ + "/media" + std::to_string(++mediaCount) +
           (extension.empty() ? "" : "." + extension);
  }
  bool Progress(unsigned long long done, unsigned long long total) override {
    progress.push_back(done);
    (void)total;
    return !cancel;
  }

  std::vector<BankQuestion> questions;
  BankSettings settings;
  int settingsCalls = 0;
  int mediaCount = 0;
  std::vector<unsigned long long> progress;
  bool cancel = false;

 private:
  std::string folder_;
};

}  // namespace vornet::testing
