#pragma once
// The three kinds of XML document a QTI 2.1 content package of a test holds, written with
// libxml2's xmlTextWriter: one assessmentItem per question, the assessmentTest with the test's
// settings, and imsmanifest.xml listing every file. Texts are UTF-8.

#include <optional>
#include <string>
#include <vector>

namespace vornet {

struct QtiChoiceOut {
  std::string text;
  int credit = 0;       // percent
  std::string picture;  // reference relative to the item's folder; empty = none
  std::string sound;
};

struct QtiItemOut {
  std::string identifier;
  std::string title;
  std::string text;
  std::string picture;
  std::string sound;
  bool shuffle = false;
  std::vector<QtiChoiceOut> choices;
};

struct QtiTestOut {
  std::string title;
  std::optional<int> testMinutes;
  std::optional<int> questionMinutes;
  bool shuffleQuestions = false;
  std::optional<int> questionsToAsk;
  std::vector<std::string> itemIdentifiers;
  std::vector<std::string> itemHrefs;  // relative to the package's root
};

struct QtiResourceOut {
  std::string identifier;
  std::string type;
  std::string href;
  std::vector<std::string> files;  // the href first
  std::vector<std::string> dependencies;
};

std::string QtiItemXml(const QtiItemOut& item);
std::string QtiTestXml(const QtiTestOut& test);
std::string QtiManifestXml(const std::vector<QtiResourceOut>& resources);

// A credit in percent as a mapped value: 100 -> "1", 33 -> "0.33", 5 -> "0.05", 0 -> "0".
std::string QtiMappedValue(int credit);

}  // namespace vornet
