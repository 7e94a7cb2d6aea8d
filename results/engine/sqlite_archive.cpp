#include "results/engine/archive_backends.h"

namespace vornet::results {

std::unique_ptr<Archive> OpenSqliteArchive(const std::string&, std::string& error) {
  error = "не готово";
  return nullptr;
}

}  // namespace vornet::results
