#pragma once
// The printable report: the runs shown in the table, the chosen test's figures and question
// analysis, and the histogram, as one HTML page for wxHtmlEasyPrinting (preview, print, PDF
// through the print dialog).

#include <wx/string.h>

#include <vector>

#include "results/engine/run_report.h"
#include "results/engine/statistics.h"

namespace vornet {

// `histogramImage` is the picture's address in the HTML (a memory: file); empty for none.
wxString ReportHtml(const std::vector<const results::RunReport*>& runs,
                    const results::TestAnalysis* analysis, const wxString& histogramImage);

// Text with HTML's special characters escaped.
wxString HtmlEscaped(const wxString& text);

}  // namespace vornet
