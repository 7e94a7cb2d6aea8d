/*
 * Builds the CSV text of the runs table and of the question analysis, and writes finished bytes to
 * a file. Each table starts with the byte-order mark and a header row. Every row goes through
 * AppendRow, which separates and quotes the fields, and every figure goes through FormatDecimal.
 */
#include "results/engine/csv_export.h"

#include <algorithm>
#include <cstdio>

namespace vornet::results {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

void AppendField(std::string& out, const std::string& field, bool first) {
  if (!first) out += ';';
  // Only a field holding ';', '"', CR or LF is quoted, with each inner quote doubled: a"b becomes
  // "a""b".
  if (field.find_first_of(";\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendRow(std::string& out, const std::vector<std::string>& fields) {
  // The first field gets no ';' before it, so a row of n fields has n − 1 separators and then CR
  // LF.
  for (size_t k = 0; k < fields.size(); ++k) AppendField(out, fields[k], k == 0);
  out += kLineEnd;
}

const char* YesNo(bool value) { return value ? "да" : "нет"; }

}  // namespace

const std::vector<std::string>& RunsTableColumns() {
  static const std::vector<std::string> columns = {
      "Кандидат",     "Год рождения",  "Тест",      "Начало",  "Длительность, с",
      "Результат, %", "Время истекло", "Состояние", "Источник"};
  return columns;
}

const std::vector<std::string>& QuestionAnalysisColumns() {
  static const std::vector<std::string> columns = {"№",
                                                   "Вопрос",
                                                   "Задан",
                                                   "Лёгкость, %",
                                                   "Ст. отклонение, %",
                                                   "Индекс дискриминации, %",
                                                   "Эффективность дискриминации, %",
                                                   "Пропущен по времени",
                                                   "Среднее время, с",
                                                   "Внимание"};
  return columns;
}

std::string FormatDecimal(const std::optional<double>& value) {
  if (!value) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", *value);
  std::string out = text;
  // A small negative such as -0.001 prints as "-0.00" and is shown as zero. For example, 66.666
  // becomes "66.67", then "66,67".
  if (out == "-0.00") out = "0.00";
  std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

std::string RunsTableCsv(const std::vector<RunReport>& runs) {
  std::string out = kByteOrderMark;
  AppendRow(out, RunsTableColumns());
  for (const RunReport& run : runs) {
    const bool complete = run.IsComplete();
    // Duration and percent are left empty for a run that is not complete.
    AppendRow(out, {run.candidate, std::to_string(run.birthYear), run.testName, FormatStart(run),
                    complete ? std::to_string(run.durationSeconds) : "",
                    complete ? std::to_string(run.resultPercent) : "", YesNo(run.timedOut),
                    RunStateText(run.state), run.sourceFile});
  }
  return out;
}

std::string QuestionAnalysisCsv(const TestAnalysis& analysis) {
  // The header gets as many answer pairs as the question with the most variants.
  size_t pairs = 0;
  for (const QuestionAnalysis& item : analysis.questions)
    pairs = std::max(pairs, item.answers.size());
  std::vector<std::string> header = QuestionAnalysisColumns();
  for (size_t k = 1; k <= pairs; ++k) {
    header.push_back("Ответ " + std::to_string(k));
    header.push_back("Выбран " + std::to_string(k));
  }
  std::string out = kByteOrderMark;
  AppendRow(out, header);
  for (const QuestionAnalysis& item : analysis.questions) {
    std::vector<std::string> row = {
        std::to_string(item.number),
        item.question,
        std::to_string(item.asked),
        FormatDecimal(item.asked > 0 ? std::optional<double>(item.facility) : std::nullopt),
        FormatDecimal(item.sd),
        FormatDecimal(item.discriminationIndex),
        FormatDecimal(item.discriminativeEfficiency),
        std::to_string(item.skippedByTime),
        FormatDecimal(item.asked > 0 ? std::optional<double>(item.meanSeconds) : std::nullopt),
        item.attention ? "да" : ""};
    for (const AnswerChoice& answer : item.answers) {
      row.push_back(answer.text);
      row.push_back(std::to_string(answer.chosen));
    }
    // Pads with empty fields so every row has the header's width: with three pairs, a question of
    // one variant gets four empty fields.
    row.resize(header.size());
    AppendRow(out, row);
  }
  return out;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr;
  if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A failing fclose also counts, since buffered bytes can be lost there. Opening with "wb"
  // replaces an existing file.
  if (file && std::fclose(file) != 0) ok = false;
  if (!ok) error = "Не удалось записать файл «" + path + "»";
  return ok;
}

}  // namespace vornet::results
