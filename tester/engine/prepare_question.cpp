// Putting a question on the page: its record is read from the test file, its pictures and
// sounds are staged in the working folder, and its answer variants are ordered and cut.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "tester/engine/run.h"
#include "tester/engine/run_random.h"

namespace vornet {
namespace {

// Staged files are named in the working folder, but their full path is kept: the working folder
// moves when the user picks a file, and a sound must still be found and deleted afterwards.
std::string InWorkingFolder(const std::string& name) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return name;
  return (folder / name).string();
}

// Puts the record's parts on the page: the question in item 0, the t-th variant of the file in
// the item of its display slot. A picture is decoded at once and its staged file deleted; a sound
// stays on disk while its question is on the page, to be played from the file.
class PageFiller : public QuestionRecordVisitor {
 public:
  explicit PageFiller(TestRun& run) : run_(run) {}

  // The number of variants in the record, once it was read.
  std::optional<int> Variants() const { return variants_; }

  void Text(int answer, std::string text, uint8_t accuracy) override {
    PageItem& item = ItemOf(answer);
    item.text = std::move(text);
    item.accuracy = accuracy;
  }
  void AnswerCount(int count) override {
    variants_ = count;
    run_.answerCount = static_cast<uint8_t>(count);
    for (int t = 0; t < count; ++t) run_.answerOrder[t] = static_cast<int16_t>(t);
    if (run_.testSettings.shuffleAnswers != 0) {
      SeedFromClock(run_.services);
      ShuffleFirst(run_.services, run_.answerOrder, count);
    }
  }
  std::string MediaDestination(int answer, MediaKind kind) override {
    const bool picture = kind == MediaKind::kPicture;
    if (answer < 0) return InWorkingFolder(picture ? kQuestionPictureName : kQuestionSoundName);
    const int slot = run_.answerOrder[answer];
    return InWorkingFolder(picture ? AnswerPictureName(slot) : AnswerSoundName(slot));
  }
  bool Media(int answer, MediaKind kind, MediaBlock block, const std::string& path) override {
    if (block != MediaBlock::kCopied) return true;  // what cannot be staged is left out
    PageItem& item = ItemOf(answer);
    if (kind == MediaKind::kPicture) {
      item.picture = run_.services.DecodePicture(path);
      ::unlink(path.c_str());
    } else {
      item.soundFile = path;
    }
    return true;
  }

 private:
  PageItem& ItemOf(int answer) {
    return answer < 0 ? run_.items[0] : run_.items[run_.answerOrder[answer] + 1];
  }

  TestRun& run_;
  std::optional<int> variants_;
};

// Cuts the offered variants to answersToOffer, keeping the lowest-slot fully right variant
// among them by exchanging it with an offered slot chosen at random.
void ApplyOfferLimit(TestRun& run, int variants) {
  SeedFromClock(run.services);
  int fullyRight = -1;
  for (int slot = 0; slot < variants; ++slot) {
    if (run.items[slot + 1].accuracy == 100) {
      fullyRight = slot;
      break;
    }
  }
  if (variants > run.testSettings.answersToOffer) {
    run.answerCount = static_cast<uint8_t>(run.testSettings.answersToOffer);
  }
  if (fullyRight >= 0 && fullyRight >= run.answerCount && run.answerCount > 0) {
    const int place = RandomBelow(run.services, run.answerCount);
    std::swap(run.items[place + 1], run.items[fullyRight + 1]);
  }
}

}  // namespace

std::string AnswerPictureName(int slot) { return std::to_string(slot) + "$a.bmp"; }

std::string AnswerSoundName(int slot) { return std::to_string(slot) + "$a.wav"; }

void PrepareQuestion(TestRun& run) {
  ++run.pageNumber;
  for (PageItem& item : run.items) ClearPageContent(item);
  run.services.DropPictures();
  run.answerCount = 0;
  if (!run.reader) return;
  // What could not be read stays empty; the rest of the record is lost with it.
  PageFiller filler(run);
  ReadQuestionRecord(*run.reader, filler);
  if (filler.Variants() && run.testSettings.shuffleAnswers != 0) {
    ApplyOfferLimit(run, *filler.Variants());
  }
}

}  // namespace vornet
