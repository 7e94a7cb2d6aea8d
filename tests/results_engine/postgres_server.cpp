/*
 * Runs a private PostgreSQL server for the tests. Start picks the server binaries, makes a
 * temporary folder, and runs initdb and pg_ctl through the shell, as the postgres user when
 * running as root. Uri points clients at the socket in that folder, and the destructor stops the
 * server and deletes the folder.
 */
#include "tests/results_engine/postgres_server.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace vornet::testing {

std::string PostgresServer::BinaryFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  std::string best;
  // The error_code form yields an empty result instead of throwing when the folder is missing; of
  // the folders holding both tools, the greatest path by string comparison wins.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    const std::string bin = entry.path().string() + "/bin";
    if (fs::exists(bin + "/initdb") && fs::exists(bin + "/pg_ctl") && bin > best) best = bin;
  }
  return best;
}

PostgresServer::PostgresServer() = default;

PostgresServer::~PostgresServer() {
  // Only a successful Start sets started_; a failed Start may still have set folder_, so that
  // folder is removed below.
  if (started_)
    std::system(RunAs(bin_ + "/pg_ctl -D " + folder_ + "/data -m immediate -w stop >/dev/null 2>&1")
                    .c_str());
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

std::string PostgresServer::RunAs(const std::string& command) const {
  if (!asPostgres_) return command;
  // The command is put inside single quotes for sh -c.
  return "runuser -u postgres -- sh -c '" + command + "'";
}

bool PostgresServer::Start(std::string& why) {
  bin_ = BinaryFolder();
  if (bin_.empty()) {
    why = "the PostgreSQL server binaries (Debian package postgresql) are not installed";
    return false;
  }
  char pattern[] = "/tmp/vornet-pg-XXXXXX";
  if (!mkdtemp(pattern)) {
    why = "no temporary folder";
    return false;
  }
  folder_ = pattern;
  asPostgres_ = geteuid() == 0;
  if (asPostgres_) {
    const passwd* user = getpwnam("postgres");
    // The folder is handed to postgres because initdb, run as that user, must write into it.
    if (!user || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
      why = "cannot hand the cluster folder to the postgres user";
      return false;
    }
  }
  // The port follows the process id, from 20000 to 39999, so parallel test processes seldom pick
  // the same one.
  port_ = 20000 + getpid() % 20000;
  const std::string init = bin_ + "/initdb -D " + folder_ + "/data -A trust -U postgres -E UTF8 " +
                           "--locale=C --no-sync >" + folder_ + "/initdb.log 2>&1";
  if (std::system(RunAs(init).c_str()) != 0) {
    why = "initdb failed (see " + folder_ + "/initdb.log)";
    return false;
  }
  const std::string start = bin_ + "/pg_ctl -D " + folder_ + "/data -l " + folder_ +
                            "/server.log -w -t 60 -o \"-k " + folder_ +
                            " -c listen_addresses= -c fsync=off -p " + std::to_string(port_) +
                            "\" start >/dev/null 2>&1";
  if (std::system(RunAs(start).c_str()) != 0) {
    why = "the server did not start (see " + folder_ + "/server.log)";
    return false;
  }
  started_ = true;
  return true;
}

std::string PostgresServer::Uri() const {
  return "postgresql:///postgres?host=" + folder_ + "&port=" + std::to_string(port_) +
         "&user=postgres";
}

}  // namespace vornet::testing
