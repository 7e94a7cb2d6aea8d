/*
 * Loads a whole text bank through LockedFile, refusing files over the size limit, UTF-16
 * byte-order marks and zero bytes, then splits it into UTF-8 lines, converting from Windows-1251
 * when the bytes are not valid UTF-8. The TextBankFile's name and byte count are then used by
 * TextBankMessage and ReportTextBankProgress for messages and progress. The remaining helpers
 * trim, test and cut UTF-8 text.
 */
#include "banks/text_bank_file.h"

#include <glib.h>

#include <algorithm>
#include <filesystem>

#include "banks/text_whitespace.h"
#include "platform/codepage.h"
#include "platform/locked_file.h"

namespace vornet {
namespace {

// A text bank is a few megabytes at most; a file far beyond that was chosen by mistake.
constexpr long long kLargestTextBank = 256LL * 1024 * 1024;

// Appends without clearing and treats "\r\n" as one end: "a\r\nb\rc\n" gives "a", "b", "c". A
// final line end adds no empty line, while "a\n\nb" keeps the empty middle one.
void SplitLines(const std::string& text, std::vector<std::string>& lines) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text, start, i - start);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text, start, text.size() - start);
}

}  // namespace

const char* const kReadAsCp1251Note = "файл не в UTF-8: прочитан в кодировке Windows-1251";

std::string TextBankMessage(const TextBankFile& file, int line, const std::string& what) {
  std::string message = "Файл «" + file.name + "»";
  if (line > 0) message += ", строка " + std::to_string(line);
  return message + ": " + what;
}

bool ReadTextBankFile(const std::string& path, TextBankFile& file, BankError& error) {
  // Reset first so a failed read leaves nothing from an earlier file.
  file = TextBankFile();
  file.name = std::filesystem::path(path).filename().string();
  LockedFile in = LockedFile::OpenForRead(path);
  // A file that fails to open gets size -1 and the open error.
  const int64_t size = in.IsOpen() ? in.Size() : -1;
  if (size < 0) {
    error.message = TextBankMessage(file, 0, "не удаётся открыть файл для чтения");
    return false;
  }
  if (size > kLargestTextBank) {
    error.message =
        TextBankMessage(file, 0, "файл слишком велик для банка вопросов (больше 256 МБ)");
    return false;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t got = 0;
  // Reads until the buffer is full or Read returns 0; a shorter read leaves fewer bytes, hence the
  // resize below.
  while (got < bytes.size()) {
    const long n = in.Read(&bytes[got], bytes.size() - got);
    if (n < 0) {
      error.message = TextBankMessage(file, 0, "ошибка чтения файла");
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  file.size = got;

  // A file shorter than two bytes never matches, so an empty file passes on.
  if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) {
    error.message =
        TextBankMessage(file, 0, "файл в кодировке UTF-16: сохраните его в кодировке UTF-8");
    return false;
  }
  size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const size_t zero = bytes.find('\0', start);
  if (zero != std::string::npos) {
    const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + zero, '\n'));
    error.message =
        TextBankMessage(file, line, "в файле есть нулевые байты: это не текстовый файл");
    return false;
  }
  const char* text = bytes.data() + start;
  const gssize length = static_cast<gssize>(bytes.size() - start);
  // A file that is not valid UTF-8 is converted whole and flagged so callers can add
  // kReadAsCp1251Note.
  if (g_utf8_validate_len(text, static_cast<gsize>(length), nullptr)) {
    SplitLines(std::string(text, static_cast<size_t>(length)), file.lines);
  } else {
    file.fromCp1251 = true;
    SplitLines(Cp1251ToUtf8(std::string_view(text, static_cast<size_t>(length))), file.lines);
  }
  return true;
}

bool ReportTextBankProgress(const TextBankFile& file, size_t done, BankSink& sink,
                            BankError& error) {
  const size_t lines = file.lines.empty() ? 1 : file.lines.size();
  const unsigned long long bytes =
      static_cast<unsigned long long>(static_cast<double>(file.size) * done / lines);
  if (sink.Progress(bytes < file.size ? bytes : file.size, file.size)) return true;
  error.message = TextBankMessage(file, 0, "чтение прервано");
  return false;
}

std::string Utf8Prefix(const std::string& text, size_t characters) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A character begins at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Cuts at the byte where character number `characters` (counting from 0) begins: "ab" with 1
    // gives "a". A text with no more characters than that is returned whole.
    if (seen++ == characters) return text.substr(0, i);
  }
  return text;
}

bool IsBlankChar(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Unlike IsBlankChar, this also counts UTF-8 no-break spaces as blank.
bool IsBlankLine(const std::string& line) { return CollapseWhitespace(line).empty(); }

std::string TrimBlanks(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlankChar(text[begin])) ++begin;
  while (end > begin && IsBlankChar(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace vornet
