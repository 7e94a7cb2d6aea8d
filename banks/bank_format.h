#pragma once
// The bank formats the creator and qbconvert read and write, their names on the command line,
// and recognising a file's format from its content.

#include <optional>
#include <string>

namespace vornet {

enum class BankFormat { kQb, kMoodleXml, kGift, kAiken, kQti };

// "qb", "moodlexml", "gift", "aiken", "qti".
const char* BankFormatName(BankFormat format);
std::optional<BankFormat> BankFormatFromName(const std::string& name);
// From an output file's extension: .qb, .xml, .gift, .zip; nothing for .txt and others.
std::optional<BankFormat> BankFormatFromExtension(const std::string& path);
// From the file's first bytes: the test file's magic, a zip, XML with a <quiz> root, GIFT's
// markers, Aiken's "ANSWER:" lines. Nothing when the file cannot be read or is none of these.
std::optional<BankFormat> DetectBankFormat(const std::string& path);

}  // namespace vornet
