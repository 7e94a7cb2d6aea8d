#pragma once
// The types that the bank commands' file dialogs offer, in the order they are listed, and which
// bank format each stands for. "Все файлы" stands for none: the format then comes from the
// content (import) or the name's extension (export).

#include <optional>
#include <string>

#include "banks/bank_format.h"

namespace vornet {

// "Moodle XML (*.xml)|*.xml|GIFT (*.gift;*.txt)|*.gift;*.txt|...|Все файлы (*.*)|*.*", UTF-8.
std::string BankFileFilter();
int BankFileTypeCount();
// The format of the type at `index`; nothing for "Все файлы" and indexes out of range.
std::optional<BankFormat> BankFormatOfFileType(int index);
// The index of the type of `format`; the last ("Все файлы") for kQb.
int BankFileTypeOf(BankFormat format);
// The extension (without the dot) a save gives a bare name under the type at `index`; empty for
// "Все файлы".
std::string BankFileTypeExtension(int index);

// The format in which to write `path` when the save dialog closed on type `index`: that type's
// format, or under "Все файлы" the one the extension names (nothing for .txt and the unknown).
std::optional<BankFormat> BankExportFormat(int index, const std::string& path);

// The name the export's save dialog proposes: the test file's name with the extension of type
// `index`, in the folder of the last bank file (else the test's), so the bank just imported is
// not offered for overwriting; only that folder when the test has no file yet.
std::string SuggestedExportPath(const std::string& testPath, const std::string& lastBankPath,
                                int index);

}  // namespace vornet
