/*
 * Writes and reads Windows bitmaps one row at a time, always handing rows over top first as R, G,
 * B bytes. The writer puts both headers down at Open, then either collects rows in memory to write
 * in one call at Finish, or seeks to each row's place in the file when the picture is large. The
 * reader checks the headers, palette and file length once at Open, so each later ReadRow only
 * seeks to the stored row and unpacks it. For both, Open must succeed before rows are passed, and
 * the writer needs Finish to emit assembled pixels and report failures.
 */
#include "banks/bmp_file.h"

#include <algorithm>
#include <cstddef>

#include "banks/picture_limits.h"

namespace vornet {
namespace {

constexpr unsigned kFileHeaderSize = 14;
constexpr unsigned kInfoHeaderSize = 40;
// Bitmaps up to this size are assembled in memory and written with one call.
constexpr unsigned long long kAssembledBytes = 8ull * 1024 * 1024;

// Bitmap header fields are little-endian: the lowest byte goes first.
void PutU16(uint8_t* at, unsigned value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

unsigned GetU16(const uint8_t* at) { return at[0] | (at[1] << 8); }

// Rows of a bitmap are padded to whole 32-bit words.
unsigned long long Stride(unsigned width, unsigned bits) {
  // For example, width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16 bytes, and width 5 at 1 bit
  // gives (5 + 31) / 32 * 4 = 4 bytes.
  return (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
}

}  // namespace

BmpRowWriter::~BmpRowWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool BmpRowWriter::Open(const std::string& path, unsigned width, unsigned height) {
  // The size is checked before fopen, so an oversized picture creates no file.
  if (!PictureSizeAllowed(width, height)) return false;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  width_ = width;
  height_ = height;
  const unsigned long long stride = Stride(width, 24);
  row_.assign(stride, 0);
  // When the buffer is left empty, WriteRow writes each row to the file itself.
  if (stride * height <= kAssembledBytes) pixels_.assign(stride * height, 0);
  const uint32_t imageSize = static_cast<uint32_t>(stride * height);
  uint8_t header[kFileHeaderSize + kInfoHeaderSize] = {};
  header[0] = 'B';
  header[1] = 'M';
  PutU32(header + 2, kFileHeaderSize + kInfoHeaderSize + imageSize);
  PutU32(header + 10, kFileHeaderSize + kInfoHeaderSize);
  uint8_t* info = header + kFileHeaderSize;
  PutU32(info, kInfoHeaderSize);
  PutU32(info + 4, width);
  PutU32(info + 8, height);  // positive: bottom-up
  PutU16(info + 12, 1);      // planes
  PutU16(info + 14, 24);     // bits per pixel
  PutU32(info + 16, 0);      // BI_RGB
  PutU32(info + 20, imageSize);
  PutU32(info + 24, 2835);  // 72 dots per inch, in dots per metre
  PutU32(info + 28, 2835);
  // The pixels follow at offset 54, right after the two headers, with no palette.
  failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;
  return !failed_;
}

bool BmpRowWriter::WriteRow(unsigned y, const uint8_t* rgb) {
  if (file_ == nullptr || failed_ || y >= height_) return false;
  for (unsigned x = 0; x < width_; ++x) {
    // Bitmaps store each pixel as B, G, R, so the first and third bytes are swapped.
    row_[3 * x] = rgb[3 * x + 2];
    row_[3 * x + 1] = rgb[3 * x + 1];
    row_[3 * x + 2] = rgb[3 * x];
  }
  // The file is bottom-up, so top row y sits at stored row height - 1 - y: with height 10, y 0 is
  // stored last, at row 9.
  const unsigned long long rowStart =
      (height_ - 1 - y) * static_cast<unsigned long long>(row_.size());
  // Assembled rows reach the file only at Finish; rows never given stay zero bytes, which is
  // black.
  if (!pixels_.empty()) {
    std::copy(row_.begin(), row_.end(), pixels_.begin() + static_cast<std::ptrdiff_t>(rowStart));
    return true;
  }
  const unsigned long long offset = kFileHeaderSize + kInfoHeaderSize + rowStart;
  // Each row is written at its own offset, which lets rows arrive in any order.
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fwrite(row_.data(), 1, row_.size(), file_) != row_.size()) {
    failed_ = true;
  }
  return !failed_;
}

bool BmpRowWriter::Finish() {
  if (file_ == nullptr) return false;
  if (!failed_ && !pixels_.empty() &&
      std::fwrite(pixels_.data(), 1, pixels_.size(), file_) != pixels_.size()) {
    failed_ = true;
  }
  // The file is closed even after a failure; file_ is cleared so that the destructor does not
  // close it a second time.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed && !failed_;
}

BmpReader::~BmpReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool BmpReader::Open(const std::string& path, std::string& why) {
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) {
    why = kPictureUnreadable;
    return false;
  }
  uint8_t header[kFileHeaderSize + kInfoHeaderSize];
  if (std::fread(header, 1, sizeof header, file_) != sizeof header || header[0] != 'B' ||
      header[1] != 'M') {
    why = kPictureDamaged;
    return false;
  }
  const uint8_t* info = header + kFileHeaderSize;
  const uint32_t infoSize = GetU32(info);
  // Both are signed: a negative height marks a top-down bitmap.
  const auto width = static_cast<int32_t>(GetU32(info + 4));
  const auto height = static_cast<int32_t>(GetU32(info + 8));
  bits_ = GetU16(info + 14);
  const uint32_t compression = GetU32(info + 16);
  uint32_t colours = GetU32(info + 32);
  if (infoSize < kInfoHeaderSize) {
    why = "картинка BMP старого вида (OS/2) не поддерживается";
    return false;
  }
  // BI_BITFIELDS with the usual masks is the same layout as BI_RGB; other masks and the
  // compressed kinds are not read here.
  constexpr uint32_t kBitfields = 3;
  if (compression == kBitfields && bits_ == 32) {
    // The masks follow the 40-byte header, inside a longer header or right after it.
    uint8_t masks[12];
    if (std::fseek(file_, kFileHeaderSize + kInfoHeaderSize, SEEK_SET) != 0 ||
        std::fread(masks, 1, sizeof masks, file_) != sizeof masks) {
      why = kPictureDamaged;
      return false;
    }
    if (GetU32(masks) != 0x00FF0000 || GetU32(masks + 4) != 0x0000FF00 ||
        GetU32(masks + 8) != 0x000000FF) {
      why = "картинка BMP с необычным порядком цветов не поддерживается";
      return false;
    }
  } else if (compression != 0) {
    why = "сжатая картинка BMP не поддерживается";
    return false;
  }
  if (bits_ != 1 && bits_ != 4 && bits_ != 8 && bits_ != 24 && bits_ != 32) {
    why = "картинка BMP с " + std::to_string(bits_) + " битами на точку не поддерживается";
    return false;
  }
  // INT32_MIN is refused because negating it would overflow.
  if (width <= 0 || height == 0 || height == INT32_MIN) {
    why = kPictureDamaged;
    return false;
  }
  topDown_ = height < 0;
  width_ = static_cast<unsigned>(width);
  height_ = static_cast<unsigned>(topDown_ ? -height : height);
  if (!PictureSizeAllowed(width_, height_)) {
    why = kPictureTooLarge;
    return false;
  }
  // A palette count of 0 or one larger than 2^bits means the full 2^bits; with 4 bits and 0 given,
  // 16 entries of 4 bytes (B, G, R, unused) are read.
  if (bits_ <= 8) {
    const uint32_t most = 1u << bits_;
    if (colours == 0 || colours > most) colours = most;
    std::vector<uint8_t> entries(4 * colours);
    // The palette starts right after the info header, at its own stated size, so longer headers
    // are skipped.
    if (std::fseek(file_, static_cast<long>(kFileHeaderSize + infoSize), SEEK_SET) != 0 ||
        std::fread(entries.data(), 1, entries.size(), file_) != entries.size()) {
      why = kPictureDamaged;
      return false;
    }
    // Indices past a short palette read as black rather than past its end.
    palette_.assign(3 * most, 0);
    for (uint32_t i = 0; i < colours; ++i) {
      palette_[3 * i] = entries[4 * i + 2];
      palette_[3 * i + 1] = entries[4 * i + 1];
      palette_[3 * i + 2] = entries[4 * i];
    }
  }
  dataOffset_ = GetU32(header + 10);
  stride_ = Stride(width_, bits_);
  row_.assign(stride_, 0);
  // The pixels must all be there: a cut file is damaged, not padded with black.
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    why = kPictureUnreadable;
    return false;
  }
  const long size = std::ftell(file_);
  // For example, width 5 at 24 bits with height 10 and offset 54 needs at least 54 + 16 × 10 = 214
  // bytes.
  if (size < 0 || static_cast<unsigned long long>(size) < dataOffset_ + stride_ * height_) {
    why = kPictureDamaged;
    return false;
  }
  return true;
}

bool BmpReader::ReadRow(unsigned y, uint8_t* rgb) {
  if (file_ == nullptr || y >= height_) return false;
  // For a bottom-up file, top row y is stored at height - 1 - y.
  const unsigned stored = topDown_ ? y : height_ - 1 - y;
  if (std::fseek(file_, static_cast<long>(dataOffset_ + stored * stride_), SEEK_SET) != 0 ||
      std::fread(row_.data(), 1, row_.size(), file_) != row_.size()) {
    return false;
  }
  for (unsigned x = 0; x < width_; ++x) {
    uint8_t* out = rgb + 3 * x;
    if (bits_ >= 24) {
      // At 32 bits the fourth byte of each pixel is ignored.
      const uint8_t* in = row_.data() + x * (bits_ / 8);
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      continue;
    }
    // Pixels are packed from the high bits of each byte: at 4 bits, x 2 takes bits 8..11 (shift 4,
    // the high nibble of byte 1), and x 3 takes shift 0, its low nibble.
    const unsigned bit = x * bits_;
    const unsigned shift = 8 - bits_ - bit % 8;
    // The mask keeps the index below 2^bits, which is the size palette_ was given.
    const unsigned index = (row_[bit / 8] >> shift) & ((1u << bits_) - 1);
    out[0] = palette_[3 * index];
    out[1] = palette_[3 * index + 1];
    out[2] = palette_[3 * index + 2];
  }
  return true;
}

}  // namespace vornet
