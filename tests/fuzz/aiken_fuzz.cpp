// Fuzzes the Aiken reader with the whole input as the file, then writes what it took as Aiken
// and reads that again (see text_bank_fuzz.h): partial credits come back as 0.

#include "banks/bank_readers.h"
#include "tests/fuzz/text_bank_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vornet;
  fuzzing::ReadWriteRead(data, size, ReadAiken, WriteAiken, [](const Question& q, int j) {
    return q.answers[j].accuracy == 100 ? 100.0 : 0.0;
  });
  return 0;
}
