#pragma once
// A text of a Moodle XML question (its question text or an answer) with the files embedded
// beside it: made plain in its format, and bound to the pictures and sounds it references
// through @@PLUGINFILE@@. The first picture and the first sound become the media; further ones
// are counted, references to files not embedded or outside the bank are noted, and decoded
// files nothing uses are deleted.

#include <string>
#include <vector>

#include "banks/bank_question.h"
#include "banks/html_text.h"

namespace vornet {

// The note a Markdown text gets: its simplification loses marks.
extern const char kMoodleMarkdownNote[];

// An embedded file written out of the bank.
struct EmbeddedFile {
  std::string name;  // path inside the question's file area without the leading "/": "a.png"
  std::string path;  // where it was written
  int line = 0;
};

struct MoodleTextPart {
  std::string format;  // "html", "moodle_auto_format", "plain_text", "markdown"
  std::string text;
  bool textSeen = false;
  std::vector<EmbeddedFile> files;
  double fraction = 0.0;  // answers only

  // The text made plain; a Markdown text adds its note to `notes` once.
  PlainText Plain(std::vector<std::string>& notes) const;
  // True when the text references the embedded file of that name.
  bool References(const std::string& name) const;
  // Makes the text plain into `plainText` and binds the media; notes go to `notes`.
  void Bind(BankMedia& picture, BankMedia& sound, int& picturesDropped, int& soundsDropped,
            std::string& plainText, std::vector<std::string>& notes);
};

}  // namespace vornet
