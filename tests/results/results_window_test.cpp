// The results program's main window with real controls: reading a lab's folder and single logs,
// the table's rows, sort, filter and search, F5, the question analysis of a small test worked out
// by hand, the charts saved as pictures, the exports, and the messages for damaged logs and a
// missing archive.

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <fstream>

#include "results/analysis_page.h"
#include "results/chart_panel.h"
#include "results/command_ids.h"
#include "results/read_progress.h"
#include "tests/results/results_window_fixture.h"

namespace vornet::testing {
namespace {

using namespace results_ids;
using Names = std::vector<std::string>;

// Reads the shown text of any wxListCtrl column, top to bottom, as UTF-8. The fixture's Column, by
// contrast, goes through RunsList::Cell for the runs table only.
std::vector<std::string> ListColumn(wxListCtrl* list, int column) {
  std::vector<std::string> cells;
  for (long row = 0; row < list->GetItemCount(); ++row) {
    cells.push_back(list->GetItemText(row, column).utf8_string());
  }
  return cells;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The rows follow the order of reading: the runs of pc1's log first, then those of pc2, each log
// in the order its reports were written.
TEST_F(ResultsWindowTest, AFolderGivesEveryRunWithItsSourceAndTheAbandonedOneIsNotComplete) {
  EXPECT_EQ(window->GetTitle().utf8_string(), "Vornet - Результаты");
  OpenLab();
  EXPECT_EQ(Surnames(), (Names{"Иванов", "Петров", "Сидоров", "Смирнова", "Кузнецов"}));
  EXPECT_EQ(Column(kBirthYearColumn), (Names{"1985", "1985", "1985", "1990", "1985"}));
  EXPECT_EQ(Column(kTestColumn),
            (Names{"Арифметика", "Арифметика", "Арифметика", "Физика", "Арифметика"}));
  EXPECT_EQ(Column(kStartColumn),
            (Names{"05.05.2003 09:05:07", "06.05.2003 09:05:07", "07.05.2003 09:05:07",
                   "07.05.2003 11:00:00", "08.05.2003 09:05:07"}));
  // The abandoned run has no end block, so its duration and result cells stay empty.
  EXPECT_EQ(Column(kDurationColumn), (Names{"0:00:12", "0:00:12", "0:00:12", "0:00:03", ""}));
  EXPECT_EQ(Column(kResultColumn), (Names{"100", "50", "0", "100", ""}));
  EXPECT_EQ(Column(kStateColumn),
            (Names{"завершён", "завершён", "завершён", "завершён", "не завершён"}));
  const Names sources = Column(kSourceColumn);
  EXPECT_EQ(sources[0], FirstLog());
  EXPECT_EQ(sources[1], FirstLog());
  EXPECT_EQ(sources[2], SecondLog());
  EXPECT_EQ(sources[4], SecondLog());
  // The status bar reports the shown rows out of all rows read.
  EXPECT_TRUE(Contains(window->GetStatusBar()->GetStatusText().utf8_string(), "5 из 5"));
}

// GTK's file chooser takes SetPath asynchronously, so events are pumped until GetPaths reports a
// path, for at most 100 rounds.
TEST_F(ResultsWindowTest, OpenTakesALogChosenInTheFileChooserAndManyLogsAtOnce) {
  ModalAnswers answers;
  answers.Expect<wxFileDialog>([this](wxFileDialog& chooser) {
    chooser.SetPath(wxString::FromUTF8(SecondLog()));
    wxArrayString paths;
    for (int k = 0; k < 100 && paths.empty(); ++k) {
      RunPendingEvents(20);
      chooser.GetPaths(paths);
    }
    return static_cast<int>(wxID_OK);
  });
  Command(kOpen);
  EXPECT_EQ(Surnames(), (Names{"Сидоров", "Смирнова", "Кузнецов"}));
  // Both logs, the second one again: its runs are not doubled.
  window->OpenFiles({FirstLog(), SecondLog()});
  EXPECT_EQ(Surnames(), (Names{"Иванов", "Петров", "Сидоров", "Смирнова", "Кузнецов"}));
}

TEST_F(ResultsWindowTest, AClickOnAHeaderSortsByItsColumnAndASecondClickReverses) {
  OpenLab();
  // A real header click first.
  wxListEvent click(wxEVT_LIST_COL_CLICK, kRunsList);
  click.SetEventObject(window->RunsTable());
  click.m_col = kCandidateColumn;
  window->RunsTable()->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(Surnames(), (Names{"Иванов", "Кузнецов", "Петров", "Сидоров", "Смирнова"}));
  // The same click again flips the direction of the sort.
  window->RunsTable()->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(Surnames(), (Names{"Смирнова", "Сидоров", "Петров", "Кузнецов", "Иванов"}));

  const struct {
    int column;
    Names ascending;
  } cases[] = {
      // Runs without a result first; equal values keep the order the runs were read in.
      {kResultColumn, {"Кузнецов", "Сидоров", "Петров", "Иванов", "Смирнова"}},
      {kBirthYearColumn, {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнова"}},
      {kTestColumn, {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнова"}},
      {kStateColumn, {"Кузнецов", "Иванов", "Петров", "Сидоров", "Смирнова"}},
      {kStartColumn, {"Иванов", "Петров", "Сидоров", "Смирнова", "Кузнецов"}},
      {kDurationColumn, {"Кузнецов", "Смирнова", "Иванов", "Петров", "Сидоров"}},
  };
  // SortBy flips the direction when it is repeated on a column. A second call is made when the
  // first one left the order descending, so that every case starts ascending.
  for (const auto& c : cases) {
    window->SortBy(c.column);
    if (!window->Order().ascending) window->SortBy(c.column);
    EXPECT_EQ(Surnames(), c.ascending) << "column " << c.column;
    window->SortBy(c.column);
    Names descending = c.ascending;
    std::reverse(descending.begin(), descending.end());
    // Only the start times are all distinct. Ties keep the order of reading in both directions, so
    // for the other columns the descending order is not the exact reverse of the ascending one.
    if (c.column == kStartColumn) {
      EXPECT_EQ(Surnames(), descending);
    }
  }
}

TEST_F(ResultsWindowTest, TheTableIsFilteredByTestAndDaysAndSearchedByNameInAnyCase) {
  OpenLab();
  const struct {
    int test;            // in the list: 0 all tests, 1 "Арифметика", 2 "Физика"
    int fromDay, toDay;  // days of May 2003; 0 for none
    const char* search;
    Names shown;
  } cases[] = {
      {0, 0, 0, "", {"Иванов", "Петров", "Сидоров", "Смирнова", "Кузнецов"}},
      {2, 0, 0, "", {"Смирнова"}},
      {1, 0, 0, "", {"Иванов", "Петров", "Сидоров", "Кузнецов"}},
      {0, 7, 0, "", {"Сидоров", "Смирнова", "Кузнецов"}},
      {0, 0, 6, "", {"Иванов", "Петров"}},
      {0, 6, 7, "", {"Петров", "Сидоров", "Смирнова"}},
      {0, 0, 0, "ИЛЬИЧ", {"Петров", "Кузнецов"}},
      {0, 0, 0, "олег", {"Сидоров", "Кузнецов"}},
      {1, 7, 0, "олег", {"Сидоров", "Кузнецов"}},
      {2, 0, 0, "олег", {}},
  };
  // Index 0 of the test list means all tests; the two test names follow it.
  EXPECT_EQ(window->TestFilter()->GetCount(), 3u);
  EXPECT_EQ(window->TestFilter()->GetString(2).utf8_string(), "Физика");
  for (const auto& c : cases) {
    window->TestFilter()->SetSelection(c.test);
    window->FromEnabled()->SetValue(c.fromDay != 0);
    // Both bounds are inclusive: from the 7th shows the runs of the 7th and the 8th, and up to the
    // 6th shows those of the 5th and the 6th.
    if (c.fromDay) window->FromDate()->SetValue(wxDateTime(c.fromDay, wxDateTime::May, 2003));
    window->ToEnabled()->SetValue(c.toDay != 0);
    if (c.toDay) window->ToDate()->SetValue(wxDateTime(c.toDay, wxDateTime::May, 2003));
    // ChangeValue sends no text event, so nothing filters until ApplyFilter runs. Each case
    // therefore sees exactly its own settings.
    window->Search()->ChangeValue(wxString::FromUTF8(c.search));
    window->ApplyFilter();
    EXPECT_EQ(Surnames(), c.shown)
        << c.test << " " << c.fromDay << " " << c.toDay << " " << c.search;
  }
  // Typing in the search field filters at once.
  window->TestFilter()->SetSelection(0);
  window->FromEnabled()->SetValue(false);
  window->ToEnabled()->SetValue(false);
  // SetValue, unlike ChangeValue, sends the text event, and the window filters on that event
  // alone.
  window->Search()->SetValue(wxString::FromUTF8("смирн"));
  EXPECT_EQ(Surnames(), (Names{"Смирнова"}));
}

TEST_F(ResultsWindowTest, F5TakesTheReportsTheLogsGainedAndFinishesTheRunBeingWritten) {
  OpenLab();
  // A new run in the first log; the second log's abandoned run gets its end.
  std::ofstream(FirstLog(), std::ios::app | std::ios::binary)
      << LogBytes(ArithmeticRun("Орлова Мария Ивановна", "Friday, May 09, 2003", false, true, 50));
  // Raw bytes that finish Кузнецов's report: the second answer, the separator, the result and the
  // duration. They turn the open run into a complete one worth 100 %.
  std::ofstream(SecondLog(), std::ios::app | std::ios::binary) << Ansi(
      "2 : Столица России?\rМосква = 100%  00 часов 00 минут 08 секунд.\r----\r100%\r"
      "Тест длился 00 часов 00 минут 12 секунд.\r");
  Command(kRefresh);
  // Sorting by candidate gives the new run of Орлова a fixed place, whatever order the refresh
  // added it in.
  window->SortBy(kCandidateColumn);
  EXPECT_EQ(Surnames(), (Names{"Иванов", "Кузнецов", "Орлова", "Петров", "Сидоров", "Смирнова"}));
  EXPECT_EQ(Column(kResultColumn), (Names{"100", "100", "50", "50", "0", "100"}));
  EXPECT_EQ(Column(kStateColumn), (Names(6, "завершён")));
  // Nothing new: nothing changes.
  Command(kRefresh);
  EXPECT_EQ(window->RunsTable()->GetItemCount(), 6);
}

TEST_F(ResultsWindowTest, TheAnalysisShowsTheFiguresWorkedOutByHand) {
  OpenLab();
  AnalysisPage* page = window->Analysis();
  ASSERT_TRUE(page->SelectTest("Арифметика"));
  ASSERT_NE(page->Analysis(), nullptr);
  // Results 100, 50 and 0 (the abandoned run is left out); p = 2, var(x1) = var(x2) = 1/3,
  // var(T) = 1: alpha = 2 · (1 − 2/3) = 66.67 %, error ratio √(1/3) = 57.74 %, standard error
  // 0.5774 · 50 = 28.87 %. Three runs are too few for the kurtosis.
  const Names names = ListColumn(page->FiguresList(), 0);
  const Names values = ListColumn(page->FiguresList(), 1);
  const Names expectedNames = {"Попыток",
                               "Среднее, %",
                               "Медиана, %",
                               "Стандартное отклонение, %",
                               "Асимметрия",
                               "Эксцесс",
                               "Альфа Кронбаха, %",
                               "Коэффициент ошибки, %",
                               "Стандартная ошибка, %"};
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(values,
            (Names{"3", "50,00", "50,00", "50,00", "0,00", "—", "66,67", "57,74", "28,87"}));

  // Per question: x1 = (1, 1, 0), x2 = (1, 0, 0); both have cov(x, R) = 1/6 with
  // var(x) = var(R) = 1/3: discrimination 50 %, and the sorted pairs give the same covariance:
  // efficiency 100 %. "Париж" (0 %) is chosen twice, "Москва" once: the second question is
  // marked.
  wxListCtrl* questions = page->QuestionsTable();
  ASSERT_EQ(questions->GetItemCount(), 2);
  EXPECT_EQ(ListColumn(questions, 1), (Names{"Сколько будет 2+2?", "Столица России?"}));
  // Column 2 holds three answers per question, because the abandoned run is left out.
  EXPECT_EQ(ListColumn(questions, 2), (Names{"3", "3"}));
  // Two of the three runs got the first question right and one got the second: 66,67 and 33,33.
  EXPECT_EQ(ListColumn(questions, 3), (Names{"66,67", "33,33"}));
  // √(1/3) = 0.5774 is the deviation of each question's 0/1 scores: 57,74.
  EXPECT_EQ(ListColumn(questions, 4), (Names{"57,74", "57,74"}));
  EXPECT_EQ(ListColumn(questions, 5), (Names{"50,00", "50,00"}));
  EXPECT_EQ(ListColumn(questions, 6), (Names{"100,00", "100,00"}));
  EXPECT_EQ(ListColumn(questions, 7), (Names{"0", "0"}));
  // These are the mean seconds logged by ArithmeticRun, 4 for the first question and 8 for the
  // second.
  EXPECT_EQ(ListColumn(questions, 8), (Names{"4,00", "8,00"}));
  EXPECT_EQ(ListColumn(questions, 9), (Names{"", "да"}));

  // Index 1 is the second question, "Столица России?".
  page->SelectQuestion(1);
  EXPECT_EQ(ListColumn(page->AnswersList(), 0), (Names{"Москва", "Париж"}));
  EXPECT_EQ(ListColumn(page->AnswersList(), 1), (Names{"100", "0"}));
  // "Москва" was chosen by Иванов alone and "Париж" by Петров and Сидоров. Кузнецов never reached
  // this question.
  EXPECT_EQ(ListColumn(page->AnswersList(), 2), (Names{"1", "2"}));
  const BarChart& chart = page->AnswerChart();
  ASSERT_EQ(chart.bars.size(), 2u);
  EXPECT_EQ(chart.bars[0].value, 1);
  // Only the bar of the answer worth 100 % is highlighted.
  EXPECT_TRUE(chart.bars[0].highlighted);
  EXPECT_EQ(chart.bars[1].value, 2);
  EXPECT_FALSE(chart.bars[1].highlighted);

  // The histogram counts the complete runs of the table: 0, 50, 100 and 100.
  const BarChart& histogram = window->Histogram()->Chart();
  // The histogram covers both tests: 0 goes in bin 0, 50 in bin 5 and the two 100s in bin 9. The
  // abandoned run has no result to count.
  ASSERT_EQ(histogram.bars.size(), 10u);
  EXPECT_EQ(histogram.bars[0].value, 1);
  EXPECT_EQ(histogram.bars[5].value, 1);
  EXPECT_EQ(histogram.bars[9].value, 2);
}

TEST_F(ResultsWindowTest, ChartsAreSavedAsPngAndSvg) {
  OpenLab();
  for (const char* name : {"histogram.png", "histogram.svg", "answers.png", "answers.svg"}) {
    const bool answers = Contains(name, "answers");
    // Page 1 holds the question analysis with its answer chart, and page 2 holds the histogram.
    // Save Chart draws the picture of the page that is shown.
    window->Pages()->SetSelection(answers ? 1 : 2);
    const std::string path = dir.File(name);
    ModalAnswers dialogs;
    // The save chooser is answered with the path, and the file type follows its extension.
    dialogs.ExpectFileChoice(path);
    Command(kSaveChart);
    ASSERT_TRUE(FileExists(path)) << name;
    const std::string title = answers ? "Вопрос 1: выбранные ответы" : "Результаты всех тестов";
    if (Contains(name, ".png")) {
      wxImage image;
      ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << name;
      // A saved PNG has a fixed size of 900 × 560.
      EXPECT_EQ(image.GetWidth(), 900);
      EXPECT_EQ(image.GetHeight(), 560);
    } else {
      // XML_PARSE_NONET keeps the parser from fetching anything over the network. The SVG must
      // parse, have an svg root element and carry the chart's title as text.
      xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
      ASSERT_NE(document, nullptr) << name << " is not well-formed XML";
      EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(document)->name), "svg");
      xmlFreeDoc(document);
      EXPECT_TRUE(Contains(ReadFileBytes(path), title)) << name;
    }
  }
}

TEST_F(ResultsWindowTest, TheExportCommandsWriteTheTableAndTheAnalysis) {
  OpenLab();
  const struct {
    int command;
    const char* name;
    std::string start;
  } cases[] = {
      {kExportRunsCsv, "runs.csv", "\xEF\xBB\xBF\"Кандидат\";"},
      {kExportItemsCsv, "items.csv", "\xEF\xBB\xBF"},
      {kExportRunsXlsx, "runs.xlsx", "PK\x03\x04"},
      {kExportItemsXlsx, "items.xlsx", "PK\x03\x04"},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File(c.name);
    ModalAnswers dialogs;
    dialogs.ExpectFileChoice(path);
    Command(c.command);
    ASSERT_TRUE(FileExists(path)) << c.name;
    const std::string bytes = ReadFileBytes(path);
    // Only the first three bytes are compared: the UTF-8 byte-order mark for CSV, and the
    // beginning of the zip signature for XLSX.
    EXPECT_EQ(bytes.substr(0, 3), std::string(c.start).substr(0, 3)) << c.name;
  }
  const std::string runs = ReadFileBytes(dir.File("runs.csv"));
  EXPECT_TRUE(Contains(runs, "Кандидат")) << runs;
  EXPECT_TRUE(Contains(runs, "Кузнецов Олег Ильич")) << runs;
  EXPECT_TRUE(Contains(runs, "не завершён")) << runs;
  const std::string items = ReadFileBytes(dir.File("items.csv"));
  EXPECT_TRUE(Contains(items, "Лёгкость, %")) << items;
  EXPECT_TRUE(Contains(items, "Столица России?")) << items;
  // The table's filter decides what goes out.
  window->Search()->SetValue(wxString::FromUTF8("Смирнова"));
  ModalAnswers dialogs;
  dialogs.ExpectFileChoice(dir.File("one.csv"));
  Command(kExportRunsCsv);
  const std::string one = ReadFileBytes(dir.File("one.csv"));
  EXPECT_TRUE(Contains(one, "Смирнова"));
  EXPECT_FALSE(Contains(one, "Иванов"));
}

TEST_F(ResultsWindowTest, AnExportThatCannotBeWrittenIsAMessageNamingTheFile) {
  OpenLab();
  for (bool workbook : {false, true}) {
    // The folder "missing" does not exist, so neither the CSV nor the workbook can be created.
    const std::string path = dir.File(workbook ? "missing/runs.xlsx" : "missing/runs.csv");
    ModalAnswers answers;
    answers.Expect([&path](wxDialog& box) {
      const auto* message = dynamic_cast<wxMessageDialogBase*>(&box);
      EXPECT_EQ(box.GetTitle().utf8_string(), "Ошибка");
      EXPECT_TRUE(message && Contains(message->GetMessage().utf8_string(), path));
      return static_cast<int>(wxID_OK);
    });
    // ExportRuns returns false on failure after an "Ошибка" message that names the path.
    EXPECT_FALSE(window->ExportRuns(path, workbook));
  }
  // The table is as it was.
  EXPECT_EQ(window->RunsTable()->GetItemCount(), 5);
}

TEST_F(ResultsWindowTest, ADamagedLogIsNamedAndTheGoodReportsAreStillTaken) {
  MakeFolder(lab + "/pc3");
  const std::string damaged = lab + "/pc3/Results.txt";
  // A file with no report structure at all.
  WriteFileBytes(damaged, Ansi("Это не журнал\rсовсем\r"));
  ModalAnswers answers;
  answers.Expect<wxDirDialog>([this](wxDirDialog& chooser) { return ChooseFolder(chooser); });
  answers.Expect([&damaged](wxDialog& box) {
    const auto* message = dynamic_cast<wxMessageDialogBase*>(&box);
    EXPECT_NE(message, nullptr);
    if (message) {
      EXPECT_EQ(box.GetTitle().utf8_string(), "Предупреждение");
      EXPECT_TRUE(Contains(message->GetMessage().utf8_string(), damaged))
          << message->GetMessage().utf8_string();
    }
    return static_cast<int>(wxID_OK);
  });
  Command(kOpenFolder);
  // The warning names only the damaged log, and the five runs of the two good logs are still
  // shown.
  EXPECT_EQ(window->RunsTable()->GetItemCount(), 5);
}

TEST_F(ResultsWindowTest, AnArchiveThatCannotBeOpenedLosesNothingAndTakesTheRunsLater) {
  // A plain file stands where the archive's folder should be.
  WriteFileBytes(dir.File("blocked"), "x");
  CResultsDlg::archiveLocation = dir.File("blocked/archive.sqlite");
  {
    ModalAnswers answers;
    answers.Expect<wxDirDialog>([this](wxDirDialog& chooser) { return ChooseFolder(chooser); });
    answers.Expect([](wxDialog& box) {
      const auto* message = dynamic_cast<wxMessageDialogBase*>(&box);
      EXPECT_TRUE(message && Contains(message->GetMessage().utf8_string(), "Архив недоступен"))
          << box.GetTitle().utf8_string();
      return static_cast<int>(wxID_OK);
    });
    Command(kOpenFolder);
  }
  // The runs read from the logs stay in the table even though the archive failed.
  EXPECT_EQ(window->RunsTable()->GetItemCount(), 5);

  // Another place in the settings takes what was kept at once, and another window sees it.
  wxConfigBase* previous = wxConfigBase::Set(new wxFileConfig(
      "vornet-results", "", dir.File("settings.ini"), "", wxCONFIG_USE_LOCAL_FILE));
  {
    ModalAnswers answers;
    answers.Expect<wxTextEntryDialog>([this](wxTextEntryDialog& dialog) {
      EXPECT_EQ(dialog.GetTitle().utf8_string(), "Где хранить архив");
      // The dialog offers the current, blocked location as its starting text.
      EXPECT_EQ(dialog.GetValue().utf8_string(), dir.File("blocked/archive.sqlite"));
      dialog.SetValue(wxString::FromUTF8(dir.File("moved.sqlite")));
      return static_cast<int>(wxID_OK);
    });
    Command(kArchiveSettings);
  }
  // Restores the previous config and deletes the scratch one that Set hands back.
  delete wxConfigBase::Set(previous);
  // The new location is stored both in the window's class and in the settings file.
  EXPECT_EQ(CResultsDlg::archiveLocation, dir.File("moved.sqlite"));
  EXPECT_TRUE(Contains(ReadFileBytes(dir.File("settings.ini")), "moved.sqlite"));
  window->Destroy();
  // A fresh window starts empty and learns of the runs only from the moved archive, which proves
  // they were written there when the location changed.
  window = new CResultsDlg();
  EXPECT_EQ(window->RunsTable()->GetItemCount(), 0);
  Command(kArchive);
  // The abandoned run is not archived.
  EXPECT_EQ(Surnames(), (Names{"Иванов", "Петров", "Сидоров", "Смирнова"}));
  // An archived run keeps the path of the log it came from.
  EXPECT_EQ(Column(kSourceColumn)[0], FirstLog());
}

TEST_F(ResultsWindowTest, TheArchiveShowsRunsWhoseLogsAreGone) {
  OpenLab();
  window->Destroy();
  // With both logs gone, the runs can come from the archive alone.
  std::remove(FirstLog().c_str());
  std::remove(SecondLog().c_str());
  window = new CResultsDlg();
  Command(kArchive);
  EXPECT_EQ(Surnames(), (Names{"Иванов", "Петров", "Сидоров", "Смирнова"}));
  // Reading the archive twice shows each run once.
  Command(kArchive);
  EXPECT_EQ(window->RunsTable()->GetItemCount(), 4);
}

TEST_F(ResultsWindowTest, TheReportHoldsTheTableTheFiguresAndTheHistogram) {
  OpenLab();
  const std::string report = window->ReportPage().utf8_string();
  for (const char* part : {"Иванов Петр Сергеевич", "не завершён", "Альфа Кронбаха, %", "66,67",
                           "Анализ вопросов", "Столица России?", "memory:"}) {
    EXPECT_TRUE(Contains(report, part)) << part;
  }
}

TEST_F(ResultsWindowTest, CancelledReadingKeepsWhatWasReadAndF5ReadsTheRest) {
  // The flag is static: it makes the next reading cancel before taking any report.
  ReadProgress::cancelForTests = true;
  {
    ModalAnswers answers;
    answers.Expect<wxDirDialog>([this](wxDirDialog& chooser) { return ChooseFolder(chooser); });
    answers.ExpectMessage(
        "Чтение прервано. Прочитанное сохранено; остальное будет прочитано при следующем "
        "обновлении (F5).",
        "Предупреждение");
    Command(kOpenFolder);
  }
  // The flag is cleared before F5, or the refresh would be cancelled too.
  ReadProgress::cancelForTests = false;
  // The cancelled reading took no report, so the table is empty until F5 reads all five runs.
  EXPECT_EQ(window->RunsTable()->GetItemCount(), 0);
  Command(kRefresh);
  EXPECT_EQ(window->RunsTable()->GetItemCount(), 5);
}

TEST_F(ResultsWindowTest, ThePreviewShowsTheReportInItsOwnWindow) {
  OpenLab();
  Command(kPreview);
  wxWindow* preview = nullptr;
  // The preview opens as its own top-level window, found here by its type among all the top-level
  // windows.
  for (wxWindow* top : wxTopLevelWindows) {
    if (dynamic_cast<wxPreviewFrame*>(top)) preview = top;
  }
  ASSERT_NE(preview, nullptr);
  // It is destroyed and the pending events run, so it does not outlive the fixture's teardown.
  preview->Destroy();
  RunPendingEvents(20);
}

// FindBook returns an empty string when no help book is found.
TEST_F(ResultsWindowTest, TheHelpBookIsFound) { EXPECT_NE(HelpBook("results").FindBook(), ""); }

TEST_F(ResultsWindowTest, AboutNamesTheProgram) {
  ModalAnswers answers;
  answers.Expect([](wxDialog& about) {
    // The About dialog is recognised by its title and answered with OK.
    EXPECT_EQ(about.GetTitle().utf8_string(), "О программе");
    return static_cast<int>(wxID_OK);
  });
  Command(kAbout);
}

}  // namespace
}  // namespace vornet::testing
