#pragma once
// The creator's question bank commands, called by the main window's menu handlers: "Импорт банка
// вопросов..." and "Экспорт банка вопросов...". Both end with the report window; every failure
// is a Russian message box, and a failed import leaves the test exactly as it was.

#include <functional>
#include <string>

#include "model/compile_check.h"

class wxWindow;

namespace vornet {

struct TestDocument;

// The file and type last chosen in either command, offered again by the next.
struct BankCommandPlace {
  std::string path;
  int fileType = 0;
};

// The import: the open dialog (the chosen type gives the format; under "Все файлы" the content
// decides), the import itself with a progress window on long files, then `showImported` (the
// caller lists the questions as after a merge) and the report. Returns true when questions may
// have been added; false when the dialog was cancelled or the import failed (after its message).
bool RunBankImportCommand(wxWindow* parent, TestDocument& doc, BankCommandPlace& place,
                          const std::function<void()>& showImported);

// The export: `compileTest` first, refused with "Экспортирование невозможно." when it fails;
// then the save dialog (the chosen type gives the format, under "Все файлы" the extension),
// the export and the report. The test is never changed.
void RunBankExportCommand(wxWindow* parent, const TestDocument& doc, BankCommandPlace& place,
                          const std::function<CompileVerdict()>& compileTest);

}  // namespace vornet
