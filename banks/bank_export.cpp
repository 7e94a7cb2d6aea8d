/*
 * Exports a test to a bank file. The kQb format is a plain save through SaveTestFile; every other
 * format goes through a FileReplacement, which must open, is filled by the format's writer and
 * then committed into place. When opening or saving fails, the message is chosen from the target's
 * state: not a regular file, read-only, or a folder that cannot be written, and otherwise a
 * general list of causes.
 */
#include "banks/bank_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include "model/qb_file.h"

namespace vornet {
namespace {

// Why a file cannot be written, when its state or its folder's tells; empty otherwise.
std::string CannotWriteMessage(const std::string& path) {
  struct stat info {};
  // The file behind any links is checked, so a link to a read-only file is reported as read-only.
  const std::string target = FileReplacement::ResolveLinks(path);
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return "«" + path + "» — не обычный файл, записать в него нельзя.";
    // The file is called read-only only when none of owner, group or others has a write bit.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      return "Файл «" + path + "» только для чтения, он не будет заменён.";
    }
    return std::string();
  }
  // When the file does not exist yet, its folder must allow writing and entering; a path with no
  // slash means the current folder.
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "Не удалось создать файл «" + path + "»: нет такой папки или нет права записи в неё.";
  }
  return std::string();
}

std::string WriteFailedMessage(const std::string& path) {
  std::string message = CannotWriteMessage(path);
  if (message.empty()) {
    message = "Не удалось записать файл «" + path +
              "»: диск переполнен, файл занят другой программой или не читается картинка либо "
              "звук теста.";
  }
  return message;
}

bool WriteWith(BankFormat format, const TestDocument& doc, FileReplacement& out, BankReport& report,
               BankError& error, const BankProgress& progress) {
  switch (format) {
    case BankFormat::kMoodleXml:
      return WriteMoodleXml(doc, out, report, error, progress);
    case BankFormat::kGift:
      return WriteGift(doc, out, report, error, progress);
    case BankFormat::kAiken:
      return WriteAiken(doc, out, report, error, progress);
    case BankFormat::kQti:
      return WriteQti(doc, out, report, error, progress);
    // kQb never reaches a writer: ExportBank saves it before, so this case gives false.
    case BankFormat::kQb:
      break;
  }
  return false;
}

}  // namespace

bool ExportBank(const TestDocument& doc, const std::string& path, BankFormat format,
                BankReport& report, BankError& error, const BankProgress& progress) {
  // The report is cleared first, so nothing of an earlier run remains in it.
  report = BankReport();
  report.isExport = true;
  if (format == BankFormat::kQb) {
    if (SaveTestFile(doc, path) != FileResult::kOk) {
      // A save that fails leaves any old file as it was; the state of the file says why.
      error.message = WriteFailedMessage(path);
      return false;
    }
    report.questionsDone = doc.questionCount;
    return true;
  }
  FileReplacement out(path);
  if (!out.IsOpen()) {
    error.message = WriteFailedMessage(path);
    return false;
  }
  // The writer counts the questions it wrote and left out.
  if (!WriteWith(format, doc, out, report, error, progress)) {
    // A writer may fail without a message; a general one is supplied then.
    if (error.message.empty()) error.message = "Не удалось записать файл «" + path + "».";
    return false;
  }
  // Only Commit replaces the target, so every return before it leaves an old file as it was.
  if (!out.Commit()) {
    error.message = "Не удалось записать файл «" + path + "»: диск переполнен или файл занят.";
    return false;
  }
  return true;
}

}  // namespace vornet
