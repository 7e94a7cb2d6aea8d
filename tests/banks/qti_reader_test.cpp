/*
 * Exercises ReadQti and ReadQtiWithLimits on small packages built in a temporary directory with
 * WriteZip, Manifest and Item, collecting delivered questions and settings in a CollectingSink.
 * The cases cover how answer credits follow from a response declaration, which items are skipped
 * and with what reason, how texts and media are taken and resolved against each item's folder, and
 * how an assessmentTest sets order and settings. They also cover how malformed, escaping,
 * entity-laden or oversized packages are refused, with a message naming the package, the entry
 * and, where known, the line.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "banks/bank_readers.h"
#include "banks/qti_reader_limits.h"
#include "tests/banks/qti_test_support.h"

namespace vornet {
namespace {

using testing::CollectingSink;
using testing::Item;
using testing::Manifest;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteZip;

// A four-choice interaction whose maxChoices attribute is left as the %M% placeholder, so each
// credit case can set it through Choices.
const char* const kFourChoices =
    "<choiceInteraction responseIdentifier=\"RESPONSE\" shuffle=\"false\" maxChoices=\"%M%\">\n"
    "<prompt>Pick</prompt>\n"
    "<simpleChoice identifier=\"A\">a</simpleChoice>\n"
    "<simpleChoice identifier=\"B\">b</simpleChoice>\n"
    "<simpleChoice identifier=\"C\">c</simpleChoice>\n"
    "<simpleChoice identifier=\"D\">d</simpleChoice>\n"
    "</choiceInteraction>";

// Replaces the one %M% placeholder with the given value; find succeeds because kFourChoices
// contains it.
std::string Choices(const std::string& maxChoices) {
  std::string body = kFourChoices;
  body.replace(body.find("%M%"), 3, maxChoices);
  return body;
}

// Wraps inside in a RESPONSE declaration with identifier base type; cardinality defaults to
// single, and the multiple cases pass it explicitly.
std::string Declaration(const std::string& inside, const std::string& cardinality = "single") {
  return "<responseDeclaration identifier=\"RESPONSE\" cardinality=\"" + cardinality +
         "\" baseType=\"identifier\">" + inside + "</responseDeclaration>";
}

// One QtiCredits parameter: the declaration, the maxChoices value and the expected credits of
// choices A to D in order, as percentages.
struct CreditCase {
  const char* name;
  std::string declaration;
  std::string maxChoices;
  std::vector<double> credits;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

class QtiCredits : public ::testing::TestWithParam<CreditCase> {};

// Each package holds one item with the four choices; the read must succeed, the item must not be
// skipped, and each credit must match within 1e-9, which allows for the thirds in the equal-share
// case.
TEST_P(QtiCredits, ComeFromTheMappingOrTheCorrectResponse) {
  const CreditCase& c = GetParam();
  TempDir dir;
  WriteZip(dir.File("bank.zip"), {{"imsmanifest.xml", Manifest({{"q1.xml"}})},
                                  {"q1.xml", Item(c.declaration, Choices(c.maxChoices))}});
  CollectingSink sink(dir.Path());
  BankError error;
  ASSERT_TRUE(ReadQti(dir.File("bank.zip"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), 1u);
  const BankQuestion& q = sink.questions[0];
  EXPECT_EQ(q.skipReason, "");
  ASSERT_EQ(q.variants.size(), c.credits.size());
  for (size_t k = 0; k < c.credits.size(); ++k) {
    EXPECT_NEAR(q.variants[k].credit, c.credits[k], 1e-9) << "variant " << k;
  }
}

// With upperBound 2, A's 2 gives 100 and B's 0.5 gives 25; with no bound in multiple cardinality
// values are divided by the positive sum 1+3=4, so A 25, B 75, C -50; in single cardinality the
// largest value 1 is the base, so 0.5 gives 50 and default 0.25 gives C and D 25; -0.5 over bound
// 1 stays -50; three correct responses share 100 as 100/3 each, with the spaces around C trimmed;
// with no declaration every choice gets 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtiCredits,
    ::testing::Values(
        CreditCase{"UpperBound",
                   Declaration("<mapping upperBound=\"2\" defaultValue=\"0\">"
                               "<mapEntry mapKey=\"A\" mappedValue=\"2\"/>"
                               "<mapEntry mapKey=\"B\" mappedValue=\"0.5\"/></mapping>"),
                   "1",
                   {100, 25, 0, 0}},
        CreditCase{"MultipleSumOfPositives",
                   Declaration("<mapping defaultValue=\"0\">"
                               "<mapEntry mapKey=\"A\" mappedValue=\"1\"/>"
                               "<mapEntry mapKey=\"B\" mappedValue=\"3\"/>"
                               "<mapEntry mapKey=\"C\" mappedValue=\"-2\"/></mapping>",
                               "multiple"),
                   "0",
                   {25, 75, -50, 0}},
        CreditCase{"SingleLargestValue",
                   Declaration("<mapping defaultValue=\"0.25\">"
                               "<mapEntry mapKey=\"A\" mappedValue=\"0.5\"/>"
                               "<mapEntry mapKey=\"B\" mappedValue=\"1\"/></mapping>"),
                   "1",
                   {50, 100, 25, 25}},
        CreditCase{"NegativeStaysAsGivenForTheImportToClamp",
                   Declaration("<mapping upperBound=\"1\">"
                               "<mapEntry mapKey=\"A\" mappedValue=\"1\"/>"
                               "<mapEntry mapKey=\"D\" mappedValue=\"-0.5\"/></mapping>"),
                   "1",
                   {100, 0, 0, -50}},
        CreditCase{"NoMappingCorrectResponseSharedEqually",
                   Declaration("<correctResponse><value>A</value><value> C </value>"
                               "<value>D</value></correctResponse>",
                               "multiple"),
                   "3",
                   {100.0 / 3, 0, 100.0 / 3, 100.0 / 3}},
        CreditCase{"NoDeclaration", "", "1", {0, 0, 0, 0}}));

TEST(QtiReader, SkipsItemsWithOtherInteractionsAndNamesTheType) {
  // Each body pairs with its exact skip reason; the mixed cases show an unsupported interaction is
  // reported even beside a choiceInteraction, two choice interactions are refused together, and an
  // item with no interaction gets its own reason.
  const std::vector<std::pair<std::string, std::string>> bodies = {
      {"<orderInteraction responseIdentifier=\"R\"><simpleChoice identifier=\"A\">a</simpleChoice>"
       "</orderInteraction>",
       "тип «orderInteraction» не поддерживается"},
      {"<p>Fill <textEntryInteraction responseIdentifier=\"R\"/></p>",
       "тип «textEntryInteraction» не поддерживается"},
      {"<extendedTextInteraction responseIdentifier=\"R\"/>",
       "тип «extendedTextInteraction» не поддерживается"},
      {"<matchInteraction responseIdentifier=\"R\"/>", "тип «matchInteraction» не поддерживается"},
      {"<gapMatchInteraction responseIdentifier=\"R\"/>",
       "тип «gapMatchInteraction» не поддерживается"},
      {"<hotspotInteraction responseIdentifier=\"R\"/>",
       "тип «hotspotInteraction» не поддерживается"},
      {std::string(kFourChoices) + "<textEntryInteraction responseIdentifier=\"R2\"/>",
       "тип «textEntryInteraction» не поддерживается"},
      {std::string(kFourChoices) + kFourChoices,
       "несколько выборов ответа в одном задании не поддерживаются"},
      {"<p>Only text</p>", "в задании нет выбора ответа (choiceInteraction)"},
  };
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<std::vector<std::string>> listed;
  // Items are named q1.xml onward, each listed as its own manifest resource and titled by
  // position, so numbers and names can be checked against the index.
  for (size_t k = 0; k < bodies.size(); ++k) {
    const std::string name = "q" + std::to_string(k + 1) + ".xml";
    listed.push_back({name});
    entries.push_back({name, Item("", bodies[k].first, "Item " + std::to_string(k + 1))});
  }
  entries.insert(entries.begin(), {"imsmanifest.xml", Manifest(listed)});
  WriteZip(dir.File("bank.zip"), entries);
  CollectingSink sink(dir.Path());
  BankError error;
  ASSERT_TRUE(ReadQti(dir.File("bank.zip"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), bodies.size());
  // Skipped items still reach the sink, keeping their number and title but no variants.
  for (size_t k = 0; k < bodies.size(); ++k) {
    EXPECT_EQ(sink.questions[k].number, static_cast<int>(k + 1));
    EXPECT_EQ(sink.questions[k].name, "Item " + std::to_string(k + 1));
    EXPECT_EQ(sink.questions[k].skipReason, bodies[k].second);
    EXPECT_TRUE(sink.questions[k].variants.empty());
  }
}

TEST(QtiReader, TakesTextsAndTheFirstMediaResolvedFromTheItemsFolder) {
  // The body mixes formatting, two pictures, an object sound, feedback blocks and media inside
  // choices, to check what is kept as text, which media are taken and which are ignored.
  const std::string body =
      "<div><p>Столица <b>России</b>?</p>"
      "<img src=\"../images/map%20one.png\" alt=\"\"/><img src=\"../images/two.png\"/></div>\n"
      "<object type=\"audio/mpeg\" data=\"sounds/hymn.mp3\">hymn</object>\n"
      "<feedbackBlock outcomeIdentifier=\"FB\" identifier=\"x\">secret</feedbackBlock>\n"
      "<choiceInteraction responseIdentifier=\"RESPONSE\" shuffle=\"true\" maxChoices=\"1\">\n"
      "<prompt>Выберите &amp; ответьте</prompt>\n"
      "<simpleChoice identifier=\"A\">Москва<feedbackInline outcomeIdentifier=\"FB\" "
      "identifier=\"A\">верно</feedbackInline> <img src=\"../images/two.png\"/></simpleChoice>\n"
      "<simpleChoice identifier=\"B\">Пётр <audio><source src=\"sounds/b.ogg\"/></audio>"
      "</simpleChoice>\n"
      "</choiceInteraction>";
  // Distinct byte patterns of different sizes let each taken file be matched to its source entry
  // by content.
  const std::string png = testing::PatternBytes(3000, 1);
  const std::string png2 = testing::PatternBytes(500, 2);
  const std::string mp3 = testing::PatternBytes(7000, 3);
  const std::string ogg = testing::PatternBytes(900, 4);
  TempDir dir;
  // The item lives in items/, so ../images/ and sounds/ resolve against that folder; the manifest
  // lists the picture with a literal space that the item writes as %20.
  WriteZip(
      dir.File("bank.zip"),
      {{"imsmanifest.xml", Manifest({{"items/q1.xml", "images/map one.png", "images/two.png",
                                      "items/sounds/hymn.mp3", "items/sounds/b.ogg"}})},
       {"items/q1.xml",
        Item(Declaration("<correctResponse><value>A</value></correctResponse>"), body, "Столица")},
       {"images/map one.png", png},
       {"images/two.png", png2},
       {"items/sounds/hymn.mp3", mp3},
       {"items/sounds/b.ogg", ogg}});
  CollectingSink sink(dir.Path());
  BankError error;
  ASSERT_TRUE(ReadQti(dir.File("bank.zip"), sink, error)) << error.message;
  ASSERT_EQ(sink.questions.size(), 1u);
  const BankQuestion& q = sink.questions[0];
  EXPECT_EQ(q.name, "Столица");
  // The text joins the paragraph and the prompt with markup dropped and &amp; decoded; feedback
  // stays out of question and variant texts. Only the first picture is taken and the second counts
  // in picturesDropped, while two.png inside choice A becomes that variant's picture.
  EXPECT_EQ(q.text, "Столица России? Выберите & ответьте");
  EXPECT_EQ(ReadFileBytes(q.picture.path), png);
  EXPECT_EQ(q.picture.where, "элемент пакета images/map one.png");
  EXPECT_EQ(q.picturesDropped, 1);
  EXPECT_EQ(ReadFileBytes(q.sound.path), mp3);
  EXPECT_EQ(q.sound.where, "элемент пакета items/sounds/hymn.mp3");
  EXPECT_EQ(q.soundsDropped, 0);
  ASSERT_EQ(q.variants.size(), 2u);
  EXPECT_EQ(q.variants[0].text, "Москва");
  EXPECT_EQ(q.variants[0].credit, 100);
  EXPECT_EQ(ReadFileBytes(q.variants[0].picture.path), png2);
  EXPECT_EQ(q.variants[1].text, "Пётр");
  EXPECT_EQ(ReadFileBytes(q.variants[1].sound.path), ogg);
  EXPECT_EQ(q.variants[1].sound.where, "элемент пакета items/sounds/b.ogg");
  // With no assessmentTest the sink still gets settings exactly once, with answer shuffling from
  // the interaction's shuffle attribute and no test name.
  EXPECT_EQ(sink.settingsCalls, 1);
  EXPECT_EQ(sink.settings.shuffleAnswers, true);
  EXPECT_FALSE(sink.settings.testName.has_value());
}

TEST(QtiReader, NotesMediaItCannotTakeAndRefusesReferencesOutOfThePackage) {
  // The first item's missing picture and remote sound only add notes, while the second item's
  // reference climbing above the package root fails the whole read.
  TempDir dir;
  const std::string declaration =
      Declaration("<correctResponse><value>A</value></correctResponse>");
  const std::string choices =
      "<choiceInteraction responseIdentifier=\"RESPONSE\" maxChoices=\"1\">"
      "<simpleChoice identifier=\"A\">a</simpleChoice></choiceInteraction>";
  // From items/, ../../etc/passwd.png climbs two levels and leaves the package, unlike gone.png,
  // which merely has no entry.
  WriteZip(dir.File("bank.zip"),
           {{"imsmanifest.xml", Manifest({{"q1.xml"}, {"items/q2.xml"}})},
            {"q1.xml", Item(declaration,
                            "<p><img src=\"gone.png\"/><object "
                            "data=\"http://example.org/s.mp3\"/></p>" +
                                choices)},
            {"items/q2.xml",
             Item(declaration, "<p><img src=\"../../etc/passwd.png\"/></p>\n" + choices)}});
  CollectingSink sink(dir.Path());
  BankError error;
  EXPECT_FALSE(ReadQti(dir.File("bank.zip"), sink, error));
  // The message names the entry and the line of the offending reference within the text Item
  // generates.
  EXPECT_EQ(error.message,
            "Пакет «bank.zip», элемент items/q2.xml, строка 5: ссылка «../../etc/passwd.png» "
            "выходит за пределы пакета");
  // The first item was delivered with its notes before the second one failed the read.
  ASSERT_EQ(sink.questions.size(), 1u);
  EXPECT_EQ(sink.questions[0].notes,
            (std::vector<std::string>{"картинка «gone.png» не найдена в пакете",
                                      "звук «http://example.org/s.mp3» вне пакета не взят"}));
}

TEST(QtiReader, TakesSettingsAndOrderFromTheAssessmentTest) {
  const std::string declaration =
      Declaration("<correctResponse><value>A</value></correctResponse>");
  // Every item has one choice and shuffle="false", so shuffleAnswers is expected false even though
  // the test shuffles question order.
  auto item = [&](const std::string& title) {
    return Item(declaration,
                "<choiceInteraction responseIdentifier=\"RESPONSE\" shuffle=\"false\">"
                "<simpleChoice identifier=\"A\">a</simpleChoice></choiceInteraction>",
                title);
  };
  // Times are in seconds, 1800 for the test and 90 for item b; the section selects 2 and shuffles,
  // and its refs list b before a with hrefs relative to tests/.
  const std::string test =
      "<?xml version=\"1.0\"?>\n"
      "<assessmentTest xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" identifier=\"t\" "
      "title=\"Физика\">\n"
      "<timeLimits maxTime=\"1800\"/>\n"
      "<testPart identifier=\"p\" navigationMode=\"linear\" submissionMode=\"individual\">\n"
      "<assessmentSection identifier=\"s\" title=\"s\" visible=\"true\">\n"
      "<selection select=\"2\"/><ordering shuffle=\"true\"/>\n"
      "<assessmentItemRef identifier=\"b\" href=\"../items/b.xml\">"
      "<timeLimits maxTime=\"90\"/></assessmentItemRef>\n"
      "<assessmentItemRef identifier=\"a\" href=\"../items/a.xml\"/>\n"
      "</assessmentSection></testPart></assessmentTest>\n";
  TempDir dir;
  // The test is an extra manifest resource of its own type, and the manifest lists a, c, b, so the
  // expected order cannot come from the manifest alone.
  WriteZip(dir.File("bank.zip"),
           {{"imsmanifest.xml",
             Manifest({{"items/a.xml"}, {"items/c.xml"}, {"items/b.xml"}},
                      "    <resource identifier=\"t\" type=\"imsqti_test_xmlv2p2\" "
                      "href=\"tests/test.xml\"><file href=\"tests/test.xml\"/></resource>\n")},
            {"items/a.xml", item("A")},
            {"items/b.xml", item("B")},
            {"items/c.xml", item("C")},
            {"tests/test.xml", test}});
  CollectingSink sink(dir.Path());
  BankError error;
  ASSERT_TRUE(ReadQti(dir.File("bank.zip"), sink, error)) << error.message;
  // Items the test names come first in its order, b then a, and c, which it does not name,
  // follows.
  ASSERT_EQ(sink.questions.size(), 3u);
  EXPECT_EQ(sink.questions[0].name, "B");
  EXPECT_EQ(sink.questions[1].name, "A");
  EXPECT_EQ(sink.questions[2].name, "C");
  EXPECT_EQ(sink.settings.testName, "Физика");
  // 1800 seconds gives 30 minutes; 90 seconds gives 2, so a minute and a half is not cut down to
  // 1.
  EXPECT_EQ(sink.settings.testMinutes, 30);
  EXPECT_EQ(sink.settings.questionMinutes, 2);
  EXPECT_EQ(sink.settings.shuffleQuestions, true);
  EXPECT_EQ(sink.settings.questionsToAsk, 2);
  EXPECT_EQ(sink.settings.shuffleAnswers, false);
}

struct BadCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> entries;
  std::string message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class QtiBadPackage : public ::testing::TestWithParam<BadCase> {};

// Every bad package must fail and report exactly the expected message, with the entry and line
// wherever the case has them.
TEST_P(QtiBadPackage, IsRefusedWithTheEntryAndLine) {
  const BadCase& c = GetParam();
  TempDir dir;
  WriteZip(dir.File("bank.zip"), c.entries);
  CollectingSink sink(dir.Path());
  BankError error;
  EXPECT_FALSE(ReadQti(dir.File("bank.zip"), sink, error));
  EXPECT_EQ(error.message, c.message);
}

// A minimal valid item with no response declaration, for cases where only the package layout
// matters.
const std::string kGoodItem =
    Item("",
         "<choiceInteraction responseIdentifier=\"RESPONSE\">"
         "<simpleChoice identifier=\"A\">a</simpleChoice></choiceInteraction>");

INSTANTIATE_TEST_SUITE_P(
    Cases, QtiBadPackage,
    ::testing::Values(
        BadCase{"NoManifest",
                {{"q1.xml", kGoodItem}},
                "Пакет «bank.zip»: нет файла imsmanifest.xml: это не пакет QTI"},
        BadCase{"ManifestNamesAMissingItem",
                {{"imsmanifest.xml", Manifest({{"items/q1.xml"}})}},
                "Пакет «bank.zip», элемент imsmanifest.xml, строка 5: элемент пакета "
                "items/q1.xml не найден"},
        BadCase{"ManifestNamesAMissingFile",
                {{"imsmanifest.xml", Manifest({{"q1.xml", "img/a.png"}})}, {"q1.xml", kGoodItem}},
                "Пакет «bank.zip», элемент imsmanifest.xml, строка 7: элемент пакета "
                "img/a.png не найден"},
        BadCase{
            "ManifestReferenceLeavesThePackage",
            {{"imsmanifest.xml", Manifest({{"q1.xml", "../secret.txt"}})}, {"q1.xml", kGoodItem}},
            "Пакет «bank.zip», элемент imsmanifest.xml, строка 7: ссылка «../secret.txt» "
            "выходит за пределы пакета"},
        BadCase{"DotDotEntry",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})},
                 {"q1.xml", kGoodItem},
                 {"../evil.sh", "rm"}},
                "Пакет «bank.zip», элемент ../evil.sh: имя элемента выходит за пределы пакета"},
        BadCase{"DotDotInsideEntry",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})}, {"a/../../evil.sh", "rm"}},
                "Пакет «bank.zip», элемент a/../../evil.sh: имя элемента выходит за пределы "
                "пакета"},
        BadCase{"AbsoluteEntry",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})}, {"/tmp/evil.sh", "rm"}},
                "Пакет «bank.zip», элемент /tmp/evil.sh: имя элемента выходит за пределы пакета"},
        BadCase{"BackslashEntry",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})}, {"..\\evil.sh", "rm"}},
                "Пакет «bank.zip», элемент ..\\evil.sh: имя элемента выходит за пределы пакета"},
        BadCase{"DriveLetterEntry",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})}, {"C:/evil.sh", "rm"}},
                "Пакет «bank.zip», элемент C:/evil.sh: имя элемента выходит за пределы пакета"},
        BadCase{"MalformedItem",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})},
                 {"q1.xml",
                  "<?xml version=\"1.0\"?>\n<assessmentItem>\n<itemBody>\n<p>x</b>\n"
                  "</itemBody></assessmentItem>\n"}},
                "Пакет «bank.zip», элемент q1.xml, строка 4: XML повреждён (Opening and ending "
                "tag mismatch: p line 4 and b)"},
        BadCase{"ItemWithAnotherRoot",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})}, {"q1.xml", "<quiz/>"}},
                "Пакет «bank.zip», элемент q1.xml, строка 1: корневой элемент не assessmentItem"},
        BadCase{"CreditThatIsNoNumber",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})},
                 {"q1.xml", Item("<responseDeclaration identifier=\"RESPONSE\"><mapping>\n"
                                 "<mapEntry mapKey=\"A\" mappedValue=\"half\"/></mapping>"
                                 "</responseDeclaration>",
                                 "<choiceInteraction responseIdentifier=\"RESPONSE\">"
                                 "<simpleChoice identifier=\"A\">a</simpleChoice>"
                                 "</choiceInteraction>")}},
                "Пакет «bank.zip», элемент q1.xml, строка 4: число «half» не прочитано"},
        BadCase{"NoItems",
                {{"imsmanifest.xml", Manifest({})}},
                "Пакет «bank.zip», элемент imsmanifest.xml: в пакете нет заданий QTI"},
        BadCase{"ExternalEntity",
                {{"imsmanifest.xml", Manifest({{"q1.xml"}})},
                 {"q1.xml",
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE assessmentItem [\n"
                  "<!ENTITY x SYSTEM \"file:///etc/passwd\">\n]>\n"
                  "<assessmentItem>&x;</assessmentItem>\n"}},
                "Пакет «bank.zip», элемент q1.xml, строка 3: объявления сущностей в XML не "
                "допускаются"}));

// e0 holds a three-letter text and each of e1 to e12 holds ten references to the one below, so e12
// would expand to 3 × 10^12 characters, used both in the title attribute and in the body.
std::string EntityBomb() {
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE assessmentItem [\n<!ENTITY e0 \"lol\">\n";
  for (int k = 1; k <= 12; ++k) {
    xml += "<!ENTITY e" + std::to_string(k) + " \"";
    for (int r = 0; r < 10; ++r) xml += "&e" + std::to_string(k - 1) + ";";
    xml += "\">\n";
  }
  return xml + "]>\n<assessmentItem title=\"&e12;\"><itemBody>&e12;</itemBody></assessmentItem>\n";
}

TEST(QtiReader, RefusesAnEntityBombQuickly) {
  TempDir dir;
  WriteZip(dir.File("bank.zip"),
           {{"imsmanifest.xml", Manifest({{"q1.xml"}})}, {"q1.xml", EntityBomb()}});
  CollectingSink sink(dir.Path());
  BankError error;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ReadQti(dir.File("bank.zip"), sink, error));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(error.message,
            "Пакет «bank.zip», элемент q1.xml, строка 3: объявления сущностей в XML не "
            "допускаются");
  EXPECT_TRUE(sink.questions.empty());
}

// A plain text file named .zip and a path that does not exist get different messages, each naming
// only the package file.
TEST(QtiReader, RefusesNonZipFiles) {
  TempDir dir;
  testing::WriteFileBytes(dir.File("bank.zip"), "<quiz></quiz>\n");
  CollectingSink sink(dir.Path());
  BankError error;
  EXPECT_FALSE(ReadQti(dir.File("bank.zip"), sink, error));
  EXPECT_EQ(error.message, "Пакет «bank.zip»: файл не архив ZIP, а пакет QTI — это архив ZIP");
  EXPECT_FALSE(ReadQti(dir.File("missing.zip"), sink, error));
  EXPECT_EQ(error.message, "Пакет «missing.zip»: файл не открывается");
}

// A package with an item whose picture entry holds `pictureBytes`.
void WritePackageWithPicture(const std::string& path, const std::string& pictureBytes) {
  WriteZip(path, {{"imsmanifest.xml", Manifest({{"q1.xml", "big.png"}})},
                  {"q1.xml", Item("",
                                  "<p><img src=\"big.png\"/></p>"
                                  "<choiceInteraction responseIdentifier=\"RESPONSE\">"
                                  "<simpleChoice identifier=\"A\">a</simpleChoice>"
                                  "</choiceInteraction>")},
                  {"big.png", pictureBytes}});
}

// Limits small enough to trip with test data: 64 KB per entry, 1 MiB (1 << 20 bytes) unpacked in
// total, 16 KB per XML entry.
ZipLimits SmallLimits() {
  ZipLimits limits;
  limits.entryBytes = 64 * 1024;
  limits.totalBytes = 1 << 20;
  limits.xmlBytes = 16 * 1024;
  return limits;
}

// A 65 KB picture exceeds the 64 KB entry limit; raising that to 128 KB but cutting the total to
// 32 KB moves the failure to the package total, whose message names no entry.
TEST(QtiReader, RefusesEntriesDeclaredLargerThanTheLimits) {
  TempDir dir;
  WritePackageWithPicture(dir.File("bank.zip"), std::string(65 * 1024, '\0'));
  CollectingSink sink(dir.Path());
  BankError error;
  EXPECT_FALSE(ReadQtiWithLimits(dir.File("bank.zip"), SmallLimits(), sink, error));
  EXPECT_EQ(error.message,
            "Пакет «bank.zip», элемент big.png: распакованный размер элемента больше "
            "допустимого (64 КБ)");
  ZipLimits total = SmallLimits();
  total.entryBytes = 128 * 1024;
  total.totalBytes = 32 * 1024;
  EXPECT_FALSE(ReadQtiWithLimits(dir.File("bank.zip"), total, sink, error));
  EXPECT_EQ(error.message,
            "Пакет «bank.zip»: распакованный размер пакета больше допустимого (32 КБ)");
  // The same package within the limits is read.
  ZipLimits roomy = SmallLimits();
  roomy.entryBytes = 128 * 1024;
  EXPECT_TRUE(ReadQtiWithLimits(dir.File("bank.zip"), roomy, sink, error)) << error.message;
}

// Rewrites every local and central header's unpacked size of the entry `name` to `size`, as a
// crafted zip bomb would.
void LieAboutSize(const std::string& path, const std::string& name, uint32_t size) {
  std::string bytes = ReadFileBytes(path);
  // Writes size little-endian into the four bytes at the given offset, the byte order ZIP header
  // fields use.
  auto put32 = [&](size_t at) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((size >> (8 * k)) & 0xff);
  };
  // Looks at every offset for a local header (PK\3\4, name at 30, unpacked size at 22) or a
  // central directory header (PK\1\2, name at 46, unpacked size at 24); keeping at + 46 below the
  // length keeps every compare start inside the string.
  for (size_t at = 0; at + 46 < bytes.size(); ++at) {
    if (bytes.compare(at, 4, "PK\3\4") == 0 && bytes.compare(at + 30, name.size(), name) == 0) {
      put32(at + 22);
    }
    if (bytes.compare(at, 4, "PK\1\2") == 0 && bytes.compare(at + 46, name.size(), name) == 0) {
      put32(at + 24);
    }
  }
  // Only declared unpacked sizes change; compressed data, compressed sizes and CRCs stay as
  // written.
  testing::WriteFileBytes(path, bytes);
}

TEST(QtiReader, StopsReadingAnEntryThatUnpacksBeyondTheLimitWhateverItDeclares) {
  TempDir dir;
  // Zeros deflate to a few hundred bytes; the headers claim 100 bytes unpacked.
  WritePackageWithPicture(dir.File("bank.zip"), std::string(1 << 20, '\0'));
  // With the headers claiming 100 bytes, a check of declared sizes alone would pass; the read must
  // still stop once inflated output passes 64 KB, before any question is delivered.
  LieAboutSize(dir.File("bank.zip"), "big.png", 100);
  CollectingSink sink(dir.Path());
  BankError error;
  EXPECT_FALSE(ReadQtiWithLimits(dir.File("bank.zip"), SmallLimits(), sink, error));
  EXPECT_EQ(error.message,
            "Пакет «bank.zip», элемент big.png: распакованный размер элемента больше "
            "допустимого (64 КБ)");
  EXPECT_TRUE(sink.questions.empty());
}

TEST(QtiReader, StopsReadingAnXmlEntryBeyondItsLimit) {
  TempDir dir;
  // 20 KB of spaces fits the 64 KB entry limit but not the 16 KB XML limit, so the XML limit must
  // apply on its own and be the one named in the message.
  WriteZip(dir.File("bank.zip"),
           {{"imsmanifest.xml", Manifest({{"q1.xml"}})},
            {"q1.xml", "<assessmentItem>" + std::string(20 * 1024, ' ') + "</assessmentItem>"}});
  CollectingSink sink(dir.Path());
  BankError error;
  EXPECT_FALSE(ReadQtiWithLimits(dir.File("bank.zip"), SmallLimits(), sink, error));
  EXPECT_EQ(error.message,
            "Пакет «bank.zip», элемент q1.xml: распакованный размер элемента больше "
            "допустимого (16 КБ)");
}

}  // namespace
}  // namespace vornet
