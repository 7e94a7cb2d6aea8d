#include "banks/moodle_xml_stream.h"

#include <libxml/tree.h>

#include <algorithm>

namespace vornet {

namespace {

// Options of every read: no network, no DTD, no default attributes, entities left unexpanded,
// libxml2's own printing off (errors arrive through the handler). Line numbers beyond 65535 are
// kept for messages. XML_PARSE_HUGE stays off: the reader holds the current text node whole, and
// its input twice more while that node lasts, so libxml2's limit of 10 000 000 characters per text
// node is what keeps memory bounded (about 35 MiB) whatever the file's size.
// The most of the file's start searched for the document type's line.
constexpr size_t kProlog = 64 * 1024;

constexpr char kHugeText[] =
    "текст или вложенный файл длиннее 10 000 000 знаков (файл больше 7 МБ) не читается";

constexpr int kSafeOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;

// libxml2's messages are English; the usual faults get a Russian wording of their own.
std::string RussianReason(int code, const std::string& english) {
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
      if (english.find("huge text node") != std::string::npos) return kHugeText;
      return "не хватает памяти";
    case XML_ERR_INTERNAL_ERROR:
      if (english.find("Huge input lookup") != std::string::npos) return kHugeText;
      break;
    default:
      break;
  }
  std::string detail = english;
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
  return detail.empty() ? "нарушена разметка XML" : "нарушена разметка XML (" + detail + ")";
}

}  // namespace

MoodleXmlStream::~MoodleXmlStream() {
  if (reader_ != nullptr) xmlFreeTextReader(reader_);
}

int MoodleXmlStream::ReadCallback(void* context, char* buffer, int length) {
  auto* self = static_cast<MoodleXmlStream*>(context);
  const long got = self->file_.Read(buffer, static_cast<size_t>(length));
  if (got < 0) {
    if (self->errorText_.empty()) {
      self->errorCode_ = -1;
      self->errorText_ = "файл не читается";
    }
    return -1;
  }
  self->bytesRead_ += static_cast<unsigned long long>(got);
  return static_cast<int>(got);
}

// The file belongs to the stream, which closes it itself.
int MoodleXmlStream::CloseCallback(void* context) {
  (void)context;
  return 0;
}

void MoodleXmlStream::ErrorCallback(void* context, xmlErrorPtr error) {
  auto* self = static_cast<MoodleXmlStream*>(context);
  if (error == nullptr || error->level < XML_ERR_ERROR || !self->errorText_.empty()) return;
  self->errorCode_ = error->code;
  self->errorLine_ = error->line;
  self->errorText_ = RussianReason(error->code, error->message ? error->message : "");
}

xmlTextReaderPtr MoodleXmlStream::MakeReader(int options) {
  xmlTextReaderPtr reader =
      xmlReaderForIO(&ReadCallback, &CloseCallback, this, nullptr, nullptr, options);
  if (reader != nullptr) xmlTextReaderSetStructuredErrorHandler(reader, &ErrorCallback, this);
  return reader;
}

// Reads the prolog alone and refuses a document type that declares entities or points at an
// outside DTD, so the body is read only when no entity can exist.
bool MoodleXmlStream::RefuseEntityDeclarations(std::string& message) {
  xmlTextReaderPtr probe = MakeReader(kSafeOptions);
  if (probe == nullptr) {
    message = "не читается: не хватает памяти";
    return false;
  }
  bool refused = false;
  int result = 0;
  while ((result = xmlTextReaderRead(probe)) == 1) {
    const int type = xmlTextReaderNodeType(probe);
    if (type == XML_READER_TYPE_ELEMENT) break;
    if (type != XML_READER_TYPE_DOCUMENT_TYPE) continue;
    const auto* dtd = reinterpret_cast<const xmlDtd*>(xmlTextReaderCurrentNode(probe));
    if (dtd != nullptr && (dtd->entities != nullptr || dtd->pentities != nullptr ||
                           dtd->ExternalID != nullptr || dtd->SystemID != nullptr)) {
      refused = true;
      errorLine_ = DoctypeLine();
      if (errorLine_ <= 0) errorLine_ = xmlTextReaderGetParserLineNumber(probe);
      break;
    }
  }
  xmlFreeTextReader(probe);
  // An entity that libxml2's limit stopped is refused like any declared entity: the message
  // names the document type, not a line inside the entity.
  if (!refused && errorCode_ == XML_ERR_ENTITY_LOOP && DoctypeLine() > 0) {
    refused = true;
    errorLine_ = DoctypeLine();
  }
  if (refused) {
    message = "строка " + std::to_string(errorLine_) +
              ": объявления сущностей и внешние DTD не допускаются";
    return false;
  }
  if (result < 0 || !errorText_.empty()) {
    message = ErrorMessage();
    return false;
  }
  return true;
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

bool MoodleXmlStream::Open(const std::string& path, std::string& message) {
  file_ = LockedFile::OpenForRead(path);
  if (!file_.IsOpen()) {
    message = "не открывается";
    return false;
  }
  fileSize_ = static_cast<unsigned long long>(file_.Size());
  if (!RefuseEntityDeclarations(message)) return false;
  if (!file_.Seek(0)) {
    message = "не читается";
    return false;
  }
  bytesRead_ = 0;
  reader_ = MakeReader(kSafeOptions);
  if (reader_ == nullptr) {
    message = "не читается: не хватает памяти";
    return false;
  }
  return true;
}

int MoodleXmlStream::Next() {
  const int result = xmlTextReaderRead(reader_);
  if (result == 1 && !errorText_.empty()) return -1;
  if (result < 0 && errorText_.empty()) errorText_ = "нарушена разметка XML";
  return result;
}

std::string MoodleXmlStream::Name() const {
  const xmlChar* name = xmlTextReaderConstLocalName(reader_);
  return name ? reinterpret_cast<const char*>(name) : "";
}

std::string MoodleXmlStream::Attribute(const char* name) const {
  xmlChar* value = xmlTextReaderGetAttribute(reader_, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return "";
  std::string result(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return result;
}

const char* MoodleXmlStream::Value(size_t& size) const {
  const xmlChar* value = xmlTextReaderConstValue(reader_);
  const char* text = value ? reinterpret_cast<const char*>(value) : "";
  size = std::char_traits<char>::length(text);
  return text;
}

int MoodleXmlStream::Line() const {
  xmlNodePtr node = xmlTextReaderCurrentNode(reader_);
  if (node != nullptr && node->type == XML_ELEMENT_NODE) {
    const long line = xmlGetLineNo(node);
    if (line > 0) return static_cast<int>(line);
  }
  return xmlTextReaderGetParserLineNumber(reader_);
}

std::string MoodleXmlStream::ErrorMessage() const {
  const int line = errorLine_ > 0 ? errorLine_ : xmlTextReaderGetParserLineNumber(reader_);
  return "строка " + std::to_string(line) + ": " +
         (errorText_.empty() ? std::string("нарушена разметка XML") : errorText_);
}

}  // namespace vornet
