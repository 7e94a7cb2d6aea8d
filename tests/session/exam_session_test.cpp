// The exam session for real: the command of the "Vornet — экзамен" session entry started with
// cage on its headless backend, as an unprivileged user (cage refuses to run as root). The
// tester's window must come up alone, filling cage's screen, and ending the tester must end the
// session.

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "tests/support/test_files.h"
#include "tests/support/x_session.h"

namespace vornet::testing {
namespace {

using namespace std::chrono_literals;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of `key` in the session entry's [Desktop Entry] group.
std::string EntryValue(const std::string& entry, const std::string& key) {
  std::smatch match;
  const std::regex line("(^|\n)" + key + "=([^\n]*)");
  return std::regex_search(entry, match, line) ? match[2].str() : "";
}

void Copy(const std::string& from, const std::string& to, mode_t mode) {
  WriteFileBytes(to, ReadFileBytes(from));
  ASSERT_EQ(chmod(to.c_str(), mode), 0) << to;
}

// A folder of the session's user: its own when the test runs as an ordinary user.
void GiveTo(const std::string& path, std::optional<uid_t> user, mode_t mode) {
  if (user) {
    ASSERT_EQ(chown(path.c_str(), *user, static_cast<gid_t>(-1)), 0) << path;
  }
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

TEST(ExamSession, RunsTheTesterAloneUnderCageAndEndsWithIt) {
  if (Capture("command -v cage").empty()) {
    GTEST_SKIP() << "cage is not installed (Debian package cage): the exam session cannot run";
  }
  const std::string entry = ReadText(VORNET_SESSION_DIR "/vornet-exam.desktop");
  EXPECT_EQ(EntryValue(entry, "Name"), "Vornet — экзамен");
  ASSERT_EQ(EntryValue(entry, "Exec"), "/usr/bin/vornet-exam-session");
  EXPECT_EQ(EntryValue(entry, "TryExec"), "cage");

  // Everything the session's user reads lies in a folder of its own: the build tree may be
  // closed to it.
  TempDir dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  std::optional<uid_t> user;
  std::vector<std::string> asUser;
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user nobody to run cage as";
    user = nobody->pw_uid;
    asUser = {"runuser", "-u", "nobody", "--"};
  }
  const std::string session = dir.File("vornet-exam-session");
  const std::string tester = dir.File("vornet-tester");
  Copy(VORNET_SESSION_DIR "/vornet-exam-session", session, 0755);
  Copy(VORNET_TESTER_PATH, tester, 0755);
  // What the session starts as the tester: a note of the displays cage gave it and of its own
  // process (the tester's, after exec), then the real tester.
  const std::string notes = dir.File("notes");
  ASSERT_EQ(mkdir(notes.c_str(), 0700), 0);
  GiveTo(notes, user, 0700);
  const std::string probe = dir.File("start-tester");
  WriteFileBytes(probe,
                 "#!/bin/sh\n"
                 "echo \"$PPID\" > " +
                     notes +
                     "/cage.pid\n"
                     "echo \"$$\" > " +
                     notes +
                     "/tester.pid\n"
                     "env > " +
                     notes +
                     "/environment\n"
                     "if [ -z \"${DISPLAY:-}\" ]; then export WAYLAND_DEBUG=client; fi\n"
                     "echo \"${DISPLAY:-}\" > " +
                     notes + "/display.new && mv " + notes + "/display.new " + notes +
                     "/display\n"
                     "exec " +
                     tester + " 2> " + notes + "/tester.log\n");
  ASSERT_EQ(chmod(probe.c_str(), 0755), 0);
  const std::string runtime = dir.File("runtime");
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  GiveTo(runtime, user, 0700);

  std::vector<std::string> command = asUser;
  for (const std::string& word :
       {std::string("env"), std::string("-i"), std::string("PATH=/usr/sbin:/usr/bin:/sbin:/bin"),
        "HOME=" + notes, "XDG_RUNTIME_DIR=" + runtime, std::string("WLR_BACKENDS=headless"),
        std::string("WLR_RENDERER=pixman"), std::string("WLR_LIBINPUT_NO_DEVICES=1"),
        std::string("SDL_AUDIODRIVER=dummy"), "VORNET_EXAM_TESTER=" + probe, session}) {
    command.push_back(word);
  }
  ChildProcess sessionProcess(command, notes, dir.File("session.log"));
  ASSERT_TRUE(sessionProcess.Started());

  // The tester started inside cage.
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (!FileExists(notes + "/display") && std::chrono::steady_clock::now() < end &&
         !sessionProcess.WaitForExit(100ms)) {
  }
  ASSERT_TRUE(FileExists(notes + "/display")) << ReadText(dir.File("session.log"));
  const std::string display = Capture("head -1 " + notes + "/display");
  const pid_t testerPid = std::stoi(ReadText(notes + "/tester.pid"));
  const pid_t cagePid = std::stoi(ReadText(notes + "/cage.pid"));

  // Its window comes up, as large as cage's screen.
  std::string prefix;
  for (const std::string& word : asUser) prefix += word + " ";
  bool windowUp = false;
  std::string seen;
  while (!windowUp && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(200ms);
    if (!display.empty() && display != "\n") {
      // Through Xwayland: the tester's top-level window, mapped, the size of the root window.
      const std::string x = "env DISPLAY=" + display.substr(0, display.find('\n')) + " ";
      seen = Capture(prefix + x + "xwininfo -root -tree");
      std::smatch match;
      static const std::regex window(
          "\"Vornet - Tester\": \\(\"[^\"]*\" \"[^\"]*\"\\)  (\\d+)x(\\d+)");
      const std::string root = Capture(prefix + x + "xwininfo -root");
      std::smatch rootSize;
      static const std::regex size("Width: (\\d+)[\\s\\S]*Height: (\\d+)");
      if (std::regex_search(seen, match, window) && std::regex_search(root, rootSize, size)) {
        windowUp = match[1] == rootSize[1] && match[2] == rootSize[2] && std::stoi(match[1]) >= 640;
      }
    } else {
      // Through GTK's Wayland backend: cage gave the toplevel titled so a size of its own.
      seen = ReadText(notes + "/tester.log");
      windowUp = seen.find("set_title(\"Vornet - Tester\")") != std::string::npos &&
                 std::regex_search(seen, std::regex("xdg_toplevel@\\d+\\.configure\\([1-9]"));
    }
  }
  EXPECT_TRUE(windowUp) << "display \"" << display << "\"; seen:\n" << seen;
  EXPECT_FALSE(sessionProcess.WaitForExit(0ms)) << "the session ended before the tester did";
  // The accessibility bus stays on: GTK's bridge is not turned off, and the tester has a session
  // bus on which a screen reader finds it.
  const std::string environment = ReadText(notes + "/environment");
  EXPECT_EQ(environment.find("NO_AT_BRIDGE="), std::string::npos);
  EXPECT_EQ(environment.find("GTK_A11Y=none"), std::string::npos);
  EXPECT_NE(environment.find("DBUS_SESSION_BUS_ADDRESS="), std::string::npos) << environment;

  // The tester ends: the session ends with it, and cage with its Xwayland are gone.
  ASSERT_EQ(kill(testerPid, SIGTERM), 0);
  const std::optional<int> status = sessionProcess.WaitForExit(20s);
  ASSERT_TRUE(status) << "the session outlived the tester";
  EXPECT_NE(kill(cagePid, 0), 0) << "cage still runs";
}

}  // namespace
}  // namespace vornet::testing
