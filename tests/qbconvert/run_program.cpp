/*
 * Runs the program in a forked child with /dev/null as its standard input and two scratch files as
 * its output and error. The parent waits for it, then reads both files into the result and deletes
 * them.
 */
#include "tests/qbconvert/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_files.h"

namespace vornet::testing {

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& scratchDir) {
  const std::string outPath = scratchDir + "/.program.out";
  const std::string errPath = scratchDir + "/.program.err";
  ProgramRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails; 127 is the status a shell reports for a command it could not
    // run.
    _exit(127);
  }
  int status = 0;
  // If fork or the wait fails, the result keeps exitCode -1 and empty texts, and the files are
  // neither read nor removed.
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
  // A child killed by a signal is reported as 128 plus the signal number, so signal 9 gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFileBytes(outPath);
  run.err = ReadFileBytes(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return run;
}

}  // namespace vornet::testing
