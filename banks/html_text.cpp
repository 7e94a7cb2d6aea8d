/*
 * Turns bank texts into plain text. HtmlToPlainText has libxml2 parse the bytes, then Walk visits
 * the tree in document order. It appends the content of text and CDATA nodes, and puts a blank
 * before and after each line-breaking element. As it passes each element it gathers media
 * references, and at the end it collapses whitespace. MoodleAutoToPlainText sends a text through
 * that parser only when LooksLikeHtml finds a tag-like "<" or an "&".
 */
#include "banks/html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <vector>

#include "banks/media_reference.h"
#include "banks/text_whitespace.h"

namespace vornet {
namespace {

// Names compare without regard to case, so "<BR>" and "<br>" both match.
bool NameIs(const xmlNode* node, const char* name) {
  return xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Elements that end a line in a browser: each becomes a single blank.
bool BreaksLine(const xmlNode* node) {
  static const char* const kNames[] = {"p",  "br",    "div", "li", "ul", "ol",  "tr",
                                       "td", "th",    "h1",  "h2", "h3", "h4",  "h5",
                                       "h6", "table", "hr",  "dd", "dt", "pre", "blockquote"};
  for (const char* name : kNames) {
    if (NameIs(node, name)) return true;
  }
  return false;
}

// Elements whose text is never shown.
bool IsHidden(const xmlNode* node) {
  return NameIs(node, "script") || NameIs(node, "style") || NameIs(node, "head");
}

// An absent attribute gives an empty string; the copy libxml2 returns is freed once it is in the
// std::string.
std::string Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// Collects the picture and sound an element refers to.
void CollectSources(const xmlNode* node, PlainText& out) {
  // An img source counts as a picture whatever it names, while other elements' attributes are kept
  // only when NamesSound accepts them.
  if (NameIs(node, "img")) {
    const std::string src = Attribute(node, "src");
    if (!src.empty()) out.pictureSources.push_back(UrlDecode(src));
    return;
  }
  const char* attribute = nullptr;
  if (NameIs(node, "a")) {
    attribute = "href";
  } else if (NameIs(node, "audio") || NameIs(node, "source") || NameIs(node, "embed")) {
    attribute = "src";
  } else if (NameIs(node, "object")) {
    attribute = "data";
  }
  if (attribute == nullptr) return;
  const std::string decoded = UrlDecode(Attribute(node, attribute));
  if (NamesSound(decoded)) out.soundSources.push_back(decoded);
}

// Walks the tree without recursion, so deep nesting cannot exhaust the stack.
void Walk(const xmlNode* root, std::string& raw, PlainText& out) {
  const xmlNode* node = root;
  while (node != nullptr) {
    bool descend = false;
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content != nullptr) raw += reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ELEMENT_NODE) {
      CollectSources(node, out);
      if (BreaksLine(node)) raw += ' ';
      // CollectSources and the blank come before this check, so a hidden element's own attributes
      // still count; only its children are skipped.
      descend = !IsHidden(node) && node->children != nullptr;
    } else if (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE) {
      descend = node->children != nullptr;
    }
    if (descend) {
      node = node->children;
      continue;
    }
    // Climb until a next sibling is found, closing the line of each block element left.
    while (node != nullptr && node != root && node->next == nullptr) {
      node = node->parent;
      if (node != nullptr && node->type == XML_ELEMENT_NODE && BreaksLine(node)) raw += ' ';
    }
    // Reaching the root again means the whole tree is done, because the root's siblings are never
    // visited.
    if (node == nullptr || node == root) break;
    node = node->next;
  }
}

bool LooksLikeHtml(std::string_view text) {
  // "a < b" is not taken as HTML because a blank follows '<', while "<b>", "</p>" and "<!--" are.
  // Any '&' counts too, so "Tom & Jerry" goes through the parser.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '<') continue;
    const char next = text[i + 1];
    if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' ||
        next == '!') {
      return true;
    }
  }
  return text.find('&') != std::string_view::npos;
}

}  // namespace

PlainText HtmlToPlainText(std::string_view html) {
  PlainText out;
  if (html.empty()) return out;
  // htmlReadMemory takes an int length, so a longer input is cut at INT_MAX bytes.
  const int size =
      html.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(html.size());
  // UTF-8 is forced rather than detected, network access is off, and parse errors and warnings are
  // not printed.
  htmlDocPtr doc = htmlReadMemory(html.data(), size, nullptr, "UTF-8",
                                  HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  if (doc == nullptr) {
    // When no document comes back, the input is kept as written, tags included, with only its
    // whitespace collapsed.
    out.text = CollapseWhitespace(html);
    return out;
  }
  std::string raw;
  Walk(reinterpret_cast<const xmlNode*>(doc), raw, out);
  xmlFreeDoc(doc);
  out.text = CollapseWhitespace(raw);
  return out;
}

PlainText MoodleAutoToPlainText(std::string_view text) {
  // Moodle's own format allows HTML inside; a text without any is taken literally.
  if (LooksLikeHtml(text)) return HtmlToPlainText(text);
  PlainText out;
  out.text = CollapseWhitespace(text);
  return out;
}

}  // namespace vornet
