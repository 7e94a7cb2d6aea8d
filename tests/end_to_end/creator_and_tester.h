#pragma once
// What the end-to-end tests of the two real programs do alike on their private X display: wait
// for a window (and keep its screenshot when VORNET_SCREENSHOTS names a folder), type a path into
// a file chooser, save a new test from the creator and quit it, start a run in the tester, and
// find where the tester's page begins.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/support/x_session.h"

namespace vornet::testing {

inline constexpr char kCreatorTitle[] = "Vornet - Creation";
inline constexpr char kTesterTitle[] = "Vornet - Tester";

// The tester's page at its starting font height of 29 pixels: an item begins 29 / 3 pixels
// below the one before, a line of text takes 4 × 29 / 3.
inline constexpr int kGap = 9;
inline constexpr int kLine = 38;

class CreatorAndTester : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.Ready()) << "no X server (Xvfb) or window manager could be started";
    if (const char* folder = std::getenv("VORNET_SCREENSHOTS"); folder && *folder) shots = folder;
  }

  // Waits for a window, makes it active and keeps a screenshot of it when asked.
  std::optional<unsigned long> Window(
      const std::string& title, const std::string& shot = "",
      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto id = x.WaitForWindow(title, timeout);
    if (!id) {
      std::string titles;
      for (const std::string& entry : x.WindowTitles()) titles += " [" + entry + "]";
      ADD_FAILURE() << "no window \"" << title << "\"; windows:" << titles;
      return id;
    }
    x.Activate(*id);
    if (!shots.empty() && !shot.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      x.Screenshot(*id, shots + "/" + shot + ".png");
    }
    return id;
  }

  void Gone(const std::string& title) {
    EXPECT_TRUE(x.WaitUntilGone(title, std::chrono::seconds(10)))
        << "\"" << title << "\" stayed open";
  }

  // In an open file chooser: the full path typed into its location field, then confirmed.
  void Choose(const std::string& path) {
    x.Key("ctrl+l");
    x.Key("ctrl+a");
    x.Type(path);
    x.Key("Return");
  }

  // F2 on a test without a file: the compile check, then the save chooser; then "&Выход", the
  // last item of the first menu, which asks first. `shot` names the creator's screenshot.
  void SaveNewTestAndQuit(ChildProcess& creator, const std::string& saved,
                          const std::string& shot) {
    Window(kCreatorTitle, shot);
    x.Key("F2");
    Window("Компиляция");
    x.Key("Return");
    Gone("Компиляция");
    Window("Сохранить как");
    x.Key("ctrl+a");
    x.Type(saved);
    x.Key("Return");
    Gone("Сохранить как");
    for (int k = 0; k < 100 && !FileExists(saved); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Window(kCreatorTitle);
    x.Key("F10 Up Return");
    Window("Подтверждение");
    x.Key("Return");
    EXPECT_EQ(creator.WaitForExit(std::chrono::seconds(10)), 0);
  }

  // Starts the tester, opens `testFile` with F3 and starts a run for the candidate's four
  // fields. Returns the tester's main window, or nothing (with a failure) when a step failed;
  // `tester` receives the process.
  std::optional<unsigned long> StartRunInTester(const std::string& testFile,
                                                std::initializer_list<std::string> candidate,
                                                const std::string& descriptionShot,
                                                ChildProcess** tester) {
    *tester =
        &x.Start(VORNET_TESTER_EXE, dir.Path(), {"SDL_AUDIODRIVER=dummy"}, dir.File("tester.log"));
    const auto main = Window(kTesterTitle, "", std::chrono::seconds(20));
    if (!main) return main;
    x.Key("F3");
    Window("Открыть");
    Choose(testFile);
    if (!Window("Описание теста", descriptionShot)) return std::nullopt;
    x.Key("Return");  // "Продолжить"
    if (!Window("Ваши данные")) return std::nullopt;
    x.FillFields(candidate);
    x.Key("Tab Return");  // "Начать..."
    if (!x.WaitUntilGone("Ваши данные", std::chrono::seconds(10))) {
      ADD_FAILURE() << "the candidate dialog refused the data";
      return std::nullopt;
    }
    return main;
  }

  // The first white rows below the tester's menu bar, where the page begins; -1 when none.
  int PageTop(unsigned long main) {
    const WindowGeometry window = x.Geometry(main);
    const std::vector<std::string> column = x.Column(window.x + 5, window.y, 120);
    for (size_t row = 0; row + 4 < column.size(); ++row) {
      bool white = true;
      for (size_t k = row; k < row + 4; ++k) white = white && column[k] == "#FFFFFF";
      if (white) return window.y + static_cast<int>(row);
    }
    return -1;
  }

  // The tester closed with Alt+F4 and its question answered.
  void QuitTester(ChildProcess& tester) {
    Window(kTesterTitle);
    x.Key("alt+F4");
    Window("Подтверждение");
    x.Key("Return");
    EXPECT_EQ(tester.WaitForExit(std::chrono::seconds(10)), 0);
  }

  TempDir dir;
  XSession x;
  std::string shots;
};

}  // namespace vornet::testing
