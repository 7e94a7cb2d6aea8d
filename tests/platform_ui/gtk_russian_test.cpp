// GTK's own windows speak Russian on a desktop that does not. The test runs under the C locale
// with an English LANGUAGE (see CMakeLists.txt) and starts as both programs do: Russian messages
// before GTK starts, wxWidgets' Russian catalogue before the first window.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "platform/ui/file_dialogs.h"
#include "platform/ui/russian_interface.h"
#include "tests/support/modal_answers.h"

namespace vornet {
namespace {

// Runs before main(), so before wxWidgets and GTK start, as in the programs' main().
const bool russianMessages = UseRussianMessages();

// The texts shown by the labels (mnemonics resolved) and entries under a widget.
void CollectLabels(GtkWidget* widget, std::set<std::string>& labels) {
  if (GTK_IS_LABEL(widget)) labels.insert(gtk_label_get_text(GTK_LABEL(widget)));
  if (GTK_IS_ENTRY(widget) && gtk_entry_get_placeholder_text(GTK_ENTRY(widget)) != nullptr) {
    labels.insert(gtk_entry_get_placeholder_text(GTK_ENTRY(widget)));
  }
  if (GTK_IS_CONTAINER(widget)) {
    // forall, not foreach: the dialogs' parts are internal children.
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
          CollectLabels(child, *static_cast<std::set<std::string>*>(data));
        },
        &labels);
  }
}

// The text that the button shows: wxWidgets gives the file chooser GTK's stock buttons
// ("gtk-cancel"), whose label GTK translates itself, so the visible label is what counts.
std::string ButtonText(wxDialog& dialog, int response) {
  GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog.GetHandle()), response);
  if (button == nullptr) return "(no button)";
  std::set<std::string> texts;
  CollectLabels(button, texts);
  std::string shown;
  for (const std::string& text : texts) shown += (shown.empty() ? "" : "|") + text;
  return shown;
}

class GtkRussian : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!russianMessages) {
      GTEST_SKIP() << "Neither ru_RU.UTF-8 nor C.UTF-8 can be set for LC_MESSAGES here, so "
                      "gettext cannot give GTK its Russian texts (generate ru_RU.UTF-8: "
                      "dpkg-reconfigure locales).";
    }
    UseRussianInterface();
  }
};

TEST_F(GtkRussian, OnlyMessagesChangeLocale) {
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  EXPECT_STRNE(std::setlocale(LC_MESSAGES, nullptr), "C");
}

TEST_F(GtkRussian, FileChooserButtonsAndPlaces) {
  testing::ModalAnswers answers;
  answers.Expect<wxFileDialog>(std::function<int(wxFileDialog&)>([](wxFileDialog& chooser) {
    testing::RunPendingEvents(200);  // the places fill in as the dialog settles
    EXPECT_EQ(ButtonText(chooser, GTK_RESPONSE_CANCEL), "Отменить");
    EXPECT_EQ(ButtonText(chooser, GTK_RESPONSE_ACCEPT), "Открыть");
    std::set<std::string> labels;
    CollectLabels(GTK_WIDGET(chooser.GetHandle()), labels);
    for (const char* russian : {"Недавние", "Домашняя папка", "Другие места"}) {
      EXPECT_EQ(labels.count(russian), 1u) << russian;
    }
    for (const char* english : {"_Cancel", "_Open", "Recent", "Home", "Other Locations"}) {
      EXPECT_EQ(labels.count(english), 0u) << english;
    }
    return static_cast<int>(wxID_CANCEL);
  }));
  FileDialogOptions options;
  options.filter = wxString::FromUTF8("Файл теста (*.qb)|*.qb");
  std::string chosen;
  EXPECT_FALSE(ChooseFileToOpen(nullptr, options, chosen));
}

TEST_F(GtkRussian, FontChooser) {
  testing::ModalAnswers answers;
  answers.Expect<wxFontDialog>(std::function<int(wxFontDialog&)>([](wxFontDialog& chooser) {
    EXPECT_EQ(ButtonText(chooser, GTK_RESPONSE_CANCEL), "Отмена");
    EXPECT_EQ(ButtonText(chooser, GTK_RESPONSE_OK), "Выбрать");
    std::set<std::string> labels;
    CollectLabels(GTK_WIDGET(chooser.GetHandle()), labels);
    EXPECT_EQ(labels.count("Поиск по названию шрифта"), 1u);
    EXPECT_EQ(labels.count("Search font name"), 0u);
    return static_cast<int>(wxID_CANCEL);
  }));
  wxFontDialog chooser(nullptr);
  EXPECT_EQ(chooser.ShowModal(), wxID_CANCEL);
}

}  // namespace
}  // namespace vornet
