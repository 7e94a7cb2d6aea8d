// Markdown as banks hold it (Moodle's Markdown format): a simple reading that keeps the words and
// drops the marks, which is what the tester's plain page can show.

#include <cctype>

#include "banks/html_text.h"
#include "banks/media_reference.h"
#include "banks/text_whitespace.h"

namespace vornet {
namespace {

// Counts ASCII letters and digits as word characters, and also any byte with the high bit set, so
// every byte of a UTF-8 letter such as Cyrillic does too. This keeps underscores inside non-ASCII
// words.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
}

// The link target inside "(...)": the part before an optional title, without angle brackets.
std::string LinkTarget(std::string_view inside) {
  // Example: `  <a%20b.png> "Pic"` loses its leading blanks, is cut at the first space to
  // "<a%20b.png>", loses its brackets and decodes to "a b.png".
  size_t start = 0;
  while (start < inside.size() && inside[start] == ' ') ++start;
  inside.remove_prefix(start);
  // Without a space, find gives npos and substr(0, npos) keeps the whole rest as the target.
  const size_t blank = inside.find(' ');
  std::string_view target = inside.substr(0, blank);
  if (target.size() >= 2 && target.front() == '<' && target.back() == '>') {
    target = target.substr(1, target.size() - 2);
  }
  return UrlDecode(target);
}

// Finds the ']' that closes the '[' before `from`, allowing nested brackets.
size_t ClosingBracket(std::string_view line, size_t from) {
  // Depth starts at 1 because the caller has already passed the opening '['. A backslash skips the
  // next character, so "\]" closes nothing. Example: "[a [b] c]" from 1 rises to 2 at index 3,
  // falls to 1 at 5 and returns 8.
  int depth = 1;
  for (size_t i = from; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '[') {
      ++depth;
    } else if (line[i] == ']' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// Appends the line's words to `text` and drops emphasis marks. Image targets go to pictureSources
// and links naming sounds go to soundSources. A link keeps its label, inlined recursively so marks
// inside it drop too; an image's alt text is dropped.
void Inline(std::string_view line, std::string& text, PlainText& out) {
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // An escaped punctuation character is written as it is, so "\*" keeps its '*' instead of
    // losing it as emphasis.
    if (c == '\\' && i + 1 < line.size() && std::ispunct(static_cast<unsigned char>(line[i + 1]))) {
      text += line[++i];
      continue;
    }
    // "![" opens an image, so its label starts two characters on instead of one.
    const bool image = c == '!' && i + 1 < line.size() && line[i + 1] == '[';
    if (c == '[' || image) {
      const size_t open = i + (image ? 2 : 1);
      const size_t close = ClosingBracket(line, open);
      // Only "[...](" is a link. Any other bracket falls through and its '[' is kept as text.
      if (close != std::string_view::npos && close + 1 < line.size() && line[close + 1] == '(') {
        // The target ends at the first ')' after the '('.
        const size_t end = line.find(')', close + 2);
        if (end != std::string_view::npos) {
          const std::string target = LinkTarget(line.substr(close + 2, end - close - 2));
          if (image) {
            if (!target.empty()) out.pictureSources.push_back(target);
          } else {
            if (NamesSound(target)) out.soundSources.push_back(target);
            Inline(line.substr(open, close - open), text, out);
          }
          // Moving to the ')' lets the loop's ++i step past the whole link.
          i = end;
          continue;
        }
      }
    }
    // A single '~' stays as text. "~~" skips both characters.
    if (c == '*' || c == '`' || (c == '~' && i + 1 < line.size() && line[i + 1] == '~')) {
      if (c == '~') ++i;
      continue;
    }
    if (c == '_') {
      // Example: in "snake_case" the '_' stays, while both marks of "_word_" drop.
      const bool inWord =
          i > 0 && i + 1 < line.size() && IsWordChar(line[i - 1]) && IsWordChar(line[i + 1]);
      if (!inWord) continue;
    }
    text += c;
  }
}

// Drops the marks that open a line: indentation, quotes, headings, list bullets and numbers.
std::string_view StripLineMarks(std::string_view line) {
  // The lambda captures `line` by reference, so it trims the view the function returns.
  auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  // Nested quotes such as "> > text" are all removed, with the blanks after each.
  while (!line.empty() && line.front() == '>') {
    line.remove_prefix(1);
    skipBlanks();
  }
  // "## Title" keeps " Title", whose space is collapsed later. A line of hashes alone gives no
  // words. "#tag" without a space keeps its hash.
  if (!line.empty() && line.front() == '#') {
    size_t hashes = line.find_first_not_of('#');
    if (hashes == std::string_view::npos) return {};
    if (line[hashes] == ' ') line.remove_prefix(hashes);
  } else if (line.size() >= 2 && (line[0] == '-' || line[0] == '*' || line[0] == '+') &&
             line[1] == ' ') {
    line.remove_prefix(2);
  } else {
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) {
      ++digits;
    }
    // Example: "12. Item" and "3) Item" both become "Item". The size check makes sure both the
    // delimiter and the space exist.
    if (digits > 0 && digits + 1 < line.size() && (line[digits] == '.' || line[digits] == ')') &&
        line[digits + 1] == ' ') {
      line.remove_prefix(digits + 2);
    }
  }
  // A rule ("---", "***", "===") carries no words.
  if (!line.empty() && line.find_first_not_of("-*=_ ") == std::string_view::npos) return {};
  return line;
}

}  // namespace

// Each line is stripped of its opening marks and inlined on its own, so a link cannot span lines.
// The loop runs while start <= size, so an empty text or a trailing newline still yields one empty
// piece.
PlainText MarkdownToPlainText(std::string_view text) {
  PlainText out;
  std::string raw;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    Inline(StripLineMarks(text.substr(start, end - start)), raw, out);
    // The space keeps the last word of one line from joining the first word of the next.
    raw += ' ';
    start = end + 1;
  }
  out.text = CollapseWhitespace(raw);
  return out;
}

}  // namespace vornet
