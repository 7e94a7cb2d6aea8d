#include "results/engine/archive_backends.h"

namespace vornet::results {

std::string PackRecords(const std::vector<StoredRecord>&) { return {}; }
bool UnpackRecords(const std::string&, std::vector<StoredRecord>& records) {
  records.clear();
  return true;
}

}  // namespace vornet::results
