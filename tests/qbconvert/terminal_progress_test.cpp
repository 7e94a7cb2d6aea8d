// Progress on a terminal: one line rewritten in place only when the figure changes, wiped at the
// end; nothing at all when standard error is not a terminal.

#include "qbconvert/terminal_progress.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vornet::qbconvert {
namespace {

// Everything written to a scratch stream by `draw`.
template <class Draw>
std::string Written(bool enabled, Draw draw) {
  std::FILE* stream = std::tmpfile();
  {
    TerminalProgress progress(stream, enabled);
    draw(progress);
  }
  std::string text(static_cast<size_t>(std::ftell(stream)), '\0');
  std::rewind(stream);
  text.resize(std::fread(text.data(), 1, text.size(), stream));
  std::fclose(stream);
  return text;
}

TEST(TerminalProgress, RewritesOneLineWhenTheFigureChangesAndWipesIt) {
  const std::string text = Written(true, [](TerminalProgress& progress) {
    const BankProgress reading = progress.Callback("Чтение");
    EXPECT_TRUE(reading(0, 200));
    EXPECT_TRUE(reading(1, 200));  // still 0 %: not drawn again
    EXPECT_TRUE(reading(90, 200));
    EXPECT_TRUE(reading(300, 200));  // past the end counts as done
    progress.Finish();
    const BankProgress writing = progress.Callback("Запись");
    EXPECT_TRUE(writing(5, 0));  // an unknown total shows 0 %
  });
  EXPECT_EQ(text,
            "\rЧтение...   0 %\rЧтение...  45 %\rЧтение... 100 %\r\033[K"
            "\rЗапись...   0 %\r\033[K");
}

TEST(TerminalProgress, DrawsNothingWhenNotATerminal) {
  const std::string text = Written(false, [](TerminalProgress& progress) {
    const BankProgress reading = progress.Callback("Чтение");
    EXPECT_FALSE(reading) << "no callback at all, so the work is not slowed";
    progress.Finish();
  });
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace vornet::qbconvert
