/*
 * Exports a TestDocument as a QTI zip package written through a FileReplacement's descriptor.
 * Bitmaps are planned and handed to a conversion pool before any item is written, so PNG
 * conversion runs while items are built, and each item waits only for its own pictures. Each
 * question with answers becomes an item XML under items/, with its media stored once under media/
 * and listed in every resource that uses them. The test XML and the manifest are added last.
 * libzip reads scratch PNGs and sounds only at zip_close, so the scratch folder must outlast the
 * close.
 */
#include <stdlib.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "banks/bank_export.h"
#include "banks/png_conversion_pool.h"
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
    // TMPDIR is used when set and non-empty; otherwise /tmp.
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vornet-qti-XXXXXX";
    // On failure path_ stays empty and IsOpen reports false, which makes Write fail before
    // anything else happens.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    // Every name handed out by NewFile is unlinked, whether or not the file was made, and only
    // then the folder, since rmdir needs it empty.
    for (const std::string& file : files_) ::unlink(file.c_str());
    if (!path_.empty()) ::rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool IsOpen() const { return !path_.empty(); }
  // Only records and returns a path inside the folder; whoever writes the file creates it.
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
    // Every byte of a multibyte UTF-8 sequence is at or above 0x80, so only single-byte control
    // characters are replaced.
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
  }
  return text;
}

std::string Number(int value, int width) {
  std::string digits = std::to_string(value);
  // Pads with zeros up to the width and never truncates: Number(7, 4) is "0007", while
  // Number(12345, 4) is "12345".
  return std::string(digits.size() < static_cast<size_t>(width) ? width - digits.size() : 0, '0') +
         digits;
}

// Items are named by question number: question 12 becomes "item0012".
std::string ItemName(int number) { return "item" + Number(number, 4); }

std::string VariantMediaName(const std::string& itemName, int index) {
  // Variants are numbered from 1: index 0 of item0012 gives "item0012_01".
  return itemName + "_" + Number(index + 1, 2);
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
    // The reason is copied before zip_error_fini releases the error.
    const std::string why = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    if (archive_ == nullptr) return Fail("архив не создаётся (" + why + ")");

    // Must run before the loop, because AddPicture looks up every bitmap in pictures_ and waits on
    // the job planned here.
    PlanPictures();
    // Slot 0 is reserved for the test resource. It is filled in after the loop, once its
    // dependencies on all items are known.
    std::vector<QtiResourceOut> resources(1);
    QtiTestOut test;
    test.title = XmlText(doc_.testInfo.name);
    const TestSettings& settings = doc_.testSettings;
    // Time limits are written only when the document marks them as limited.
    if (settings.testTimeLimited != 0) test.testMinutes = settings.testMinutes;
    if (settings.questionTimeLimited != 0) test.questionMinutes = settings.questionMinutes;
    test.shuffleQuestions = settings.shuffleQuestions != 0;
    // The tester asks a part of the questions only when it shuffles them.
    if (test.shuffleQuestions && settings.questionsToAsk > 0) {
      test.questionsToAsk = settings.questionsToAsk;
    }
    for (int position = 0; position < doc_.questionCount; ++position) {
      const Question& question = doc_.QuestionAt(position);
      // Numbers come from the position, not from how many items were written, so a skipped
      // question leaves a gap in the item names.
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
      // The progress callback is optional; when present, a false return aborts the export.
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
    // archive_ is cleared first so the destructor never touches the archive after zip_close.
    // zip_close frees it on success, and it is discarded here on failure.
    zip_t* archive = archive_;
    archive_ = nullptr;
    if (zip_close(archive) != 0) {
      // On failure libzip leaves the archive open, so its message is read before it is discarded.
      const std::string closeWhy = zip_strerror(archive);
      zip_discard(archive);
      return Fail("файл не записывается: диск переполнен или недоступен (" + closeWhy + ")");
    }
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    error_.message = "Пакет QTI не записан: " + why;
    return false;
  }

  bool FailToAdd(const std::string& entry) {
    return Fail("элемент " + entry + " не добавляется (" + zip_strerror(archive_) + ")");
  }

  bool WriteItem(const Question& question, int number, QtiResourceOut& resource) {
    const std::string name = ItemName(number);
    resource.identifier = name;
    resource.type = "imsqti_item_xmlv2p1";
    resource.href = "items/" + name + ".xml";
    resource.files.push_back(resource.href);
    QtiItemOut item;
    item.identifier = name;
    item.title = "Вопрос " + std::to_string(number);
    item.text = XmlText(question.text);
    // The answers' shuffle comes from the test settings, so it is the same for every item.
    item.shuffle = doc_.testSettings.shuffleAnswers != 0;
    if (!AddPicture(question.picturePath, number, resource, item.picture) ||
        !AddSound(question.soundPath, name, number, resource, item.sound)) {
      return false;
    }
    // Answers past kMaxAnswers are not exported. PlanPictures uses the same bound, so every
    // picture requested here was planned.
    for (int k = 0; k < question.answerCount && k < kMaxAnswers; ++k) {
      const Answer& answer = question.answers[k];
      QtiChoiceOut choice;
      choice.text = XmlText(answer.text);
      choice.credit = answer.accuracy;
      if (!AddPicture(answer.picturePath, number, resource, choice.picture) ||
          !AddSound(answer.soundPath, VariantMediaName(name, k), number, resource, choice.sound)) {
        return false;
      }
      item.choices.push_back(std::move(choice));
    }
    return AddXml(resource.href, QtiItemXml(item));
  }

  // Names every distinct bitmap's PNG after the question or variant that first shows it, and
  // starts converting them all ahead of the items that wait for them.
  void PlanPictures() {
    std::vector<PngConversionPool::Job> jobs;
    // The job index is taken before the push, so it equals the job's position both in jobs and in
    // pngPaths_.
    auto plan = [&](const std::string& bmpPath, const std::string& name) {
      // A bitmap shown again keeps the name and job of its first showing.
      if (bmpPath.empty() || pictures_.count(bmpPath) != 0) return;
      pictures_[bmpPath] = PlannedPicture{jobs.size(), "media/" + name + ".png", false};
      jobs.push_back({bmpPath, scratch_.NewFile(name + ".png")});
    };
    for (int position = 0; position < doc_.questionCount; ++position) {
      const Question& question = doc_.QuestionAt(position);
      // Skips the same questions Write skips, so the names match the items that show the pictures.
      if (question.answerCount == 0) continue;
      const std::string name = ItemName(position + 1);
      plan(question.picturePath, name);
      for (int k = 0; k < question.answerCount && k < kMaxAnswers; ++k) {
        plan(question.answers[k].picturePath, VariantMediaName(name, k));
      }
    }
    pngPaths_.clear();
    // The PNG paths are copied out before the jobs are moved into the pool.
    for (const PngConversionPool::Job& job : jobs) pngPaths_.push_back(job.pngPath);
    pool_ = std::make_unique<PngConversionPool>(std::move(jobs));
  }

  // Adds a bitmap's PNG to the package once it is converted, the first time it is shown.
  // `reference` receives its name as the item refers to it.
  bool AddPicture(const std::string& bmpPath, int number, QtiResourceOut& resource,
                  std::string& reference) {
    if (bmpPath.empty()) return true;
    // at() requires that the bitmap was planned; both the skip rule and the answer bound match
    // PlanPictures.
    PlannedPicture& picture = pictures_.at(bmpPath);
    // Only the first showing waits for the conversion and adds the entry; later showings just list
    // it and refer to it.
    if (!picture.added) {
      std::string why;
      if (!pool_->Wait(picture.job, why)) {
        return Fail("вопрос " + std::to_string(number) + ": картинка «" + bmpPath +
                    "» не записана: " + why);
      }
      if (!AddFile(picture.entry, pngPaths_[picture.job])) return false;
      picture.added = true;
    }
    ListFile(resource, picture.entry);
    // Items live under items/, so the reference climbs one folder, as in "../media/item0003.png".
    reference = "../" + picture.entry;
    return true;
  }

  // Sounds are PCM waves already and go in as they are.
  bool AddSound(const std::string& wavPath, const std::string& name, int number,
                QtiResourceOut& resource, std::string& reference) {
    if (wavPath.empty()) return true;
    auto found = added_.find(wavPath);
    if (found == added_.end()) {
      const std::string entry = "media/" + name + ".wav";
      // The readability check fails now, naming the question, because libzip reads the file only
      // when the archive is closed.
      if (::access(wavPath.c_str(), R_OK) != 0) {
        return Fail("вопрос " + std::to_string(number) + ": звук «" + wavPath + "» не читается");
      }
      if (!AddFile(entry, wavPath)) return false;
      // A sound used again keeps the entry named after its first use.
      found = added_.emplace(wavPath, entry).first;
    }
    ListFile(resource, found->second);
    reference = "../" + found->second;
    return true;
  }

  static void ListFile(QtiResourceOut& resource, const std::string& entry) {
    // Keeps each entry once in a resource's file list, even when the question and several variants
    // share a medium.
    if (std::find(resource.files.begin(), resource.files.end(), entry) == resource.files.end()) {
      resource.files.push_back(entry);
    }
  }

  // Media are stored as they are: PNG is compressed already and deflating PCM gains little
  // for its cost. libzip reads the file only when the archive is closed.
  bool AddFile(const std::string& entry, const std::string& path) {
    zip_source_t* source = zip_source_file(archive_, path.c_str(), 0, -1);
    if (source == nullptr) return FailToAdd(entry);
    // When the add fails, the source is still owned here and is freed.
    const zip_int64_t index = zip_file_add(archive_, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      return FailToAdd(entry);
    }
    zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    return true;
  }

  bool AddXml(const std::string& entry, const std::string& xml) {
    // At least one byte is allocated, so an empty document still gets a buffer.
    void* copy = std::malloc(xml.size() == 0 ? 1 : xml.size());
    if (copy == nullptr) return Fail("не хватает памяти");
    std::copy(xml.begin(), xml.end(), static_cast<char*>(copy));
    // With the last argument set to 1, libzip frees the copy along with the source; until the
    // source exists, the copy is freed here.
    zip_source_t* source = zip_source_buffer(archive_, copy, xml.size(), 1);
    if (source == nullptr) {
      std::free(copy);
      return FailToAdd(entry);
    }
    if (zip_file_add(archive_, entry.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      return FailToAdd(entry);
    }
    return true;
  }

  const TestDocument& doc_;
  FileReplacement& out_;
  BankReport& report_;
  BankError& error_;
  const BankProgress& progress_;
  ScratchFolder scratch_;
  // Initialized from out_, which is declared earlier and so is bound first.
  ZipDescriptorTarget target_{out_.File().Descriptor()};
  zip_t* archive_ = nullptr;
  struct PlannedPicture {
    // Index of the conversion job, both in the pool and in pngPaths_.
    size_t job = 0;
    std::string entry;
    // Set once the PNG entry has been added to the archive.
    bool added = false;
  };
  std::map<std::string, PlannedPicture> pictures_;  // bitmap file -> its PNG
  std::vector<std::string> pngPaths_;               // by job
  std::unique_ptr<PngConversionPool> pool_;         // ends before the scratch folder goes
  std::map<std::string, std::string> added_;        // sound file -> entry
};

}  // namespace

bool WriteQti(const TestDocument& doc, FileReplacement& out, BankReport& report, BankError& error,
              const BankProgress& progress) {
  // The writer lives only for this call, so its scratch folder is removed when the call returns.
  return QtiPackageWriter(doc, out, report, error, progress).Write();
}

}  // namespace vornet
