#pragma once
// A Moodle XML file read node by node with libxml2's streaming reader (xmlTextReader), so the
// whole file never becomes a tree: only the current element and its one text node are held
// (libxml2 completes a text node before handing it over, so an embedded file's base64 is in
// memory whole, one at a time, up to libxml2's limit of 10 000 000 characters).
// Network access, DTD loading, default attributes and entity substitution are off, and a
// document type that declares entities or names an outside DTD is refused before the body is
// read, so nothing outside the file is ever read and no entity can be expanded.

#include <libxml/xmlreader.h>

#include <string>

#include "platform/locked_file.h"

namespace vornet {

class MoodleXmlStream {
 public:
  MoodleXmlStream() = default;
  ~MoodleXmlStream();
  MoodleXmlStream(const MoodleXmlStream&) = delete;
  MoodleXmlStream& operator=(const MoodleXmlStream&) = delete;

  // Opens the file; false with `message` (Russian, without the file's name) when it cannot be
  // read or its document type is refused.
  bool Open(const std::string& path, std::string& message);
  // Moves to the next node: 1 = a node, 0 = the end, -1 = malformed (see ErrorMessage).
  int Next();

  int NodeType() const { return xmlTextReaderNodeType(reader_); }
  int Depth() const { return xmlTextReaderDepth(reader_); }
  bool IsEmptyElement() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }
  // The local name of the current element ("" for other nodes' names libxml2 makes up).
  std::string Name() const;
  // An attribute of the current element; empty when missing.
  std::string Attribute(const char* name) const;
  // The text of the current text node, without a copy; valid until the next move.
  const char* Value(size_t& size) const;
  // The line of the current node (elements), else the line the parser has reached.
  int Line() const;
  // Bytes of the file read so far, and the file's size.
  unsigned long long BytesRead() const { return bytesRead_; }
  unsigned long long FileSize() const { return fileSize_; }
  // What was wrong after Next returned -1, in Russian, starting with the line:
  // "строка 12: открывающий и закрывающий теги не совпадают".
  std::string ErrorMessage() const;

 private:
  static int ReadCallback(void* context, char* buffer, int length);
  static int CloseCallback(void* context);
  static void ErrorCallback(void* context, xmlErrorPtr error);
  xmlTextReaderPtr MakeReader(int options);
  bool RefuseEntityDeclarations(std::string& message);
  int DoctypeLine();

  LockedFile file_;
  xmlTextReaderPtr reader_ = nullptr;
  unsigned long long bytesRead_ = 0;
  unsigned long long fileSize_ = 0;
  int errorCode_ = 0;
  int errorLine_ = 0;
  std::string errorText_;
};

}  // namespace vornet
