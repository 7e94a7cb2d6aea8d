#pragma once
// Constants of the .qb test file layout shared by the creator's reader and writer and the
// tester's own reader.

#include <cstddef>
#include <cstdint>

namespace vornet {

constexpr char kTestFileMagic[] = "QBv1.0";
constexpr size_t kTestFileMagicSize = 6;
// Media are copied between files through a buffer of this size, never held whole in memory.
constexpr size_t kMediaCopyBufferSize = 16384;

// Results of the test-file readers and writer; the numbers are those the programs report.
enum class FileResult : int16_t {
  kOk = 0,
  kNoAccess = -1,   // cannot be opened or created
  kBadFormat = -2,  // no magic, or damaged
  kNoRoom = -3,     // a merge brings more questions than there are free slots
};

}  // namespace vornet
