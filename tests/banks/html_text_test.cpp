#include "banks/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornet {
namespace {

struct TextCase {
  const char* input;
  const char* text;
  std::vector<std::string> pictures;
  std::vector<std::string> sounds;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.input; }

class HtmlText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlText, BecomesPlainTextWithSources) {
  const TextCase& c = GetParam();
  const PlainText plain = HtmlToPlainText(c.input);
  EXPECT_EQ(plain.text, c.text);
  EXPECT_EQ(plain.pictureSources, c.pictures);
  EXPECT_EQ(plain.soundSources, c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlText,
    ::testing::Values(
        TextCase{"", "", {}, {}}, TextCase{"plain words", "plain words", {}, {}},
        TextCase{"<p>Столица <b>России</b>?</p>", "Столица России?", {}, {}},
        TextCase{"<p>One</p><p>Two</p>", "One Two", {}, {}},
        TextCase{"a<br>b<br/>c", "a b c", {}, {}}, TextCase{"x<div>y</div>z", "x y z", {}, {}},
        TextCase{"  many \n\t  blanks\r\n here  ", "many blanks here", {}, {}},
        TextCase{"Tom &amp; Jerry &lt;3&gt; &quot;q&quot;", "Tom & Jerry <3> \"q\"", {}, {}},
        TextCase{"a&nbsp;b&nbsp;&nbsp;c<p>&nbsp;</p>", "a b c", {}, {}},
        TextCase{"&#1044;&#x434;&mdash;", "Дд—", {}, {}},
        TextCase{"<ul><li>one<ol><li>two</li><li>three</li></ol></li><li>four</li></ul>",
                 "one two three four",
                 {},
                 {}},
        TextCase{"<span>ab</span><span>cd</span>", "abcd", {}, {}},
        TextCase{"<style>p{color:red}</style><script>x=1</script>shown", "shown", {}, {}},
        TextCase{"<p>See <img src=\"@@PLUGINFILE@@/my%20pic.png\" alt=\"pic\"> here</p>",
                 "See here",
                 {"@@PLUGINFILE@@/my pic.png"},
                 {}},
        TextCase{"<img src=\"a.gif\"><img src=\"b.jpg\">", "", {"a.gif", "b.jpg"}, {}},
        TextCase{"<a href=\"s%20one.MP3\">listen</a> <a href=\"page.html\">page</a>",
                 "listen page",
                 {},
                 {"s one.MP3"}},
        TextCase{"<audio controls><source src=\"x.ogg\"><source src=\"x.oga\"></audio>"
                 "<audio src=\"y.flac\"></audio><object data=\"z.wav?v=1\"></object>",
                 "",
                 {},
                 {"x.ogg", "x.oga", "y.flac", "z.wav?v=1"}},
        TextCase{"<table><tr><td>1</td><td>2</td></tr></table>", "1 2", {}, {}},
        TextCase{"unclosed <b>bold <i>text", "unclosed bold text", {}, {}},
        TextCase{"a < b and c > d", "a < b and c > d", {}, {}}));

class MoodleAutoText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MoodleAutoText, BecomesPlainText) {
  const TextCase& c = GetParam();
  const PlainText plain = MoodleAutoToPlainText(c.input);
  EXPECT_EQ(plain.text, c.text);
  EXPECT_EQ(plain.pictureSources, c.pictures);
  EXPECT_EQ(plain.soundSources, c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoodleAutoText,
    ::testing::Values(TextCase{"line one\nline two\n\n", "line one line two", {}, {}},
                      TextCase{"x < y and 3<4", "x < y and 3<4", {}, {}},
                      TextCase{
                          "Hello <b>bold</b>\nworld &amp; all", "Hello bold world & all", {}, {}},
                      TextCase{"<img src=\"p.png\"> Что это?", "Что это?", {"p.png"}, {}}));

class MarkdownText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MarkdownText, BecomesPlainText) {
  const TextCase& c = GetParam();
  const PlainText plain = MarkdownToPlainText(c.input);
  EXPECT_EQ(plain.text, c.text);
  EXPECT_EQ(plain.pictureSources, c.pictures);
  EXPECT_EQ(plain.soundSources, c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkdownText,
    ::testing::Values(
        TextCase{"# Заголовок\n\nТекст **жирный** и *курсив*",
                 "Заголовок Текст жирный и курсив",
                 {},
                 {}},
        TextCase{"__under__ snake_case_name `code`", "under snake_case_name code", {}, {}},
        TextCase{"- one\n- two\n1. three\n> quoted", "one two three quoted", {}, {}},
        TextCase{"Look ![a picture](images/a%20b.png \"title\") here",
                 "Look here",
                 {"images/a b.png"},
                 {}},
        TextCase{
            "[listen](sound.mp3) or [site](http://x.org/)", "listen or site", {}, {"sound.mp3"}},
        TextCase{"\\*not emphasis\\* ~~gone~~\n---\nend", "*not emphasis* gone end", {}, {}}));

}  // namespace
}  // namespace vornet
