/*
 * Builds the three documents of a QTI package as UTF-8 strings in memory through one small libxml2
 * writer wrapper. Each builder opens elements with Start, closes them with End, and ends with
 * Finish. End always closes the innermost open element, so every chain of End calls must match the
 * Starts before it exactly. Choices are named choice1, choice2 and so on by position, and the
 * correct response, the mapping and the simpleChoice identifiers all use that one numbering, so
 * they agree.
 */
#include "banks/qti_documents.h"

#include <libxml/xmlwriter.h>

namespace vornet {
namespace {

constexpr const char* kQtiNamespace = "http://www.imsglobal.org/xsd/imsqti_v2p1";
constexpr const char* kQtiSchema =
    "http://www.imsglobal.org/xsd/imsqti_v2p1 "
    "http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd";
constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
// The standard response-processing template that scores by the response's mapping, so SCORE comes
// from the mapEntry values written below.
constexpr const char* kMapResponse =
    "http://www.imsglobal.org/question/qti_v2p1/rptemplates/map_response";

// Only a cast: the bytes reach libxml2 unchanged, and it takes them as UTF-8.
const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// An XML document written into memory, indented by two blanks.
class XmlOut {
 public:
  // The writer writes into buffer_, which is declared first and so is built first. Compression 0
  // keeps the output plain text.
  XmlOut() : buffer_(xmlBufferCreate()), writer_(xmlNewTextWriterMemory(buffer_, 0)) {
    xmlTextWriterSetIndent(writer_, 1);
    xmlTextWriterSetIndentString(writer_, X("  "));
    xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr);
  }
  // After Finish, writer_ is null and only the buffer is left to free.
  ~XmlOut() {
    if (writer_ != nullptr) xmlFreeTextWriter(writer_);
    xmlBufferFree(buffer_);
  }
  XmlOut(const XmlOut&) = delete;
  XmlOut& operator=(const XmlOut&) = delete;

  XmlOut& Start(const char* name) {
    xmlTextWriterStartElement(writer_, X(name));
    return *this;
  }
  XmlOut& Attribute(const char* name, const std::string& value) {
    xmlTextWriterWriteAttribute(writer_, X(name), X(value.c_str()));
    return *this;
  }
  XmlOut& Text(const std::string& text) {
    xmlTextWriterWriteString(writer_, X(text.c_str()));
    return *this;
  }
  XmlOut& End() {
    xmlTextWriterEndElement(writer_);
    return *this;
  }
  // An element with text only, on one line.
  XmlOut& Element(const char* name, const std::string& text) {
    xmlTextWriterWriteElement(writer_, X(name), X(text.c_str()));
    return *this;
  }
  // The writer must be freed before the buffer is read, since only then is all its output in
  // buffer_. The text is copied into the returned string, so the buffer can go with the XmlOut.
  std::string Finish() {
    xmlTextWriterEndDocument(writer_);
    xmlFreeTextWriter(writer_);  // flushes into the buffer
    writer_ = nullptr;
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                       static_cast<size_t>(xmlBufferLength(buffer_)));
  }

 private:
  xmlBuffer* buffer_;
  xmlTextWriter* writer_;
};

void WritePicture(XmlOut& out, const std::string& reference) {
  // An empty alt is written, because these pictures carry no description.
  out.Start("img").Attribute("src", reference).Attribute("alt", "").End();
}

void WriteSound(XmlOut& out, const std::string& reference) {
  out.Start("object").Attribute("type", "audio/wav").Attribute("data", reference).End();
}

// Zero-based position to a one-based name: index 0 gives "choice1".
std::string ChoiceIdentifier(size_t index) { return "choice" + std::to_string(index + 1); }

}  // namespace

std::string QtiMappedValue(int credit) {
  if (credit >= 100) return "1";
  if (credit <= 0) return "0";
  std::string digits = std::to_string(credit);
  if (digits.size() == 1) digits = "0" + digits;
  if (digits.back() == '0') digits.pop_back();
  return "0." + digits;
}

std::string QtiItemXml(const QtiItemOut& item) {
  XmlOut out;
  out.Start("assessmentItem")
      .Attribute("xmlns", kQtiNamespace)
      .Attribute("xmlns:xsi", kSchemaInstance)
      .Attribute("xsi:schemaLocation", kQtiSchema)
      .Attribute("identifier", item.identifier)
      .Attribute("title", item.title)
      .Attribute("adaptive", "false")
      .Attribute("timeDependent", "false");
  out.Start("responseDeclaration")
      .Attribute("identifier", "RESPONSE")
      .Attribute("cardinality", "single")
      .Attribute("baseType", "identifier");
  // A single response holds one value: the first fully right variant; the mapping has them all.
  for (size_t k = 0; k < item.choices.size(); ++k) {
    if (item.choices[k].credit < 100) continue;
    out.Start("correctResponse").Element("value", ChoiceIdentifier(k)).End();
    break;
  }
  // Bounds of 0 and 1 cap the item's score, and an identifier with no mapEntry scores 0.
  out.Start("mapping")
      .Attribute("lowerBound", "0")
      .Attribute("upperBound", "1")
      .Attribute("defaultValue", "0");
  for (size_t k = 0; k < item.choices.size(); ++k) {
    out.Start("mapEntry")
        .Attribute("mapKey", ChoiceIdentifier(k))
        .Attribute("mappedValue", QtiMappedValue(item.choices[k].credit))
        .End();
  }
  // Closes mapping, then responseDeclaration.
  out.End().End();
  out.Start("outcomeDeclaration")
      .Attribute("identifier", "SCORE")
      .Attribute("cardinality", "single")
      .Attribute("baseType", "float")
      .End();
  out.Start("itemBody");
  // Text goes through the writer, which escapes markup characters.
  if (!item.text.empty()) out.Element("p", item.text);
  if (!item.picture.empty()) {
    out.Start("p");
    WritePicture(out, item.picture);
    out.End();
  }
  if (!item.sound.empty()) {
    out.Start("p");
    WriteSound(out, item.sound);
    out.End();
  }
  out.Start("choiceInteraction")
      .Attribute("responseIdentifier", "RESPONSE")
      .Attribute("shuffle", item.shuffle ? "true" : "false")
      .Attribute("maxChoices", "1");
  for (size_t k = 0; k < item.choices.size(); ++k) {
    const QtiChoiceOut& choice = item.choices[k];
    out.Start("simpleChoice").Attribute("identifier", ChoiceIdentifier(k));
    // A choice with text only keeps it as bare text. With media, the text becomes a paragraph
    // beside the img or object.
    if (choice.picture.empty() && choice.sound.empty()) {
      out.Text(choice.text);
    } else {
      if (!choice.text.empty()) out.Element("p", choice.text);
      if (!choice.picture.empty()) WritePicture(out, choice.picture);
      if (!choice.sound.empty()) WriteSound(out, choice.sound);
    }
    out.End();
  }
  // Closes choiceInteraction, then itemBody.
  out.End().End();
  out.Start("responseProcessing").Attribute("template", kMapResponse).End();
  // Closes assessmentItem.
  out.End();
  return out.Finish();
}

// itemIdentifiers and itemHrefs are read with the same index, so the identifier list must be at
// least as long as the href list.
std::string QtiTestXml(const QtiTestOut& test) {
  XmlOut out;
  out.Start("assessmentTest")
      .Attribute("xmlns", kQtiNamespace)
      .Attribute("xmlns:xsi", kSchemaInstance)
      .Attribute("xsi:schemaLocation", kQtiSchema)
      .Attribute("identifier", "test")
      .Attribute("title", test.title);
  if (test.testMinutes) {
    // Minutes become seconds for maxTime: 5 gives "300".
    out.Start("timeLimits").Attribute("maxTime", std::to_string(*test.testMinutes * 60)).End();
  }
  out.Start("testPart")
      .Attribute("identifier", "part")
      .Attribute("navigationMode", "linear")
      .Attribute("submissionMode", "individual");
  out.Start("assessmentSection")
      .Attribute("identifier", "section")
      .Attribute("title", test.title)
      .Attribute("visible", "true");
  if (test.questionsToAsk) {
    // Asks the player to draw this many items from the section.
    out.Start("selection").Attribute("select", std::to_string(*test.questionsToAsk)).End();
  }
  out.Start("ordering").Attribute("shuffle", test.shuffleQuestions ? "true" : "false").End();
  for (size_t k = 0; k < test.itemHrefs.size(); ++k) {
    out.Start("assessmentItemRef")
        .Attribute("identifier", test.itemIdentifiers[k])
        .Attribute("href", test.itemHrefs[k]);
    if (test.questionMinutes) {
      out.Start("timeLimits")
          .Attribute("maxTime", std::to_string(*test.questionMinutes * 60))
          .End();
    }
    out.End();
  }
  // Closes assessmentSection, testPart and assessmentTest, in that order.
  out.End().End().End();
  return out.Finish();
}

std::string QtiManifestXml(const std::vector<QtiResourceOut>& resources) {
  XmlOut out;
  out.Start("manifest")
      .Attribute("xmlns", "http://www.imsglobal.org/xsd/imscp_v1p1")
      .Attribute("xmlns:xsi", kSchemaInstance)
      .Attribute("xsi:schemaLocation",
                 "http://www.imsglobal.org/xsd/imscp_v1p1 "
                 "http://www.imsglobal.org/xsd/qti/qtiv2p1/qtiv2p1_imscpv1p2_v1p0.xsd")
      .Attribute("identifier", "manifest");
  out.Start("metadata").Element("schema", "QTIv2.1 Package").Element("schemaversion", "1.0.0");
  out.End();
  // Written empty: the package has no organization structure.
  out.Start("organizations").End();
  out.Start("resources");
  for (const QtiResourceOut& resource : resources) {
    out.Start("resource")
        .Attribute("identifier", resource.identifier)
        .Attribute("type", resource.type)
        .Attribute("href", resource.href);
    // Files come in the order given, which puts the href first.
    for (const std::string& file : resource.files) out.Start("file").Attribute("href", file).End();
    for (const std::string& dependency : resource.dependencies) {
      out.Start("dependency").Attribute("identifierref", dependency).End();
    }
    out.End();
  }
  // Closes resources, then manifest.
  out.End().End();
  return out.Finish();
}

}  // namespace vornet
