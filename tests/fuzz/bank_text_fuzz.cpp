// Fuzzes the text side of the banks: HTML, Moodle's own format and Markdown made plain, base64
// decoded into a file, and a file's format recognised. Plain texts carry no line breaks and no
// blanks at either end; base64 that was accepted decodes to three bytes per four letters.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "banks/bank_format.h"
#include "banks/base64_stream.h"
#include "banks/html_text.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

using vornet::fuzzing::Check;

void CheckPlain(const vornet::PlainText& plain) {
  const std::string& text = plain.text;
  Check(text.find('\n') == std::string::npos && text.find('\t') == std::string::npos);
  Check(text.empty() || (text.front() != ' ' && text.back() != ' '));
  Check(text.find("  ") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = vornet::fuzzing::ScratchPath("text-fuzz");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckPlain(vornet::HtmlToPlainText(input));
  CheckPlain(vornet::MoodleAutoToPlainText(input));
  CheckPlain(vornet::MarkdownToPlainText(input));

  size_t letters = 0;
  for (char c : input) letters += c > ' ' ? 1 : 0;
  vornet::Base64FileDecoder decoder(base + ".bin");
  const bool fed = decoder.Feed(input.data(), input.size());
  if (decoder.Finish() && fed) {
    Check(letters % 4 == 0 && decoder.BytesWritten() <= letters / 4 * 3);
  }

  {
    std::ofstream out(base, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  (void)vornet::DetectBankFormat(base);
  return 0;
}
