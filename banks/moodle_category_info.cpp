/*
 * Stores the test name and the settings Moodle cannot hold in a category, and reads them back. The
 * name goes into the category path with '/' doubled. The settings go into a "vornet-settings:"
 * line of "key=value" fields separated by semicolons. SettingsLine writes that line, and
 * TakeSettingsLine parses its keys into BankSettings and removes it from the info text, so only
 * the description remains.
 */
#include "banks/moodle_category_info.h"

#include <charconv>
#include <vector>

namespace vornet {

namespace {

constexpr const char kMarker[] = "vornet-settings:";

// Absent values write nothing. The first field gets a leading space, giving "vornet-settings:
// test-minutes=20; questions-to-ask=10".
void AddField(std::string& line, const char* key, const std::optional<int>& value) {
  if (!value) return;
  line += std::string(line.empty() ? " " : "; ") + key + "=" + std::to_string(*value);
}

void AddFlag(std::string& line, const char* key, const std::optional<bool>& value) {
  if (!value) return;
  // A flag is written as 1 or 0, which ParseFields reads back through "value != 0".
  AddField(line, key, std::optional<int>(*value ? 1 : 0));
}

std::string Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Reads "key=value; key=value" into the settings; unknown keys and bad numbers are ignored.
void ParseFields(const std::string& fields, BankSettings& settings) {
  // Fields are split on ';'. A field without '=' or with an unknown key is skipped. When a key
  // repeats, the later value wins.
  size_t start = 0;
  while (start <= fields.size()) {
    size_t end = fields.find(';', start);
    if (end == std::string::npos) end = fields.size();
    const std::string field = Trimmed(fields.substr(start, end - start));
    start = end + 1;
    const size_t equals = field.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trimmed(field.substr(0, equals));
    const std::string text = Trimmed(field.substr(equals + 1));
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number from 0 to 32767. "20min" fails the end check, and "-1" fails
    // the range check.
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 0 || value > 32767) {
      continue;
    }
    if (key == "test-minutes") settings.testMinutes = value;
    if (key == "question-minutes") settings.questionMinutes = value;
    if (key == "shuffle-questions") settings.shuffleQuestions = value != 0;
    if (key == "shuffle-answers") settings.shuffleAnswers = value != 0;
    if (key == "questions-to-ask") settings.questionsToAsk = value;
    if (key == "answers-to-offer") settings.answersToOffer = value;
  }
}

}  // namespace

// Example: "A/B" gives "$course$/top/A//B".
std::string CategoryPathForName(const std::string& nameUtf8) {
  std::string path = "$course$/top/";
  for (char c : nameUtf8) {
    if (c == '/') path += '/';
    path += c;
  }
  return path;
}

// Example: "$course$/top/A//B" splits into "$course$", "top" and "A/B", and gives "A/B". A path
// ending in '/' has an empty last part and gives an empty name.
std::string NameFromCategoryPath(const std::string& path) {
  // Split on single slashes; a doubled slash is a slash inside a name.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') {
      parts.back() += '/';
      ++i;
    } else if (path[i] == '/') {
      parts.emplace_back();
    } else {
      parts.back() += path[i];
    }
  }
  const std::string last = Trimmed(parts.back());
  // rfind with position 0 only tests whether the part starts with '$', as "$course$" does.
  if (last == "top" || last.rfind('$', 0) == 0) return "";
  return last;
}

std::string SettingsLine(const BankSettings& settings) {
  std::string fields;
  AddField(fields, "test-minutes", settings.testMinutes);
  AddField(fields, "question-minutes", settings.questionMinutes);
  AddFlag(fields, "shuffle-questions", settings.shuffleQuestions);
  AddField(fields, "questions-to-ask", settings.questionsToAsk);
  AddField(fields, "answers-to-offer", settings.answersToOffer);
  // Without present fields the result is the bare marker.
  return kMarker + fields;
}

std::string TakeSettingsLine(const std::string& info, BankSettings& settings) {
  // Only the first marker is read.
  const size_t marker = info.find(kMarker);
  if (marker == std::string::npos) return info;
  // The line ends at the end of its paragraph (markup) or line.
  size_t end = info.find_first_of("<\n", marker);
  if (end == std::string::npos) end = info.size();
  // sizeof counts the terminating zero, hence the -1.
  const size_t fieldsStart = marker + sizeof(kMarker) - 1;
  ParseFields(info.substr(fieldsStart, end - fieldsStart), settings);
  // In HTML the cut leaves the paragraph tags "<p></p>" behind; the first such pair in the text is
  // erased below.
  std::string rest = info.substr(0, marker) + info.substr(end);
  // An emptied paragraph of its own goes with the line.
  const std::string emptied = "<p></p>";
  const size_t empty = rest.find(emptied);
  if (empty != std::string::npos) rest.erase(empty, emptied.size());
  return rest;
}

}  // namespace vornet
