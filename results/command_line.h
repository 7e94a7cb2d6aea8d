#pragma once
// The results program without a window, for a school that collects every night:
//   results [--archive WHERE] --collect FOLDER...      read every "Results.txt" below the folders
//                                                      into the archive; prints how many new
//                                                      reports it took from how many files
//   results [--archive WHERE] --csv OUT.csv [--test NAME]    the runs table
//   results [--archive WHERE] --xlsx OUT.xlsx [--test NAME]  the runs table (and with a test,
//                                                            its analysis) as a workbook
//   results [--archive WHERE] --items OUT.csv --test NAME    the question analysis
//   results [--archive WHERE] --summary --test NAME          the test's figures, one
//                                                            "name: value" line each
// WHERE is an SQLite file or a PostgreSQL URI (default: the user's archive). Messages are Russian,
// on standard error. Exit codes: 0 success (a damaged log among good ones is reported on
// standard error and the good reports are still taken), 1 a failure (archive, file, unknown
// test), 2 a wrong command line.

namespace vornet::results {

int RunResultsCommandLine(int argc, char** argv);

}  // namespace vornet::results

// The same, for main() outside the namespace.
int RunResultsCommandLine(int argc, char** argv);
