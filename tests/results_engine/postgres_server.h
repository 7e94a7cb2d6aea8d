#pragma once
// A throw-away PostgreSQL cluster for the archive tests: initdb into a private folder, a server
// on a Unix socket in that folder only (no TCP), stopped and removed at the end. As root the
// server runs as the "postgres" user (initdb refuses root).

#include <string>

namespace vornet::testing {

class PostgresServer {
 public:
  PostgresServer();
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  // False when the server binaries are missing (`why` says so) or the server did not start.
  bool Start(std::string& why);
  // "postgresql:///postgres?host=<socket folder>&port=<port>&user=postgres".
  std::string Uri() const;

  static std::string BinaryFolder();  // /usr/lib/postgresql/<version>/bin, or empty

 private:
  std::string RunAs(const std::string& command) const;
  std::string folder_;
  std::string bin_;
  bool started_ = false;
  bool asPostgres_ = false;
  int port_ = 5432;
};

}  // namespace vornet::testing
