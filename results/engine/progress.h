#pragma once
// Progress of a long read (collecting logs into the archive, refreshing many logs). Called now
// and then with the bytes done out of the bytes to do; returning false cancels the work, which
// then stops at the next report boundary (an archive collect is rolled back as a whole).

#include <cstdint>
#include <functional>

namespace vornet::results {

using ProgressCallback = std::function<bool(uint64_t doneBytes, uint64_t totalBytes)>;

}  // namespace vornet::results
