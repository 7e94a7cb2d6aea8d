#pragma once
// The two kinds of Aiken line that are not text, shared by the reader and the writer (which
// must not write a question text that would be read as one of them).

#include <string>

#include "banks/text_bank_file.h"

namespace vornet {

// "A. text" or "A) text": an upper-case Latin letter, a point or parenthesis, then a blank or
// tab or the end of the (trimmed) line, which makes an empty option.
inline bool IsAikenOption(const std::string& line, char& letter, std::string& text) {
  if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z') return false;
  if (line[1] != '.' && line[1] != ')') return false;
  if (line.size() > 2 && line[2] != ' ' && line[2] != '\t') return false;
  letter = line[0];
  text = line.size() > 2 ? TrimBlanks(line.substr(3)) : "";
  return true;
}

// "ANSWER: X"; `rest` receives what follows the colon, trimmed.
inline bool IsAikenAnswerLine(const std::string& line, std::string& rest) {
  if (line.compare(0, 7, "ANSWER:") != 0) return false;
  rest = TrimBlanks(line.substr(7));
  return true;
}

}  // namespace vornet
