// Moodle XML: <quiz> holding <question type="..."> elements. Multiple choice and true/false are
// taken; categories give the test's name and settings; every other type is named and skipped.
// Embedded files (<file encoding="base64">, the old <image_base64>) are decoded piece by piece
// straight into files the sink gives, and bound to the texts that reference them through
// @@PLUGINFILE@@. The file is read with a SAX parser (see moodle_xml_stream.h), so memory stays
// bounded whatever the size of an embedded file.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <vector>

#include "banks/bank_readers.h"
#include "banks/base64_stream.h"
#include "banks/html_text.h"
#include "banks/moodle_category_info.h"
#include "banks/moodle_text_part.h"
#include "banks/moodle_xml_stream.h"

namespace vornet {

namespace {

// Holds one <question> element's parts while parser events arrive. It is created when a depth-2
// question opens and discarded when it closes. A category entry fills only categoryPath and info.
struct QuestionState {
  std::string type;
  int line = 0;
  std::string name;
  MoodleTextPart questionText;
  std::vector<MoodleTextPart> answers;
  std::string imageName;  // the old format's <image>
  EmbeddedFile image;     // and its <image_base64>
  // The raw text of <shuffleanswers>, read as a flag when the question finishes.
  std::string shuffle;
  // Category elements.
  std::string categoryPath;
  std::string info;
};

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only ASCII letters change, so the bytes of UTF-8 letters stay intact.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Gives the extension in lower case when it is at most eight letters or digits, and otherwise an
// empty string. Examples: "dir/Photo.JPG" gives "jpg", "a.tar.gz" gives "gz" and "x.p%g" gives "".
std::string ExtensionOf(const std::string& name) {
  const std::string base = BaseName(name);
  const size_t dot = base.find_last_of('.');
  if (dot == std::string::npos || dot + 1 == base.size()) return "";
  std::string extension = LowerAscii(base.substr(dot + 1));
  const bool plain = std::all_of(extension.begin(), extension.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
  return plain && extension.size() <= 8 ? extension : "";
}

// Reads a fraction such as "33.33333" or "-50" whatever the locale; 0 when it is no number.
double ParseFraction(const std::string& text) {
  // from_chars ignores the locale, so "33.33333" reads the same where the decimal separator is a
  // comma. Characters after the number are ignored, so "50%" gives 50.
  const std::string trimmed = Trimmed(text);
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // "value != value" holds only for NaN, which from_chars can produce from "nan".
  if (ec != std::errc() || value != value) return 0.0;
  return value;
}

// Receives the parser's events and keeps a stack of open element names. It sends element text
// either to the string being collected or to the active base64 decoder. At most one question and
// one embedded file are in progress at a time.
class MoodleXmlReader : private MoodleXmlEvents {
 public:
  MoodleXmlReader(const std::string& path, BankSink& sink, BankError& error)
      : fileName_(BaseName(path)), path_(path), sink_(sink), error_(error) {}

  bool Read();

 private:
  bool Fail(const std::string& what);
  bool FailAtStream() { return Fail(stream_.ErrorMessage()); }
  bool OnElementStart(const MoodleXmlElement& element) override;
  bool OnElementEnd() override;
  bool OnText(const char* text, size_t size) override;
  bool StartFile(const std::string& name, const std::string& encoding, int line,
                 MoodleTextPart* owner, EmbeddedFile* single);
  bool FinishFile();
  void FinishQuestion();
  void FinishCategory();
  // Only these two types have their files decoded and their answers built.
  bool IsTaken() const {
    return question_ && (question_->type == "multichoice" || question_->type == "truefalse");
  }
  // Records the depth after the element's name was pushed, which matches the depth OnElementEnd
  // sees before it pops.
  void Collect(std::string& target) {
    collecting_ = &target;
    collectingDepth_ = static_cast<int>(elements_.size());
  }

  const std::string fileName_;
  bool rootSeen_ = false;
  const std::string path_;
  BankSink& sink_;
  BankError& error_;
  MoodleXmlStream stream_;
  std::vector<std::string> elements_;  // names of the open elements, the root first
  std::unique_ptr<QuestionState> question_;
  int questionNumber_ = 0;
  // Points into question_. It is cleared when its element closes, which happens before the
  // question itself closes.
  std::string* collecting_ = nullptr;  // where the current element's text goes
  int collectingDepth_ = -1;
  // The embedded file being decoded.
  std::unique_ptr<Base64FileDecoder> decoder_;
  std::string decodingName_;
  int decodingLine_ = 0;
  int decodingDepth_ = -1;
  BankSettings settings_;
  bool settingsFound_ = false;
  // These count the questions that set shuffling on or off. Read combines them when the parse
  // ends.
  int shuffleOn_ = 0;
  int shuffleOff_ = 0;
};

// Returns false so that callers can return it directly, which stops the parse.
bool MoodleXmlReader::Fail(const std::string& what) {
  error_.message = "Файл «" + fileName_ + "», " + what + ".";
  return false;
}

bool MoodleXmlReader::Read() {
  std::string why;
  if (!stream_.Open(path_, why)) {
    error_.message = "Файл «" + fileName_ + "» " + why + ".";
    return false;
  }
  // Run calls the On* handlers below for each element and text piece.
  const MoodleXmlStream::Result result = stream_.Run(*this);
  // kStopped means a handler returned false and has already set the message.
  if (result == MoodleXmlStream::Result::kStopped) return false;  // the events said why
  if (result == MoodleXmlStream::Result::kMalformed) return FailAtStream();
  if (!rootSeen_) return Fail("строка 1: нет корневого элемента «quiz»");
  // Answer shuffling is set only when every question that states it agrees: 3 "true" and 0 "false"
  // give true, while 2 and 1 leave it unset. It overrides any value from the settings line.
  if (shuffleOn_ + shuffleOff_ > 0 && (shuffleOn_ == 0 || shuffleOff_ == 0)) {
    settings_.shuffleAnswers = shuffleOn_ > 0;
    settingsFound_ = true;
  }
  // The sink receives the settings once, after the whole file, and only if something was found.
  if (settingsFound_) sink_.TakeSettings(settings_);
  return true;
}

bool MoodleXmlReader::OnElementStart(const MoodleXmlElement& element) {
  const std::string name = element.Name();
  // The name is pushed before any return, so OnElementEnd's pop stays balanced for ignored
  // elements too.
  elements_.push_back(name);
  const size_t depth = elements_.size();
  if (depth == 1) {
    if (name != "quiz") {
      return Fail("строка " + std::to_string(element.Line()) + ": корневой элемент «" + name +
                  "», а банк Moodle XML начинается с «quiz»");
    }
    rootSeen_ = true;
    return true;
  }
  if (depth == 2) {
    if (name != "question") return true;
    question_ = std::make_unique<QuestionState>();
    question_->type = LowerAscii(Trimmed(element.Attribute("type")));
    question_->line = element.Line();
    // Category entries take no number, so numbers count real questions from 1.
    if (question_->type != "category") ++questionNumber_;
    return true;
  }
  if (!question_ || decoder_) return true;
  // Index 2 is the depth-3 part that holds this element; the depth here is at least 3.
  const std::string& part = elements_[2];
  if (depth == 3) {
    if (name == "questiontext") {
      const std::string format = LowerAscii(Trimmed(element.Attribute("format")));
      question_->questionText.format = format.empty() ? "moodle_auto_format" : format;
    } else if (name == "answer") {
      MoodleTextPart answer;
      const std::string format = LowerAscii(Trimmed(element.Attribute("format")));
      // An answer without a format takes the question text's format if that has been seen, and
      // otherwise moodle_auto_format.
      answer.format = !format.empty()                           ? format
                      : !question_->questionText.format.empty() ? question_->questionText.format
                                                                : "moodle_auto_format";
      answer.fraction = ParseFraction(element.Attribute("fraction"));
      question_->answers.push_back(std::move(answer));
    } else if (name == "shuffleanswers") {
      Collect(question_->shuffle);
    } else if (name == "image") {
      Collect(question_->imageName);
    } else if (name == "image_base64" && IsTaken()) {
      // The file name is whatever <image> text has been collected by then.
      return StartFile(Trimmed(question_->imageName), "base64", element.Line(), nullptr,
                       &question_->image);
    }
    return true;
  }
  if (depth != 4) return true;
  MoodleTextPart* owner = nullptr;
  if (part == "questiontext") owner = &question_->questionText;
  // An answer's children belong to the answer started most recently.
  if (part == "answer" && !question_->answers.empty()) owner = &question_->answers.back();
  if (name == "text") {
    if (owner != nullptr) {
      owner->textSeen = true;
      Collect(owner->text);
    } else if (part == "name") {
      Collect(question_->name);
    } else if (part == "category") {
      Collect(question_->categoryPath);
    } else if (part == "info") {
      Collect(question_->info);
    }
  } else if (name == "file" && owner != nullptr && IsTaken()) {
    // Leading slashes are removed, so path "/" and name "a.png" give "a.png", the form written
    // after "@@PLUGINFILE@@/".
    std::string fileName = element.Attribute("path") + element.Attribute("name");
    while (!fileName.empty() && fileName.front() == '/') fileName.erase(0, 1);
    return StartFile(fileName, element.Attribute("encoding"), element.Line(), owner, nullptr);
  }
  return true;
}

bool MoodleXmlReader::OnElementEnd() {
  // This is the depth before the pop, the same value that Collect and StartFile recorded.
  const int depth = static_cast<int>(elements_.size());
  if (depth == collectingDepth_) {
    collecting_ = nullptr;
    collectingDepth_ = -1;
  }
  // The file is finished before the question, so Bind sees it complete.
  if (depth == decodingDepth_ && !FinishFile()) return false;
  // Computed before the pop, while back() is still the closing element.
  const bool questionEnds = depth == 2 && question_ && elements_.back() == "question";
  elements_.pop_back();
  if (questionEnds) {
    if (question_->type == "category") {
      FinishCategory();
    } else {
      FinishQuestion();
    }
    question_.reset();
    // Progress is reported after each question. A false answer from the sink stops the import.
    if (!sink_.Progress(stream_.BytesRead(), stream_.FileSize())) {
      error_.message = "Импорт прерван.";
      return false;
    }
  }
  return true;
}

// Text arrives in pieces of at most the parser's input; an embedded file's go straight on.
bool MoodleXmlReader::OnText(const char* text, size_t size) {
  if (decoder_) {
    if (!decoder_->Feed(text, size)) {
      return Fail("строка " + std::to_string(decodingLine_) + ": вложенный файл «" + decodingName_ +
                  "» не декодируется из base64 или не записывается");
    }
    return true;
  }
  // Text outside a collected element is dropped.
  if (collecting_ != nullptr) collecting_->append(text, size);
  return true;
}

bool MoodleXmlReader::StartFile(const std::string& name, const std::string& encoding, int line,
                                MoodleTextPart* owner, EmbeddedFile* single) {
  // Any other encoding is skipped without an error and without a file.
  if (LowerAscii(Trimmed(encoding)) != "base64") return true;
  // A file the text already read does not mention is never decoded.
  if (owner != nullptr && owner->textSeen && !owner->References(name)) return true;
  // An empty path from the sink counts as a failure to write.
  const std::string path = sink_.NewMediaPath(ExtensionOf(name));
  auto decoder = path.empty() ? nullptr : std::make_unique<Base64FileDecoder>(path);
  if (!decoder || !decoder->IsOpen()) {
    return Fail("строка " + std::to_string(line) + ": вложенный файл «" + name +
                "» не удаётся записать на диск");
  }
  // The file is recorded when decoding starts. If decoding fails, the parse stops.
  EmbeddedFile file{name, path, line};
  if (owner != nullptr) owner->files.push_back(file);
  if (single != nullptr) *single = file;
  decoder_ = std::move(decoder);
  decodingName_ = name;
  decodingLine_ = line;
  // OnElementEnd finishes the file when an element at this depth closes.
  decodingDepth_ = static_cast<int>(elements_.size());
  return true;
}

bool MoodleXmlReader::FinishFile() {
  const bool ok = decoder_->Finish();
  // The decoder is released even on failure, so the stream never feeds a finished decoder.
  decoder_.reset();
  decodingDepth_ = -1;
  if (!ok) {
    return Fail("строка " + std::to_string(decodingLine_) + ": вложенный файл «" + decodingName_ +
                "» не декодируется из base64 или не записывается");
  }
  return true;
}

void MoodleXmlReader::FinishQuestion() {
  QuestionState& state = *question_;
  BankQuestion question;
  question.number = questionNumber_;
  question.name = MoodleAutoToPlainText(state.name).text;
  // Unsupported types still reach the sink, with a reason instead of variants.
  if (!IsTaken()) {
    question.skipReason =
        state.type.empty() ? "тип вопроса не указан" : "тип «" + state.type + "» не поддерживается";
    sink_.TakeQuestion(std::move(question));
    return;
  }
  // The question text is bound first, so its picture takes precedence over the old format's image.
  state.questionText.Bind(question.picture, question.sound, question.picturesDropped,
                          question.soundsDropped, question.text, question.notes);
  const std::string imageName = Trimmed(state.imageName);
  if (!state.image.path.empty()) {
    // With a picture already bound, the old image counts as dropped and its file is deleted.
    if (question.picture.Present()) {
      ++question.picturesDropped;
      std::remove(state.image.path.c_str());
    } else {
      question.picture = BankMedia{state.image.path, "строка " + std::to_string(state.image.line)};
    }
  } else if (!imageName.empty()) {
    question.notes.push_back("картинка «" + imageName + "» не вложена в файл");
  }
  if (state.type == "multichoice") {
    // Each answer becomes one variant, in order. Its notes are prefixed with its 1-based number,
    // and the Markdown note is added once without a prefix.
    for (size_t k = 0; k < state.answers.size(); ++k) {
      MoodleTextPart& answer = state.answers[k];
      BankVariant variant;
      std::vector<std::string> notes;
      answer.Bind(variant.picture, variant.sound, variant.picturesDropped, variant.soundsDropped,
                  variant.text, notes);
      for (const std::string& note : notes) {
        if (note != kMoodleMarkdownNote) {
          question.notes.push_back("вариант " + std::to_string(k + 1) + ": " + note);
        } else if (std::find(question.notes.begin(), question.notes.end(), note) ==
                   question.notes.end()) {
          question.notes.push_back(note);
        }
      }
      variant.credit = answer.fraction;
      question.variants.push_back(std::move(variant));
    }
  } else {
    // True/false: "Верно" then "Неверно", each with the grade of the answer that says so.
    BankVariant right{"Верно", 0.0, {}, {}, 0, 0};
    BankVariant wrong{"Неверно", 0.0, {}, {}, 0, 0};
    bool rightFound = false;
    bool wrongFound = false;
    for (MoodleTextPart& answer : state.answers) {
      std::vector<std::string> unused;
      // The answer text is lowered and compared with "true" and "false". Any files it brought are
      // deleted, because the two variants carry no media.
      const std::string word = LowerAscii(Trimmed(answer.Plain(unused).text));
      for (const EmbeddedFile& file : answer.files) std::remove(file.path.c_str());
      // Only the first answer with each word counts; later duplicates are ignored.
      if (word == "true" && !rightFound) {
        right.credit = answer.fraction;
        rightFound = true;
      } else if (word == "false" && !wrongFound) {
        wrong.credit = answer.fraction;
        wrongFound = true;
      }
    }
    // Answers named otherwise count in their order: the first says true.
    if (!rightFound && !wrongFound && state.answers.size() == 2) {
      right.credit = state.answers[0].fraction;
      wrong.credit = state.answers[1].fraction;
    }
    question.variants.push_back(std::move(right));
    question.variants.push_back(std::move(wrong));
  }
  // Shuffling is counted only for supported questions that reach this point.
  const std::string shuffle = LowerAscii(Trimmed(state.shuffle));
  if (shuffle == "true" || shuffle == "1") ++shuffleOn_;
  if (shuffle == "false" || shuffle == "0") ++shuffleOff_;
  sink_.TakeQuestion(std::move(question));
}

void MoodleXmlReader::FinishCategory() {
  QuestionState& state = *question_;
  const std::string name = NameFromCategoryPath(Trimmed(state.categoryPath));
  // The first category with a usable name sets the test name. "$course$/top" alone gives no name.
  if (!name.empty() && !settings_.testName) {
    settings_.testName = name;
    settingsFound_ = true;
  }
  // Checked before the line is removed. The marker alone counts as found, even when no field
  // parses.
  const bool hadSettings = state.info.find("vornet-settings:") != std::string::npos;
  const std::string info = TakeSettingsLine(state.info, settings_);
  if (hadSettings) settingsFound_ = true;
  // The info text is always read as HTML.
  const std::string description = HtmlToPlainText(info).text;
  // Moodle describes the default categories it makes itself; that is no test's description.
  if (!description.empty() && !settings_.description &&
      description.rfind("The default category", 0) != 0) {
    settings_.description = description;
    settingsFound_ = true;
  }
}

}  // namespace

// Returns false with the message in `error` when the file cannot be read or a handler stops the
// parse.
bool ReadMoodleXml(const std::string& path, BankSink& sink, BankError& error) {
  MoodleXmlReader reader(path, sink, error);
  return reader.Read();
}

}  // namespace vornet
