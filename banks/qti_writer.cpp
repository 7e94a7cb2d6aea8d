#include <stdlib.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "banks/bank_export.h"
#include "banks/media_convert.h"
#include "banks/qti_documents.h"
#include "banks/zip_descriptor_target.h"
#include "platform/codepage.h"

namespace vornet {
namespace {

// A private folder for the PNG files made from the test's bitmaps; libzip reads them when the
// archive is closed, and the folder goes with this object.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vornet-qti-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    for (const std::string& file : files_) ::unlink(file.c_str());
    if (!path_.empty()) ::rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool IsOpen() const { return !path_.empty(); }
  std::string NewFile(const std::string& name) {
    files_.push_back(path_ + "/" + name);
    return files_.back();
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

// Windows-1251 text as UTF-8 that XML can hold: control characters become blanks.
std::string XmlText(const std::string& cp1251) {
  std::string text = Cp1251ToUtf8(cp1251);
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
  }
  return text;
}

std::string Number(int value, int width) {
  std::string digits = std::to_string(value);
  return std::string(digits.size() < static_cast<size_t>(width) ? width - digits.size() : 0, '0') +
         digits;
}

class QtiPackageWriter {
 public:
  QtiPackageWriter(const TestDocument& doc, FileReplacement& out, BankReport& report,
                   BankError& error, const BankProgress& progress)
      : doc_(doc), out_(out), report_(report), error_(error), progress_(progress) {}

  ~QtiPackageWriter() {
    if (archive_ != nullptr) zip_discard(archive_);
  }

  bool Write() {
    if (!scratch_.IsOpen()) return Fail("временная папка не создаётся");
    zip_error_t zipError;
    zip_error_init(&zipError);
    archive_ = target_.OpenArchive(&zipError);
    const std::string why = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    if (archive_ == nullptr) return Fail(why);

    std::vector<QtiResourceOut> resources(1);
    QtiTestOut test;
    test.title = XmlText(doc_.testInfo.name);
    const TestSettings& settings = doc_.testSettings;
    if (settings.testTimeLimited != 0) test.testMinutes = settings.testMinutes;
    if (settings.questionTimeLimited != 0) test.questionMinutes = settings.questionMinutes;
    test.shuffleQuestions = settings.shuffleQuestions != 0;
    // The tester asks a part of the questions only when it shuffles them.
    if (test.shuffleQuestions && settings.questionsToAsk > 0) {
      test.questionsToAsk = settings.questionsToAsk;
    }
    for (int position = 0; position < doc_.questionCount; ++position) {
      const Question& question = doc_.QuestionAt(position);
      const int number = position + 1;
      if (question.answerCount == 0) {
        report_.Add(number, XmlText(question.text), "пропущен: нет вариантов ответа");
        ++report_.questionsSkipped;
        continue;
      }
      QtiResourceOut resource;
      if (!WriteItem(question, number, resource)) return false;
      test.itemIdentifiers.push_back(resource.identifier);
      test.itemHrefs.push_back(resource.href);
      resources[0].dependencies.push_back(resource.identifier);
      resources.push_back(std::move(resource));
      ++report_.questionsDone;
      if (progress_ && !progress_(static_cast<unsigned long long>(number),
                                  static_cast<unsigned long long>(doc_.questionCount))) {
        return Fail("экспорт прерван");
      }
    }
    resources[0].identifier = "test";
    resources[0].type = "imsqti_test_xmlv2p1";
    resources[0].href = "assessment.xml";
    resources[0].files = {"assessment.xml"};
    if (!AddXml("assessment.xml", QtiTestXml(test)) ||
        !AddXml("imsmanifest.xml", QtiManifestXml(resources))) {
      return false;
    }
    zip_t* archive = archive_;
    archive_ = nullptr;
    if (zip_close(archive) != 0) {
      const std::string closeWhy = zip_strerror(archive);
      zip_discard(archive);
      return Fail(closeWhy);
    }
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    error_.message = "Пакет QTI не записан: " + why;
    return false;
  }

  bool WriteItem(const Question& question, int number, QtiResourceOut& resource) {
    const std::string name = "item" + Number(number, 4);
    resource.identifier = name;
    resource.type = "imsqti_item_xmlv2p1";
    resource.href = "items/" + name + ".xml";
    resource.files.push_back(resource.href);
    QtiItemOut item;
    item.identifier = name;
    item.title = "Вопрос " + std::to_string(number);
    item.text = XmlText(question.text);
    item.shuffle = doc_.testSettings.shuffleAnswers != 0;
    if (!AddPicture(question.picturePath, name, number, resource, item.picture) ||
        !AddSound(question.soundPath, name, number, resource, item.sound)) {
      return false;
    }
    for (int k = 0; k < question.answerCount && k < kMaxAnswers; ++k) {
      const Answer& answer = question.answers[k];
      QtiChoiceOut choice;
      choice.text = XmlText(answer.text);
      choice.credit = answer.accuracy;
      const std::string media = name + "_" + Number(k + 1, 2);
      if (!AddPicture(answer.picturePath, media, number, resource, choice.picture) ||
          !AddSound(answer.soundPath, media, number, resource, choice.sound)) {
        return false;
      }
      item.choices.push_back(std::move(choice));
    }
    return AddXml(resource.href, QtiItemXml(item));
  }

  // Converts a bitmap to PNG once per distinct file and adds it to the package. `reference`
  // receives its name as the item refers to it.
  bool AddPicture(const std::string& bmpPath, const std::string& name, int number,
                  QtiResourceOut& resource, std::string& reference) {
    if (bmpPath.empty()) return true;
    auto found = added_.find(bmpPath);
    if (found == added_.end()) {
      const std::string png = scratch_.NewFile(name + ".png");
      std::string why;
      if (!ConvertBmpToPng(bmpPath, png, why)) {
        return Fail("вопрос " + std::to_string(number) + ": картинка «" + bmpPath +
                    "» не записана: " + why);
      }
      const std::string entry = "media/" + name + ".png";
      if (!AddFile(entry, png)) return false;
      found = added_.emplace(bmpPath, entry).first;
    }
    ListFile(resource, found->second);
    reference = "../" + found->second;
    return true;
  }

  // Sounds are PCM waves already and go in as they are.
  bool AddSound(const std::string& wavPath, const std::string& name, int number,
                QtiResourceOut& resource, std::string& reference) {
    if (wavPath.empty()) return true;
    auto found = added_.find(wavPath);
    if (found == added_.end()) {
      const std::string entry = "media/" + name + ".wav";
      if (::access(wavPath.c_str(), R_OK) != 0) {
        return Fail("вопрос " + std::to_string(number) + ": звук «" + wavPath + "» не читается");
      }
      if (!AddFile(entry, wavPath)) return false;
      found = added_.emplace(wavPath, entry).first;
    }
    ListFile(resource, found->second);
    reference = "../" + found->second;
    return true;
  }

  static void ListFile(QtiResourceOut& resource, const std::string& entry) {
    if (std::find(resource.files.begin(), resource.files.end(), entry) == resource.files.end()) {
      resource.files.push_back(entry);
    }
  }

  // Media are stored as they are: PNG is compressed already and deflating PCM gains little
  // for its cost. libzip reads the file only when the archive is closed.
  bool AddFile(const std::string& entry, const std::string& path) {
    zip_source_t* source = zip_source_file(archive_, path.c_str(), 0, -1);
    if (source == nullptr) return Fail(zip_strerror(archive_));
    const zip_int64_t index = zip_file_add(archive_, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      return Fail(zip_strerror(archive_));
    }
    zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    return true;
  }

  bool AddXml(const std::string& entry, const std::string& xml) {
    void* copy = std::malloc(xml.size() == 0 ? 1 : xml.size());
    if (copy == nullptr) return Fail("не хватает памяти");
    std::copy(xml.begin(), xml.end(), static_cast<char*>(copy));
    zip_source_t* source = zip_source_buffer(archive_, copy, xml.size(), 1);
    if (source == nullptr) {
      std::free(copy);
      return Fail(zip_strerror(archive_));
    }
    if (zip_file_add(archive_, entry.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      return Fail(zip_strerror(archive_));
    }
    return true;
  }

  const TestDocument& doc_;
  FileReplacement& out_;
  BankReport& report_;
  BankError& error_;
  const BankProgress& progress_;
  ScratchFolder scratch_;
  ZipDescriptorTarget target_{out_.File().Descriptor()};
  zip_t* archive_ = nullptr;
  std::map<std::string, std::string> added_;  // media file -> entry
};

}  // namespace

bool WriteQti(const TestDocument& doc, FileReplacement& out, BankReport& report, BankError& error,
              const BankProgress& progress) {
  return QtiPackageWriter(doc, out, report, error, progress).Write();
}

}  // namespace vornet
