#pragma once
// The .qb test file layout, written down once: the magic, the header (three texts, eight
// settings words, the question count), the question record and the media block. The creator's
// load and save, the tester's open and question preparation, the sample generator, benchmarks
// and tests all read and write test files through these functions.
//
//   file      = magic "QBv1.0", name, description, edit password (texts), 8 × i16 settings,
//               i16 question count, question records
//   question  = text, picture (media), sound (media), u8 variant count (at most 16), variants
//   variant   = text, u8 accuracy, picture (media), sound (media)
//   text      = i16 byte count (0..32767), Windows-1251 bytes
//   media     = u8 1, u32 length, the whole .bmp or .wav file; any other first byte: no file

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/binary_reader.h"
#include "model/binary_writer.h"
#include "model/document.h"

namespace vornet {

constexpr char kTestFileMagic[] = "QBv1.0";
constexpr size_t kTestFileMagicSize = 6;

// Results of the test-file readers and writer; the numbers are those the programs report.
enum class FileResult : int16_t {
  kOk = 0,
  kNoAccess = -1,   // cannot be opened or created
  kBadFormat = -2,  // no magic, or damaged
  kNoRoom = -3,     // a merge brings more questions than there are free slots
};

// Everything before the first question record.
struct QbHeader {
  TestInfo info;
  TestSettings settings;
  int16_t questionCount = 0;  // as stored: the readers decide what a count out of range means
};

// The eight settings words in the order the file stores them.
std::array<int16_t*, 8> SettingsWordsInFileOrder(TestSettings& settings);

// The magic and the header. False when the magic is not there or the header runs past the end.
bool ReadHeader(BinaryReader& in, QbHeader& header);
void WriteHeader(BinaryWriter& out, const QbHeader& header);

// True when the file at `path` begins with the magic.
bool StartsWithMagic(const LockedFile& file);

// --- Question records ---

// What became of a media block that was read.
enum class MediaBlock {
  kAbsent,     // no file follows
  kCopied,     // its file was copied to the destination
  kNotCopied,  // its destination could not be made or written; its bytes were skipped
};

// Receives a question record's parts in the order the file stores them. `answer` is -1 for the
// question itself and the variant's index otherwise.
class QuestionRecordVisitor {
 public:
  virtual ~QuestionRecordVisitor() = default;
  // The text of the question (accuracy 0) or of a variant.
  virtual void Text(int answer, std::string text, uint8_t accuracy) = 0;
  // The number of variants that follow, once the question's own parts were read.
  virtual void AnswerCount(int count) = 0;
  // Where the file of a present media block goes: a path that is created (refused when it is a
  // link or anything but a regular file) and written, or empty to skip the block.
  virtual std::string MediaDestination(int answer, MediaKind kind) = 0;
  // A media block was read. Returning false stops the reading of the record.
  virtual bool Media(int answer, MediaKind kind, MediaBlock block, const std::string& path) = 0;
};

enum class RecordRead { kComplete, kDamaged, kStopped };

// Reads the question record at the reader's position. kDamaged when a length or count breaks
// the capacities or runs past the end (what was handed over before stays handed over),
// kStopped when the visitor stopped it.
RecordRead ReadQuestionRecord(BinaryReader& in, QuestionRecordVisitor& visitor);

// Steps over a question record without reading its media. False when it is damaged.
bool SkipQuestionRecord(BinaryReader& in);

// Writes a question record whose pictures and sounds are the files named in `question`; an empty
// path writes no file. The writer fails when a named file cannot be read or is over 4 GiB.
void WriteQuestionRecord(BinaryWriter& out, const Question& question);

// The pieces of a record, for writers that bring their own media bytes (tools and tests).
void WriteText(BinaryWriter& out, std::string_view text);
void WriteNoMedia(BinaryWriter& out);
void WriteMediaHead(BinaryWriter& out, uint32_t length);
void WriteMediaBytes(BinaryWriter& out, std::string_view bytes);

}  // namespace vornet
