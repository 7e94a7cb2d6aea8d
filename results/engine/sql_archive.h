#pragma once
// What the SQLite and PostgreSQL archives share: the schema's use, storing a report once by its
// identity, and loading runs, over a few primitives each back end provides. Values travel as
// text (NULL as an empty optional); the records blob as bytes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "results/engine/archive.h"
#include "results/engine/archive_backends.h"

namespace vornet::results {

using SqlValue = std::optional<std::string>;
using SqlRow = std::vector<SqlValue>;

class SqlArchive : public Archive {
 public:
  bool Begin(std::string& error) override;
  bool Commit(std::string& error) override;
  void Rollback() override;
  bool Store(const RunReport& report, bool& stored, std::string& error) override;
  bool LoadRuns(const std::optional<std::string>& testName, std::vector<RunReport>& runs,
                std::string& error) override;
  bool CountRuns(long long& count, std::string& error) override;
  int SchemaVersion() const override { return schemaVersion_; }

 protected:
  // Runs one statement; `blob`, when given, is the parameter after `params`. `changed` receives
  // the rows it changed.
  virtual bool Execute(const char* sql, const SqlRow& params, const std::string* blob,
                       long long* changed, std::string& error) = 0;
  // Runs a query; `row` is called for every row with its columns as text, the blob column
  // (`blobColumn`, or -1) given as bytes in the second argument.
  virtual bool Query(const char* sql, const SqlRow& params, int blobColumn,
                     const std::function<void(const SqlRow& row, const std::string& blob)>& row,
                     std::string& error) = 0;

  // Creates the schema when missing and checks its version; called by the back ends' Open.
  bool PrepareSchema(const std::vector<const char*>& createStatements, std::string& error);

 private:
  bool Intern(const char* sql, const SqlRow& params, long long& id, std::string& error);

  KnownIds known_;
  int schemaVersion_ = 0;
  std::vector<StoredRecord> scratchRecords_;
  std::string scratchBlob_;
};

}  // namespace vornet::results
