/*
 * Imports a bank's questions into an open test and undoes everything when the import fails.
 * BankImport is the sink a reader feeds: each question claims a free slot, its texts are converted
 * from UTF-8 to Windows-1251 and capped, its credits are clamped and rounded, and its media are
 * converted and staged, every change going into the report. The constructor saves the question
 * order, count and staging flag; Rollback restores them, clears claimed slots and removes staged
 * files, while Commit rebuilds the order and applies the bank's settings. ImportWithReader runs a
 * reader, then commits or rolls back; the destructor rolls back an unfinished import.
 */
#include "banks/bank_import.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "banks/bank_import_sink.h"
#include "banks/bank_readers.h"
#include "banks/cp1251_counting.h"
#include "banks/media_convert.h"
#include "banks/sound_kind.h"

namespace vornet {
namespace {

// The ranges the creator's parameter page allows.
constexpr int kMaxMinutes = 1000;
// What the staged media of one import may take on the disk, converted.
constexpr unsigned long long kMaxStagedBytes = 2ull << 30;

// A percent as a Russian reader writes it: "33", "33,33333", "-12,5".
std::string Percent(double value) {
  // Five decimals, trailing zeros and the point dropped, then a comma for the point: 12.5 gives
  // "12,50000" cut to "12,5", and 33 gives "33".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f", value);
  std::string text(buffer);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

const char* PictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::kPng:
      return "PNG";
    case PictureKind::kJpeg:
      return "JPEG";
    case PictureKind::kGif:
      return "GIF";
    default:
      // Kinds without a name give null, and StageMedia then reports no source kind.
      return nullptr;
  }
}

std::string LoweredExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder: "dir.v/file" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// True for media of a kind the test cannot take, told by neither the content nor the name being
// one of the kinds converted. A file named as one of them whose content is not is damaged, and
// stops the import instead.
bool OfAnotherKind(const std::string& path, bool picture) {
  const std::string extension = LoweredExtension(path);
  if (picture) {
    // Content the converters recognise is never of another kind, whatever the file's name.
    if (DetectPictureKind(path) != PictureKind::kUnknown) return false;
    return extension != "png" && extension != "jpg" && extension != "jpeg" && extension != "jpe" &&
           extension != "gif" && extension != "bmp";
  }
  if (!SoundKindName(path).empty()) return false;
  return extension != "wav" && extension != "mp3" && extension != "ogg" && extension != "oga" &&
         extension != "flac";
}

bool AnySetting(const BankSettings& settings) {
  return settings.testName || settings.description || settings.testMinutes ||
         settings.questionMinutes || settings.shuffleQuestions || settings.shuffleAnswers ||
         settings.questionsToAsk || settings.answersToOffer;
}

std::string VariantPrefix(int index) { return "вариант " + std::to_string(index + 1) + ": "; }

}  // namespace

BankImport::BankImport(TestDocument& doc, const std::string& bankPath, BankReport& report,
                       const BankProgress& progress)
    : doc_(doc), bankPath_(bankPath), report_(report), progress_(progress) {
  savedOrder_ = doc.questionOrder;
  savedCount_ = doc.questionCount;
  savedMediaStaged_ = doc.mediaStaged;
}

BankImport::~BankImport() {
  if (!finished_) Rollback();
  if (!scratchFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder_, ignored);
  }
}

std::string BankImport::NewMediaPath(const std::string& extension) {
  if (scratchFolder_.empty()) {
    // The scratch folder is made once, at the first request, under TMPDIR or /tmp; mkdtemp
    // rewrites the X's in place, hence the writable copy. When it fails an empty path is returned.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vornet-bank-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) return std::string();
    scratchFolder_.assign(buffer.data());
  }
  // Only letters and digits of the extension are kept: the name must stay inside the folder.
  std::string suffix;
  for (char c : extension) {
    // Up to 8 letters and digits are kept, so "../x" gives "x"; files are numbered by mediaCount_,
    // as "1.png", "2.wav".
    if (std::isalnum(static_cast<unsigned char>(c)) && suffix.size() < 8) suffix += c;
  }
  std::string path = scratchFolder_ + "/" + std::to_string(++mediaCount_);
  if (!suffix.empty()) path += "." + suffix;
  return path;
}

bool BankImport::Progress(unsigned long long done, unsigned long long total) {
  // After a failure progress answers false, asking the reader to stop.
  if (failed_) return false;
  return !progress_ || progress_(done, total);
}

void BankImport::TakeSettings(const BankSettings& settings) {
  settingsSeen_ = true;
  settings_ = settings;
}

void BankImport::Fail(const std::string& message) {
  // Only the first failure's message is kept.
  if (failed_) return;
  failed_ = true;
  error_.message = message;
}

void BankImport::TakeQuestion(BankQuestion question) {
  // Questions that arrive after a failure or after Commit or Rollback are dropped without a
  // report.
  if (failed_ || finished_) return;
  const int number = question.number;
  const std::string& name = question.name;
  if (!question.skipReason.empty()) {
    ++report_.questionsSkipped;
    report_.Add(number, name, "пропущен: " + question.skipReason);
    return;
  }
  if (question.variants.empty()) {
    ++report_.questionsSkipped;
    report_.Add(number, name, "пропущен: нет вариантов ответа");
    return;
  }
  // The search starts one past the last claimed slot, so questions fill free slots in the order
  // they arrive; each claimed slot is recorded for Rollback.
  const int slot = ClaimFreeSlot(doc_, nextSlotFrom_);
  if (slot < 0) {
    ++report_.questionsSkipped;
    report_.Add(number, name,
                "пропущен: нет места: в тесте уже " + std::to_string(kMaxQuestions) + " вопроса");
    return;
  }
  claimedSlots_.push_back(slot);
  nextSlotFrom_ = slot + 1;
  MapQuestion(question, slot);
  // A question whose media failed is not counted as done; its slot stays claimed until the
  // rollback clears it.
  if (!failed_) ++report_.questionsDone;
}

std::string BankImport::TakeText(const std::string& utf8, int number, const std::string& name,
                                 const std::string& prefix) {
  int replaced = 0;
  // replaced counts the characters with no Windows-1251 form.
  std::string text = Utf8ToCp1251Counting(utf8, replaced);
  if (replaced > 0) {
    report_.charactersReplaced += replaced;
    report_.Add(number, name,
                prefix + "заменено символов, которых нет в кодировке Windows-1251: " +
                    std::to_string(replaced));
  }
  // Length is measured after conversion, in Windows-1251 bytes; the report says the text was cut
  // and CapText gives the text stored.
  if (text.size() > kMaxTextLength) {
    report_.Add(number, name,
                prefix + "текст обрезан до " + std::to_string(kMaxTextLength) + " байт");
  }
  return CapText(std::move(text));
}

void BankImport::MapQuestion(BankQuestion& question, int slot) {
  const int number = question.number;
  const std::string& name = question.name;
  Question& target = doc_.questions[slot];
  std::string text = question.text;
  // An empty text takes the question's name when there is one.
  if (text.empty() && !name.empty()) {
    text = name;
    report_.Add(number, name, "текст вопроса пуст, взято название");
  }
  target.text = TakeText(text, number, name, "");
  for (const std::string& note : question.notes) report_.Add(number, name, note);

  // Variants beyond kMaxAnswers are dropped and reported.
  const int count = static_cast<int>(std::min<size_t>(question.variants.size(), kMaxAnswers));
  if (question.variants.size() > static_cast<size_t>(kMaxAnswers)) {
    report_.Add(number, name,
                "вариантов больше " + std::to_string(kMaxAnswers) + ", лишние отброшены");
  }
  for (int j = 0; j < count; ++j) {
    const BankVariant& variant = question.variants[j];
    Answer& answer = target.answers[j];
    const std::string prefix = VariantPrefix(j);
    answer.text = TakeText(variant.text, number, name, prefix);
    double credit = variant.credit;
    // NaN or infinity becomes 0, so only finite values reach the range checks.
    if (!std::isfinite(credit)) {
      report_.Add(number, name, prefix + "оценка не число, взято 0 %");
      credit = 0;
    } else if (credit < 0 || credit > 100) {
      const double clamped = credit < 0 ? 0 : 100;
      report_.Add(
          number, name,
          prefix + "оценка " + Percent(credit) + " % заменена на " + Percent(clamped) + " %");
      credit = clamped;
    } else if (std::lround(credit) != credit) {
      report_.Add(number, name,
                  prefix + "оценка " + Percent(credit) + " % округлена до " +
                      std::to_string(std::lround(credit)) + " %");
    }
    answer.accuracy = static_cast<uint8_t>(std::lround(credit));
  }
  target.answerCount = static_cast<uint8_t>(count);

  auto dropped = [&](int pictures, int sounds, const std::string& prefix) {
    if (pictures > 0) {
      report_.Add(number, name,
                  prefix + "картинок больше одной, лишние отброшены: " + std::to_string(pictures));
    }
    if (sounds > 0) {
      report_.Add(number, name,
                  prefix + "звуков больше одного, лишние отброшены: " + std::to_string(sounds));
    }
  };
  dropped(question.picturesDropped, question.soundsDropped, "");
  // The question's media go first, then each variant's; a staging failure has already called Fail,
  // and the rest of the question is left for the rollback.
  if (!StageMedia(question.picture, true, MediaStaging::QuestionPictureName(slot), number, name, -1,
                  target.picturePath) ||
      !StageMedia(question.sound, false, MediaStaging::QuestionSoundName(slot), number, name, -1,
                  target.soundPath)) {
    return;
  }
  for (int j = 0; j < count; ++j) {
    const BankVariant& variant = question.variants[j];
    Answer& answer = target.answers[j];
    dropped(variant.picturesDropped, variant.soundsDropped, VariantPrefix(j));
    if (!StageMedia(variant.picture, true, MediaStaging::AnswerPictureName(slot, j), number, name,
                    j, answer.picturePath) ||
        !StageMedia(variant.sound, false, MediaStaging::AnswerSoundName(slot, j), number, name, j,
                    answer.soundPath)) {
      return;
    }
  }
}

bool BankImport::StageMedia(const BankMedia& media, bool picture, const std::string& stagedName,
                            int number, const std::string& name, int variant,
                            std::string& stagedPath) {
  // Absent media is not an error.
  if (!media.Present()) return true;
  const std::string prefix = variant < 0 ? "" : VariantPrefix(variant);
  // A file of an unsupported kind is dropped with a note and the import goes on; a file named as a
  // supported kind that cannot be converted stops the import below.
  if (!media.path.empty() && OfAnotherKind(media.path, picture)) {
    // An SVG or WebP picture, an AAC sound: the test cannot hold them, the rest of the bank is
    // still taken.
    report_.Add(number, name,
                prefix + (picture ? "картинка отброшена: это не PNG, JPEG, GIF или BMP"
                                  : "звук отброшен: это не WAV, MP3, OGG или FLAC"));
    return true;
  }
  // The staging batch begins once, at the first media staged; Rollback restores mediaStaged to its
  // saved value.
  if (!batchBegun_) {
    doc_.staging.BeginBatch();
    doc_.mediaStaged = true;
    batchBegun_ = true;
  }
  const std::string path = doc_.staging.PathFor(stagedName);
  if (path.empty()) {
    Fail("Не удалось создать временную папку для картинок и звуков.");
    return false;
  }
  // The kind is read before the conversion, which may move a raw file of the import's own.
  const char* pictureKind = picture ? PictureKindName(DetectPictureKind(media.path)) : nullptr;
  const std::string soundKind = picture ? "" : SoundKindName(media.path);
  // A file under this import's scratch folder goes through the Take functions, any other through
  // the Convert ones.
  const bool ours = !scratchFolder_.empty() && media.path.rfind(scratchFolder_ + "/", 0) == 0;
  std::string why;
  bool converted = false;
  if (picture) {
    converted =
        ours ? TakePictureAsBmp(media.path, path, why) : ConvertPictureToBmp(media.path, path, why);
  } else {
    converted =
        ours ? TakeSoundAsWav(media.path, path, why) : ConvertSoundToWav(media.path, path, why);
  }
  if (!converted) {
    std::string whose = picture ? "картинку " : "звук ";
    if (variant >= 0) whose += "варианта " + std::to_string(variant + 1) + " ";
    whose += "вопроса " + std::to_string(number);
    Fail("Файл «" + bankPath_ + "»" + (media.where.empty() ? "" : ", " + media.where) +
         ": не удалось преобразовать " + whose + " (" + why + ").");
    return false;
  }
  // The path is recorded before the size check, so Rollback removes this file even when the limit
  // is exceeded.
  stagedFiles_.push_back(path);
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(path, sizeError);
  // A file whose size cannot be read adds 0.
  stagedBytes_ += sizeError ? 0 : size;
  // The limit is 2 << 30 bytes, 2 GiB, counted over all media staged by this import.
  if (stagedBytes_ > kMaxStagedBytes) {
    // Small compressed files can unfold into huge bitmaps and waves; a test cannot carry them.
    Fail("Файл «" + bankPath_ + "»: картинки и звуки после преобразования занимают больше " +
         std::to_string(kMaxStagedBytes >> 30) + " ГБ.");
    return false;
  }
  stagedPath = path;
  if (picture) {
    if (pictureKind != nullptr) {
      report_.Add(number, name, prefix + "картинка преобразована из " + pictureKind);
    }
  } else {
    const std::string& kind = soundKind;
    if (kind != "WAV") {
      report_.Add(
          number, name,
          prefix + (kind.empty() ? "звук преобразован в WAV" : "звук преобразован из " + kind));
    }
  }
  return true;
}

void BankImport::ApplySettings() {
  // Nothing happens unless the bank gave at least one setting.
  if (!settingsSeen_ || !AnySetting(settings_)) return;
  // Settings are applied only to a test that held no questions before the import, so an existing
  // test keeps its own.
  if (savedCount_ > 0) {
    report_.Add(0, "", "Настройки теста из банка не применены: в тесте уже были вопросы");
    return;
  }
  TestInfo& info = doc_.testInfo;
  TestSettings& settings = doc_.testSettings;
  if (settings_.testName) info.name = TakeText(*settings_.testName, 0, "", "Название теста: ");
  if (settings_.description) {
    info.description = TakeText(*settings_.description, 0, "", "Описание теста: ");
  }
  // A positive time is clamped to 1..1000; zero or a negative value turns the limit off and stores
  // 0.
  auto minutes = [](int value) { return static_cast<int16_t>(std::clamp(value, 1, kMaxMinutes)); };
  if (settings_.testMinutes) {
    settings.testTimeLimited = *settings_.testMinutes > 0 ? 1 : 0;
    settings.testMinutes = *settings_.testMinutes > 0 ? minutes(*settings_.testMinutes) : 0;
  }
  if (settings_.questionMinutes) {
    settings.questionTimeLimited = *settings_.questionMinutes > 0 ? 1 : 0;
    settings.questionMinutes =
        *settings_.questionMinutes > 0 ? minutes(*settings_.questionMinutes) : 0;
  }
  if (settings_.shuffleQuestions) settings.shuffleQuestions = *settings_.shuffleQuestions ? 1 : 0;
  if (settings_.shuffleAnswers) settings.shuffleAnswers = *settings_.shuffleAnswers ? 1 : 0;
  if (settings_.questionsToAsk) {
    // Clamped to 1..questionCount: 50 with 20 questions gives 20, and with no questions both
    // bounds are 0, giving 0.
    settings.questionsToAsk = static_cast<int16_t>(std::clamp<int>(
        *settings_.questionsToAsk, std::min<int>(1, doc_.questionCount), doc_.questionCount));
  }
  if (settings_.answersToOffer) {
    settings.answersToOffer =
        static_cast<int16_t>(std::clamp(*settings_.answersToOffer, 1, kMaxAnswers));
  }
}

void BankImport::Commit() {
  if (finished_) return;
  // The order is rebuilt before ApplySettings, which reads doc_.questionCount.
  RebuildOrderInSlotOrder(doc_);
  ApplySettings();
  finished_ = true;
}

void BankImport::Rollback() {
  if (finished_) return;
  // Claimed slots are cleared before the saved order and count are put back; staged files are
  // removed through the staging.
  for (int slot : claimedSlots_) ClearSlot(doc_.questions[slot]);
  claimedSlots_.clear();
  doc_.questionOrder = savedOrder_;
  doc_.questionCount = savedCount_;
  for (const std::string& path : stagedFiles_) doc_.staging.Remove(path);
  stagedFiles_.clear();
  doc_.mediaStaged = savedMediaStaged_;
  finished_ = true;
}

bool ReadBank(const std::string& path, BankFormat format, BankSink& sink, BankError& error) {
  switch (format) {
    case BankFormat::kMoodleXml:
      return ReadMoodleXml(path, sink, error);
    case BankFormat::kGift:
      return ReadGift(path, sink, error);
    case BankFormat::kAiken:
      return ReadAiken(path, sink, error);
    case BankFormat::kQti:
      return ReadQti(path, sink, error);
    case BankFormat::kQb:
      break;
  }
  // A test file is not a bank, so kQb is refused with a message.
  error.message = "Файл «" + path + "» — файл теста, а не банк вопросов.";
  return false;
}

BankImportResult ImportWithReader(TestDocument& doc, const std::string& bankPath,
                                  const BankReader& reader, BankReport& report, BankError& error,
                                  const BankProgress& progress) {
  report = BankReport();
  BankImport import(doc, bankPath, report, progress);
  BankError readError;
  const bool read = reader(import, readError);
  // A failure inside the import takes precedence over the reader's message, and the report is
  // emptied so a failed import shows no partial changes.
  if (import.Failed() || !read) {
    // A conversion that failed stopped the reader; its own message says more than the reader's.
    error = import.Failed() ? import.Error() : readError;
    import.Rollback();
    report = BankReport();
    return BankImportResult::kFailed;
  }
  import.Commit();
  return BankImportResult::kOk;
}

BankImportResult ImportBank(TestDocument& doc, const std::string& path, BankFormat format,
                            BankReport& report, BankError& error, const BankProgress& progress) {
  // ImportBank only wraps ReadBank as a reader; ImportWithReader accepts any reader that feeds the
  // sink.
  const BankReader reader = [&path, format](BankSink& sink, BankError& readError) {
    return ReadBank(path, format, sink, readError);
  };
  return ImportWithReader(doc, path, reader, report, error, progress);
}

}  // namespace vornet
