#pragma once
// Adds the questions, answer variants and right-answer marks found in a text file to the test, as
// the three import templates describe them.

#include <string>

#include "interchange/interchange_result.h"
#include "model/document.h"

namespace vornet {

// Reads the whole file at `path` (held against writers meanwhile) and, once it has been opened,
// lists the questions in ascending slot order (questionOrder is rebuilt; the selection is the
// caller's). The templates and the remembered interchangePath are left exactly as they are.
// kCannotOpen: the test is unchanged; kIoFailed: reading failed part way, and what was stored
// stays. When `questionsLeftOut` is given, it receives the number of questions of the file that
// did not fit into the full table and were dropped.
InterchangeResult ImportText(TestDocument& doc, const std::string& path,
                             int* questionsLeftOut = nullptr);

}  // namespace vornet
