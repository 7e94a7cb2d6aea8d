/*
 * Reads a QTI zip package into a BankSink. It opens the archive under size limits, parses the
 * manifest, then the test if one is listed, and reads each item in the resulting order. Questions
 * go to the sink one at a time with progress, and the settings go last. Media referenced by taken
 * items and their variants are extracted into files the sink names. Any failure stops the read and
 * leaves one message in the BankError naming the package, the entry and the line when known;
 * missing or external media only add notes to the question.
 */
#include <algorithm>
#include <optional>
#include <set>

#include "banks/bank_readers.h"
#include "banks/qti_item.h"
#include "banks/qti_manifest.h"
#include "banks/qti_reader_limits.h"
#include "banks/safe_xml.h"
#include "banks/zip_package.h"

namespace vornet {
namespace {

constexpr const char* kManifest = "imsmanifest.xml";

// Reads one package and reports its failures as "Пакет «bank.zip», элемент items/q3.xml,
// строка 7: ...".
class QtiPackageReader {
 public:
  QtiPackageReader(const std::string& path, const ZipLimits& limits, BankSink& sink,
                   BankError& error)
      : path_(path), limits_(limits), sink_(sink), error_(error) {
    // Messages show only the last path component: "dir/bank.zip" gives "bank.zip".
    const size_t slash = path.rfind('/');
    fileName_ = slash == std::string::npos ? path : path.substr(slash + 1);
  }

  bool Read() {
    std::string why;
    std::string entry;
    // Open may name the offending entry in `entry`, which then goes into the message.
    if (!package_.Open(path_, limits_, why, entry)) return Fail(entry, 0, why);
    if (!package_.Has(kManifest)) {
      return Fail("", 0, "нет файла imsmanifest.xml: это не пакет QTI");
    }
    SafeXml manifestXml;
    QtiManifest manifest;
    int line = 0;
    if (!ParseEntry(kManifest, manifestXml)) return false;
    if (!ParseQtiManifest(manifestXml.Root(), package_, manifest, line, why)) {
      return Fail(kManifest, line, why);
    }
    BankSettings settings;
    // Without a test, the manifest's order is used with duplicates removed.
    std::vector<std::string> items = InTestOrder(manifest.items, {});
    if (!manifest.test.empty()) {
      SafeXml testXml;
      QtiTest test;
      if (!ParseEntry(manifest.test, testXml)) return false;
      if (!ParseQtiTest(testXml.Root(), EntryFolder(manifest.test), test, line, why)) {
        return Fail(manifest.test, line, why);
      }
      settings = test.settings;
      // The test's order comes first; items the test does not list still follow in manifest order.
      items = InTestOrder(manifest.items, test.itemOrder);
    }
    if (items.empty()) return Fail(kManifest, 0, "в пакете нет заданий QTI");

    int number = 0;
    int taken = 0;
    int shuffled = 0;
    for (const std::string& item : items) {
      QtiItem parsed;
      if (!ReadItem(item, parsed)) return false;
      // Numbers count every item read, skipped ones included, so they follow the package order.
      parsed.question.number = ++number;
      if (parsed.question.skipReason.empty()) {
        ++taken;
        shuffled += parsed.shuffle ? 1 : 0;
      }
      // Skipped questions go to the sink too, carrying their skipReason.
      sink_.TakeQuestion(std::move(parsed.question));
      // A false return from the sink's Progress aborts the read with a message.
      if (!sink_.Progress(package_.ReadSoFar(), package_.DeclaredTotal())) {
        return Fail("", 0, "чтение прервано");
      }
    }
    // Answers are shuffled only when every taken item asks for it: 3 taken and 2 shuffled leave it
    // false. With no taken item, the value stays as the test or the defaults gave it.
    if (taken > 0) settings.shuffleAnswers = shuffled == taken;
    sink_.TakeSettings(settings);
    return true;
  }

 private:
  bool Fail(const std::string& entry, int line, const std::string& why) {
    // Entry and line are optional parts of the message: an empty entry or a zero line is left out.
    std::string message = "Пакет «" + fileName_ + "»";
    if (!entry.empty()) message += ", элемент " + entry;
    if (line > 0) message += ", строка " + std::to_string(line);
    error_.message = message + ": " + why;
    return false;
  }

  bool ParseEntry(const std::string& entry, SafeXml& xml) {
    std::string bytes;
    std::string why;
    int line = 0;
    // Each XML entry is capped at limits_.xmlBytes before it is parsed.
    if (!package_.ReadEntry(entry, limits_.xmlBytes, bytes, why)) return Fail(entry, 0, why);
    if (!xml.Parse(bytes, line, why)) return Fail(entry, line, why);
    return true;
  }

  // The items in the test's order, then those the test does not name in the manifest's order;
  // an item listed twice is read once.
  static std::vector<std::string> InTestOrder(const std::vector<std::string>& listed,
                                              const std::vector<std::string>& order) {
    std::vector<std::string> items;
    std::set<std::string> placed;
    const std::set<std::string> known(listed.begin(), listed.end());
    for (const std::string& item : order) {
      // Entries the test names but the manifest does not list are ignored, and `placed` keeps each
      // item once. For example, listed [a, b, c] with order [c, x, a] gives [c, a, b].
      if (known.count(item) != 0 && placed.insert(item).second) items.push_back(item);
    }
    for (const std::string& item : listed) {
      if (placed.insert(item).second) items.push_back(item);
    }
    return items;
  }

  bool ReadItem(const std::string& entry, QtiItem& item) {
    SafeXml xml;
    std::string why;
    int line = 0;
    if (!ParseEntry(entry, xml)) return false;
    if (!ParseQtiItem(xml.Root(), item, line, why)) return Fail(entry, line, why);
    BankQuestion& question = item.question;
    // Skipped items get no media, so nothing is extracted for them.
    if (!question.skipReason.empty()) return true;
    const std::string folder = EntryFolder(entry);
    if (!TakeMedia(entry, folder, item.media.pictures, true, "", question.picture,
                   question.picturesDropped, question.notes) ||
        !TakeMedia(entry, folder, item.media.sounds, false, "", question.sound,
                   question.soundsDropped, question.notes)) {
      return false;
    }
    // Indexes item.choices by variant, relying on ParseQtiItem giving one entry per variant.
    for (size_t k = 0; k < question.variants.size(); ++k) {
      BankVariant& variant = question.variants[k];
      // Notes about a variant's media are kept with the question, prefixed by the variant's
      // 1-based number.
      const std::string prefix = "вариант " + std::to_string(k + 1) + ": ";
      if (!TakeMedia(entry, folder, item.choices[k].pictures, true, prefix, variant.picture,
                     variant.picturesDropped, question.notes) ||
          !TakeMedia(entry, folder, item.choices[k].sounds, false, prefix, variant.sound,
                     variant.soundsDropped, question.notes)) {
        return false;
      }
    }
    return true;
  }

  // Extracts the first of `refs` for `media` and counts the others as dropped.
  bool TakeMedia(const std::string& entry, const std::string& folder,
                 const std::vector<QtiMediaRef>& refs, bool picture, const std::string& prefix,
                 BankMedia& media, int& dropped, std::vector<std::string>& notes) {
    // With no reference, the media and its dropped count are left untouched.
    if (refs.empty()) return true;
    dropped = static_cast<int>(refs.size()) - 1;
    const QtiMediaRef& ref = refs.front();
    const std::string kind = picture ? "картинка" : "звук";
    const std::string ending = picture ? "а" : "";
    // An external reference or a missing entry only adds a note, while a reference escaping the
    // package fails the whole read.
    if (IsExternalReference(ref.reference)) {
      notes.push_back(prefix + kind + " «" + ref.reference + "» вне пакета не взят" + ending);
      return true;
    }
    const std::optional<std::string> name = ResolvePackageReference(folder, ref.reference);
    if (!name) {
      return Fail(entry, ref.line, "ссылка «" + ref.reference + "» выходит за пределы пакета");
    }
    if (!package_.Has(*name)) {
      notes.push_back(prefix + kind + " «" + *name + "» не найден" + ending + " в пакете");
      return true;
    }
    // The extension is whatever follows the last dot, unless a slash comes after that dot. So
    // "img/Photo.JPG" gives "jpg", and "v2.0/pic" gives none.
    const size_t dot = name->rfind('.');
    std::string extension = dot == std::string::npos || name->find('/', dot) != std::string::npos
                                ? std::string()
                                : name->substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    // An empty destination from the sink means no file could be made, which fails the read.
    const std::string destination = sink_.NewMediaPath(extension);
    std::string why;
    if (destination.empty()) return Fail(*name, 0, "файл для распакованного элемента не создаётся");
    if (!package_.ExtractEntry(*name, destination, why)) return Fail(*name, 0, why);
    media.path = destination;
    media.where = "элемент пакета " + *name;
    return true;
  }

  // Bound to the caller's string, which ReadQtiWithLimits keeps alive for the reader's whole life.
  const std::string& path_;
  const ZipLimits limits_;
  BankSink& sink_;
  BankError& error_;
  std::string fileName_;
  ZipPackage package_;
};

}  // namespace

bool ReadQtiWithLimits(const std::string& path, const ZipLimits& limits, BankSink& sink,
                       BankError& error) {
  // The reader, and the package it opens, live only for this call.
  return QtiPackageReader(path, limits, sink, error).Read();
}

bool ReadQti(const std::string& path, BankSink& sink, BankError& error) {
  return ReadQtiWithLimits(path, ZipLimits{}, sink, error);
}

}  // namespace vornet
