// Which questions are asked and which answer variants are offered, in which order.

#include <gtest/gtest.h>

#include "tests/tester_engine/run_fixture.h"

namespace vornet::testing {
namespace {

// Tests which questions get asked and which answer variants get offered, and in what order. Each
// test builds a question file with QbBuilder, then calls Open and Start, and drives the run
// through AnswerChosen. `Script` swaps the random source for fixed draws, while `services_.seeds`
// and `services_.randomCalls` record how the generator was used. The finished run is judged by the
// final message and by the percentage that `Log()` finds in the results log.
class SelectionTest : public RunFixture {
 protected:
  // Ten questions "Q0".."Q9"; the one variant of question i is worth 10 * i.
  std::string TenQuestions(int16_t shuffleQuestions, int16_t questionsToAsk) {
    QbBuilder qb;
    // The last two header fields hold the parameters named here, and `I16(10)` is the question
    // count that the ten questions below must match.
    qb.Header("T", "", "", {0, 0, 0, 0, shuffleQuestions, 0, questionsToAsk, 1}).I16(10);
    for (int i = 0; i < 10; ++i) {
      qb.PlainQuestion("Q" + std::to_string(i), {{"A", static_cast<uint8_t>(10 * i)}});
    }
    return qb.Bytes();
  }
  // One question with variants "A0".."A{n-1}" of the given accuracies.
  std::string Variants(int16_t shuffleAnswers, int16_t answersToOffer,
                       const std::vector<uint8_t>& accuracies) {
    QbBuilder qb;
    qb.Header("T", "", "", {0, 0, 0, 0, 0, shuffleAnswers, 0, answersToOffer}).I16(1);
    // This writes the question text, its two empty media slots and the variant count, which must
    // equal the number of variants written after it.
    qb.Str("Q").NoMedia().NoMedia().U8(static_cast<uint8_t>(accuracies.size()));
    for (size_t t = 0; t < accuracies.size(); ++t) {
      qb.Str("A" + std::to_string(t)).U8(accuracies[t]).NoMedia().NoMedia();
    }
    return qb.Bytes();
  }
  // The texts of the offered answer items, in display order.
  std::vector<std::string> Offered() const {
    std::vector<std::string> texts;
    // Item 0 holds the question and items 1 to answerCount hold the offered variants, so any slots
    // beyond answerCount are left out.
    for (int k = 1; k <= run_.answerCount; ++k) texts.push_back(run_.items[k].text);
    return texts;
  }
  // Answers every question with its first item and returns the question texts in asked order.
  std::vector<std::string> AnswerAll() {
    std::vector<std::string> asked;
    // Bounded, so a run that cannot be answered fails instead of hanging.
    while (run_.running && asked.size() <= kMaxQuestions) {
      asked.push_back(run_.items[0].text);
      // Every variant written by these helpers sits in item 1, so each answer scores that
      // variant's accuracy.
      AnswerChosen(run_, 1);
    }
    return asked;
  }
  void Script(std::initializer_list<int> values) {
    // While scripted, the random source returns these values in order.
    services_.scripted = true;
    services_.script.assign(values);
  }
};

TEST_F(SelectionTest, UnshuffledQuestionsAreAllAskedInFileOrder) {
  ASSERT_EQ(Open(TenQuestions(0, 3)), FileResult::kOk);
  Start();
  EXPECT_EQ(AnswerAll(),
            std::vector<std::string>({"Q0", "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9"}));
  // (0 + 10 + ... + 90) / 10
  EXPECT_NE(Log().find("\r----\r45%\r"), std::string::npos);
}

TEST_F(SelectionTest, ShuffledQuestionsAreCutToQuestionsToAsk) {
  // Ten exchanges of rand() mod 10 pairs: (0,9), (2,5), then (0,0) eight times.
  Script({10, 19, 2, 25});
  services_.clock = 1000;
  ASSERT_EQ(Open(TenQuestions(1, 3)), FileResult::kOk);
  EXPECT_EQ(services_.seeds, std::vector<unsigned>{1000});
  // Twenty draws means two per exchange, one exchange for each of the ten questions.
  EXPECT_EQ(services_.randomCalls, 20);
  EXPECT_EQ(run_.questionCount, 3);
  Start();
  // Swapping (0,9) and then (2,5) turns the order into Q9,Q1,Q5,Q3,…, so cutting to three keeps
  // Q9, Q1 and Q5.
  EXPECT_EQ(AnswerAll(), std::vector<std::string>({"Q9", "Q1", "Q5"}));
  // (90 + 10 + 50) / 3
  EXPECT_NE(Log().find("\r----\r50%\r"), std::string::npos);
}

TEST_F(SelectionTest, QuestionsToAskBeyondTheFileAsksEveryQuestion) {
  // With an empty script every draw comes out as the pair (0,0), so only the cut to 25 is under
  // test here.
  Script({});
  ASSERT_EQ(Open(TenQuestions(1, 25)), FileResult::kOk);
  // A questionsToAsk of 25 is larger than the file's ten questions, so the count is held at 10.
  EXPECT_EQ(run_.questionCount, 10);
  Start();
  EXPECT_EQ(AnswerAll().size(), 10u);
  EXPECT_NE(Log().find("\r----\r45%\r"), std::string::npos);
}

TEST_F(SelectionTest, RunOfNoQuestionsEndsAtOnceWithZeroPercent) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty test", QbBuilder().Header("T", "", "", {}).I16(0).Bytes()},
      {"nothing to ask", TenQuestions(1, 0)},
      {"negative number to ask", TenQuestions(1, -4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log file and the messages are cleared for each case, so each case sees only the output
    // of its own run.
    std::filesystem::remove(dir_.File(kResultsLogName));
    services_.messages.clear();
    ASSERT_EQ(Open(c.bytes), FileResult::kOk);
    Start();
    EXPECT_FALSE(run_.running);
    EXPECT_FALSE(services_.timerRunning);
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0], "Тест завершен.\r\nВаш результат составил: 0%");
    const std::string log = Log();
    // No answers were recorded, so the two dividers in the log sit next to each other, followed by
    // 0%.
    EXPECT_NE(log.find("----\r----\r0%\r"), std::string::npos) << log;
  }
}

TEST_F(SelectionTest, AnswersToOfferIsIgnoredWithoutShuffling) {
  ASSERT_EQ(Open(Variants(0, 2, {0, 10, 20, 30, 40})), FileResult::kOk);
  Start();
  EXPECT_EQ(Offered(), std::vector<std::string>({"A0", "A1", "A2", "A3", "A4"}));
  // With shuffling off the generator is never seeded, and all five variants are offered even
  // though answersToOffer is 2.
  EXPECT_TRUE(services_.seeds.empty());
}

TEST_F(SelectionTest, ShuffledVariantsAreCutToAnswersToOffer) {
  // Five exchanges: (0,3), (1,4), then none; no variant is fully right, so nothing is exchanged.
  Script({0, 3, 6, 9});
  services_.clock = 777;
  ASSERT_EQ(Open(Variants(1, 2, {0, 10, 20, 30, 40})), FileResult::kOk);
  Start();
  // answerOrder puts variant t in slot answerOrder[t]: A0->3, A1->4, A3->0, A4->1.
  EXPECT_EQ(Offered(), std::vector<std::string>({"A3", "A4"}));
  // Slots beyond answerCount still hold the variants that were not offered, in their shuffled
  // order.
  EXPECT_EQ(run_.items[3].text, "A2");
  EXPECT_EQ(run_.items[4].text, "A0");
  EXPECT_EQ(run_.items[5].text, "A1");
  // The generator is seeded from the clock twice during Open and Start.
  EXPECT_EQ(services_.seeds, std::vector<unsigned>({777, 777}));
  EXPECT_EQ(services_.randomCalls, 10);
}

TEST_F(SelectionTest, FullyRightVariantIsKeptAmongTheOffered) {
  struct Case {
    const char* what;
    std::vector<uint8_t> accuracies;
    int place;  // the number drawn for the offered place
    std::vector<std::string> offered;
    // This is 11 when a fully right variant lies outside the offered places, since one more draw
    // then picks the place for it, and 10 when no move is needed.
    int randomCalls;
  } cases[] = {
      {"slot 4 into place 0", {0, 10, 20, 30, 100}, 0, {"A4", "A1"}, 11},
      {"slot 4 into place 1", {0, 10, 20, 30, 100}, 1, {"A0", "A4"}, 11},
      {"rand() taken modulo the offer", {0, 10, 20, 30, 100}, 7, {"A0", "A4"}, 11},
      {"only the lowest of two is protected", {0, 10, 100, 30, 100}, 1, {"A0", "A2"}, 11},
      {"already offered: nothing moves", {0, 100, 20, 30, 100}, 0, {"A0", "A1"}, 10},
      {"none fully right: nothing moves", {0, 10, 20, 30, 99}, 0, {"A0", "A1"}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ten zeros keep the file order, then the place.
    Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.place});
    // The counter keeps growing across Opens, so it is reset for each case.
    services_.randomCalls = 0;
    ASSERT_EQ(Open(Variants(1, 2, c.accuracies)), FileResult::kOk);
    Start();
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(services_.randomCalls, c.randomCalls);
    // The run is released before the next case opens another one into the same fixture.
    DropRun(run_);
  }
}

TEST_F(SelectionTest, ExchangeMovesTheWholeVariant) {
  QbBuilder qb;
  qb.Header("T", "", "", {0, 0, 0, 0, 0, 1, 0, 2}).I16(1).Str("Q").NoMedia().NoMedia().U8(5);
  for (int t = 0; t < 4; ++t) qb.Str("A" + std::to_string(t)).U8(0).Media("BMx").NoMedia();
  // Only this variant has a sound, and it sits in slot 4 (zero-based), outside the two offered
  // places.
  qb.Str("A4").U8(100).Media("BMright").Media("RIFFright");
  // The place draw of 1 puts A4 into offered place 1, which is item 2.
  Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
  Start();
  const PageItem& offered = run_.items[2];
  EXPECT_EQ(offered.text, "A4");
  EXPECT_EQ(offered.accuracy, 100);
  ASSERT_TRUE(offered.picture);
  EXPECT_EQ(services_.PictureBytes(*offered.picture), "BMright");
  // The sound path still carries the variant's file position 4 after the exchange.
  EXPECT_EQ(offered.soundFile, dir_.File("4$a.wav"));
  EXPECT_EQ(ReadFileBytes(offered.soundFile), "RIFFright");
  // The displaced variant went to the dropped slot.
  EXPECT_EQ(run_.items[5].text, "A1");
  // A1 came from slots whose sound was empty, so after the exchange it still carries no sound
  // path.
  EXPECT_TRUE(run_.items[5].soundFile.empty());
}

TEST_F(SelectionTest, QuestionsPreparedInTheSameSecondGetTheSamePermutation) {
  // The C library's generator, seeded from a clock that stands still.
  QbBuilder qb;
  // The offer of 16 is larger than the 12 variants, so every variant is shown and the whole
  // permutation is visible.
  qb.Header("T", "", "", {0, 0, 0, 0, 0, 1, 0, 16}).I16(2);
  for (const char* prefix : {"a", "b"}) {
    qb.Str(prefix).NoMedia().NoMedia().U8(12);
    for (int t = 0; t < 12; ++t) qb.Str(prefix + std::to_string(t)).U8(0).NoMedia().NoMedia();
  }
  ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
  Start();
  const std::array<int16_t, kMaxAnswers> first = run_.answerOrder;
  std::vector<std::string> firstOffered = Offered();
  // This answers question "a" and moves the run on to question "b".
  AnswerChosen(run_, 1);
  EXPECT_EQ(run_.answerOrder, first);
  for (std::string& text : firstOffered) text[0] = 'b';
  // Question "b" is given the same order, with only the text prefix changed.
  EXPECT_EQ(Offered(), firstOffered);
}

TEST_F(SelectionTest, ScoresAreSummedAndTheResultTruncated) {
  QbBuilder qb;
  qb.Header("T", "", "", {}).I16(3);
  for (uint8_t score : {100, 100, 50}) qb.PlainQuestion("Q", {{"A", score}});
  ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
  Start();
  AnswerAll();
  // The sum is 100+100+50 = 250, and 250/3 = 83.3 is cut down to 83.
  EXPECT_EQ(services_.messages.back(), "Тест завершен.\r\nВаш результат составил: 83%");
  EXPECT_NE(Log().find("\r----\r83%\r"), std::string::npos);
}

TEST_F(SelectionTest, ScoreTotalHoldsAThousandFullMarks) {
  QbBuilder qb;
  // A thousand full marks sum to 100000, which is more than a 16-bit total can hold.
  qb.Header("T", "", "", {}).I16(1000);
  for (int i = 0; i < 1000; ++i) qb.PlainQuestion("Q", {{"A", 100}});
  ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
  Start();
  EXPECT_EQ(AnswerAll().size(), 1000u);
  EXPECT_EQ(services_.messages.back(), "Тест завершен.\r\nВаш результат составил: 100%");
}

}  // namespace
}  // namespace vornet::testing
