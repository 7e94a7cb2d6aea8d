#pragma once
// Writes the whole test to a text file, shaped by the four export templates: the head once, then
// for every listed question its line, one line per answer variant and its right-answers line.
// The test is not changed.

#include <string>

#include "interchange/interchange_result.h"
#include "model/document.h"

namespace vornet {

// The file at `path` is created (or emptied) and held exclusively while it is written. kIoFailed:
// writing failed part way, and the file keeps what was written.
InterchangeResult ExportText(const TestDocument& doc, const std::string& path);

}  // namespace vornet
