// Moodle XML out: one category carrying the test's name, description and settings, then one
// single-answer multiple-choice question per listed question. Pictures go as PNG and sounds as
// WAV in base64 <file> elements that the HTML texts reference through @@PLUGINFILE@@; each file
// is encoded from disk piece by piece, so no media sits in memory whole.

#include <glib.h>
#include <libxml/xmlwriter.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "banks/bank_export.h"
#include "banks/media_convert.h"
#include "banks/moodle_category_info.h"
#include "banks/moodle_fraction.h"
#include "platform/codepage.h"

namespace vornet {

namespace {

// 49152 bytes are 16384 whole triples, so each full piece encodes to exactly 65536 letters. Only
// g_base64_encode_close can add "=" padding.
constexpr size_t kEncodePiece = 48 * 1024;  // a multiple of 3: no padding inside the file
// Counted in UTF-8 characters, not bytes, including the single spaces put between words.
constexpr size_t kNameLength = 40;          // characters of the text that name a question

int WriteToFile(void* context, const char* buffer, int length) {
  // An adapter for xmlOutputBufferCreateIO. It reports the whole length on success; -1 makes
  // libxml2 treat the write as an output error.
  return static_cast<LockedFile*>(context)->WriteAll(buffer, static_cast<size_t>(length)) ? length
                                                                                          : -1;
}

// The replacement owns the file and closes it itself.
int LeaveOpen(void* context) {
  (void)context;
  // A nonzero result would tell libxml2 that the close failed.
  return 0;
}

// Escapes &, <, > and " and turns line breaks into <br>. For example, "a\r\nb" and "a\nb" both
// give "a<br>b", while "a\r\rb" gives two <br>.
std::string EscapeHtml(const std::string& text) {
  std::string html;
  html.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') {
      html += "&amp;";
    } else if (c == '<') {
      html += "&lt;";
    } else if (c == '>') {
      html += "&gt;";
    } else if (c == '"') {
      html += "&quot;";
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The \r of a CRLF pair is skipped; the following \n writes the single <br>.
      continue;
    } else if (c == '\n' || c == '\r') {
      html += "<br>";
    } else {
      html += c;
    }
  }
  return html;
}

// A question's name: the first characters of its text on one line, else "Вопрос N".
std::string QuestionName(const std::string& textUtf8, int number) {
  // Blanks are never copied; blank only records that a space is owed. So leading and trailing
  // blanks vanish and any run of them becomes one space. The limit is checked at a character's
  // first byte, so a multibyte character is never split. Example: with 39 characters taken, " x"
  // needs 2 more, 41 > 40, so the name stops at 39.
  std::string name;
  size_t characters = 0;
  bool blank = false;
  for (const char byte : textUtf8) {
    const unsigned char c = static_cast<unsigned char>(byte);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blank = !name.empty();
      continue;
    }
    const bool starts = (c & 0xC0) != 0x80;  // not a UTF-8 continuation byte
    if (starts && characters + (blank ? 2 : 1) > kNameLength) break;
    if (starts && blank) {
      name += ' ';
      ++characters;
      blank = false;
    }
    if (starts) ++characters;
    name += byte;
  }
  // Empty or all-blank text falls back to the question's number.
  return name.empty() ? "Вопрос " + std::to_string(number) : name;
}

// A picture or sound of the test on its way into the file.
struct OutgoingFile {
  std::string name;    // "q3.png"
  // For a picture this is the converted PNG in the temporary folder; for a sound it is the test's
  // own file.
  std::string source;  // the file whose bytes go out
  bool temporary = false;
};

// One export run. Write opens the libxml2 writer over out_'s file and writes the category and then
// each question. Media and FileElements move pictures through a temporary folder made on first
// need.
class MoodleXmlWriter {
 public:
  MoodleXmlWriter(const TestDocument& doc, FileReplacement& out, BankReport& report,
                  BankError& error, const BankProgress& progress)
      : doc_(doc), out_(out), report_(report), error_(error), progress_(progress) {}
  ~MoodleXmlWriter();

  bool Write();

 private:
  bool Element(const char* name, const std::string& text);
  bool TextElement(const char* name, const char* format, const std::string& text);
  bool Category();
  bool QuestionElement(int position);
  // Prepares a question's or a variant's media: their files and the HTML that references them.
  std::vector<OutgoingFile> Media(const std::string& picturePath, const std::string& soundPath,
                                  const std::string& stem, int number, const std::string& name,
                                  std::string& html);
  bool FileElements(std::vector<OutgoingFile>& files);
  bool Base64Of(const std::string& path);
  bool Fail();

  const TestDocument& doc_;
  FileReplacement& out_;
  BankReport& report_;
  BankError& error_;
  const BankProgress& progress_;
  xmlTextWriterPtr writer_ = nullptr;
  // Stays empty until the first picture; the destructor removes it with its contents.
  std::string temporaryFolder_;
};

// writer_ is still set only when Write left early. Removing the folder clears any PNGs a failed
// write left behind, and removal errors are ignored.
MoodleXmlWriter::~MoodleXmlWriter() {
  if (writer_ != nullptr) xmlFreeTextWriter(writer_);
  if (!temporaryFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(temporaryFolder_, ignored);
  }
}

// A failed write leaves the message to the export, which names the file.
bool MoodleXmlWriter::Fail() { return false; }

bool MoodleXmlWriter::Element(const char* name, const std::string& text) {
  // libxml2 escapes the text as element content, so HTML built here appears escaped once more in
  // the file.
  return xmlTextWriterWriteElement(writer_, BAD_CAST name, BAD_CAST text.c_str()) >= 0;
}

// <name format="..."><text>...</text></name>; no format attribute when `format` is null.
bool MoodleXmlWriter::TextElement(const char* name, const char* format, const std::string& text) {
  // The steps short-circuit, and any false result makes the whole write fail.
  return xmlTextWriterStartElement(writer_, BAD_CAST name) >= 0 &&
         (format == nullptr ||
          xmlTextWriterWriteAttribute(writer_, BAD_CAST "format", BAD_CAST format) >= 0) &&
         Element("text", text) && xmlTextWriterEndElement(writer_) >= 0;
}

bool MoodleXmlWriter::Category() {
  const TestSettings& settings = doc_.testSettings;
  BankSettings written;
  // Limits are copied only when their flag is set; otherwise the BankSettings defaults stand.
  if (settings.testTimeLimited != 0) written.testMinutes = settings.testMinutes;
  if (settings.questionTimeLimited != 0) written.questionMinutes = settings.questionMinutes;
  written.shuffleQuestions = settings.shuffleQuestions != 0;
  written.questionsToAsk = settings.questionsToAsk;
  written.answersToOffer = settings.answersToOffer;
  // The test's name and description are stored in CP1251 and converted to UTF-8 for the file.
  const std::string name = Cp1251ToUtf8(doc_.testInfo.name);
  const std::string description = Cp1251ToUtf8(doc_.testInfo.description);
  std::string info;
  if (!description.empty()) info += "<p>" + EscapeHtml(description) + "</p>";
  info += "<p>" + SettingsLine(written) + "</p>";
  // A pseudo-question of type category. An empty test name puts the questions under $course$/top.
  return xmlTextWriterStartElement(writer_, BAD_CAST "question") >= 0 &&
         xmlTextWriterWriteAttribute(writer_, BAD_CAST "type", BAD_CAST "category") >= 0 &&
         TextElement("category", nullptr,
                     name.empty() ? std::string("$course$/top") : CategoryPathForName(name)) &&
         TextElement("info", "html", info) && xmlTextWriterEndElement(writer_) >= 0;
}

std::vector<OutgoingFile> MoodleXmlWriter::Media(const std::string& picturePath,
                                                 const std::string& soundPath,
                                                 const std::string& stem, int number,
                                                 const std::string& name, std::string& html) {
  // A failure here never stops the export. A picture that cannot be converted is reported and left
  // out of both html and files.
  std::vector<OutgoingFile> files;
  if (!picturePath.empty()) {
    OutgoingFile picture{stem + ".png", "", true};
    std::string why;
    // The folder is made once per export; mkdtemp replaces XXXXXX in place, hence the writable
    // string.
    if (temporaryFolder_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "vornet-moodle-XXXXXX");
      if (::mkdtemp(pattern.data()) != nullptr) temporaryFolder_ = pattern;
    }
    // When the folder is empty this path is never used, because the check below tests the folder
    // first.
    picture.source = temporaryFolder_ + "/" + picture.name;
    if (temporaryFolder_.empty() || !ConvertBmpToPng(picturePath, picture.source, why)) {
      report_.Add(number, name,
                  "картинка «" + picture.name + "» не записана: " +
                      (why.empty() ? std::string("временный файл не создаётся") : why));
    } else {
      html += "<p><img src=\"@@PLUGINFILE@@/" + picture.name + "\" alt=\"\"></p>";
      files.push_back(picture);
    }
  }
  if (!soundPath.empty()) {
    // A sound goes out from its own path unconverted and is never deleted.
    OutgoingFile sound{stem + ".wav", soundPath, false};
    html += "<p><a href=\"@@PLUGINFILE@@/" + sound.name + "\"></a></p>";
    files.push_back(sound);
  }
  return files;
}

// Encodes a file into the open element with GLib's stepwise encoder, one piece at a time.
bool MoodleXmlWriter::Base64Of(const std::string& path) {
  // Returns false on an open failure, a read error or a failed write. state and save carry up to
  // two leftover bytes between steps.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  std::vector<unsigned char> bytes(kEncodePiece);
  // Room for the 65536 letters of a full piece plus bytes carried over from an earlier step.
  std::vector<char> letters(kEncodePiece / 3 * 4 + 8);
  gint state = 0;
  gint save = 0;
  bool ok = true;
  size_t got = 0;
  while (ok && (got = std::fread(bytes.data(), 1, bytes.size(), in)) > 0) {
    const gsize count =
        g_base64_encode_step(bytes.data(), got, FALSE, letters.data(), &state, &save);
    ok = xmlTextWriterWriteRawLen(writer_, BAD_CAST letters.data(), static_cast<int>(count)) >= 0;
  }
  // fread stops at the end of the file and at an error alike; ferror tells them apart.
  ok = ok && !std::ferror(in);
  std::fclose(in);
  if (!ok) return false;
  // Flushes any carried bytes with padding; it yields zero letters when the length is a multiple
  // of three.
  const gsize count = g_base64_encode_close(FALSE, letters.data(), &state, &save);
  return count == 0 ||
         xmlTextWriterWriteRawLen(writer_, BAD_CAST letters.data(), static_cast<int>(count)) >= 0;
}

bool MoodleXmlWriter::FileElements(std::vector<OutgoingFile>& files) {
  for (const OutgoingFile& file : files) {
    const bool ok =
        xmlTextWriterStartElement(writer_, BAD_CAST "file") >= 0 &&
        xmlTextWriterWriteAttribute(writer_, BAD_CAST "name", BAD_CAST file.name.c_str()) >= 0 &&
        xmlTextWriterWriteAttribute(writer_, BAD_CAST "path", BAD_CAST "/") >= 0 &&
        xmlTextWriterWriteAttribute(writer_, BAD_CAST "encoding", BAD_CAST "base64") >= 0;
    if (!ok) return false;
    if (!Base64Of(file.source)) {
      // An earlier message is kept.
      if (error_.message.empty()) {
        error_.message = "Файл «" + file.source + "» не читается.";
      }
      return false;
    }
    if (xmlTextWriterEndElement(writer_) < 0) return false;
    // Each temporary PNG is removed as soon as it is written, so they do not pile up over a long
    // export.
    if (file.temporary) std::remove(file.source.c_str());
  }
  return true;
}

bool MoodleXmlWriter::QuestionElement(int position) {
  // position is 0-based and number 1-based. The stem is "q3", and answer stems add "a1", "a2" and
  // so on. Media runs before any element is opened, so a missing picture only adds a report line.
  const Question& question = doc_.QuestionAt(position);
  const int number = position + 1;
  const std::string text = Cp1251ToUtf8(question.text);
  const std::string name = QuestionName(text, number);
  const std::string stem = "q" + std::to_string(number);
  std::string html = text.empty() ? "" : "<p>" + EscapeHtml(text) + "</p>";
  std::vector<OutgoingFile> files =
      Media(question.picturePath, question.soundPath, stem, number, name, html);
  const char* shuffle = doc_.testSettings.shuffleAnswers != 0 ? "true" : "false";
  bool ok = xmlTextWriterStartElement(writer_, BAD_CAST "question") >= 0 &&
            xmlTextWriterWriteAttribute(writer_, BAD_CAST "type", BAD_CAST "multichoice") >= 0 &&
            TextElement("name", nullptr, name) &&
            xmlTextWriterStartElement(writer_, BAD_CAST "questiontext") >= 0 &&
            xmlTextWriterWriteAttribute(writer_, BAD_CAST "format", BAD_CAST "html") >= 0 &&
            Element("text", html) && FileElements(files) && xmlTextWriterEndElement(writer_) >= 0 &&
            TextElement("generalfeedback", "html", "") && Element("defaultgrade", "1.0000000") &&
            Element("penalty", "0.3333333") && Element("hidden", "0") &&
            Element("single", "true") && Element("shuffleanswers", shuffle) &&
            Element("answernumbering", "abc");
  for (int k = 0; ok && k < question.answerCount; ++k) {
    const Answer& answer = question.answers[k];
    const std::string answerText = Cp1251ToUtf8(answer.text);
    std::string answerHtml = answerText.empty() ? "" : "<p>" + EscapeHtml(answerText) + "</p>";
    std::vector<OutgoingFile> answerFiles =
        Media(answer.picturePath, answer.soundPath, stem + "a" + std::to_string(k + 1), number,
              name, answerHtml);
    // The accuracy is rounded to the nearest fraction Moodle accepts, and any change is recorded
    // in the report.
    const MoodleFraction fraction = NearestMoodleFraction(answer.accuracy);
    if (fraction.value != answer.accuracy) {
      report_.Add(
          number, name,
          "оценка " + std::to_string(answer.accuracy) + " % записана как " + fraction.text + " %");
    }
    ok = xmlTextWriterStartElement(writer_, BAD_CAST "answer") >= 0 &&
         xmlTextWriterWriteAttribute(writer_, BAD_CAST "fraction",
                                     BAD_CAST MoodleFractionAttribute(fraction).c_str()) >= 0 &&
         xmlTextWriterWriteAttribute(writer_, BAD_CAST "format", BAD_CAST "html") >= 0 &&
         Element("text", answerHtml) && FileElements(answerFiles) &&
         TextElement("feedback", "html", "") && xmlTextWriterEndElement(writer_) >= 0;
  }
  // Closes the <question> element opened at the start of the chain above.
  return ok && xmlTextWriterEndElement(writer_) >= 0;
}

bool MoodleXmlWriter::Write() {
  // LeaveOpen means closing or freeing the buffer leaves out_'s file open.
  xmlOutputBufferPtr buffer =
      xmlOutputBufferCreateIO(&WriteToFile, &LeaveOpen, &out_.File(), nullptr);
  if (buffer == nullptr) return Fail();
  writer_ = xmlNewTextWriter(buffer);
  if (writer_ == nullptr) {
    // The writer was not created, so the buffer is not owned by anything and is closed here.
    xmlOutputBufferClose(buffer);
    return Fail();
  }
  if (xmlTextWriterSetIndent(writer_, 1) < 0 ||
      xmlTextWriterSetIndentString(writer_, BAD_CAST "  ") < 0 ||
      xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", nullptr) < 0 ||
      xmlTextWriterStartElement(writer_, BAD_CAST "quiz") < 0 || !Category()) {
    // writer_ is freed by the destructor.
    return Fail();
  }
  const int count = doc_.questionCount;
  for (int position = 0; position < count; ++position) {
    if (!QuestionElement(position)) return Fail();
    // Called after each question with done and total. A false reply aborts, with the message set
    // here rather than left to the export.
    if (progress_ && !progress_(static_cast<unsigned long long>(position + 1),
                                static_cast<unsigned long long>(count))) {
      error_.message = "Экспорт прерван.";
      return false;
    }
  }
  if (xmlTextWriterEndDocument(writer_) < 0) return Fail();
  // Freeing the writer flushes what it still holds; a write error then shows in the count.
  const int flushed = xmlTextWriterFlush(writer_);
  xmlFreeTextWriter(writer_);
  writer_ = nullptr;
  if (flushed < 0) return Fail();
  // The report fields are set only after the final flush succeeds.
  report_.isExport = true;
  report_.questionsDone = count;
  return true;
}

}  // namespace

bool WriteMoodleXml(const TestDocument& doc, FileReplacement& out, BankReport& report,
                    BankError& error, const BankProgress& progress) {
  // The writer lives only for this call; its destructor frees libxml2's writer and the temporary
  // folder whether or not Write succeeded.
  MoodleXmlWriter writer(doc, out, report, error, progress);
  return writer.Write();
}

}  // namespace vornet
