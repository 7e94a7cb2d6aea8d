// JPEG through libjpeg. Its errors leave by longjmp, so the calls that may fail run in small
// functions that set the jump point and hold no C++ object.

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "banks/bmp_file.h"
#include "banks/picture_codecs.h"
#include "banks/picture_limits.h"

namespace vornet {
namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

bool ReadJpegHeader(jpeg_decompress_struct* jpeg, JpegErrors* errors) {
  if (setjmp(errors->jump)) return false;
  jpeg_read_header(jpeg, TRUE);
  return true;
}

bool IsCmyk(const jpeg_decompress_struct* jpeg) {
  return jpeg->jpeg_color_space == JCS_CMYK || jpeg->jpeg_color_space == JCS_YCCK;
}

bool StartJpeg(jpeg_decompress_struct* jpeg, JpegErrors* errors) {
  if (setjmp(errors->jump)) return false;
  // libjpeg gives printers' CMYK only as it is; it is turned into RGB row by row below.
  jpeg->out_color_space = IsCmyk(jpeg) ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(jpeg);
  return jpeg->output_components == (IsCmyk(jpeg) ? 4 : 3);
}

// CMYK onto RGB without a colour profile. Files with Adobe's marker (Photoshop's) store the
// inks inverted, 255 meaning none.
void CmykToRgb(const uint8_t* cmyk, unsigned width, bool inverted, uint8_t* rgb) {
  for (unsigned x = 0; x < width; ++x) {
    const uint8_t* in = cmyk + 4 * x;
    const unsigned k = inverted ? in[3] : 255 - in[3];
    for (int c = 0; c < 3; ++c) {
      const unsigned ink = inverted ? in[c] : 255 - in[c];
      rgb[3 * x + c] = static_cast<uint8_t>((ink * k + 127) / 255);
    }
  }
}

bool ReadJpegRow(jpeg_decompress_struct* jpeg, JpegErrors* errors, JSAMPROW row) {
  if (setjmp(errors->jump)) return false;
  return jpeg_read_scanlines(jpeg, &row, 1) == 1;
}

}  // namespace

bool JpegToBmp(const std::string& source, const std::string& bmpPath, std::string& why) {
  std::FILE* file = std::fopen(source.c_str(), "rb");
  if (file == nullptr) {
    why = kPictureUnreadable;
    return false;
  }
  jpeg_decompress_struct jpeg;
  JpegErrors errors;
  jpeg.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.output_message = OnJpegMessage;
  jpeg_create_decompress(&jpeg);
  // A progressive picture holds all its coefficients; beyond this the decoder fails instead of
  // taking the memory.
  jpeg.mem->max_memory_to_use = 192L * 1024 * 1024;
  jpeg_stdio_src(&jpeg, file);
  bool ok = false;
  why = kPictureDamaged;
  if (ReadJpegHeader(&jpeg, &errors)) {
    if (!PictureSizeAllowed(jpeg.image_width, jpeg.image_height)) {
      why = kPictureTooLarge;
    } else if (StartJpeg(&jpeg, &errors)) {
      const bool cmyk = IsCmyk(&jpeg);
      std::vector<uint8_t> row(3 * static_cast<size_t>(jpeg.output_width));
      std::vector<uint8_t> inks(cmyk ? 4 * static_cast<size_t>(jpeg.output_width) : 0);
      BmpRowWriter writer;
      if (!writer.Open(bmpPath, jpeg.output_width, jpeg.output_height)) {
        why = kPictureUnwritable;
      } else {
        ok = true;
        for (unsigned y = 0; y < jpeg.output_height && ok; ++y) {
          ok = ReadJpegRow(&jpeg, &errors, cmyk ? inks.data() : row.data());
          if (ok && cmyk)
            CmykToRgb(inks.data(), jpeg.output_width, jpeg.saw_Adobe_marker, row.data());
          ok = ok && writer.WriteRow(y, row.data());
        }
        if (ok && !writer.Finish()) {
          ok = false;
          why = kPictureUnwritable;
        }
      }
    }
  }
  // Destroying needs no finished decompression and cannot fail.
  jpeg_destroy_decompress(&jpeg);
  std::fclose(file);
  if (ok) why.clear();
  return ok;
}

}  // namespace vornet
