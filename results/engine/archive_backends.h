#pragma once
// The two archive back ends behind Archive::Open, and the packing of a run's records into the
// runs.records blob that both share.

#include <memory>
#include <string>
#include <vector>

#include "results/engine/archive.h"

namespace vornet::results {

std::unique_ptr<Archive> OpenSqliteArchive(const std::string& path, std::string& error);
std::unique_ptr<Archive> OpenPostgresArchive(const std::string& uri, std::string& error);

// One record as stored: ids instead of texts.
struct StoredRecord {
  int number = 0;
  long long questionId = 0;
  long long answerId = 0;  // 0 when skipped by time
  int accuracy = 0;
  bool skippedByTime = false;
  long long seconds = 0;
};

std::string PackRecords(const std::vector<StoredRecord>& records);
// False when the blob is damaged.
bool UnpackRecords(const std::string& blob, std::vector<StoredRecord>& records);

}  // namespace vornet::results
