/*
 * A fixed table of dialog file types backs every function here. Each row holds a label, its
 * patterns, an extension and an optional bank format. The filter lists the rows in table order,
 * and an index coming back from a dialog is a row number, so reordering rows changes what each
 * index means. Export takes the row's format first and falls back to the path's extension.
 */
#include "banks/ui/bank_file_types.h"

#include <filesystem>

namespace vornet {
namespace {

struct BankFileType {
  const char* label;
  const char* patterns;
  const char* extension;
  std::optional<BankFormat> format;
};

const BankFileType kTypes[] = {
    {"Moodle XML (*.xml)", "*.xml", "xml", BankFormat::kMoodleXml},
    {"GIFT (*.gift;*.txt)", "*.gift;*.txt", "gift", BankFormat::kGift},
    {"Aiken (*.txt)", "*.txt", "txt", BankFormat::kAiken},
    {"QTI 2.1 (*.zip)", "*.zip", "zip", BankFormat::kQti},
    {"Все файлы (*.*)", "*.*", "", std::nullopt},
};
constexpr int kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

bool InRange(int index) { return index >= 0 && index < kTypeCount; }

}  // namespace

std::string BankFileFilter() {
  std::string filter;
  for (const BankFileType& type : kTypes) {
    if (!filter.empty()) filter += '|';
    filter += std::string(type.label) + '|' + type.patterns;
  }
  return filter;
}

int BankFileTypeCount() { return kTypeCount; }

std::optional<BankFormat> BankFormatOfFileType(int index) {
  return InRange(index) ? kTypes[index].format : std::nullopt;
}

// A format with no row, such as kQb, falls through to the last row, which relies on the catch-all
// row staying last.
int BankFileTypeOf(BankFormat format) {
  for (int index = 0; index < kTypeCount; ++index) {
    if (kTypes[index].format == format) return index;
  }
  return kTypeCount - 1;
}

std::string BankFileTypeExtension(int index) {
  return InRange(index) ? kTypes[index].extension : "";
}

std::optional<BankFormat> BankExportFormat(int index, const std::string& path) {
  if (const std::optional<BankFormat> format = BankFormatOfFileType(index)) return format;
  return BankFormatFromExtension(path);
}

std::string SuggestedExportPath(const std::string& testPath, const std::string& lastBankPath,
                                int index) {
  namespace fs = std::filesystem;
  // Without a test file only the folder is proposed, never the bank just read.
  if (testPath.empty()) {
    return lastBankPath.empty() ? "" : (fs::path(lastBankPath).parent_path() / "").string();
  }
  const fs::path test(testPath);
  const fs::path folder =
      lastBankPath.empty() ? test.parent_path() : fs::path(lastBankPath).parent_path();
  // Only the last extension is dropped: test "/docs/exam.tst", last bank "/banks/q.xml" and index
  // 1 give "/banks/exam.gift".
  fs::path suggested = folder / test.stem();
  const std::string extension = BankFileTypeExtension(index);
  if (!extension.empty()) suggested += "." + extension;
  return suggested.string();
}

}  // namespace vornet
