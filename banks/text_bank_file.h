#pragma once
// The plain-text banks (GIFT and Aiken) read whole as lines of UTF-8. A byte-order mark is
// skipped; a file that is not valid UTF-8 is taken as Windows-1251, the usual encoding of a
// Russian text file that was not saved as UTF-8, converted, and marked so the report can say
// so. A UTF-16 file and a file with zero bytes are refused: they are no text banks.

#include <string>
#include <vector>

#include "banks/bank_question.h"

namespace vornet {

struct TextBankFile {
  std::string name;                // the file's name without its folder, for messages
  std::vector<std::string> lines;  // UTF-8, without line ends; lines[i] is line i + 1
  bool fromCp1251 = false;
  unsigned long long size = 0;  // bytes on disk, for progress
};

// Lines end with "\n", "\r\n" or a lone "\r".
bool ReadTextBankFile(const std::string& path, TextBankFile& file, BankError& error);

// "Файл «name», строка N: what" (without the line when `line` is 0).
std::string TextBankMessage(const TextBankFile& file, int line, const std::string& what);

// The note on the first question of a file read as Windows-1251.
extern const char* const kReadAsCp1251Note;

// Tells the sink how far the read has come (line `done` of the file's lines); false when the
// user cancelled, with `error` set.
bool ReportTextBankProgress(const TextBankFile& file, size_t done, BankSink& sink,
                            BankError& error);

// At most the first `characters` characters of a UTF-8 text, never cutting one in two.
std::string Utf8Prefix(const std::string& text, size_t characters);

// Blanks, tabs, line ends, vertical tabs and form feeds: what the formats' structure skips.
bool IsBlankChar(char c);
// A line holding nothing but white space (no-break spaces too): it separates questions.
bool IsBlankLine(const std::string& line);

// Blanks, tabs, line ends, vertical tabs and form feeds at either end removed.
std::string TrimBlanks(const std::string& text);

}  // namespace vornet
