/*
 * The SQLite back end of the archive. OpenSqliteArchive creates the folder, opens or creates the
 * file, sets the connection options and prepares the schema; a failure at any step yields no
 * archive. Execute and Query both go through Bind, which keeps one prepared statement per SQL
 * pointer for the connection's whole life and binds the parameters as text. Each use resets its
 * statement afterwards so the cached statement is ready for the next call. The destructor
 * finalizes every cached statement and then closes the connection.
 */
#include <sqlite3.h>

#include <filesystem>
#include <map>

#include "results/engine/archive_backends.h"
#include "results/engine/sql_archive.h"

namespace vornet::results {
namespace {

// Questions are unique per test and text, answers by text and runs by identity. The index on
// runs.test serves per-test loads.
const std::vector<const char*> kSqliteSchema = {
    "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS questions(id INTEGER PRIMARY KEY, test TEXT NOT NULL, "
    "text TEXT NOT NULL, UNIQUE(test, text))",
    "CREATE TABLE IF NOT EXISTS answers(id INTEGER PRIMARY KEY, text TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE, "
    "candidate TEXT NOT NULL, birth_year INTEGER NOT NULL, test TEXT NOT NULL, "
    "description TEXT NOT NULL, start_text TEXT NOT NULL, start_time INTEGER, "
    "timed_out INTEGER NOT NULL, complete INTEGER NOT NULL, result_percent INTEGER, "
    "duration INTEGER, source_file TEXT NOT NULL, source_line INTEGER NOT NULL, "
    "records BLOB NOT NULL)",
    "CREATE INDEX IF NOT EXISTS runs_by_test ON runs(test)",
};

class SqliteArchive : public SqlArchive {
 public:
  explicit SqliteArchive(sqlite3* db) : db_(db) {}
  // Statements are finalized before sqlite3_close, which refuses to close a connection that still
  // has unfinalized statements.
  ~SqliteArchive() override {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  bool Prepare(std::string& error) { return PrepareSchema(kSqliteSchema, error); }

 protected:
  // Any rows the statement yields are stepped through and discarded. `changed` comes from
  // sqlite3_changes, the row count of the connection's most recent insert, update or delete.
  bool Execute(const char* sql, const SqlRow& params, const std::string* blob, long long* changed,
               std::string& error) override {
    sqlite3_stmt* statement = Bind(sql, params, blob, error);
    if (!statement) return false;
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    sqlite3_reset(statement);
    if (status != SQLITE_DONE) return Fail(error);
    if (changed) *changed = sqlite3_changes(db_);
    return true;
  }

  // The row vector is reused for every row. The blob column is handed over as bytes in the second
  // argument, and its own slot in the row is NULL.
  bool Query(const char* sql, const SqlRow& params, int blobColumn,
             const std::function<void(const SqlRow&, const std::string&)>& rowFunction,
             std::string& error) override {
    sqlite3_stmt* statement = Bind(sql, params, nullptr, error);
    if (!statement) return false;
    const int columns = sqlite3_column_count(statement);
    SqlRow row(columns);
    std::string blob;
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        if (c == blobColumn) {
          const void* data = sqlite3_column_blob(statement, c);
          // sqlite3_column_blob gives null for an empty or NULL value; the length is then 0 and
          // the blob is empty.
          blob.assign(static_cast<const char*>(data),
                      data ? sqlite3_column_bytes(statement, c) : 0);
          row[c].reset();
        } else if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
          row[c].reset();
        } else {
          const unsigned char* text = sqlite3_column_text(statement, c);
          // The text is fetched before its byte count, the order in which sqlite3_column_bytes
          // reports the length of that UTF-8 text.
          row[c].emplace(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, c));
        }
      }
      rowFunction(row, blob);
    }
    sqlite3_reset(statement);
    if (status != SQLITE_DONE) return Fail(error);
    return true;
  }

 private:
  bool Fail(std::string& error) {
    error = ArchiveFailure(sqlite3_errmsg(db_));
    return false;
  }

  // The statement of `sql`, prepared once, with the parameters bound ($1 is index 1).
  sqlite3_stmt* Bind(const char* sql, const SqlRow& params, const std::string* blob,
                     std::string& error) {
    // Keyed by the pointer, not the text: the same constant reuses its statement, while equal text
    // at another address is prepared separately. A failed prepare leaves a null entry, so the next
    // call tries again.
    sqlite3_stmt*& statement = statements_[sql];
    if (!statement && sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
      Fail(error);
      return nullptr;
    }
    // Clears bindings so values from the statement's previous use cannot linger in unbound slots.
    sqlite3_clear_bindings(statement);
    int index = 1;
    for (const SqlValue& value : params) {
      if (value) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so params and blob
        // must live until the statement has been stepped and reset, which Execute and Query do
        // before returning.
        sqlite3_bind_text(statement, index, value->data(), static_cast<int>(value->size()),
                          SQLITE_STATIC);
      } else {
        sqlite3_bind_null(statement, index);
      }
      ++index;
    }
    // The blob takes the next index after the parameters: 13 parameters put it at 14.
    if (blob)
      sqlite3_bind_blob(statement, index, blob->data(), static_cast<int>(blob->size()),
                        SQLITE_STATIC);
    return statement;
  }

  sqlite3* db_;
  std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Archive> OpenSqliteArchive(const std::string& path, std::string& error) {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // Errors here are ignored; a folder that could not be made shows up as the open failing.
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite can hand back a handle even when the open fails, so its message is used and the
    // handle closed; sqlite3_close accepts null.
    error = "Не удалось открыть архив результатов «" + path +
            "»: " + (db ? sqlite3_errmsg(db) : "нет памяти");
    sqlite3_close(db);
    return nullptr;
  }
  // A locked database is waited on for up to 10000 ms before a statement fails as busy.
  sqlite3_busy_timeout(db, 10000);
  sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  // A collect is one transaction of many thousand rows: a page cache of 16 MiB keeps it from
  // spilling to the file before the commit, within the collect's memory budget.
  sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
  auto archive = std::make_unique<SqliteArchive>(db);
  std::string detail;
  // On failure the archive is destroyed, which closes the connection. The newer-schema text is
  // passed on unchanged so the caller can recognise it.
  if (!archive->Prepare(detail)) {
    error = detail == kNewerSchemaText
                ? detail
                : "Не удалось открыть архив результатов «" + path + "»: " + detail;
    return nullptr;
  }
  return archive;
}

}  // namespace vornet::results
