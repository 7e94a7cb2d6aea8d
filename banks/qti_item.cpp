/*
 * Turns one QTI assessmentItem tree into a bank question with choice variants, credits in percent,
 * and the picture and sound references it names. ParseQtiItem looks for exactly one
 * choiceInteraction in itemBody. Any other interaction, a second one, or none at all sets
 * skipReason and still returns true. For each simpleChoice it collects media, then takes plain
 * text, then reads credits from the matching responseDeclaration. Finally it edits the tree in
 * place, dropping feedback and media and putting the prompt where the interaction was, so what is
 * left of the body becomes the question text. False comes only from a wrong root or an unreadable
 * number.
 */
#include "banks/qti_item.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

#include "banks/html_text.h"
#include "banks/safe_xml.h"

namespace vornet {
namespace {

bool EndsWith(const std::string& text, const char* suffix) {
  const size_t length = std::strlen(suffix);
  return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

std::string NameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Any element whose name ends in "Interaction" counts, so choiceInteraction and
// textEntryInteraction both match.
bool IsInteraction(const xmlNode* node) {
  return node->type == XML_ELEMENT_NODE && EndsWith(NameOf(node), "Interaction");
}

bool IsFeedback(const xmlNode* node) {
  return IsElement(node, "feedbackInline") || IsElement(node, "feedbackBlock") ||
         IsElement(node, "modalFeedback");
}

// Interactions in document order; their insides are not searched.
void CollectInteractions(xmlNode* node, std::vector<xmlNode*>& found) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (IsInteraction(child)) {
      found.push_back(child);
    } else {
      CollectInteractions(child, found);
    }
  }
}

bool IsMediaElement(const xmlNode* node) {
  return IsElement(node, "object") || IsElement(node, "audio") || IsElement(node, "video");
}

// Takes out the elements `unwanted` picks: feedback, which is no text of the question, and
// media once collected, whose stand-in text would otherwise read as words.
void RemoveElements(xmlNode* node, bool (*unwanted)(const xmlNode*)) {
  xmlNode* child = node->children;
  while (child != nullptr) {
    // The next sibling is saved first because freeing the child destroys its links.
    xmlNode* next = child->next;
    if (unwanted(child)) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      RemoveElements(child, unwanted);
    }
    child = next;
  }
}

std::string LowerExtension(const std::string& reference) {
  // Query and fragment are cut off first. A dot is used only when it comes after the last slash:
  // "Pics/Photo.JPG?v=2" gives "jpg", while "dir.v2/file" gives "".
  std::string path = reference.substr(0, reference.find_first_of("?#"));
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) {
    // Only ASCII letters are lowered, which is enough for the extension lists below.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

bool IsPictureName(const std::string& extension) {
  return extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "gif" ||
         extension == "bmp";
}

bool IsSoundName(const std::string& extension) {
  return extension == "mp3" || extension == "ogg" || extension == "oga" || extension == "flac" ||
         extension == "wav";
}

// An img with src is a picture. An object with data is a picture or sound by its MIME type, or by
// its extension when no type is given, so data "a.mp3" with no type is a sound. An audio element
// gives its src, or else the first source child's src. Other elements, including an object
// matching neither kind, are searched inside.
void CollectMedia(const xmlNode* node, QtiMedia& media) {
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (IsElement(child, "img") && HasAttribute(child, "src")) {
      media.pictures.push_back({Attribute(child, "src"), LineOf(child)});
      continue;
    }
    if (IsElement(child, "object") && HasAttribute(child, "data")) {
      const std::string data = Attribute(child, "data");
      const std::string type = Attribute(child, "type");
      const std::string extension = LowerExtension(data);
      if (type.rfind("image/", 0) == 0 || (type.empty() && IsPictureName(extension))) {
        media.pictures.push_back({data, LineOf(child)});
        continue;  // what is inside an object is only its stand-in
      }
      if (type.rfind("audio/", 0) == 0 || (type.empty() && IsSoundName(extension))) {
        media.sounds.push_back({data, LineOf(child)});
        continue;
      }
    }
    if (IsElement(child, "audio")) {
      if (HasAttribute(child, "src")) {
        media.sounds.push_back({Attribute(child, "src"), LineOf(child)});
      } else if (const xmlNode* source = FirstChildElement(child, "source")) {
        media.sounds.push_back({Attribute(source, "src"), LineOf(source)});
      }
      // An audio element with neither src nor source adds nothing, but its inside is still not
      // searched.
      continue;
    }
    CollectMedia(child, media);
  }
}

// The node's contents as (X)HTML, made plain.
std::string PlainTextOf(const xmlNode* node) {
  xmlBuffer* buffer = xmlBufferCreate();
  // Children are dumped one by one, so the node's own tag stays out of the text.
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    xmlNodeDump(buffer, node->doc, child, 0, 0);
  }
  const std::string html(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                         static_cast<size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return HtmlToPlainText(html).text;
}

// Surrounding blanks and one leading '+' are removed, because from_chars does not accept '+'. The
// rest must be a whole number: " +0.5 " reads as 0.5, while "0.5x" and "" fail and set line and
// why.
bool ParseNumber(std::string text, const xmlNode* node, double& value, int& line,
                 std::string& why) {
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    line = LineOf(node);
    why = "число «" + text + "» не прочитано";
    return false;
  }
  return true;
}

// Only direct children of the root are searched, and the first matching identifier wins.
const xmlNode* ResponseDeclaration(const xmlNode* root, const std::string& identifier) {
  for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
    if (IsElement(child, "responseDeclaration") && Attribute(child, "identifier") == identifier) {
      return child;
    }
  }
  return nullptr;
}

// The text of every descendant joined together, with surrounding blanks trimmed. A null content
// reads as "".
std::string TextContent(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  return text;
}

// Credits in percent, one per choice identifier: 100 × mapped value / the item's maximum, or,
// without a mapping, 100 shared equally by the correct response's values.
bool Credits(const xmlNode* declaration, const std::vector<std::string>& identifiers,
             bool severalChoices, std::vector<double>& credits, int& line, std::string& why) {
  credits.assign(identifiers.size(), 0.0);
  // With no declaration, every credit stays zero.
  if (declaration == nullptr) return true;
  if (const xmlNode* mapping = FirstChildElement(declaration, "mapping")) {
    double fallback = 0;
    // defaultValue scores any identifier that has no mapEntry.
    if (HasAttribute(mapping, "defaultValue") &&
        !ParseNumber(Attribute(mapping, "defaultValue"), mapping, fallback, line, why)) {
      return false;
    }
    std::map<std::string, double> mapped;
    for (const xmlNode* entry = mapping->children; entry != nullptr; entry = entry->next) {
      if (!IsElement(entry, "mapEntry")) continue;
      double value = 0;
      if (!ParseNumber(Attribute(entry, "mappedValue"), entry, value, line, why)) return false;
      // With a duplicate mapKey, emplace keeps the first value.
      mapped.emplace(Attribute(entry, "mapKey"), value);
    }
    std::vector<double> values;
    for (const std::string& identifier : identifiers) {
      const auto found = mapped.find(identifier);
      values.push_back(found != mapped.end() ? found->second : fallback);
    }
    // The maximum is upperBound when given. Otherwise, with several choices it is the sum of the
    // positive values: 0.5, 0.5 and -1 give 1, so credits 50, 50 and -100. With a single choice it
    // is the largest value: 1, 0.5 and 0 give 100, 50 and 0.
    double maximum = 0;
    if (HasAttribute(mapping, "upperBound")) {
      if (!ParseNumber(Attribute(mapping, "upperBound"), mapping, maximum, line, why)) {
        return false;
      }
    } else if (severalChoices) {
      for (double value : values) maximum += std::max(value, 0.0);
    } else {
      for (double value : values) maximum = std::max(maximum, value);
    }
    // A maximum of zero or less leaves every credit at zero rather than dividing by it.
    if (maximum > 0) {
      for (size_t k = 0; k < values.size(); ++k) credits[k] = 100.0 * values[k] / maximum;
    }
    return true;
  }
  std::vector<std::string> correct;
  if (const xmlNode* response = FirstChildElement(declaration, "correctResponse")) {
    for (const xmlNode* value = response->children; value != nullptr; value = value->next) {
      if (IsElement(value, "value")) correct.push_back(TextContent(value));
    }
  }
  if (correct.empty()) return true;
  // Each correct identifier shares 100 equally: with A and C correct, each gets 50.
  for (size_t k = 0; k < identifiers.size(); ++k) {
    if (std::find(correct.begin(), correct.end(), identifiers[k]) != correct.end()) {
      credits[k] = 100.0 / static_cast<double>(correct.size());
    }
  }
  return true;
}

}  // namespace

bool ParseQtiItem(xmlNode* root, QtiItem& item, int& line, std::string& why) {
  if (!IsElement(root, "assessmentItem")) {
    line = LineOf(root);
    why = "корневой элемент не assessmentItem";
    return false;
  }
  BankQuestion& question = item.question;
  question.name = Attribute(root, "title");
  xmlNode* body = FirstChildElement(root, "itemBody");
  std::vector<xmlNode*> interactions;
  if (body != nullptr) CollectInteractions(body, interactions);
  xmlNode* choice = nullptr;
  for (xmlNode* interaction : interactions) {
    if (!IsElement(interaction, "choiceInteraction")) {
      question.skipReason = "тип «" + NameOf(interaction) + "» не поддерживается";
      break;
    }
    if (choice != nullptr) {
      question.skipReason = "несколько выборов ответа в одном задании не поддерживаются";
      break;
    }
    choice = interaction;
  }
  // A missing itemBody also lands here, so the body is non-null past this point.
  if (question.skipReason.empty() && choice == nullptr) {
    question.skipReason = "в задании нет выбора ответа (choiceInteraction)";
  }
  // A skipped item still succeeds, with no variants and its reason set.
  if (!question.skipReason.empty()) return true;

  item.shuffle = Attribute(choice, "shuffle") == "true";
  // Anything but the exact string "1", even "0", is treated as several choices when working out
  // the maximum.
  const std::string maxChoices = Attribute(choice, "maxChoices", "1");
  std::vector<std::string> identifiers;
  // Feedback goes first so that its words enter no choice text.
  RemoveElements(choice, IsFeedback);
  for (xmlNode* simple = choice->children; simple != nullptr; simple = simple->next) {
    if (!IsElement(simple, "simpleChoice")) continue;
    identifiers.push_back(Attribute(simple, "identifier"));
    item.choices.emplace_back();
    CollectMedia(simple, item.choices.back());
    RemoveElements(simple, IsMediaElement);
    BankVariant variant;
    variant.text = PlainTextOf(simple);
    question.variants.push_back(std::move(variant));
  }
  std::vector<double> credits;
  if (!Credits(ResponseDeclaration(root, Attribute(choice, "responseIdentifier")), identifiers,
               maxChoices != "1", credits, line, why)) {
    return false;
  }
  // Credits holds one entry per identifier, which is one per variant, so the indexes line up.
  for (size_t k = 0; k < credits.size(); ++k) question.variants[k].credit = credits[k];

  // The prompt stays in the body as a block of its own; the rest of the interaction goes.
  if (xmlNode* prompt = FirstChildElement(choice, "prompt")) {
    xmlUnlinkNode(prompt);
    xmlNodeSetName(prompt, reinterpret_cast<const xmlChar*>("div"));
    // xmlReplaceNode unlinks the interaction, so both branches leave it detached before it is
    // freed together with its choices.
    xmlReplaceNode(choice, prompt);
  } else {
    xmlUnlinkNode(choice);
  }
  xmlFreeNode(choice);
  RemoveElements(body, IsFeedback);
  // The interaction is already gone, so media of the choices is not counted again as the
  // question's.
  CollectMedia(body, item.media);
  RemoveElements(body, IsMediaElement);
  question.text = PlainTextOf(body);
  return true;
}

}  // namespace vornet
