/*
 * Saves the document to a test file, and loads or merges one back with every change undoable. A
 * save writes the header and then each listed question's record, in listed order, into a
 * FileReplacement that replaces the target only on Commit. A load snapshots the info, settings and
 * question count in a LoadJournal. It then reads the header, checks the count against the free
 * slots, and fills one claimed slot per record through a SlotFiller that notes every staged file.
 * On any result other than kOk, Undo deletes those files and clears the slots, restoring the
 * order, count, info and settings.
 */
#include "model/qb_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/file_replacement.h"
#include "platform/locked_file.h"

namespace vornet {
namespace {

void WriteDocument(const TestDocument& doc, BinaryWriter& out) {
  QbHeader header;
  header.info = doc.testInfo;
  header.settings = doc.testSettings;
  header.questionCount = doc.questionCount;
  WriteHeader(out, header);
  // Once the writer has failed (for example a media file that cannot be read), no further records
  // are written.
  for (int p = 0; p < doc.questionCount && out.Ok(); ++p)
    WriteQuestionRecord(out, doc.QuestionAt(p));
}

// What a load changed, so that a refused load can be undone completely.
struct LoadJournal {
  TestInfo testInfo;
  TestSettings testSettings;
  int16_t questionCount = 0;
  std::vector<int> filledSlots;
  std::vector<std::string> stagedFiles;
};

void Undo(TestDocument& doc, const LoadJournal& journal) {
  for (const std::string& path : journal.stagedFiles) doc.staging.Remove(path);
  // Clearing also marks each slot free again, including a slot whose record was only partly read.
  for (int slot : journal.filledSlots) ClearSlot(doc.questions[slot]);
  // ClaimFreeSlot listed the new slots after the old count, so resetting from there drops them:
  // with 10 listed and 3 claimed, positions 10 to 12 become -1.
  for (int p = journal.questionCount; p < kMaxQuestions; ++p) doc.questionOrder[p] = -1;
  doc.questionCount = journal.questionCount;
  doc.testInfo = journal.testInfo;
  doc.testSettings = journal.testSettings;
}

// Puts one question record into a claimed slot, staging its media.
class SlotFiller : public QuestionRecordVisitor {
 public:
  SlotFiller(TestDocument& doc, int slot, LoadJournal& journal)
      : doc_(doc), slot_(slot), question_(doc.questions[slot]), journal_(journal) {}

  bool StagingFailed() const { return stagingFailed_; }

  void Text(int answer, std::string text, uint8_t accuracy) override {
    if (answer < 0) {
      question_.text = std::move(text);
      return;
    }
    question_.answers[answer].text = std::move(text);
    question_.answers[answer].accuracy = accuracy;
  }
  void AnswerCount(int count) override { question_.answerCount = static_cast<uint8_t>(count); }
  // Names depend on slot and variant index, so every item of every slot stages to its own path.
  std::string MediaDestination(int answer, MediaKind kind) override {
    const bool picture = kind == MediaKind::kPicture;
    const std::string name = answer < 0 ? (picture ? MediaStaging::QuestionPictureName(slot_)
                                                   : MediaStaging::QuestionSoundName(slot_))
                                        : (picture ? MediaStaging::AnswerPictureName(slot_, answer)
                                                   : MediaStaging::AnswerSoundName(slot_, answer));
    return doc_.staging.PathFor(name);
  }
  bool Media(int answer, MediaKind kind, MediaBlock block, const std::string& path) override {
    if (block == MediaBlock::kAbsent) return true;
    // The staged file could not be written; returning false makes the record read end as kStopped.
    if (block == MediaBlock::kNotCopied) {
      stagingFailed_ = true;
      return false;
    }
    // Journalled before the path is stored, so Undo removes the file even if a later record fails.
    journal_.stagedFiles.push_back(path);
    Answer* variant = answer < 0 ? nullptr : &question_.answers[answer];
    std::string& target = kind == MediaKind::kPicture
                              ? (variant ? variant->picturePath : question_.picturePath)
                              : (variant ? variant->soundPath : question_.soundPath);
    target = path;
    return true;
  }

 private:
  TestDocument& doc_;
  int slot_;
  Question& question_;
  LoadJournal& journal_;
  bool stagingFailed_ = false;
};

FileResult ReadQuestions(TestDocument& doc, BinaryReader& in, int count, LoadJournal& journal) {
  int searchFrom = 0;
  for (int k = 0; k < count; ++k) {
    // The checks in ReadDocument guarantee a free slot here. The search resumes after the last
    // claim because earlier slots are now in use: with slots 3 and 5 free, it claims 3, then
    // searches from 4 and claims 5.
    const int slot = ClaimFreeSlot(doc, searchFrom);
    searchFrom = slot + 1;
    // Recorded before reading, so a record that breaks off midway still has its slot cleared by
    // Undo.
    journal.filledSlots.push_back(slot);
    SlotFiller filler(doc, slot, journal);
    switch (ReadQuestionRecord(in, filler)) {
      case RecordRead::kComplete:
        break;
      case RecordRead::kDamaged:
        return FileResult::kBadFormat;
      // Only a staging failure stops a record, so this is reported as a file that could not be
      // written.
      case RecordRead::kStopped:
        return FileResult::kNoAccess;
    }
  }
  return FileResult::kOk;
}

FileResult ReadDocument(TestDocument& doc, BinaryReader& in, bool merge, LoadJournal& journal) {
  QbHeader header;
  if (!ReadHeader(in, header) || header.questionCount > kMaxQuestions) {
    return FileResult::kBadFormat;
  }
  const int count = header.questionCount;
  // Both limits apply: with 1000 listed questions and ample free slots, a merge of 30 gives 1030
  // and is refused as kNoRoom. A plain load on a reset document never fails here.
  if (count > CountFreeSlots(doc) || doc.questionCount + count > kMaxQuestions) {
    return merge ? FileResult::kNoRoom : FileResult::kBadFormat;
  }
  // A merge keeps the current info and settings.
  if (!merge) {
    doc.testInfo = std::move(header.info);
    doc.testSettings = header.settings;
  }
  return ReadQuestions(doc, in, count, journal);
}

}  // namespace

FileResult SaveTestFile(const TestDocument& doc, const std::string& path) {
  if (path.empty()) return FileResult::kNoAccess;
  FileReplacement replacement(path);
  if (!replacement.IsOpen()) return FileResult::kNoAccess;
  BinaryWriter writer(replacement.File());
  WriteDocument(doc, writer);
  // If either step fails, the FileReplacement destructor deletes the temporary file and the target
  // keeps its old content.
  if (!writer.Flush() || !replacement.Commit()) return FileResult::kNoAccess;
  return FileResult::kOk;
}

bool MayReplaceWithoutAsking(const std::string& path) {
  struct stat info {};
  // A missing path or an empty regular file holds nothing worth keeping.
  if (::stat(path.c_str(), &info) != 0 || (S_ISREG(info.st_mode) && info.st_size == 0)) return true;
  const LockedFile file = LockedFile::OpenForRead(path);
  if (!file.IsOpen()) return true;  // the save itself will report what is wrong
  // Any other readable file may be replaced only when it begins with the magic.
  return StartsWithMagic(file);
}

FileResult LoadTestFile(TestDocument& doc, const std::string& path, bool merge) {
  doc.mediaStaged = true;
  LockedFile file = LockedFile::OpenForRead(path);
  if (!file.IsOpen()) return FileResult::kNoAccess;
  BinaryReader in(file);
  doc.staging.BeginBatch();
  LoadJournal journal;
  // Snapshot taken before ReadDocument, because a plain load overwrites the info and settings.
  journal.testInfo = doc.testInfo;
  journal.testSettings = doc.testSettings;
  journal.questionCount = doc.questionCount;
  const FileResult result = ReadDocument(doc, in, merge, journal);
  if (result != FileResult::kOk) Undo(doc, journal);
  return result;
}

}  // namespace vornet
