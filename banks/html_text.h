#pragma once
// Texts from banks, made plain for the tester's page (which wraps text itself): HTML with tags
// removed, entities decoded, paragraphs and line breaks become a single blank, runs of blanks
// one; the references to pictures (<img src>) and sounds (<a href>, <audio>/<source src>,
// <object data> naming .mp3, .ogg, .flac, .wav) collected in order. Parsed with libxml2's HTML
// parser, network off.

#include <string>
#include <string_view>
#include <vector>

namespace vornet {

struct PlainText {
  std::string text;                         // UTF-8
  std::vector<std::string> pictureSources;  // as written (URL-decoded), in document order
  std::vector<std::string> soundSources;
};

PlainText HtmlToPlainText(std::string_view html);
// Moodle's own "moodle_auto_format" and plain formats: line breaks become blanks.
PlainText MoodleAutoToPlainText(std::string_view text);
// Markdown: emphasis and heading marks dropped, links and images reduced to their text and
// sources collected.
PlainText MarkdownToPlainText(std::string_view text);

}  // namespace vornet
