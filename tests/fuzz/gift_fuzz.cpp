// Fuzzes the GIFT reader with the whole input as the file, then writes what it took as GIFT and
// reads that again (see text_bank_fuzz.h).

#include "banks/bank_readers.h"
#include "tests/fuzz/text_bank_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vornet;
  fuzzing::ReadWriteRead(data, size, ReadGift, WriteGift, [](const Question& q, int j) {
    return static_cast<double>(q.answers[j].accuracy);
  });
  return 0;
}
