/*
 * Builds the printable report as one HTML string: a heading with the run count, the chosen test's
 * figures, the histogram picture, the question analysis, and the runs table. Every text taken from
 * runs or the analysis passes through HtmlEscaped, either directly or through Cell and HeaderRow.
 * Run cells come from RunCell, so the printed table reads like the window's.
 */
#include "results/report.h"

#include "results/analysis_page.h"
#include "results/engine/csv_export.h"
#include "results/engine/figure_rows.h"
#include "results/runs_view.h"

namespace vornet {
namespace {

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

// Right alignment is used for the numeric columns.
wxString Cell(const wxString& text, bool right = false) {
  return (right ? "<td align=\"right\">" : "<td>") + HtmlEscaped(text) + "</td>";
}

wxString HeaderRow(const std::vector<wxString>& titles) {
  wxString row = "<tr bgcolor=\"#DDE4F0\">";
  for (const wxString& title : titles) row += "<th>" + HtmlEscaped(title) + "</th>";
  return row + "</tr>\n";
}

wxString Figure(const std::optional<double>& value) { return Utf8(results::FormatDecimal(value)); }

}  // namespace

// Carriage returns are dropped and line feeds become <br>, so a CRLF pair gives a single break.
wxString HtmlEscaped(const wxString& text) {
  wxString escaped;
  for (const wxUniChar c : text) {
    switch (c.GetValue()) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\r':
        break;
      case '\n':
        escaped += "<br>";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

wxString ReportHtml(const std::vector<const results::RunReport*>& runs,
                    const results::TestAnalysis* analysis, const wxString& histogramImage) {
  wxString html =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=UTF-8\"></head><body>\n";
  html += "<h2>" + Utf8("Результаты тестирования") + "</h2>\n";
  html += "<p>" + wxString::Format(Utf8("Попыток в таблице: %zu"), runs.size()) + "</p>\n";

  // The figures table appears only when a test is chosen, with names on the left and values on the
  // right.
  if (analysis) {
    html += "<h3>" + HtmlEscaped(Utf8("Тест «" + analysis->testName + "»")) + "</h3>\n";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
    for (const results::FigureRow& figure : results::TestFigureRows(analysis->figures)) {
      html += "<tr>" + Cell(Utf8(figure.name)) + Cell(Utf8(results::FormatFigure(figure)), true) +
              "</tr>\n";
    }
    html += "</table>\n";
  }
  // An empty address leaves the picture out. It is always shown at 460 by 246, whatever size it
  // was rendered at.
  if (!histogramImage.empty()) {
    html += "<p><img src=\"" + histogramImage + "\" width=\"460\" height=\"246\"></p>\n";
  }
  if (analysis && !analysis->questions.empty()) {
    html += "<h3>" + Utf8("Анализ вопросов") + "</h3>\n";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
    std::vector<wxString> titles;
    for (const std::string& title : results::QuestionAnalysisColumns())
      titles.push_back(Utf8(title));
    html += HeaderRow(titles);
    for (const auto& q : analysis->questions) {
      // A question flagged for attention gets an orange row and "да" in its last cell.
      html += q.attention ? "<tr bgcolor=\"#FFE0B0\">" : "<tr>";
      html += Cell(wxString::Format("%d", q.number), true) + Cell(Utf8(q.question)) +
              Cell(wxString::Format("%d", q.asked), true) + Cell(Figure(q.facility), true) +
              Cell(Figure(q.sd), true) + Cell(Figure(q.discriminationIndex), true) +
              Cell(Figure(q.discriminativeEfficiency), true) +
              Cell(wxString::Format("%d", q.skippedByTime), true) +
              Cell(Figure(q.meanSeconds), true) + Cell(q.attention ? Utf8("да") : wxString());
      html += "</tr>\n";
    }
    html += "</table>\n";
  }

  html += "<h3>" + Utf8("Попытки") + "</h3>\n";
  html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
  // The source is left out: a long path would squeeze every other column of a printed page.
  std::vector<wxString> titles(RunsColumnTitles().begin(), RunsColumnTitles().end() - 1);
  html += HeaderRow(titles);
  for (const results::RunReport* run : runs) {
    html += "<tr>";
    for (int column = 0; column < kSourceColumn; ++column) {
      // These are the same numeric columns that RunsList aligns right.
      const bool number =
          column == kBirthYearColumn || column == kDurationColumn || column == kResultColumn;
      html += Cell(RunCell(*run, column), number);
    }
    html += "</tr>\n";
  }
  html += "</table>\n</body></html>\n";
  return html;
}

}  // namespace vornet
