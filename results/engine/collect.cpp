#include "results/engine/archive.h"

namespace vornet::results {

bool CollectIntoArchive(Archive&, const std::vector<std::string>&, CollectSummary&,
                        std::string& error, const ProgressCallback&) {
  error = "не готово";
  return false;
}

}  // namespace vornet::results
