#pragma once
// What an import or export did: how many questions went through, and every question skipped or
// changed, with its number, its name and why. Shown in the creator's report window and printed
// by qbconvert on standard error; nothing is dropped without a line here.

#include <string>
#include <vector>

namespace vornet {

struct BankReportLine {
  int number =
      0;  // the question's number in the bank (import) or in the test (export); 0 = the whole file
  std::string name;  // UTF-8; may be empty
  std::string what;  // UTF-8, Russian: "пропущен: тип «essay» не поддерживается", "оценка 33,3 %
                     // округлена до 33 %"
};

struct BankReport {
  bool isExport = false;
  int questionsDone = 0;       // taken (import) or written (export)
  int questionsSkipped = 0;    // left out
  int charactersReplaced = 0;  // characters outside Windows-1251 replaced (import)
  std::vector<BankReportLine> lines;

  void Add(int number, const std::string& name, const std::string& what);
  // The whole report as Russian text, UTF-8, one line per entry, a summary first.
  std::string Text() const;
};

}  // namespace vornet
