// The open dialog with GTK's real chooser: a name is typed into its location field and Enter
// pressed, as a user does, and the dialog's answer is checked.

#include "platform/ui/file_dialogs.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/modal_answers.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::TempDir;

GtkWidget* FindChooserWidget(GtkWidget* widget) {
  if (GTK_IS_FILE_CHOOSER_WIDGET(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = FindChooserWidget(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return found;
}

// Lets every file chooser come up for real and types `typed` into its location field (what
// typing "/" or Ctrl+L opens), then presses Enter. Message boxes are recorded and answered with
// OK; a chooser still open a moment after a message (or long after Enter) is cancelled and
// counted.
class ChooserTypist : public wxModalDialogHook {
 public:
  explicit ChooserTypist(std::string typed) : typed_(std::move(typed)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
    Register();
  }
  ~ChooserTypist() override { Unregister(); }

  std::vector<std::string> messages;
  int choosersShown = 0;
  int leftOpen = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
      messages.push_back(box->GetTitle().utf8_string() + ": " + box->GetMessage().utf8_string());
      messageTick_ = ticks_;
      return wxID_OK;
    }
    // wxFileDialog::ShowModal enters the hook a second time for the same chooser.
    auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
    if (chooser == nullptr || chooser == chooser_) return wxID_NONE;
    chooser_ = chooser;
    ++choosersShown;
    ticks_ = 0;
    messageTick_ = 0;
    timer_.Start(kTick);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog != chooser_) return;
    timer_.Stop();
    chooser_ = nullptr;
  }

 private:
  static constexpr int kTick = 50;  // ms

  void Step() {
    if (chooser_ == nullptr) return;
    auto* window = GTK_WIDGET(chooser_->GetHandle());
    ++ticks_;
    // GTK fills the chooser in asynchronously: let it settle before typing, and again before
    // Enter (the typed name is looked up asynchronously too).
    if (ticks_ == 8) {
      GtkWidget* chooserWidget = FindChooserWidget(window);
      ASSERT_NE(chooserWidget, nullptr);
      g_signal_emit_by_name(chooserWidget, "location-popup", typed_.c_str());
    } else if (ticks_ == 16) {
      GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
      ASSERT_TRUE(focus != nullptr && GTK_IS_ENTRY(focus)) << "no location field";
      EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(focus)), typed_);
      gtk_widget_activate(focus);  // Enter
    } else if ((messageTick_ > 0 && ticks_ == messageTick_ + 10) || ticks_ == 200) {
      // Still open half a second after a message, or 10 s after Enter.
      ++leftOpen;
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
    }
  }

  std::string typed_;
  wxTimer timer_;
  wxFileDialog* chooser_ = nullptr;
  int ticks_ = 0;
  int messageTick_ = 0;
};

TEST(OpenDialog, TakesTheTypedNameOrTheNameWithTheDefaultExtension) {
  const struct Case {
    const char* typed;
    const char* extension;
    const char* opened;  // empty: nothing is opened
  } cases[] = {
      {"exam", "qb", "exam.qb"},
      {"exam.qb", "qb", "exam.qb"},
      {"notes", "txt", "notes"},  // the name as typed comes first
      {"notes.txt", "txt", "notes.txt"},
      {"sub/exam", "qb", "sub/exam.qb"},
      {"тест", "qb", "тест.qb"},
      {"exam", "", ""},  // no default extension: nothing to complete
      {"none", "qb", ""},
  };
  TempDir dir;
  testing::ScopedWorkingDir keepWorkingDir(dir.Path());
  // "example" beside "exam" keeps GTK from completing the typed "exam" itself (and "notes-old"
  // the typed "notes").
  std::filesystem::create_directory(dir.File("sub"));
  for (const char* name : {"exam.qb", "example.qb", "notes", "notes.txt", "notes-old.txt",
                           "sub/exam.qb", "sub/example.qb", "тест.qb", "тесты.qb"}) {
    testing::WriteFileBytes(dir.File(name), "x");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const FileDialogOptions options{"All Files (*.*)|*.*", c.extension, dir.File("example.qb")};
    ChooserTypist typist(c.typed);
    std::string chosen;
    const bool opened = ChooseFileToOpen(nullptr, options, chosen);
    EXPECT_EQ(typist.choosersShown, 1);
    if (*c.opened != '\0') {
      EXPECT_TRUE(opened);
      EXPECT_EQ(chosen, dir.File(c.opened));
      EXPECT_EQ(wxGetCwd().utf8_string(), wxFileName(wxString::FromUTF8(chosen)).GetPath());
      EXPECT_TRUE(typist.messages.empty());
      EXPECT_EQ(typist.leftOpen, 0);
    } else {
      // Refused while the chooser stays open; the author then cancels.
      EXPECT_FALSE(opened);
      EXPECT_EQ(typist.leftOpen, 1);
      ASSERT_EQ(typist.messages.size(), 1u);
      EXPECT_EQ(typist.messages[0],
                "Ошибка: Файл " + std::string(c.typed) + " не найден.\nПроверьте имя файла.");
    }
  }
}

}  // namespace
}  // namespace vornet
