#pragma once
// Command and control ids of the results program's windows.

namespace vornet::results_ids {

// The main menu. wxGTK refuses menu ids above 32767; these stay clear of wxWidgets' own
// (wxID_LOWEST is 4999) and of the other programs' commands.
constexpr int kOpen = 14001;           // "&Открыть...\tCtrl+O"
constexpr int kOpenFolder = 14002;     // "Открыть &папку..."
constexpr int kRefresh = 14003;        // "О&бновить\tF5"
constexpr int kArchive = 14004;        // "&Архив..."
constexpr int kExportRunsCsv = 14005;  // the runs table to CSV
constexpr int kExportRunsXlsx = 14006;
constexpr int kExportItemsCsv = 14007;  // the question analysis to CSV
constexpr int kExportItemsXlsx = 14008;
constexpr int kSaveChart = 14009;  // "Сохранить &диаграмму..."
constexpr int kPreview = 14010;    // "Предварительный п&росмотр"
constexpr int kPrint = 14011;      // "П&ечать..."
constexpr int kExit = 14012;       // "&Выход"
constexpr int kHelpContents = 14013;
constexpr int kAbout = 14014;
constexpr int kArchiveSettings = 14015;  // "&Где хранить архив..."

// CResultsAboutDlg: the button that opens the product's front page.
constexpr int kOpenFrontPage = 1031;

// Controls of the main window.
constexpr int kNotebook = 14100;
constexpr int kRunsList = 14101;
constexpr int kTestFilter = 14102;
constexpr int kDateFrom = 14103;
constexpr int kDateTo = 14104;
constexpr int kSearch = 14105;
constexpr int kAnalysisTest = 14106;
constexpr int kItemsList = 14107;
constexpr int kAnswersList = 14108;
constexpr int kHistogram = 14109;
constexpr int kAnswerChart = 14110;
constexpr int kFigures = 14111;

}  // namespace vornet::results_ids
