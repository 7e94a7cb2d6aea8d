// The results command line alone, for the command-line tests.

#include "results/command_line.h"

int main(int argc, char** argv) { return RunResultsCommandLine(argc, argv); }
