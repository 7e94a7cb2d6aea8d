/*
 * Names the bank formats and recognises a file's format. The names table maps each format to its
 * command-line name and back, case-insensitively from a name; an extension gives a format only for
 * .qb, .xml, .gift and .zip. Detection reads up to 64 KiB and tries, in order, the test file's
 * magic, a zip signature, an XML <quiz> root after an optional byte order mark, Aiken's answer
 * line after an option, then GIFT's markers; a head that passes several tests takes the first.
 */
#include "banks/bank_format.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "model/qb_format.h"
#include "platform/locked_file.h"

namespace vornet {
namespace {

struct FormatName {
  BankFormat format;
  const char* name;
};

constexpr FormatName kNames[] = {{BankFormat::kQb, "qb"},
                                 {BankFormat::kMoodleXml, "moodlexml"},
                                 {BankFormat::kGift, "gift"},
                                 {BankFormat::kAiken, "aiken"},
                                 {BankFormat::kQti, "qti"}};

// Enough of a file to recognise it: a Moodle export's <quiz> comes early, and a text bank shows
// its marks in the first questions.
constexpr size_t kDetectBytes = 64 * 1024;

std::string Lowered(std::string_view text) {
  std::string out(text);
  // Each char goes through unsigned char, since tolower is undefined for negative values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view SkipBom(std::string_view text) {
  // The UTF-8 byte order mark is dropped so the XML test sees '<' first.
  if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// True when the first element of the XML text is <quiz>; the declaration, comments, processing
// instructions and a document type before it are stepped over.
bool RootIsQuiz(std::string_view text) {
  for (;;) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    std::string_view close;
    if (StartsWith(text, "<?")) {
      close = "?>";
    } else if (StartsWith(text, "<!--")) {
      close = "-->";
    } else if (StartsWith(text, "<!")) {
      close = ">";
    } else {
      break;
    }
    // The search starts past the two opening characters; a construct never closed within the head
    // means no <quiz> root.
    const size_t end = text.find(close, 2);
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + close.size());
  }
  if (!StartsWith(text, "<quiz")) return false;
  // "<quiz" must be followed by a blank, '>' or '/', so "<quizzes>" is refused, and a head that
  // ends right after "<quiz" is refused too.
  return text.size() > 5 && (IsBlank(text[5]) || text[5] == '>' || text[5] == '/');
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

// "A." or "A)" followed by the option's text.
bool IsLetteredOption(std::string_view line) {
  // The line is trimmed, so a blank at index 2 means text follows it: an empty option "A." is not
  // counted here.
  return line.size() >= 3 && line[0] >= 'A' && line[0] <= 'Z' &&
         (line[1] == '.' || line[1] == ')') && IsBlank(line[2]);
}

bool IsAnswerLine(std::string_view line) {
  if (!StartsWith(line, "ANSWER:")) return false;
  const std::string_view letter = Trimmed(line.substr(7));
  // As in the reader, exactly one capital Latin letter must follow the colon.
  return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z';
}

// Aiken: an "ANSWER: X" line right after the lettered options of a question.
bool LooksLikeAiken(std::string_view text) {
  bool afterOption = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    // afterOption changes only on non-empty lines, so it carries over blank lines: "B. four", a
    // blank line, "ANSWER: B" is taken as Aiken.
    if (IsAnswerLine(line) && afterOption) return true;
    if (!line.empty()) afterOption = IsLetteredOption(line);
    start = end + 1;
  }
  return false;
}

// GIFT: answers in braces marked with '=' or '~', or a question title between "::" marks.
bool LooksLikeGift(std::string_view text) {
  const size_t title = text.find("::");
  // Any two "::" in the head count as a title, wherever they stand.
  if (title != std::string_view::npos && text.find("::", title + 2) != std::string_view::npos) {
    return true;
  }
  size_t open = text.find('{');
  while (open != std::string_view::npos) {
    const size_t close = text.find('}', open);
    // A brace never closed ends the search with false.
    if (close == std::string_view::npos) return false;
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    if (inside.find_first_of("=~") != std::string_view::npos) return true;
    // The next brace is searched after the closing one, so a '{' inside braces is not opened
    // again.
    open = text.find('{', close);
  }
  return false;
}

}  // namespace

const char* BankFormatName(BankFormat format) {
  for (const FormatName& entry : kNames) {
    if (entry.format == format) return entry.name;
  }
  // An empty name for a format not in the table.
  return "";
}

std::optional<BankFormat> BankFormatFromName(const std::string& name) {
  const std::string lowered = Lowered(name);
  for (const FormatName& entry : kNames) {
    if (lowered == entry.name) return entry.format;
  }
  return std::nullopt;
}

std::optional<BankFormat> BankFormatFromExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  const std::string extension = Lowered(std::string_view(path).substr(dot + 1));
  if (extension == "qb") return BankFormat::kQb;
  if (extension == "xml") return BankFormat::kMoodleXml;
  if (extension == "gift") return BankFormat::kGift;
  if (extension == "zip") return BankFormat::kQti;
  return std::nullopt;
}

std::optional<BankFormat> DetectBankFormat(const std::string& path) {
  LockedFile file = LockedFile::OpenForRead(path);
  if (!file.IsOpen()) return std::nullopt;
  std::string head(kDetectBytes, '\0');
  size_t size = 0;
  // Reading loops because a read may return fewer bytes than asked; a negative result means the
  // file cannot be read, and nothing is returned.
  while (size < head.size()) {
    const long got = file.Read(&head[size], head.size() - size);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    size += static_cast<size_t>(got);
  }
  head.resize(size);
  if (StartsWith(head, std::string_view(kTestFileMagic, kTestFileMagicSize))) {
    return BankFormat::kQb;
  }
  if (StartsWith(head, std::string_view("PK\x03\x04", 4))) return BankFormat::kQti;
  const std::string_view text = SkipBom(head);
  if (RootIsQuiz(text)) return BankFormat::kMoodleXml;
  // Aiken is tested before GIFT, whose "::" test is looser.
  if (LooksLikeAiken(text)) return BankFormat::kAiken;
  if (LooksLikeGift(text)) return BankFormat::kGift;
  return std::nullopt;
}

}  // namespace vornet
