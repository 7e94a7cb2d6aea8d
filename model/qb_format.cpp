#include "model/qb_format.h"

#include <unistd.h>

#include <cstring>

namespace vornet {
namespace {

// Copies a media file of `length` bytes to a new file at `path`. A file that cannot be made or
// written is removed again and the rest of the block skipped, so the record can be read on.
// False when the block runs past the end of the test file.
bool CopyMediaFile(BinaryReader& in, uint32_t length, const std::string& path, MediaBlock& block) {
  block = MediaBlock::kNotCopied;
  if (path.empty()) return in.Skip(length);
  LockedFile out = LockedFile::CreateStaged(path);
  if (!out.IsOpen()) return in.Skip(length);
  const bool copied = in.CopyTo(out, length);
  if (copied && out.Close()) {
    block = MediaBlock::kCopied;
    return true;
  }
  out.Close();
  ::unlink(path.c_str());
  // A failed write is no damage of the test file: its reading goes on after the block.
  return in.Ok();
}

// Reads one media block; false when it is damaged.
bool ReadMediaBlock(BinaryReader& in, QuestionRecordVisitor& visitor, int answer, MediaKind kind,
                    bool& stopped) {
  uint8_t present = 0;
  if (!in.ReadU8(present)) return false;
  // Any value other than 1 means that no file follows.
  if (present != 1) {
    stopped = !visitor.Media(answer, kind, MediaBlock::kAbsent, std::string());
    return true;
  }
  uint32_t length = 0;
  if (!in.ReadU32(length) || length > static_cast<uint64_t>(in.Remaining())) return false;
  const std::string path = visitor.MediaDestination(answer, kind);
  MediaBlock block = MediaBlock::kNotCopied;
  if (!CopyMediaFile(in, length, path, block)) return false;
  stopped = !visitor.Media(answer, kind, block, block == MediaBlock::kCopied ? path : "");
  return true;
}

bool SkipMediaBlock(BinaryReader& in) {
  uint8_t present = 0;
  if (!in.ReadU8(present)) return false;
  if (present != 1) return true;
  uint32_t length = 0;
  return in.ReadU32(length) && in.Skip(length);
}

// A text (its length, then its bytes) followed by `extra` bytes.
bool SkipText(BinaryReader& in, uint64_t extra) {
  int16_t length = 0;
  if (!in.ReadI16(length) || length < 0) return false;
  return in.Skip(static_cast<uint64_t>(length) + extra);
}

void WriteMediaFile(BinaryWriter& out, const std::string& path) {
  if (path.empty()) {
    WriteNoMedia(out);
    return;
  }
  const LockedFile media = LockedFile::OpenForRead(path);
  const int64_t size = media.IsOpen() ? media.Size() : -1;
  if (size < 0 || size > 0xFFFFFFFFLL) {
    out.SetFailed();
    return;
  }
  WriteMediaHead(out, static_cast<uint32_t>(size));
  out.FileContent(media, static_cast<uint64_t>(size));
}

}  // namespace

std::array<int16_t*, 8> SettingsWordsInFileOrder(TestSettings& s) {
  return {&s.testTimeLimited,  &s.questionTimeLimited, &s.testMinutes,    &s.questionMinutes,
          &s.shuffleQuestions, &s.shuffleAnswers,      &s.questionsToAsk, &s.answersToOffer};
}

bool ReadHeader(BinaryReader& in, QbHeader& header) {
  char magic[kTestFileMagicSize] = {};
  if (!in.ReadBytes(magic, sizeof magic) ||
      std::memcmp(magic, kTestFileMagic, kTestFileMagicSize) != 0) {
    return false;
  }
  bool ok = in.ReadString(header.info.name) && in.ReadString(header.info.description) &&
            in.ReadString(header.info.editPassword);
  for (int16_t* word : SettingsWordsInFileOrder(header.settings)) ok = ok && in.ReadI16(*word);
  return ok && in.ReadI16(header.questionCount);
}

void WriteHeader(BinaryWriter& out, const QbHeader& header) {
  out.Bytes(std::string_view(kTestFileMagic, kTestFileMagicSize));
  WriteText(out, header.info.name);
  WriteText(out, header.info.description);
  WriteText(out, header.info.editPassword);
  TestSettings settings = header.settings;
  for (const int16_t* word : SettingsWordsInFileOrder(settings)) out.I16(*word);
  out.I16(header.questionCount);
}

bool StartsWithMagic(const LockedFile& file) {
  char magic[kTestFileMagicSize] = {};
  return file.ReadAt(magic, sizeof magic, 0) == static_cast<long>(sizeof magic) &&
         std::memcmp(magic, kTestFileMagic, kTestFileMagicSize) == 0;
}

RecordRead ReadQuestionRecord(BinaryReader& in, QuestionRecordVisitor& visitor) {
  bool stopped = false;
  // Reads the media blocks of one item; false when the record is damaged or reading stops.
  auto media = [&](int answer) {
    return ReadMediaBlock(in, visitor, answer, MediaKind::kPicture, stopped) && !stopped &&
           ReadMediaBlock(in, visitor, answer, MediaKind::kSound, stopped) && !stopped;
  };
  auto failure = [&] { return stopped ? RecordRead::kStopped : RecordRead::kDamaged; };

  std::string text;
  if (!in.ReadString(text)) return RecordRead::kDamaged;
  visitor.Text(-1, std::move(text), 0);
  if (!media(-1)) return failure();
  uint8_t count = 0;
  if (!in.ReadU8(count) || count > kMaxAnswers) return RecordRead::kDamaged;
  visitor.AnswerCount(count);
  for (int answer = 0; answer < count; ++answer) {
    uint8_t accuracy = 0;
    if (!in.ReadString(text) || !in.ReadU8(accuracy)) return RecordRead::kDamaged;
    visitor.Text(answer, std::move(text), accuracy);
    if (!media(answer)) return failure();
  }
  return RecordRead::kComplete;
}

bool SkipQuestionRecord(BinaryReader& in) {
  if (!SkipText(in, 0) || !SkipMediaBlock(in) || !SkipMediaBlock(in)) return false;
  uint8_t count = 0;
  if (!in.ReadU8(count) || count > kMaxAnswers) return false;
  for (int answer = 0; answer < count; ++answer) {
    // The variant's text and its accuracy byte, then its picture and sound.
    if (!SkipText(in, 1) || !SkipMediaBlock(in) || !SkipMediaBlock(in)) return false;
  }
  return true;
}

void WriteQuestionRecord(BinaryWriter& out, const Question& question) {
  WriteText(out, question.text);
  WriteMediaFile(out, question.picturePath);
  WriteMediaFile(out, question.soundPath);
  out.U8(question.answerCount);
  for (int j = 0; j < question.answerCount && out.Ok(); ++j) {
    const Answer& answer = question.answers[j];
    WriteText(out, answer.text);
    out.U8(answer.accuracy);
    WriteMediaFile(out, answer.picturePath);
    WriteMediaFile(out, answer.soundPath);
  }
}

void WriteText(BinaryWriter& out, std::string_view text) {
  // A longer text cannot be stored: its length is a signed 16-bit count.
  if (text.size() > kMaxTextLength) text = text.substr(0, kMaxTextLength);
  out.I16(static_cast<int16_t>(text.size()));
  out.Bytes(text);
}

void WriteNoMedia(BinaryWriter& out) { out.U8(0); }

void WriteMediaHead(BinaryWriter& out, uint32_t length) {
  out.U8(1);
  out.U32(length);
}

void WriteMediaBytes(BinaryWriter& out, std::string_view bytes) {
  WriteMediaHead(out, static_cast<uint32_t>(bytes.size()));
  out.Bytes(bytes);
}

}  // namespace vornet
