/*
 * Makes a Moodle question or answer text plain according to its format, and ties its
 * @@PLUGINFILE@@ references to the files decoded beside it. Plain chooses the HTML, Markdown or
 * auto-format reader. References runs Plain before a file is decoded, to decide whether that file
 * is wanted. Bind runs Plain once the part's files are decoded: it chooses the media, writes
 * notes, and deletes each decoded file it did not choose.
 */
#include "banks/moodle_text_part.h"

#include <algorithm>
#include <cstdio>

namespace vornet {

namespace {

constexpr char kPluginFile[] = "@@PLUGINFILE@@/";

}  // namespace

// The text is shared so the reader can recognise this note and merge it across answers.
const char kMoodleMarkdownNote[] = "формат Markdown упрощён";

PlainText MoodleTextPart::Plain(std::vector<std::string>& notes) const {
  // plain_text, moodle_auto_format and any unknown format all go to the auto-format reader.
  if (format == "html") return HtmlToPlainText(text);
  if (format == "markdown") {
    // The note is added only when `notes` does not already hold it.
    if (std::find(notes.begin(), notes.end(), kMoodleMarkdownNote) == notes.end()) {
      notes.push_back(kMoodleMarkdownNote);
    }
    return MarkdownToPlainText(text);
  }
  return MoodleAutoToPlainText(text);
}

// Converts the whole text and discards its notes. The name matches an exact reference or one
// followed by a query: "a.png" matches "@@PLUGINFILE@@/a.png?time=1".
bool MoodleTextPart::References(const std::string& name) const {
  std::vector<std::string> unused;
  const PlainText plain = Plain(unused);
  const std::string reference = kPluginFile + name;
  for (const auto* sources : {&plain.pictureSources, &plain.soundSources}) {
    for (const std::string& source : *sources) {
      if (source == reference || source.rfind(reference + "?", 0) == 0) return true;
    }
  }
  return false;
}

void MoodleTextPart::Bind(BankMedia& picture, BankMedia& sound, int& picturesDropped,
                          int& soundsDropped, std::string& plainText,
                          std::vector<std::string>& notes) {
  const PlainText plain = Plain(notes);
  plainText = plain.text;
  // Marks which files were bound, so a file referenced twice fills one media slot at most.
  std::vector<bool> used(files.size(), false);
  struct Kind {
    const std::vector<std::string>& sources;
    BankMedia& media;
    int& dropped;
    const char* word;
    const char* ending;  // "картинка ... не загружена", "звук ... не загружен"
  };
  for (const Kind& kind : {Kind{plain.pictureSources, picture, picturesDropped, "картинка", "а"},
                           Kind{plain.soundSources, sound, soundsDropped, "звук", ""}}) {
    for (const std::string& source : kind.sources) {
      // Notes show at most 80 bytes of a reference, followed by an ellipsis.
      const std::string shown = source.size() > 80 ? source.substr(0, 80) + "…" : source;
      if (source.rfind(kPluginFile, 0) != 0) {
        notes.push_back(std::string(kind.word) + " по внешней ссылке «" + shown + "» не загружен" +
                        kind.ending);
        continue;
      }
      std::string name = source.substr(sizeof(kPluginFile) - 1);
      size_t found = files.size();
      // The first attempt tries the full name and the second tries it with the query removed.
      // Example: "a.png?time=5" fails, then "a.png" is found. When files share a name, the last
      // one wins.
      for (int attempt = 0; attempt < 2 && found == files.size(); ++attempt) {
        for (size_t k = 0; k < files.size(); ++k) {
          if (files[k].name == name) found = k;
        }
        name = name.substr(0, name.find('?'));  // Moodle may append "?time=..."
      }
      if (found == files.size()) {
        notes.push_back(std::string(kind.word) + " «" + shown + "» не вложен" + kind.ending +
                        " в файл");
      } else if (!kind.media.Present() && !used[found]) {
        kind.media = BankMedia{files[found].path, "строка " + std::to_string(files[found].line)};
        used[found] = true;
      } else {
        ++kind.dropped;
      }
    }
  }
  // Every file not bound is deleted, including files that were referenced but dropped.
  for (size_t k = 0; k < files.size(); ++k) {
    if (!used[k]) std::remove(files[k].path.c_str());
  }
}

}  // namespace vornet
