#pragma once
// A question as a bank file holds it, before it is mapped onto the test: Unicode texts, credits
// as the format gives them, and the media the reader found, already written out to files of
// their own. Every reader produces these; the import maps them onto the test in one place.

#include <optional>
#include <string>
#include <vector>

namespace vornet {

// A picture or sound that a reader wrote out of the bank (decoded base64, a package entry).
struct BankMedia {
  std::string path;  // the raw file, still in the bank's own encoding (PNG, MP3, ...); empty = none
  std::string
      where;  // where it came from, for messages: "строка 12", "элемент пакета images/a.png"
  bool Present() const { return !path.empty(); }
};

struct BankVariant {
  std::string text;     // UTF-8 plain text
  double credit = 0.0;  // percent as the format gives it; rounded and clamped by the import
  BankMedia picture;
  BankMedia sound;
  int picturesDropped = 0;  // further pictures beyond the first, for the report
  int soundsDropped = 0;
};

struct BankQuestion {
  int number = 0;    // 1-based position among the bank's questions (skipped ones counted too)
  std::string name;  // UTF-8; may be empty
  std::string text;  // UTF-8 plain text; the import falls back to the name when it is empty
  // Set when the question cannot be taken: the reason for the report in Russian, for example
  // "тип «essay» не поддерживается". Such a question carries no variants.
  std::string skipReason;
  std::vector<BankVariant> variants;  // in the bank's order, all of them (the import cuts at 16)
  BankMedia picture;
  BankMedia sound;
  int picturesDropped = 0;
  int soundsDropped = 0;
  // Changes the reader made that the report must name (e.g. "формат Markdown упрощён").
  std::vector<std::string> notes;
};

// What a bank says about the test as a whole; each field only where the format has a place.
struct BankSettings {
  std::optional<std::string> testName;  // UTF-8
  std::optional<std::string> description;
  std::optional<int> testMinutes;  // the test's time limit; present means limited
  std::optional<int> questionMinutes;
  std::optional<bool> shuffleQuestions;
  std::optional<bool> shuffleAnswers;
  std::optional<int> questionsToAsk;
  std::optional<int> answersToOffer;
};

// A failure that stops a read or write: a Russian message naming the file and the line or the
// package entry, ready to be shown as it is.
struct BankError {
  std::string message;  // UTF-8
};

// Where a reader delivers what it reads. The import implements it; tests collect into vectors.
class BankSink {
 public:
  virtual ~BankSink() = default;
  // Each question in file order, skipped ones included (with skipReason set).
  virtual void TakeQuestion(BankQuestion question) = 0;
  // The test-wide settings, at most once, whenever the reader meets them.
  virtual void TakeSettings(const BankSettings& settings) { (void)settings; }
  // A fresh path for a media file the reader is about to write (`extension` without the dot,
  // e.g. "png"; empty when unknown). The file does not exist yet; empty when none can be made.
  virtual std::string NewMediaPath(const std::string& extension) = 0;
  // Bytes of the bank read so far; for progress displays. Return false to cancel the read (the
  // reader then fails with a "cancelled" error).
  virtual bool Progress(unsigned long long done, unsigned long long total) {
    (void)done;
    (void)total;
    return true;
  }
};

}  // namespace vornet
