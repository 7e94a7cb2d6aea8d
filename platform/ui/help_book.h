#pragma once
// A program's Russian help book in the HTML help viewer: opened by F1 and the help commands,
// closed with the main window. The book is found next to the executable wherever the program
// was installed, and in the source tree when it runs from the build folder.

#include <memory>
#include <string>

class wxHtmlHelpController;
class wxWindow;

namespace vornet {

// The help command that opens the book. Its classic number, 57670, is beyond what wxWidgets
// accepts for a window id, so each program numbers it as it numbers its other commands: the
// creator (with the "Помощь" buttons of its export and import dialogs) 10000 lower, the tester
// 30000 lower.
constexpr int kCreatorHelpCommand = 22670;
constexpr int kTesterHelpCommand = 27670;

class HelpBook {
 public:
  // `name` is the book's name: "creator" or "tester".
  explicit HelpBook(std::string name);
  ~HelpBook();

  // Shows the book; does nothing when the book is not installed.
  void Display(wxWindow* parent);
  // Closes the viewer if it was opened.
  void Close();
  bool IsOpen() const;
  // The book's .hhp file, empty when none is found.
  std::string FindBook() const;

 private:
  std::string name_;
  std::unique_ptr<wxHtmlHelpController> controller_;
};

}  // namespace vornet
