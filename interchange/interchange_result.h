#pragma once
// What ExportText and ImportText report.

namespace vornet {

enum class InterchangeResult {
  kDone,
  // The text file could not be opened (or created): nothing was written, the test is unchanged.
  kCannotOpen,
  // Reading or writing failed after the file had been opened. An export file keeps what was
  // written; an import keeps the questions stored up to that point (the order is rebuilt).
  kIoFailed,
};

}  // namespace vornet
