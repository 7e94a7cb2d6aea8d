#pragma once
// Windows bitmaps as the test holds them: written as 24-bit bottom-up files with a
// BITMAPINFOHEADER, and read back from the uncompressed kinds (1, 4 and 8 bits with a palette,
// 24 and 32 bits). Rows pass one at a time, top row first, as three bytes R, G, B per pixel, so
// no whole picture is held in memory.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vornet {

class BmpRowWriter {
 public:
  BmpRowWriter() = default;
  ~BmpRowWriter();
  BmpRowWriter(const BmpRowWriter&) = delete;
  BmpRowWriter& operator=(const BmpRowWriter&) = delete;

  // Creates the file and writes its headers. False when it cannot be created.
  bool Open(const std::string& path, unsigned width, unsigned height);
  // Writes row `y` (0 = top) of `width` RGB pixels; rows may come in any order.
  bool WriteRow(unsigned y, const uint8_t* rgb);
  // Closes the file; false when any write failed.
  bool Finish();

 private:
  std::FILE* file_ = nullptr;
  unsigned width_ = 0;
  unsigned height_ = 0;
  std::vector<uint8_t> row_;
  // A picture of moderate size is assembled here and written at once; a larger one goes to
  // the file row by row, each at its place.
  std::vector<uint8_t> pixels_;
  bool failed_ = false;
};

class BmpReader {
 public:
  BmpReader() = default;
  ~BmpReader();
  BmpReader(const BmpReader&) = delete;
  BmpReader& operator=(const BmpReader&) = delete;

  // Reads the headers and the palette. False with a Russian reason when the file is no bitmap,
  // is damaged, too large, or of a kind not read here.
  bool Open(const std::string& path, std::string& why);
  unsigned Width() const { return width_; }
  unsigned Height() const { return height_; }
  // Reads row `y` (0 = top) as RGB into `rgb` (3 × Width bytes).
  bool ReadRow(unsigned y, uint8_t* rgb);

 private:
  std::FILE* file_ = nullptr;
  unsigned width_ = 0;
  unsigned height_ = 0;
  bool topDown_ = false;
  unsigned bits_ = 0;
  unsigned long long dataOffset_ = 0;
  unsigned long long stride_ = 0;
  std::vector<uint8_t> palette_;  // RGB triples
  std::vector<uint8_t> row_;
};

}  // namespace vornet
