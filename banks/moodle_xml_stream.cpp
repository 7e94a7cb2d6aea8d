/*
 * Streams one file through libxml2's SAX2 push parser and passes its elements, texts and faults to
 * a MoodleXmlEvents sink. Open locks the file and notes its size. Run then builds the handler,
 * feeds the parser piece by piece and turns the outcome into a Result. The static callbacks get
 * the stream back from the context pointer and forward to events_. On a false reply or any refused
 * construct they halt the parser through Stop. Only the first fault is kept, in errorCode_,
 * errorLine_ and errorText_, and ErrorMessage puts a line number in front of it. Run needs a
 * successful Open first, since it reads from file_.
 */
#include "banks/moodle_xml_stream.h"

#include <libxml/SAX2.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vornet {

namespace {

// Options of every read: no network, entities left unexpanded, libxml2's own printing off
// (errors arrive through the handler), line numbers beyond 65535 kept for messages. No DTD is
// loaded: the handler has no external-subset loader and no entity look-up.
constexpr int kSafeOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;

// Bytes handed to the parser at a time; libxml2 drops what it has parsed, so this bounds its
// input buffer.
constexpr size_t kPiece = 64 * 1024;

// The most of the file's start searched for the document type's line.
constexpr size_t kProlog = 64 * 1024;

constexpr char kEntitiesRefused[] = "объявления сущностей и внешние DTD не допускаются";

// libxml2's messages are English; the usual faults get a Russian wording of their own.
std::string RussianReason(int code, const std::string& english) {
  // Only the listed libxml2 codes get a fixed wording; every other code falls through to the
  // generic text built from the English message below.
  switch (code) {
    case XML_ERR_DOCUMENT_EMPTY:
      return "файл пуст или не является XML";
    case XML_ERR_DOCUMENT_END:
      return "после корневого элемента лишние данные";
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
      return "недопустимый символ или неверная кодировка";
    case XML_ERR_UNSUPPORTED_ENCODING:
      return "неизвестная кодировка";
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
      return "ссылка на необъявленную сущность";
    case XML_ERR_ENTITY_LOOP:
    case XML_ERR_ENTITY_PE_INTERNAL:
      return "сущности раскрываются слишком сильно";
    case XML_ERR_LT_IN_ATTRIBUTE:
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
      return "неверное значение атрибута";
    case XML_ERR_ATTRIBUTE_REDEFINED:
      return "атрибут повторяется";
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_LTSLASH_REQUIRED:
    case XML_ERR_NAME_REQUIRED:
      return "неверно записан тег";
    case XML_ERR_TAG_NAME_MISMATCH:
      return "открывающий и закрывающий теги не совпадают";
    case XML_ERR_TAG_NOT_FINISHED:
      return "файл кончился внутри элемента";
    case XML_ERR_NO_MEMORY:
      return "не хватает памяти";
    default:
      break;
  }
  // Trailing newlines and spaces are trimmed so the message sits neatly inside the parentheses; an
  // empty or all-blank message leaves only the generic wording.
  std::string detail = english;
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
  return detail.empty() ? "нарушена разметка XML" : "нарушена разметка XML (" + detail + ")";
}

}  // namespace

// libxml2 gives five pointers per attribute: local name, prefix, namespace URI, value start and
// value end. A prefixed attribute never matches. The value is not NUL-terminated, so it is copied
// from start to end. When a name repeats, the first match wins.
std::string MoodleXmlElement::Attribute(const char* name) const {
  for (int i = 0; i < count_; ++i) {
    const xmlChar** attribute = attributes_ + 5 * i;
    if (attribute[1] == nullptr &&
        std::strcmp(reinterpret_cast<const char*>(attribute[0]), name) == 0) {
      return std::string(reinterpret_cast<const char*>(attribute[3]),
                         reinterpret_cast<const char*>(attribute[4]));
    }
  }
  // A missing attribute and one with an empty value both give an empty string.
  return "";
}

MoodleXmlStream::~MoodleXmlStream() {
  // Nothing to free when Run never created the parser, as after a failed Open or a failed first
  // read.
  if (parser_ == nullptr) return;
  // libxml2 makes a document of its own to hold an entity declared before the read stopped.
  if (parser_->myDoc != nullptr) xmlFreeDoc(parser_->myDoc);
  xmlFreeParserCtxt(parser_);
}

bool MoodleXmlStream::Open(const std::string& path, std::string& message) {
  file_ = LockedFile::OpenForRead(path);
  if (!file_.IsOpen()) {
    message = "не открывается";
    return false;
  }
  // Read once here; BytesRead compared with it gives the read's progress.
  fileSize_ = static_cast<unsigned long long>(file_.Size());
  return true;
}

void MoodleXmlStream::Stop() {
  // Halts the parser. Run still checks stopped_ and errorText_ after each chunk to leave its loop.
  if (parser_ != nullptr) xmlStopParser(parser_);
}

void MoodleXmlStream::Refuse(int line, const char* why) {
  // Only the first fault is recorded, and -1 marks a refusal by this class rather than a libxml2
  // code. Stop runs even when a fault is already held.
  if (errorText_.empty()) {
    errorCode_ = -1;
    errorLine_ = line;
    errorText_ = why;
  }
  Stop();
}

void MoodleXmlStream::StartElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                                   const xmlChar* uri, int namespaceCount,
                                   const xmlChar** namespaces, int attributeCount,
                                   int defaultedCount, const xmlChar** attributes) {
  (void)prefix;
  (void)uri;
  (void)namespaceCount;
  (void)namespaces;
  (void)defaultedCount;
  // The context is the `this` that Run passed to xmlCreatePushParserCtxt.
  auto* self = static_cast<MoodleXmlStream*>(context);
  // The element borrows libxml2's pointers, so it is valid only during OnElementStart.
  const MoodleXmlElement element(reinterpret_cast<const char*>(localName), self->Line(), attributes,
                                 attributeCount);
  // A false reply sets stopped_, and Run then returns kStopped rather than kMalformed.
  if (!self->events_->OnElementStart(element)) {
    self->stopped_ = true;
    self->Stop();
  }
}

void MoodleXmlStream::EndElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                                 const xmlChar* uri) {
  (void)localName;
  (void)prefix;
  (void)uri;
  auto* self = static_cast<MoodleXmlStream*>(context);
  if (!self->events_->OnElementEnd()) {
    self->stopped_ = true;
    self->Stop();
  }
}

void MoodleXmlStream::Characters(void* context, const xmlChar* text, int length) {
  auto* self = static_cast<MoodleXmlStream*>(context);
  // Shared by character data, CDATA and ignorable whitespace; zero-length pieces are not
  // forwarded.
  if (length > 0 &&
      !self->events_->OnText(reinterpret_cast<const char*>(text), static_cast<size_t>(length))) {
    self->stopped_ = true;
    self->Stop();
  }
}

// A document type is allowed only as a bare name with an inside part free of entities.
void MoodleXmlStream::DocumentType(void* context, const xmlChar* name, const xmlChar* externalId,
                                   const xmlChar* systemId) {
  (void)name;
  auto* self = static_cast<MoodleXmlStream*>(context);
  // A bare document type or one with only an internal subset passes here; any entity declared
  // inside it reaches EntityDeclaration instead.
  if (externalId != nullptr || systemId != nullptr) {
    // The line comes from the prolog scan, or is the parser's current line when the scan finds
    // none.
    const int line = self->DoctypeLine();
    self->Refuse(line > 0 ? line : self->Line(), kEntitiesRefused);
  }
}

void MoodleXmlStream::EntityDeclaration(void* context, const xmlChar* name, int type,
                                        const xmlChar* publicId, const xmlChar* systemId,
                                        xmlChar* content) {
  (void)name;
  (void)type;
  (void)publicId;
  (void)systemId;
  (void)content;
  auto* self = static_cast<MoodleXmlStream*>(context);
  // Every declaration is refused, whatever its type or content; unparsed ones arrive here through
  // the lambda in Run.
  const int line = self->DoctypeLine();
  self->Refuse(line > 0 ? line : self->Line(), kEntitiesRefused);
}

void MoodleXmlStream::EntityReference(void* context, const xmlChar* name) {
  (void)name;
  auto* self = static_cast<MoodleXmlStream*>(context);
  // Entities are not substituted, so a reference reaches this callback and is refused at its own
  // line.
  self->Refuse(self->Line(), "ссылки на сущности не допускаются");
}

void MoodleXmlStream::ErrorCallback(void* context, xmlErrorPtr error) {
  auto* self = static_cast<MoodleXmlStream*>(context);
  // Warnings and every later error are ignored, so a refusal already recorded keeps its message
  // even when libxml2 then reports a fault of its own.
  if (error == nullptr || error->level < XML_ERR_ERROR || !self->errorText_.empty()) return;
  self->errorCode_ = error->code;
  self->errorLine_ = error->line;
  self->errorText_ = RussianReason(error->code, error->message ? error->message : "");
  self->Stop();
}

// libxml2 keeps no line for a document type, so the message finds it in the prolog's bytes.
int MoodleXmlStream::DoctypeLine() {
  std::string prolog(kProlog, '\0');
  const long got = file_.ReadAt(prolog.data(), prolog.size(), 0);
  if (got <= 0) return 0;
  prolog.resize(static_cast<size_t>(got));
  const size_t doctype = prolog.find("<!DOCTYPE");
  if (doctype == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(prolog.begin(), prolog.begin() + doctype, '\n'));
}

MoodleXmlStream::Result MoodleXmlStream::Run(MoodleXmlEvents& events) {
  events_ = &events;
  xmlSAXHandler handler;
  // Zeroing leaves every unset callback null; XML_SAX2_MAGIC makes libxml2 call the
  // namespace-aware startElementNs and endElementNs.
  std::memset(&handler, 0, sizeof handler);
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = &StartElement;
  handler.endElementNs = &EndElement;
  handler.characters = &Characters;
  handler.cdataBlock = &Characters;
  handler.ignorableWhitespace = &Characters;
  // Both subsets go to DocumentType, which refuses only when a public or system identifier is
  // given.
  handler.internalSubset = &DocumentType;
  handler.externalSubset = &DocumentType;
  handler.entityDecl = &EntityDeclaration;
  // A captureless lambda converts to the plain function pointer the handler needs, so unparsed
  // entity declarations are refused through the same path.
  handler.unparsedEntityDecl = [](void* context, const xmlChar* name, const xmlChar* publicId,
                                  const xmlChar* systemId, const xmlChar* notation) {
    (void)notation;
    EntityDeclaration(context, name, 0, publicId, systemId, nullptr);
  };
  handler.reference = &EntityReference;
  handler.serror = &ErrorCallback;

  std::vector<char> buffer(kPiece);
  // Only four bytes go to context creation, enough for libxml2 to detect the encoding before the
  // main reads.
  long got = file_.Read(buffer.data(), 4);
  if (got < 0) {
    Refuse(1, "файл не читается");
    return Result::kMalformed;
  }
  bytesRead_ = static_cast<unsigned long long>(got);
  // `this` becomes the context of every callback.
  parser_ = xmlCreatePushParserCtxt(&handler, this, buffer.data(), static_cast<int>(got), nullptr);
  if (parser_ == nullptr) {
    Refuse(1, "не хватает памяти");
    return Result::kMalformed;
  }
  xmlCtxtUseOptions(parser_, kSafeOptions);
  bool end = false;
  while (!end) {
    got = file_.Read(buffer.data(), buffer.size());
    if (got < 0) {
      Refuse(Line(), "файл не читается");
      break;
    }
    bytesRead_ += static_cast<unsigned long long>(got);
    // A zero-byte read marks the end. The last xmlParseChunk then gets no bytes with terminate
    // set, so libxml2 can report an unclosed element or an empty document.
    end = got == 0;
    xmlParseChunk(parser_, buffer.data(), static_cast<int>(got), end ? 1 : 0);
    if (stopped_ || !errorText_.empty()) break;
  }
  // A stop asked for by an event outranks any recorded fault.
  if (stopped_) return Result::kStopped;
  if (!errorText_.empty()) return Result::kMalformed;
  // A document marked not well-formed without any reported error still gets the generic message.
  if (parser_->wellFormed == 0) {
    Refuse(Line(), "нарушена разметка XML");
    return Result::kMalformed;
  }
  return Result::kDone;
}

// Before the parser exists, the line is 1.
int MoodleXmlStream::Line() const { return parser_ != nullptr ? xmlSAX2GetLineNumber(parser_) : 1; }

std::string MoodleXmlStream::ErrorMessage() const {
  const int line = errorLine_ > 0 ? errorLine_ : Line();
  return "строка " + std::to_string(line) + ": " +
         (errorText_.empty() ? std::string("нарушена разметка XML") : errorText_);
}

}  // namespace vornet
