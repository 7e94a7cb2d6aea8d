// GIFT, Moodle's plain-text bank format. Questions are separated by blank lines; lines starting
// with "//" are comments; "$CATEGORY:" lines are read and ignored. A question is an optional
// "::name::", an optional format ("[html]", "[moodle]", "[plain]", "[markdown]"), its text and
// one answer block in braces. Text after the block makes a "missing word" question: the text
// before and after is joined around a gap "_____". The block's content decides the type, in the
// order Moodle decides it: empty is an essay, "#" first is numerical, "=" with "->" is matching,
// T/TRUE/F/FALSE is true/false, any "~" is multiple choice, only "=" is short answer; no block
// at all is a description. Only multiple choice and true/false are taken.

#include <cctype>

#include "banks/bank_readers.h"
#include "banks/html_text.h"
#include "banks/text_bank_file.h"
#include "banks/text_whitespace.h"

namespace vornet {
namespace {

enum class GiftFormat { kMoodle, kHtml, kPlain, kMarkdown };

// One question's lines joined by "\n", with the file line each came from.
struct GiftBlock {
  std::string text;
  std::vector<int> lineNumbers;
  std::vector<size_t> lineStarts;  // offset of each line in `text`

  int LineAt(size_t offset) const {
    size_t index = 0;
    while (index + 1 < lineStarts.size() && lineStarts[index + 1] <= offset) ++index;
    return lineNumbers.empty() ? 0 : lineNumbers[index];
  }
};

struct GiftFailure {
  int line = 0;
  std::string what;
};

// The first of `chars` at or after `from` that no backslash escapes, or npos.
size_t FindUnescaped(const std::string& text, size_t from, size_t to, const char* chars) {
  for (size_t i = from; i < to; ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    for (const char* c = chars; *c; ++c) {
      if (text[i] == *c) return i;
    }
  }
  return std::string::npos;
}

size_t FindUnescapedPair(const std::string& text, size_t from, size_t to, char first, char second) {
  for (size_t i = from; i + 1 < to; ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    if (text[i] == first && text[i + 1] == second) return i;
  }
  return std::string::npos;
}

size_t SkipBlanks(const std::string& text, size_t from, size_t to) {
  while (from < to && IsBlankChar(text[from])) ++from;
  return from;
}

// GIFT's escapes undone; "\n" becomes a line end, which every format then makes a blank.
std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'n') {
        out += '\n';
        ++i;
        continue;
      }
      if (next == '~' || next == '=' || next == '#' || next == '{' || next == '}' || next == ':' ||
          next == '\\') {
        out += next;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A GIFT text piece made plain; references to media are counted, since GIFT carries no files.
std::string PlainTextOf(const std::string& raw, GiftFormat format, int& mediaReferences) {
  const std::string text = Unescape(raw);
  PlainText plain;
  switch (format) {
    case GiftFormat::kHtml:
      plain = HtmlToPlainText(text);
      break;
    case GiftFormat::kMarkdown:
      plain = MarkdownToPlainText(text);
      break;
    case GiftFormat::kMoodle:
      plain = MoodleAutoToPlainText(text);
      break;
    case GiftFormat::kPlain:
      plain.text = text;
      break;
  }
  mediaReferences += static_cast<int>(plain.pictureSources.size() + plain.soundSources.size());
  return CollapseWhitespace(plain.text);
}

// "%N%" at `at`: N may carry a sign and a decimal point or comma.
bool ReadPercent(const std::string& text, size_t& at, size_t to, double& value,
                 std::string& written) {
  const size_t close = text.find('%', at + 1);
  if (close == std::string::npos || close >= to) {
    written = TrimBlanks(Utf8Prefix(text.substr(at, to - at), 12));
    return false;
  }
  written = Utf8Prefix(text.substr(at, close + 1 - at), 20);
  size_t i = at + 1;
  bool negative = false;
  if (i < close && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double whole = 0;
  double fraction = 0;
  double scale = 1;
  int digits = 0;
  bool point = false;
  for (; i < close; ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
      if (point) {
        scale /= 10;
        fraction += (c - '0') * scale;
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  value = (negative ? -1 : 1) * (whole + fraction);
  at = close + 1;
  return true;
}

bool IsTrueFalse(const std::string& head, bool& right) {
  std::string upper;
  for (char c : head) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "T" || upper == "TRUE") {
    right = true;
    return true;
  }
  if (upper == "F" || upper == "FALSE") {
    right = false;
    return true;
  }
  return false;
}

class GiftQuestionParser {
 public:
  GiftQuestionParser(const GiftBlock& block, BankQuestion& question)
      : block_(block), text_(block.text), question_(question) {}

  bool Parse(GiftFailure& failure) {
    size_t pos = SkipBlanks(text_, 0, text_.size());
    if (text_.compare(pos, 2, "::") == 0) {
      const size_t close = FindUnescapedPair(text_, pos + 2, text_.size(), ':', ':');
      if (close == std::string::npos)
        return Fail(failure, pos, "нет закрывающего «::» после названия вопроса");
      question_.name = CollapseWhitespace(Unescape(text_.substr(pos + 2, close - pos - 2)));
      pos = SkipBlanks(text_, close + 2, text_.size());
    }
    pos = ReadFormat(pos);

    const size_t open = FindUnescaped(text_, pos, text_.size(), "{}");
    if (open == std::string::npos) {
      question_.text = PlainTextOf(text_.substr(pos), format_, mediaReferences_);
      Skip("описание");
      return true;
    }
    if (text_[open] == '}')
      return Fail(failure, open, "закрывающая фигурная скобка без открывающей");
    const size_t close = FindUnescaped(text_, open + 1, text_.size(), "{}");
    if (close == std::string::npos) return Fail(failure, open, "нет закрывающей фигурной скобки");
    if (text_[close] == '{')
      return Fail(failure, close, "фигурная скобка открыта внутри блока ответов");
    const size_t stray = FindUnescaped(text_, close + 1, text_.size(), "{}");
    if (stray != std::string::npos) {
      return Fail(failure, stray,
                  text_[stray] == '{' ? "второй блок ответов в одном вопросе"
                                      : "закрывающая фигурная скобка без открывающей");
    }

    std::string raw = TrimBlanks(text_.substr(pos, open - pos));
    const std::string after = TrimBlanks(text_.substr(close + 1));
    if (!after.empty()) raw = raw.empty() ? "_____ " + after : raw + " _____ " + after;
    question_.text = PlainTextOf(raw, format_, mediaReferences_);

    if (!ReadAnswers(open + 1, close, failure)) return false;
    if (mediaReferences_ > 0) {
      question_.notes.push_back(
          "картинки и звуки, на которые ссылается текст, не взяты: файл GIFT их не содержит");
    }
    return true;
  }

 private:
  size_t ReadFormat(size_t pos) {
    static const struct {
      const char* prefix;
      GiftFormat format;
    } kFormats[] = {{"[html]", GiftFormat::kHtml},
                    {"[moodle]", GiftFormat::kMoodle},
                    {"[plain]", GiftFormat::kPlain},
                    {"[markdown]", GiftFormat::kMarkdown}};
    for (const auto& f : kFormats) {
      const size_t length = std::char_traits<char>::length(f.prefix);
      if (text_.compare(pos, length, f.prefix) == 0) {
        format_ = f.format;
        return pos + length;
      }
    }
    return pos;
  }

  bool ReadAnswers(size_t begin, size_t end, GiftFailure& failure) {
    // General feedback ("####...") belongs to no answer and is dropped first.
    for (size_t hash = FindUnescaped(text_, begin, end, "#"); hash != std::string::npos;
         hash = FindUnescaped(text_, hash + 1, end, "#")) {
      if (text_.compare(hash, 4, "####") == 0) {
        end = hash;
        break;
      }
    }
    const size_t first = SkipBlanks(text_, begin, end);
    if (first == end) return Skip("эссе");
    if (text_[first] == '#') return Skip("числовой");
    const bool hasRight = FindUnescaped(text_, first, end, "=") != std::string::npos;
    if (hasRight && FindUnescapedPair(text_, first, end, '-', '>') != std::string::npos)
      return Skip("на соответствие");

    const size_t feedback = FindUnescaped(text_, first, end, "#");
    bool right = false;
    if (IsTrueFalse(TrimBlanks(text_.substr(first, std::min(feedback, end) - first)), right)) {
      question_.variants.push_back({"Верно", right ? 100.0 : 0.0, {}, {}, 0, 0});
      question_.variants.push_back({"Неверно", right ? 0.0 : 100.0, {}, {}, 0, 0});
      return true;
    }
    if (FindUnescaped(text_, first, end, "~") == std::string::npos) {
      if (hasRight) return Skip("короткий ответ");
      return Fail(failure, first, "ответ должен начинаться со знака «=» или «~»");
    }
    if (text_[first] != '=' && text_[first] != '~')
      return Fail(failure, first, "ответ должен начинаться со знака «=» или «~»");
    return ReadChoices(first, end, failure);
  }

  // "=" answers are right (100), "~" wrong (0); "%N%" after either gives N.
  bool ReadChoices(size_t at, size_t end, GiftFailure& failure) {
    while (at < end) {
      const bool isRight = text_[at] == '=';
      const size_t marker = at;
      size_t next = FindUnescaped(text_, at + 1, end, "=~");
      if (next == std::string::npos) next = end;
      size_t bodyEnd = FindUnescaped(text_, at + 1, next, "#");
      if (bodyEnd == std::string::npos) bodyEnd = next;
      size_t bodyStart = SkipBlanks(text_, at + 1, bodyEnd);
      double credit = isRight ? 100.0 : 0.0;
      if (bodyStart < bodyEnd && text_[bodyStart] == '%') {
        std::string written;
        if (!ReadPercent(text_, bodyStart, bodyEnd, credit, written))
          return Fail(failure, bodyStart, "неверная оценка в процентах «" + written + "»");
      }
      BankVariant variant;
      variant.text =
          PlainTextOf(text_.substr(bodyStart, bodyEnd - bodyStart), format_, mediaReferences_);
      if (variant.text.empty()) return Fail(failure, marker, "пустой ответ");
      variant.credit = credit;
      question_.variants.push_back(std::move(variant));
      at = next;
    }
    return true;
  }

  bool Skip(const std::string& type) {
    question_.skipReason = "тип «" + type + "» не поддерживается";
    question_.variants.clear();
    return true;
  }

  bool Fail(GiftFailure& failure, size_t offset, const std::string& what) {
    failure.line = block_.LineAt(offset);
    failure.what = what;
    return false;
  }

  const GiftBlock& block_;
  const std::string& text_;
  BankQuestion& question_;
  GiftFormat format_ = GiftFormat::kMoodle;
  int mediaReferences_ = 0;
};

bool IsComment(const std::string& line) {
  const size_t start = SkipBlanks(line, 0, line.size());
  return line.compare(start, 2, "//") == 0;
}

bool IsCategory(const std::string& line) {
  const size_t start = SkipBlanks(line, 0, line.size());
  return line.compare(start, 10, "$CATEGORY:") == 0;
}

}  // namespace

bool ReadGift(const std::string& path, BankSink& sink, BankError& error) {
  TextBankFile file;
  if (!ReadTextBankFile(path, file, error)) return false;
  int number = 0;
  // The encoding note goes on the first question taken: the report lists notes of those only.
  bool encodingNoted = !file.fromCp1251;
  GiftBlock block;
  // Lines past the end count as blank, so the last block is closed too.
  for (size_t i = 0; i <= file.lines.size(); ++i) {
    const std::string* line = i < file.lines.size() ? &file.lines[i] : nullptr;
    if (line && (IsComment(*line) || IsCategory(*line))) continue;
    if (line && !IsBlankLine(*line)) {
      if (!block.text.empty() || !block.lineStarts.empty()) block.text += '\n';
      block.lineStarts.push_back(block.text.size());
      block.lineNumbers.push_back(static_cast<int>(i) + 1);
      block.text += *line;
      continue;
    }
    if (block.lineNumbers.empty()) continue;
    BankQuestion question;
    question.number = ++number;
    GiftFailure failure;
    if (!GiftQuestionParser(block, question).Parse(failure)) {
      error.message = TextBankMessage(file, failure.line, failure.what);
      return false;
    }
    if (!encodingNoted && question.skipReason.empty()) {
      question.notes.insert(question.notes.begin(), kReadAsCp1251Note);
      encodingNoted = true;
    }
    sink.TakeQuestion(std::move(question));
    block = GiftBlock();
    if (!ReportTextBankProgress(file, i, sink, error)) return false;
  }
  return ReportTextBankProgress(file, file.lines.size(), sink, error);
}

}  // namespace vornet
