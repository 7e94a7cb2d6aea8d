/*
 * Builds the results report out of four basic writes. WriteText passes bytes to the locked file
 * only while it is open, and the other three format a number or add the carriage return on top of
 * it. A report is Open, then WriteHeader, one record per question, and finally WriteEndBlock,
 * which closes the file. Until Open succeeds, every write is dropped without notice.
 */
#include "tester/engine/results_log.h"

#include "platform/codepage.h"
#include "tester/engine/time_format.h"

namespace vornet {
namespace {

// Turns the UTF-8 literals in this file into Windows-1251 bytes, so that they match the rest of
// the log.
std::string Ansi(const char* utf8) { return Utf8ToCp1251(utf8); }

}  // namespace

std::string ResultMessageText(int resultPercent) {
  return "Тест завершен.\r\nВаш результат составил: " + std::to_string(resultPercent) + "%";
}

bool ResultsLog::Open() {
  file_.Close();
  // The old handle is closed first, so opening a second time replaces it instead of holding two.
  file_ = LockedFile::OpenForAppend(kResultsLogName);
  return file_.IsOpen();
}

// A failed write (a full disk) is not reported: the run goes on, as it would without the log.
void ResultsLog::WriteText(const std::string& bytes) {
  if (file_.IsOpen()) file_.WriteAll(bytes);
}

void ResultsLog::WriteNumber(long long value) { WriteText(std::to_string(value)); }

// A single carriage return ends the line, with no line feed.
void ResultsLog::WriteLine(const std::string& bytes) { WriteText(bytes + '\r'); }

void ResultsLog::WriteNumberLine(long long value) { WriteLine(std::to_string(value)); }

void ResultsLog::WriteHeader(const std::string& candidateName, int birthYear,
                             const TestInfo& testInfo, const std::tm& localStart) {
  WriteLine(std::string(60, '-'));
  WriteText(candidateName + "   ");
  WriteNumberLine(birthYear);
  WriteLine(testInfo.name);
  WriteLine(testInfo.description);
  WriteLine(FormatLongDateTime(localStart));
  WriteLine("----");
}

void ResultsLog::WriteAnswerRecord(int number, const std::string& questionText,
                                   const std::string& answerText, int accuracy,
                                   int64_t elapsedSeconds) {
  WriteNumber(number);
  WriteText(" : ");
  WriteLine(questionText);
  WriteText(answerText);
  WriteText(" = ");
  WriteNumber(accuracy);
  WriteText("%  ");
  // The pattern is converted before it is filled; FormatSpan copies the non-ASCII bytes unchanged.
  // For example, 3725 seconds fills in 01 hours, 02 minutes and 05 seconds.
  WriteLine(FormatSpan(Ansi("%H часов %M минут %S секунд."), elapsedSeconds));
}

void ResultsLog::WriteSkippedRecord(int number, const std::string& questionText,
                                    int64_t elapsedSeconds) {
  // A skipped question is logged like an answer with accuracy 0, so the question numbers in the
  // log keep counting up.
  WriteAnswerRecord(number, questionText, Ansi("Пропущено, время истекло."), 0, elapsedSeconds);
}

void ResultsLog::WriteTimeOutLine() { WriteLine(Ansi("Тест окончен, время истекло.")); }

void ResultsLog::WriteEndBlock(int resultPercent, int64_t testElapsedSeconds) {
  WriteLine("----");
  WriteNumber(resultPercent);
  WriteLine("%");
  WriteLine(FormatSpan(Ansi("Тест длился %H часов %M минут %S секунд."), testElapsedSeconds));
  // The log is released after each run, so the next run's Open appends to the same file.
  Close();
}

}  // namespace vornet
