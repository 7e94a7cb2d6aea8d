/*
 * Packs a run's question records into the runs.records blob and unpacks them again, and holds the
 * SQL texts and failure message that both back ends share. The blob is a count followed by six
 * variable-length integers per record.
 */
#include <xxhash.h>

#include "results/engine/archive_backends.h"

namespace vornet::results {
namespace {

// Unsigned LEB128; signed values zig-zag first. Written at `to`, which has room for ten bytes.
char* PutVarint(char* to, uint64_t value) {
  // Seven bits per byte, low bits first, with the high bit set while more follow: 300 is written
  // as 0xAC 0x02.
  while (value >= 0x80) {
    *to++ = static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  *to++ = static_cast<char>(value);
  return to;
}

char* PutSigned(char* to, int64_t value) {
  // Zig-zag maps small negatives to small codes (0→0, -1→1, 1→2, -2→3), so values near zero stay
  // one byte.
  return PutVarint(to, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

bool GetVarint(const std::string& blob, size_t& pos, uint64_t& value) {
  value = 0;
  // At most ten bytes are read (shifts 0 to 63). The result is false when the blob ends, or ten
  // bytes pass, before a byte without the high bit.
  for (int shift = 0; shift < 64 && pos < blob.size(); shift += 7) {
    const unsigned char byte = static_cast<unsigned char>(blob[pos++]);
    value |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

bool GetSigned(const std::string& blob, size_t& pos, int64_t& value) {
  uint64_t raw = 0;
  if (!GetVarint(blob, pos, raw)) return false;
  value = static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
  return true;
}

}  // namespace

size_t QuickTextHash::operator()(const std::string& text) const {
  return static_cast<size_t>(XXH3_64bits(text.data(), text.size()));
}

// Per record: number, question id, answer id, accuracy, seconds, skipped flag.
void PackRecords(const std::vector<StoredRecord>& records, std::string& out) {
  // Worst case per record is five signed values of up to ten bytes each plus one flag byte, and
  // ten more bytes for the count. The string is cut to the bytes actually written at the end.
  constexpr size_t kMostPerRecord = 5 * 10 + 1;
  out.resize(10 + records.size() * kMostPerRecord);
  char* const begin = out.data();
  char* to = PutVarint(begin, records.size());
  for (const StoredRecord& record : records) {
    to = PutSigned(to, record.number);
    to = PutSigned(to, record.questionId);
    to = PutSigned(to, record.answerId);
    to = PutSigned(to, record.accuracy);
    to = PutSigned(to, record.seconds);
    to = PutVarint(to, record.skippedByTime ? 1 : 0);
  }
  out.resize(to - begin);
}

std::string PackRecords(const std::vector<StoredRecord>& records) {
  std::string out;
  PackRecords(records, out);
  return out;
}

bool UnpackRecords(const std::string& blob, std::vector<StoredRecord>& records) {
  records.clear();
  size_t pos = 0;
  uint64_t count = 0;
  // Every record takes at least six bytes, so a count above the blob's size can only be damage;
  // this also bounds the reserve. An empty blob fails here.
  if (!GetVarint(blob, pos, count) || count > blob.size()) return false;
  records.reserve(count);
  for (uint64_t k = 0; k < count; ++k) {
    StoredRecord record;
    int64_t number, accuracy;
    uint64_t skipped;
    if (!GetSigned(blob, pos, number) || !GetSigned(blob, pos, record.questionId) ||
        !GetSigned(blob, pos, record.answerId) || !GetSigned(blob, pos, accuracy) ||
        !GetSigned(blob, pos, record.seconds) || !GetVarint(blob, pos, skipped))
      return false;
    record.number = static_cast<int>(number);
    record.accuracy = static_cast<int>(accuracy);
    record.skippedByTime = skipped != 0;
    records.push_back(record);
  }
  // Bytes left over after the last record also count as damage.
  return pos == blob.size();
}

}  // namespace vornet::results

namespace vornet::results {

// DO UPDATE rather than DO NOTHING, so RETURNING gives the existing row's id on a conflict too; DO
// NOTHING returns no row.
const char* const kInternQuestionSql =
    "INSERT INTO questions(test, text) VALUES($1, $2) ON CONFLICT(test, text) DO UPDATE SET "
    "text = excluded.text RETURNING id";
const char* const kInternAnswerSql =
    "INSERT INTO answers(text) VALUES($1) ON CONFLICT(text) DO UPDATE SET text = excluded.text "
    "RETURNING id";
const char* const kInsertRunSql =
    "INSERT INTO runs(identity, candidate, birth_year, test, description, start_text, start_time, "
    "timed_out, complete, result_percent, duration, source_file, source_line, records) "
    "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14) "
    "ON CONFLICT(identity) DO NOTHING";
#define VORNET_RUN_COLUMNS                                                              \
  "SELECT identity, candidate, birth_year, test, description, start_text, start_time, " \
  "timed_out, complete, result_percent, duration, source_file, source_line, records FROM runs"
// Ordered by id, which is the storing order LoadRuns promises.
const char* const kSelectRunsSql = VORNET_RUN_COLUMNS " ORDER BY id";
const char* const kSelectTestRunsSql = VORNET_RUN_COLUMNS " WHERE test = $1 ORDER BY id";
#undef VORNET_RUN_COLUMNS
const char* const kSelectQuestionsSql = "SELECT id, text FROM questions";
const char* const kSelectAnswersSql = "SELECT id, text FROM answers";

std::string ArchiveFailure(const std::string& detail) {
  return "Ошибка архива результатов: " + detail;
}

}  // namespace vornet::results
