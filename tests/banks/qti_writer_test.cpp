/*
 * Tests the QTI writer through WriteQti on a FileReplacement. The tests cover exact bytes of the
 * manifest, the assessment and the first item against fixture files, the report's counts and
 * lines, and a read-back through ReadQti into a CollectingSink. They also check that pictures
 * become stored PNG entries and what failures and cancelling leave on disk. Export writes first
 * and commits only after a successful write. EntryBytes reopens the written zip read-only and
 * returns one entry's bytes, or a marker string when the zip or the entry cannot be opened.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "banks/bank_export.h"
#include "banks/bank_readers.h"
#include "banks/media_convert.h"
#include "platform/file_replacement.h"
#include "tests/banks/media_fixtures.h"
#include "tests/banks/qti_test_support.h"
#include "tests/support/new_document.h"

namespace vornet {
namespace {

using testing::Ansi;
using testing::CollectingSink;
using testing::ReadFileBytes;
using testing::TempDir;

// The entry's bytes and whether it is stored rather than deflated.
std::string EntryBytes(const std::string& zipPath, const std::string& name,
                       bool* stored = nullptr) {
  int code = 0;
  // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a malformed package
  // returns "<no zip>" and fails the comparison.
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) return "<no zip>";
  // A failed zip_stat leaves this marker, so an absent entry names itself in the failure output
  // instead of comparing as empty.
  std::string bytes = "<no entry>";
  zip_stat_t info;
  if (zip_stat(archive, name.c_str(), 0, &info) == 0) {
    // `stored` is written only for an entry that exists; callers start it at false, so an absent
    // entry also fails the stored check.
    if (stored != nullptr) *stored = info.comp_method == ZIP_CM_STORE;
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    // The buffer is sized to the uncompressed size reported by zip_stat before the read fills it.
    bytes.assign(info.size, '\0');
    zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
  }
  // zip_discard closes the archive without writing anything back to it.
  zip_discard(archive);
  return bytes;
}

bool Export(const TestDocument& doc, const std::string& path, BankReport& report, BankError& error,
            const BankProgress& progress = {}) {
  FileReplacement out(path);
  if (!out.IsOpen()) return false;
  // The && skips Commit when WriteQti fails, so the FileReplacement goes out of scope uncommitted;
  // the last test expects no new file and an older file left intact in that case.
  return WriteQti(doc, out, report, error, progress) && out.Commit();
}

std::string Fixture(const std::string& name) {
  return ReadFileBytes(std::string(VORNET_QTI_FIXTURES) + "/" + name);
}

TEST(QtiWriter, WritesTheManifestTestAndItemsExactly) {
  TempDir dir;
  auto doc = testing::NewDocument();
  // The name contains <, > and &, which must appear escaped in the assessment fixture for the byte
  // comparison to pass.
  doc->testInfo.name = Ansi("Тест <1> & Ко");
  doc->testSettings.testTimeLimited = 1;
  doc->testSettings.testMinutes = 20;
  doc->testSettings.questionTimeLimited = 1;
  doc->testSettings.questionMinutes = 2;
  doc->testSettings.shuffleQuestions = 1;
  doc->testSettings.questionsToAsk = 1;
  doc->testSettings.shuffleAnswers = 1;
  const std::string wav = dir.File("hymn.wav");
  // The sound is 300 pattern bytes rather than a real wave; the check at the end expects them
  // copied unchanged into the package.
  testing::WriteFileBytes(wav, testing::PatternBytes(300, 7));
  AddQuestion(*doc, Ansi("Столица России?"), "", wav);
  AddAnswer(*doc, 0, Ansi("Москва"), "", "", 100);
  AddAnswer(*doc, 0, Ansi("Санкт-Петербург"), "", wav, 33);
  AddAnswer(*doc, 0, Ansi("Казань"), "", "", 0);
  AddQuestion(*doc, "2 + 2", "", "");
  AddAnswer(*doc, 1, "4", "", "", 100);
  // The third question has no variants, so it is skipped: 2 done, 1 skipped, and one report line
  // with the 1-based number 3.
  AddQuestion(*doc, Ansi("Без вариантов"), "", "");

  BankReport report;
  BankError error;
  ASSERT_TRUE(Export(*doc, dir.File("out.zip"), report, error)) << error.message;
  EXPECT_EQ(report.questionsDone, 2);
  EXPECT_EQ(report.questionsSkipped, 1);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0].number, 3);
  EXPECT_EQ(report.lines[0].what, "пропущен: нет вариантов ответа");

  const std::string zip = dir.File("out.zip");
  // These entries are compared byte for byte, so any change in the writer's whitespace, attribute
  // order or escaping needs the fixture files updated too.
  EXPECT_EQ(EntryBytes(zip, "imsmanifest.xml"), Fixture("expected_manifest.xml"));
  EXPECT_EQ(EntryBytes(zip, "items/item0001.xml"), Fixture("expected_item0001.xml"));
  EXPECT_EQ(EntryBytes(zip, "assessment.xml"), Fixture("expected_assessment.xml"));
  bool stored = false;
  // The sound lands in a media entry named after item 1 and is stored uncompressed rather than
  // deflated.
  EXPECT_EQ(EntryBytes(zip, "media/item0001.wav", &stored), testing::PatternBytes(300, 7));
  EXPECT_TRUE(stored);
}

TEST(QtiWriter, ReadsBackTheSameTextsCreditsSoundsAndSettings) {
  TempDir dir;
  auto doc = testing::NewDocument();
  doc->testInfo.name = Ansi("Физика");
  doc->testSettings.testTimeLimited = 1;
  doc->testSettings.testMinutes = 45;
  doc->testSettings.shuffleQuestions = 1;
  // Question time limiting and answer shuffling stay off here, which the reader reports as an
  // empty questionMinutes and shuffleAnswers false.
  doc->testSettings.questionsToAsk = 2;
  const std::string wav = dir.File("s.wav");
  testing::WriteFileBytes(wav, testing::PatternBytes(1000, 3));
  for (int k = 0; k < 3; ++k) {
    AddQuestion(*doc, Ansi("Вопрос «" + std::to_string(k) + "» & <b>"), "", k == 1 ? wav : "");
    for (int v = 0; v < kMaxAnswers; ++v) {
      AddAnswer(*doc, k, Ansi("Ответ ") + std::to_string(v), "", "",
                static_cast<uint8_t>(v * 7 % 101));
    }
  }
  BankReport report;
  BankError error;
  ASSERT_TRUE(Export(*doc, dir.File("out.zip"), report, error)) << error.message;
  // The sink names media files media1, media2 and so on inside the temporary folder.
  CollectingSink sink(dir.Path());
  ASSERT_TRUE(ReadQti(dir.File("out.zip"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const BankQuestion& q = sink.questions[k];
    EXPECT_EQ(q.text, "Вопрос «" + std::to_string(k) + "» & <b>");
    ASSERT_EQ(q.variants.size(), static_cast<size_t>(kMaxAnswers));
    for (int v = 0; v < kMaxAnswers; ++v) {
      EXPECT_EQ(q.variants[v].text, "Ответ " + std::to_string(v));
      // BankVariant credits are doubles, so they are compared with a tolerance against the integer
      // accuracies.
      EXPECT_NEAR(q.variants[v].credit, v * 7 % 101, 1e-9);
    }
    EXPECT_EQ(q.sound.Present(), k == 1);
  }
  // Only question 1 had a sound, and it comes back as the same 300-times-larger pattern of 1000
  // bytes.
  EXPECT_EQ(ReadFileBytes(sink.questions[1].sound.path), testing::PatternBytes(1000, 3));
  EXPECT_EQ(sink.settings.testName, "Физика");
  EXPECT_EQ(sink.settings.testMinutes, 45);
  EXPECT_FALSE(sink.settings.questionMinutes.has_value());
  EXPECT_EQ(sink.settings.shuffleQuestions, true);
  EXPECT_EQ(sink.settings.questionsToAsk, 2);
  EXPECT_EQ(sink.settings.shuffleAnswers, false);
}

TEST(QtiWriter, WritesPicturesAsStoredPngsWithTheSamePixels) {
  TempDir dir;
  const testing::RgbPicture question = testing::PatternPicture(37, 21, 1);
  const testing::RgbPicture variant = testing::PatternPicture(5, 9, 2);
  std::string why;
  testing::WritePng(dir.File("q.png"), question);
  testing::WritePng(dir.File("v.png"), variant);
  ASSERT_TRUE(ConvertPictureToBmp(dir.File("q.png"), dir.File("q.bmp"), why)) << why;
  ASSERT_TRUE(ConvertPictureToBmp(dir.File("v.png"), dir.File("v.bmp"), why)) << why;
  auto doc = testing::NewDocument();
  AddQuestion(*doc, "Q", dir.File("q.bmp"), "");
  AddAnswer(*doc, 0, "A", dir.File("v.bmp"), "", 100);
  AddAnswer(*doc, 0, "B", dir.File("q.bmp"), "", 0);  // the same file goes in once
  BankReport report;
  BankError error;
  // The PNGs are made in a private folder under TMPDIR that goes when the export ends.
  std::filesystem::create_directory(dir.File("tmp"));
  const char* previous = std::getenv("TMPDIR");
  // The old value is copied before setenv, because the pointer getenv returned may not survive a
  // later change to the environment.
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("TMPDIR", dir.File("tmp").c_str(), 1);
  const bool exported = Export(*doc, dir.File("out.zip"), report, error);
  if (previous != nullptr) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  // The assertion comes after TMPDIR is restored, so a failed export cannot leave the changed
  // environment to later tests.
  ASSERT_TRUE(exported) << error.message;
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("tmp")));
  bool stored = false;
  // The question and variant B both use q.bmp, and the checks at 350 and 354 expect both to refer
  // to the one entry media/item0001.png.
  EXPECT_FALSE(EntryBytes(dir.File("out.zip"), "media/item0001.png", &stored).empty());
  EXPECT_TRUE(stored);
  CollectingSink sink(dir.Path());
  ASSERT_TRUE(ReadQti(dir.File("out.zip"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), 1u);
  const BankQuestion& q = sink.questions[0];
  EXPECT_EQ(q.picture.where, "элемент пакета media/item0001.png");
  EXPECT_EQ(testing::ReadPngRgb(q.picture.path), question);
  ASSERT_EQ(q.variants.size(), 2u);
  EXPECT_EQ(testing::ReadPngRgb(q.variants[0].picture.path), variant);
  EXPECT_EQ(q.variants[1].picture.where, "элемент пакета media/item0001.png");
  EXPECT_EQ(testing::ReadPngRgb(q.variants[1].picture.path), question);
}

TEST(QtiWriter, LeavesNothingBehindWhenAMediaFileIsMissingOrTheUserCancels) {
  TempDir dir;
  auto doc = testing::NewDocument();
  AddQuestion(*doc, "Q", "", "");
  AddAnswer(*doc, 0, "A", "", dir.File("gone.wav"), 100);
  BankReport report;
  BankError error;
  // A sound path that does not exist fails the export with a message naming the question and the
  // file, and no zip is created.
  EXPECT_FALSE(Export(*doc, dir.File("out.zip"), report, error));
  EXPECT_EQ(error.message,
            "Пакет QTI не записан: вопрос 1: звук «" + dir.File("gone.wav") + "» не читается");
  EXPECT_FALSE(testing::FileExists(dir.File("out.zip")));

  EditAnswer(*doc, 0, 0, "A", dir.File("gone.bmp"), "", 100);
  EXPECT_FALSE(Export(*doc, dir.File("out.zip"), report, error));
  // rfind with position 0 only tests that the message starts with this prefix; the converter's own
  // reason that follows is not fixed.
  EXPECT_EQ(error.message.rfind("Пакет QTI не записан: вопрос 1: картинка «" +
                                    dir.File("gone.bmp") + "» не записана: ",
                                0),
            0u)
      << error.message;
  EXPECT_FALSE(testing::FileExists(dir.File("out.zip")));

  EditAnswer(*doc, 0, 0, "A", "", "", 100);
  // A file is already there, and the progress callback returns false on its first call, which
  // cancels the export.
  testing::WriteFileBytes(dir.File("out.zip"), "old");
  EXPECT_FALSE(Export(*doc, dir.File("out.zip"), report, error,
                      [](unsigned long long, unsigned long long) { return false; }));
  EXPECT_EQ(error.message, "Пакет QTI не записан: экспорт прерван");
  EXPECT_EQ(ReadFileBytes(dir.File("out.zip")), "old");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace vornet
