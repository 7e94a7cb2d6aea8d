#pragma once
// Parsing a small XML file of a package into a tree with libxml2's streaming reader, safely: no
// network, no DTD loaded, no entity substituted, and a document that declares entities is
// refused outright, so neither an external entity nor an entity bomb is ever expanded.

#include <libxml/tree.h>

#include <string>

namespace vornet {

class SafeXml {
 public:
  SafeXml() = default;
  ~SafeXml();
  SafeXml(const SafeXml&) = delete;
  SafeXml& operator=(const SafeXml&) = delete;

  // Parses `bytes`. False with the line and a Russian reason when the XML is malformed or
  // declares entities.
  bool Parse(const std::string& bytes, int& line, std::string& why);
  xmlNode* Root() const { return doc_ == nullptr ? nullptr : xmlDocGetRootElement(doc_); }
  xmlDoc* Document() const { return doc_; }

 private:
  xmlDoc* doc_ = nullptr;
};

// Helpers over the tree, by local names (namespaces are ignored: packages differ in them).
bool IsElement(const xmlNode* node, const char* localName);
xmlNode* FirstChildElement(const xmlNode* parent, const char* localName);
// The attribute's value; `fallback` when it is absent.
std::string Attribute(const xmlNode* node, const char* name, const std::string& fallback = "");
bool HasAttribute(const xmlNode* node, const char* name);
int LineOf(const xmlNode* node);

}  // namespace vornet
