#pragma once
// One run of qbconvert: reads the input into a fresh test (a .qb file as the creator loads it,
// a bank as the creator imports it), checks the test as the creator does before a save, and
// writes it in the output format through a temporary file, so a failure leaves no output and
// an earlier file of that name untouched.

#include <cstdio>
#include <string>

#include "qbconvert/command_line.h"

namespace vornet::qbconvert {

// Runs the conversion; the reports and any message go to `errors` (UTF-8), progress too when
// `showProgress`. Returns kExitOk or kExitFailed.
int RunConversion(const CommandLine& line, std::FILE* errors, bool showProgress);

}  // namespace vornet::qbconvert
