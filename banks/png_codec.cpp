// PNG through libpng. libpng reports errors by longjmp, so every call that may fail runs inside
// a small function that sets the jump point and holds no C++ object; buffers are made outside.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "banks/bmp_file.h"
#include "banks/picture_codecs.h"
#include "banks/picture_limits.h"

namespace vornet {
namespace {

struct PngFailure {
  bool tooLarge = false;
};

// libpng names a size over the user limits in a warning and then fails on "Invalid IHDR data".
void NoteTooLarge(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  if (failure != nullptr && std::strstr(message, "exceeds user limit") != nullptr) {
    failure->tooLarge = true;
  }
}

void OnPngError(png_structp png, png_const_charp message) {
  NoteTooLarge(png, message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp message) { NoteTooLarge(png, message); }

struct PngShape {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int channels = 0;
  int passes = 1;
};

// Reads the header and sets the transforms to 8-bit RGB or RGBA.
bool ReadPngHeader(png_structp png, png_infop info, PngShape* shape) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  shape->width = png_get_image_width(png, info);
  shape->height = png_get_image_height(png, info);
  if (!PictureSizeAllowed(shape->width, shape->height)) return true;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  shape->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  shape->channels = png_get_channels(png, info);
  return true;
}

// Reads the rows: straight into `row` one by one, or all into `image` when interlaced.
bool ReadPngRows(png_structp png, png_bytep* rows, png_uint_32 count) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_rows(png, rows, nullptr, count);
  return true;
}

// Puts an RGBA row onto white as RGB; an RGB row is copied.
void ToRgb(const uint8_t* in, int channels, png_uint_32 width, uint8_t* out) {
  if (channels == 3) {
    std::memcpy(out, in, 3 * static_cast<size_t>(width));
    return;
  }
  for (png_uint_32 x = 0; x < width; ++x) {
    const unsigned alpha = in[4 * x + 3];
    for (int c = 0; c < 3; ++c) {
      out[3 * x + c] =
          static_cast<uint8_t>((in[4 * x + c] * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
}

bool WritePngRows(png_structp png, png_infop info, BmpReader* bmp, uint8_t* row, bool* readFailed) {
  if (setjmp(png_jmpbuf(png))) return false;
  // zlib's fastest level over the "sub" filter: a 320 × 240 photo is written about twenty times
  // faster than with the defaults (every filter tried on every row, level 6), for a file about a
  // sixth larger. An export of a full test with a picture on every question takes seconds, not
  // a minute.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, bmp->Width(), bmp->Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (unsigned y = 0; y < bmp->Height(); ++y) {
    if (!bmp->ReadRow(y, row)) {
      *readFailed = true;
      return false;
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool PngToBmp(const std::string& source, const std::string& bmpPath, std::string& why) {
  std::FILE* file = std::fopen(source.c_str(), "rb");
  if (file == nullptr) {
    why = kPictureUnreadable;
    return false;
  }
  PngFailure failure;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  why = kPictureDamaged;
  if (info != nullptr) {
    png_init_io(png, file);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    PngShape shape;
    if (!ReadPngHeader(png, info, &shape)) {
      // A header that was taken but declares too many pixels is refused as such, even when the
      // file breaks off after it.
      const png_uint_32 width = png_get_image_width(png, info);
      const png_uint_32 height = png_get_image_height(png, info);
      if (failure.tooLarge || (width > 0 && !PictureSizeAllowed(width, height))) {
        why = kPictureTooLarge;
      }
    } else if (!PictureSizeAllowed(shape.width, shape.height)) {
      why = kPictureTooLarge;
    } else {
      const size_t rowBytes = static_cast<size_t>(shape.width) * shape.channels;
      std::vector<uint8_t> rgb(3 * static_cast<size_t>(shape.width));
      BmpRowWriter writer;
      if (!writer.Open(bmpPath, shape.width, shape.height)) {
        why = kPictureUnwritable;
      } else if (shape.passes > 1) {
        std::vector<uint8_t> image(rowBytes * shape.height);
        std::vector<png_bytep> rows(shape.height);
        for (png_uint_32 y = 0; y < shape.height; ++y) rows[y] = image.data() + y * rowBytes;
        ok = true;
        for (int pass = 0; pass < shape.passes && ok; ++pass) {
          ok = ReadPngRows(png, rows.data(), shape.height);
        }
        for (png_uint_32 y = 0; y < shape.height && ok; ++y) {
          ToRgb(rows[y], shape.channels, shape.width, rgb.data());
          ok = writer.WriteRow(y, rgb.data());
        }
      } else {
        std::vector<uint8_t> row(rowBytes);
        png_bytep rowPointer = row.data();
        ok = true;
        for (png_uint_32 y = 0; y < shape.height && ok; ++y) {
          ok = ReadPngRows(png, &rowPointer, 1);
          if (ok) {
            ToRgb(row.data(), shape.channels, shape.width, rgb.data());
            ok = writer.WriteRow(y, rgb.data());
          }
        }
      }
      if (ok && !writer.Finish()) {
        ok = false;
        why = kPictureUnwritable;
      }
    }
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  std::fclose(file);
  if (ok) why.clear();
  return ok;
}

bool BmpToPng(const std::string& bmpPath, const std::string& pngPath, std::string& why) {
  BmpReader bmp;
  if (!bmp.Open(bmpPath, why)) return false;
  std::FILE* file = std::fopen(pngPath.c_str(), "wb");
  if (file == nullptr) {
    why = kPictureUnwritable;
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row(3 * static_cast<size_t>(bmp.Width()));
  bool ok = false;
  bool readFailed = false;
  if (info != nullptr) {
    png_init_io(png, file);
    ok = WritePngRows(png, info, &bmp, row.data(), &readFailed);
  }
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  if (std::fclose(file) != 0) ok = false;
  if (!ok) why = readFailed ? kPictureDamaged : kPictureUnwritable;
  return ok;
}

}  // namespace vornet
