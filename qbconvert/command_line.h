#pragma once
// qbconvert's command line: IN OUT [--from FORMAT] [--to FORMAT], --help, --version.

#include <optional>
#include <string>
#include <vector>

#include "banks/bank_format.h"

namespace vornet::qbconvert {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string input;
  std::string output;
  std::optional<BankFormat> from;  // nothing: recognised from the content
  BankFormat to = BankFormat::kQb;
};

// Reads the arguments after the program's name. On a usage error returns nothing with a
// Russian message in `error` (UTF-8, without the program's name). With --help or --version the
// file names are not needed.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error);

// The text of --help, UTF-8.
std::string UsageText();

}  // namespace vornet::qbconvert
