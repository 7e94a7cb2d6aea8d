#pragma once
// A Moodle XML file read with libxml2's SAX2 push parser, fed from the locked file in pieces of
// 64 KiB. SAX rather than a tree or xmlTextReader: text reaches the handler piece by piece as it
// is parsed, so an embedded file's base64 is never held whole and memory stays bounded whatever
// the size of the file or of any file embedded in it.
// Network access is off, entities are never substituted and no DTD is loaded; a document type
// that declares an entity or names an outside DTD, and any reference to an entity other than
// XML's five, stop the read, so nothing outside the file is ever read and no entity expanded.

#include <libxml/parser.h>

#include <cstddef>
#include <string>

#include "platform/locked_file.h"

namespace vornet {

// An element as it starts: its local name, its line and its attributes.
class MoodleXmlElement {
 public:
  MoodleXmlElement(const char* name, int line, const xmlChar** attributes, int count)
      : name_(name), line_(line), attributes_(attributes), count_(count) {}
  std::string Name() const { return name_; }
  int Line() const { return line_; }
  // An attribute without a namespace prefix; empty when missing.
  std::string Attribute(const char* name) const;

 private:
  const char* name_;
  int line_;
  const xmlChar** attributes_;  // libxml2's five pointers per attribute
  int count_;
};

// What the stream hands over; each returns false to stop the read (having noted why).
class MoodleXmlEvents {
 public:
  virtual ~MoodleXmlEvents() = default;
  virtual bool OnElementStart(const MoodleXmlElement& element) = 0;
  virtual bool OnElementEnd() = 0;
  // The next piece of an element's text (character data, CDATA or blanks).
  virtual bool OnText(const char* text, size_t size) = 0;
};

class MoodleXmlStream {
 public:
  enum class Result { kDone, kStopped, kMalformed };

  MoodleXmlStream() = default;
  ~MoodleXmlStream();
  MoodleXmlStream(const MoodleXmlStream&) = delete;
  MoodleXmlStream& operator=(const MoodleXmlStream&) = delete;

  // Opens the file; false with `message` (Russian, without the file's name) when it cannot be
  // read.
  bool Open(const std::string& path, std::string& message);
  // Reads the whole file, handing its elements and texts to `events`: kDone at the end,
  // kStopped when an event said stop, kMalformed when the XML is wrong or refused (see
  // ErrorMessage).
  Result Run(MoodleXmlEvents& events);

  // The line the parser has reached.
  int Line() const;
  // Bytes of the file read so far, and the file's size.
  unsigned long long BytesRead() const { return bytesRead_; }
  unsigned long long FileSize() const { return fileSize_; }
  // What was wrong after kMalformed, in Russian, starting with the line:
  // "строка 12: открывающий и закрывающий теги не совпадают".
  std::string ErrorMessage() const;

 private:
  static void StartElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                           const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                           int attributeCount, int defaultedCount, const xmlChar** attributes);
  static void EndElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                         const xmlChar* uri);
  static void Characters(void* context, const xmlChar* text, int length);
  static void DocumentType(void* context, const xmlChar* name, const xmlChar* externalId,
                           const xmlChar* systemId);
  static void EntityDeclaration(void* context, const xmlChar* name, int type,
                                const xmlChar* publicId, const xmlChar* systemId, xmlChar* content);
  static void EntityReference(void* context, const xmlChar* name);
  static void ErrorCallback(void* context, xmlErrorPtr error);
  void Stop();
  void Refuse(int line, const char* why);
  int DoctypeLine();

  LockedFile file_;
  xmlParserCtxtPtr parser_ = nullptr;
  MoodleXmlEvents* events_ = nullptr;
  bool stopped_ = false;  // an event said stop
  unsigned long long bytesRead_ = 0;
  unsigned long long fileSize_ = 0;
  int errorCode_ = 0;
  int errorLine_ = 0;
  std::string errorText_;
};

}  // namespace vornet
