#include "model/qb_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "model/binary_reader.h"
#include "platform/locked_file.h"

namespace vornet {
namespace {

// Collects small fields and writes them in blocks; media go straight through.
class BinaryWriter {
 public:
  explicit BinaryWriter(LockedFile& file) : file_(file) {}

  void U8(uint8_t value) { Put(&value, 1); }
  void I16(int16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                                    static_cast<unsigned char>((value >> 8) & 0xFF)};
    Put(bytes, 2);
  }
  void U32(uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    Put(bytes, 4);
  }
  void String(const std::string& text) {
    const std::string stored = CapText(text);
    I16(static_cast<int16_t>(stored.size()));
    Put(stored.data(), stored.size());
  }
  // A media block: 0 for no path; otherwise 1, the length and the file's bytes.
  void Media(const std::string& path) {
    if (path.empty()) {
      U8(0);
      return;
    }
    LockedFile media = LockedFile::OpenForRead(path);
    const int64_t size = media.IsOpen() ? media.Size() : -1;
    if (size < 0 || size > 0xFFFFFFFFLL) {
      ok_ = false;
      return;
    }
    U8(1);
    U32(static_cast<uint32_t>(size));
    Flush();
    char buffer[kMediaCopyBufferSize];
    ok_ = file_.CopyFrom(media, static_cast<uint64_t>(size), buffer, sizeof buffer);
  }
  bool Finish() {
    Flush();
    return ok_;
  }
  bool Ok() const { return ok_; }

 private:
  void Put(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    pending_.insert(pending_.end(), bytes, bytes + size);
    if (pending_.size() >= kMediaCopyBufferSize) Flush();
  }
  void Flush() {
    if (ok_ && !pending_.empty()) ok_ = file_.WriteAll(pending_.data(), pending_.size());
    pending_.clear();
  }

  LockedFile& file_;
  std::vector<char> pending_;
  bool ok_ = true;
};

void WriteDocument(const TestDocument& doc, BinaryWriter& out) {
  for (size_t k = 0; k < kTestFileMagicSize; ++k) out.U8(static_cast<uint8_t>(kTestFileMagic[k]));
  out.String(doc.testInfo.name);
  out.String(doc.testInfo.description);
  out.String(doc.testInfo.editPassword);
  const TestSettings& s = doc.testSettings;
  for (int16_t word : {s.testTimeLimited, s.questionTimeLimited, s.testMinutes, s.questionMinutes,
                       s.shuffleQuestions, s.shuffleAnswers, s.questionsToAsk, s.answersToOffer}) {
    out.I16(word);
  }
  out.I16(doc.questionCount);
  for (int p = 0; p < doc.questionCount && out.Ok(); ++p) {
    const Question& question = doc.QuestionAt(p);
    out.String(question.text);
    out.Media(question.picturePath);
    out.Media(question.soundPath);
    out.U8(question.answerCount);
    for (int j = 0; j < question.answerCount && out.Ok(); ++j) {
      const Answer& answer = question.answers[j];
      out.String(answer.text);
      out.U8(answer.accuracy);
      out.Media(answer.picturePath);
      out.Media(answer.soundPath);
    }
  }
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
  for (int slot : journal.filledSlots) ClearSlot(doc.questions[slot]);
  for (int p = journal.questionCount; p < kMaxQuestions; ++p) doc.questionOrder[p] = -1;
  doc.questionCount = journal.questionCount;
  doc.testInfo = journal.testInfo;
  doc.testSettings = journal.testSettings;
}

class TestFileLoader {
 public:
  TestFileLoader(TestDocument& doc, BinaryReader& in, LoadJournal& journal)
      : doc_(doc), in_(in), journal_(journal) {}

  FileResult Load(bool merge) {
    if (!ReadHeader(merge)) return FileResult::kBadFormat;
    int16_t count = 0;
    if (!in_.ReadI16(count)) return FileResult::kBadFormat;
    if (count > kMaxQuestions) return FileResult::kBadFormat;
    if (count > CountFreeSlots(doc_) || doc_.questionCount + count > kMaxQuestions) {
      return merge ? FileResult::kNoRoom : FileResult::kBadFormat;
    }
    for (int k = 0; k < count; ++k) {
      const FileResult result = ReadQuestion();
      if (result != FileResult::kOk) return result;
    }
    return FileResult::kOk;
  }

 private:
  bool ReadHeader(bool merge) {
    TestInfo& info = doc_.testInfo;
    std::string ignored;
    for (std::string* field : {&info.name, &info.description, &info.editPassword}) {
      if (!in_.ReadString(merge ? ignored : *field)) return false;
    }
    if (merge) return in_.Skip(16);
    TestSettings& s = doc_.testSettings;
    for (int16_t* word : {&s.testTimeLimited, &s.questionTimeLimited, &s.testMinutes,
                          &s.questionMinutes, &s.shuffleQuestions, &s.shuffleAnswers,
                          &s.questionsToAsk, &s.answersToOffer}) {
      if (!in_.ReadI16(*word)) return false;
    }
    return true;
  }

  FileResult ReadQuestion() {
    const int slot = FindFreeSlot(doc_);
    Question& question = doc_.questions[slot];
    question.inUse = true;
    journal_.filledSlots.push_back(slot);
    doc_.questionOrder[doc_.questionCount++] = static_cast<int16_t>(slot);
    if (!in_.ReadString(question.text)) return FileResult::kBadFormat;
    FileResult result = ReadMedia(MediaStaging::QuestionPictureName(slot), question.picturePath);
    if (result == FileResult::kOk) {
      result = ReadMedia(MediaStaging::QuestionSoundName(slot), question.soundPath);
    }
    if (result != FileResult::kOk) return result;
    uint8_t answerCount = 0;
    if (!in_.ReadU8(answerCount)) return FileResult::kBadFormat;
    if (answerCount > kMaxAnswers) return FileResult::kBadFormat;
    question.answerCount = answerCount;
    for (int j = 0; j < answerCount; ++j) {
      Answer& answer = question.answers[j];
      if (!in_.ReadString(answer.text) || !in_.ReadU8(answer.accuracy)) return FileResult::kBadFormat;
      result = ReadMedia(MediaStaging::AnswerPictureName(slot, j), answer.picturePath);
      if (result == FileResult::kOk) {
        result = ReadMedia(MediaStaging::AnswerSoundName(slot, j), answer.soundPath);
      }
      if (result != FileResult::kOk) return result;
    }
    return FileResult::kOk;
  }

  // Reads one media block; a present block is copied to a staged file whose path is stored.
  FileResult ReadMedia(const std::string& stagedName, std::string& path) {
    uint8_t present = 0;
    if (!in_.ReadU8(present)) return FileResult::kBadFormat;
    if (present != 1) return FileResult::kOk;
    uint32_t length = 0;
    if (!in_.ReadU32(length)) return FileResult::kBadFormat;
    if (length > static_cast<uint64_t>(in_.Remaining())) return FileResult::kBadFormat;
    const std::string stagedPath = doc_.staging.PathFor(stagedName);
    if (stagedPath.empty()) return FileResult::kNoAccess;
    LockedFile staged = LockedFile::CreateExclusive(stagedPath);
    if (!staged.IsOpen()) return FileResult::kNoAccess;
    journal_.stagedFiles.push_back(stagedPath);
    if (!in_.CopyTo(&staged, length)) return FileResult::kNoAccess;
    if (!staged.Close()) return FileResult::kNoAccess;
    path = stagedPath;
    return FileResult::kOk;
  }

  TestDocument& doc_;
  BinaryReader& in_;
  LoadJournal& journal_;
};

}  // namespace

FileResult SaveTestFile(const TestDocument& doc, const std::string& target) {
  if (target.empty()) return FileResult::kNoAccess;
  // Hold an existing target exclusively, so a test that another program has open is not
  // replaced under it.
  struct stat targetInfo {};
  const bool targetExists = ::stat(target.c_str(), &targetInfo) == 0;
  LockedFile targetLock;
  if (targetExists) {
    targetLock = LockedFile::LockExisting(target);
    if (!targetLock.IsOpen()) return FileResult::kNoAccess;
  }
  std::string temporaryPath;
  LockedFile file = LockedFile::CreateTemporaryBeside(target, temporaryPath);
  if (!file.IsOpen()) return FileResult::kNoAccess;
  BinaryWriter writer(file);
  WriteDocument(doc, writer);
  bool ok = writer.Finish();
  if (ok) {
    const mode_t umaskValue = ::umask(0);
    ::umask(umaskValue);
    const mode_t mode = targetExists ? (targetInfo.st_mode & 07777) : (0666 & ~umaskValue);
    ::fchmod(file.Descriptor(), mode);
  }
  ok = file.Close() && ok;
  if (!ok || std::rename(temporaryPath.c_str(), target.c_str()) != 0) {
    ::unlink(temporaryPath.c_str());
    return FileResult::kNoAccess;
  }
  return FileResult::kOk;
}

bool MayReplaceWithoutAsking(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || (S_ISREG(info.st_mode) && info.st_size == 0)) return true;
  LockedFile file = LockedFile::OpenForRead(path);
  if (!file.IsOpen()) return true;  // the save itself will report what is wrong
  char magic[kTestFileMagicSize] = {};
  return file.Read(magic, sizeof magic) == static_cast<long>(sizeof magic) &&
         std::memcmp(magic, kTestFileMagic, kTestFileMagicSize) == 0;
}

FileResult LoadTestFile(TestDocument& doc, const std::string& path, bool merge) {
  doc.mediaStaged = true;
  LockedFile file = LockedFile::OpenForRead(path);
  if (!file.IsOpen()) return FileResult::kNoAccess;
  BinaryReader in(file);
  char magic[kTestFileMagicSize] = {};
  if (!in.ReadBytes(magic, sizeof magic) ||
      std::memcmp(magic, kTestFileMagic, kTestFileMagicSize) != 0) {
    return FileResult::kBadFormat;
  }
  doc.staging.BeginBatch();
  LoadJournal journal;
  journal.testInfo = doc.testInfo;
  journal.testSettings = doc.testSettings;
  journal.questionCount = doc.questionCount;
  const FileResult result = TestFileLoader(doc, in, journal).Load(merge);
  if (result != FileResult::kOk) Undo(doc, journal);
  return result;
}

}  // namespace vornet
