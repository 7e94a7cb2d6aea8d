/*
 * Chooses the archive's storage from the place given: a PostgreSQL URI opens the PostgreSQL back
 * end, and anything else is an SQLite file path.
 */
#include "results/engine/archive.h"

#include <cstdlib>

#include "results/engine/archive_backends.h"

namespace vornet::results {

std::string DefaultArchivePath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  std::string folder;
  // Only an absolute XDG_DATA_HOME is used; an unset or relative one falls back to HOME, then to
  // the current folder.
  if (dataHome && dataHome[0] == '/') {
    folder = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home ? home : ".") + "/.local/share";
  }
  return folder + "/vornet/results.sqlite";
}

bool IsPostgresUri(const std::string& where) {
  return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Archive> Archive::Open(const std::string& where, std::string& error) {
  if (IsPostgresUri(where)) return OpenPostgresArchive(where, error);
  // An empty place means the per-user default file.
  return OpenSqliteArchive(where.empty() ? DefaultArchivePath() : where, error);
}

}  // namespace vornet::results
