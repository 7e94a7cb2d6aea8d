#include "results/engine/log_reader.h"

namespace vornet::results {

struct ResultsLogReader::LogState {};

ResultsLogReader::ResultsLogReader() = default;
ResultsLogReader::~ResultsLogReader() = default;
void ResultsLogReader::AddFile(const std::string&) {}
int ResultsLogReader::AddFolder(const std::string&, bool*) { return 0; }
std::vector<std::string> ResultsLogReader::Files() const { return {}; }
RefreshSummary ResultsLogReader::Refresh(const ReportSink&, const ProgressCallback&) { return {}; }
std::vector<RunReport> ResultsLogReader::PendingReports() const { return {}; }
void ResultsLogReader::Clear() { logs_.clear(); }
std::vector<std::string> FindResultsLogs(const std::string&, bool*) { return {}; }

}  // namespace vornet::results
