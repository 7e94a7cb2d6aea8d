/*
 * Parses an XML byte string with libxml2's streaming reader, keeping only the first error-level
 * diagnostic through a structured handler, and holds the resulting tree in SafeXml for the
 * name-based helpers below. Parse walks the reader node by node and stops as soon as an entity
 * reference appears or either DTD subset holds an entity declaration. At the first element it
 * expands and preserves that subtree, then skips past it with Next. The document is taken from the
 * reader before the reader is freed, so SafeXml owns it and frees it in its destructor.
 */
#include "banks/safe_xml.h"

#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>

namespace vornet {
namespace {

constexpr const char* kEntitiesRefused = "объявления сущностей в XML не допускаются";

// Only the first diagnostic at XML_ERR_ERROR or above is kept; once `set` is true, later errors do
// not replace it.
struct FirstError {
  bool set = false;
  int line = 0;
  std::string message;
};

// Structured error callback whose context is the FirstError registered in Parse; warnings below
// XML_ERR_ERROR are ignored.
void KeepFirstError(void* context, xmlErrorPtr error) {
  auto* first = static_cast<FirstError*>(context);
  if (first->set || error == nullptr || error->level < XML_ERR_ERROR) return;
  first->set = true;
  first->line = error->line;
  std::string message = error->message != nullptr ? error->message : "";
  // Trailing newlines and blanks are stripped so the message fits inside the parentheses of
  // Parse's reason.
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
    message.pop_back();
  }
  first->message = message;
}

// True when the internal or external subset has a non-empty general or parameter entity table; a
// document without a DTD gives false.
bool DeclaresEntities(xmlDoc* doc) {
  if (doc == nullptr) return false;
  for (xmlDtd* dtd : {doc->intSubset, doc->extSubset}) {
    if (dtd == nullptr) continue;
    for (void* table : {dtd->entities, dtd->pentities}) {
      if (table != nullptr && xmlHashSize(static_cast<xmlHashTablePtr>(table)) > 0) return true;
    }
  }
  return false;
}

// The line of the first entity declaration, which is what the message points at.
int EntityDeclarationLine(const std::string& bytes) {
  const size_t at = bytes.find("<!ENTITY");
  if (at == std::string::npos) return 0;
  return 1 +
         static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
}

}  // namespace

SafeXml::~SafeXml() {
  if (doc_ != nullptr) xmlFreeDoc(doc_);
}

bool SafeXml::Parse(const std::string& bytes, int& line, std::string& why) {
  // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: entities stay references, no DTD
  // is fetched and libxml2's own size limits apply.
  xmlTextReader* reader = xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                             nullptr, XML_PARSE_NONET | XML_PARSE_NOCDATA);
  if (reader == nullptr) {
    line = 0;
    why = "XML не читается";
    return false;
  }
  FirstError error;
  // Registered before the first Read so errors in the prolog reach the handler too.
  xmlTextReaderSetStructuredErrorHandler(reader, KeepFirstError, &error);
  bool rootSeen = false;
  bool refused = false;
  int result = 0;
  // Read returns 1 per node, 0 at the end of input and -1 on error.
  while ((result = xmlTextReaderRead(reader)) == 1) {
    const int type = xmlTextReaderNodeType(reader);
    // Checked at every node because the subsets fill in as the reader passes the doctype; a
    // reference alone is refused even if no declaration is found.
    if (type == XML_READER_TYPE_ENTITY_REFERENCE ||
        DeclaresEntities(xmlTextReaderCurrentDoc(reader))) {
      line = EntityDeclarationLine(bytes);
      why = kEntitiesRefused;
      refused = true;
      break;
    }
    // Only the first element is handled: Expand builds its whole subtree, Preserve keeps it in the
    // document after the reader moves on, and Next skips over it, so its content is not visited
    // node by node.
    if (type == XML_READER_TYPE_ELEMENT && !rootSeen) {
      rootSeen = true;
      if (xmlTextReaderExpand(reader) == nullptr || xmlTextReaderPreserve(reader) == nullptr) {
        result = -1;
        break;
      }
      // When Next lands on no further node, the outcome depends only on whether an error was
      // recorded.
      if (xmlTextReaderNext(reader) != 1) {
        result = error.set ? -1 : 0;
        break;
      }
    }
  }
  // Fetched before the reader is freed; after a refusal or error this may be a partial tree, which
  // doc_ still takes over.
  xmlDoc* doc = xmlTextReaderCurrentDoc(reader);
  xmlFreeTextReader(reader);
  // The reader leaves its document to whoever asked for it.
  doc_ = doc;
  if (refused) return false;
  if (result < 0 || error.set) {
    // With declarations present, the declaration's line and the entity reason win over the
    // recorded error; otherwise the first error's line and message are used.
    line = DeclaresEntities(doc) ? EntityDeclarationLine(bytes) : error.line;
    // libxml2 may stop an entity bomb itself before the reader reaches the root.
    why = DeclaresEntities(doc)
              ? kEntitiesRefused
              : "XML повреждён" +
                    (error.message.empty() ? std::string() : " (" + error.message + ")");
    return false;
  }
  // Reached the end without any element, for example input holding only a comment.
  if (!rootSeen || Root() == nullptr) {
    line = 0;
    why = "в XML нет корневого элемента";
    return false;
  }
  return true;
}

// node->name is the local part without a namespace prefix, so the match ignores namespaces.
bool IsElement(const xmlNode* node, const char* localName) {
  return node != nullptr && node->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(node->name), localName) == 0;
}

// Looks at direct children only, returning the first match in document order; null when there is
// none or `parent` is null.
xmlNode* FirstChildElement(const xmlNode* parent, const char* localName) {
  if (parent == nullptr) return nullptr;
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (IsElement(child, localName)) return child;
  }
  return nullptr;
}

// xmlGetProp returns an allocated copy, freed here after copying; an attribute that is present but
// empty gives "" rather than `fallback`.
std::string Attribute(const xmlNode* node, const char* name, const std::string& fallback) {
  if (node == nullptr) return fallback;
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return fallback;
  std::string result(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return result;
}

bool HasAttribute(const xmlNode* node, const char* name) {
  return node != nullptr && xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

int LineOf(const xmlNode* node) {
  return node == nullptr ? 0 : static_cast<int>(xmlGetLineNo(node));
}

}  // namespace vornet
