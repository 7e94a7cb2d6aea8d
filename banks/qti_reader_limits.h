#pragma once
// The QTI reader with the package's size limits given, so tests can show a zip bomb with small
// files. ReadQti uses the default limits.

#include <string>

#include "banks/bank_question.h"
#include "banks/zip_package.h"

namespace vornet {

bool ReadQtiWithLimits(const std::string& path, const ZipLimits& limits, BankSink& sink,
                       BankError& error);

}  // namespace vornet
