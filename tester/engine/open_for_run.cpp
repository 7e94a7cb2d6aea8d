// Opening a test file for a run: the header is read, every question record is walked to find
// where it begins (media are stepped over, never read), and the questions are put in asking
// order. Each question is read later, when it comes on the page.

#include <algorithm>
#include <utility>

#include "tester/engine/run.h"
#include "tester/engine/run_random.h"

namespace vornet {
namespace {

// Whether the tester can run a test of this header at all.
bool Runnable(const QbHeader& header) {
  return header.questionCount >= 0 && header.questionCount <= kMaxQuestions &&
         !(header.settings.shuffleAnswers != 0 && header.settings.answersToOffer < 1);
}

// Records where each of `count` question records begins; false when one is damaged.
bool IndexQuestionRecords(BinaryReader& in, int count,
                          std::array<int64_t, kMaxQuestions>& offsets) {
  for (int j = 0; j < count; ++j) {
    offsets[j] = in.Position();
    if (!SkipQuestionRecord(in)) return false;
  }
  return true;
}

}  // namespace

FileResult OpenTestForRun(TestRun& run, const std::string& path) {
  CloseTestFile(run);
  run.testFilePath = path;
  run.testFile = LockedFile::OpenForRead(path);
  if (!run.testFile.IsOpen()) return FileResult::kNoAccess;
  run.reader = std::make_unique<BinaryReader>(run.testFile);

  QbHeader header;
  if (!ReadHeader(*run.reader, header) || !Runnable(header) ||
      !IndexQuestionRecords(*run.reader, header.questionCount, run.questionOffsets)) {
    CloseTestFile(run);
    return FileResult::kBadFormat;
  }
  run.testInfo = std::move(header.info);
  run.testSettings = header.settings;
  run.questionCount = header.questionCount;
  if (header.settings.shuffleQuestions != 0) {
    SeedFromClock(run.services);
    ShuffleFirst(run.services, run.questionOffsets, header.questionCount);
    // Only the questions the file holds can be asked.
    run.questionCount =
        std::clamp<int16_t>(header.settings.questionsToAsk, 0, header.questionCount);
  }
  return FileResult::kOk;
}

FileResult OpenNewRun(TestRun& run, const std::string& path) {
  DropRun(run);
  run.services.RequestRelayout();  // the dropped run's page goes
  return OpenTestForRun(run, path);
}

void SeekQuestion(TestRun& run, int index) {
  if (!run.testFile.IsOpen() || index < 0 || index >= kMaxQuestions) return;
  // A failed read (the file was changed behind the lock) must not spoil the later questions.
  if (!run.reader || !run.reader->Ok()) run.reader = std::make_unique<BinaryReader>(run.testFile);
  run.reader->SeekTo(run.questionOffsets[index]);
}

void CloseTestFile(TestRun& run) {
  run.reader.reset();
  run.testFile.Close();
}

}  // namespace vornet
