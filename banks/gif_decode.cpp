// GIF through giflib, record by record: only the first frame is decoded, on a canvas of the
// screen's size, its transparent colour shown as white.

#include <gif_lib.h>

#include <vector>

#include "banks/bmp_file.h"
#include "banks/picture_codecs.h"
#include "banks/picture_limits.h"

namespace vornet {
namespace {

struct FirstFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int transparent = -1;
  std::vector<uint8_t> palette;  // RGB triples, 256 of them
  std::vector<uint8_t> indices;  // width × height, top row first
};

// Reads up to the first image. False when the file ends first or a record is damaged; sets
// `tooLarge` when the screen or the image declares too many pixels.
bool ReadFirstFrame(GifFileType* gif, FirstFrame& frame, bool& tooLarge) {
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
    if (type == TERMINATE_RECORD_TYPE) return false;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4 && (block[1] & 1)) {
        frame.transparent = block[4];
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) != GIF_OK) return false;
    const GifImageDesc& desc = gif->Image;
    if (!PictureSizeAllowed(desc.Width, desc.Height)) {
      tooLarge = desc.Width > 0 && desc.Height > 0;
      return false;
    }
    const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (colours == nullptr) return false;
    frame.palette.assign(3 * 256, 0);
    for (int i = 0; i < colours->ColorCount && i < 256; ++i) {
      frame.palette[3 * i] = colours->Colors[i].Red;
      frame.palette[3 * i + 1] = colours->Colors[i].Green;
      frame.palette[3 * i + 2] = colours->Colors[i].Blue;
    }
    frame.left = desc.Left;
    frame.top = desc.Top;
    frame.width = desc.Width;
    frame.height = desc.Height;
    frame.indices.assign(static_cast<size_t>(desc.Width) * desc.Height, 0);
    // An interlaced image sends every eighth row, then the fourth, then every other.
    static const int kStart[] = {0, 4, 2, 1};
    static const int kStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const int start = desc.Interlace ? kStart[pass] : 0;
      const int step = desc.Interlace ? kStep[pass] : 1;
      for (int y = start; y < desc.Height; y += step) {
        GifPixelType* line = frame.indices.data() + static_cast<size_t>(y) * desc.Width;
        if (DGifGetLine(gif, line, desc.Width) != GIF_OK) return false;
      }
    }
    return true;
  }
}

}  // namespace

bool GifToBmp(const std::string& source, const std::string& bmpPath, std::string& why) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(source.c_str(), &error);
  if (gif == nullptr) {
    why = error == D_GIF_ERR_OPEN_FAILED ? kPictureUnreadable : kPictureDamaged;
    return false;
  }
  FirstFrame frame;
  bool tooLarge = false;
  bool ok = false;
  why = kPictureDamaged;
  // The canvas is the logical screen; a frame that lies outside it is clipped.
  const int width = gif->SWidth > 0 ? gif->SWidth : 0;
  const int height = gif->SHeight > 0 ? gif->SHeight : 0;
  if (!PictureSizeAllowed(width, height)) {
    if (width > 0 && height > 0) why = kPictureTooLarge;
  } else if (!ReadFirstFrame(gif, frame, tooLarge)) {
    if (tooLarge) why = kPictureTooLarge;
  } else {
    BmpRowWriter writer;
    std::vector<uint8_t> row(3 * static_cast<size_t>(width));
    if (!writer.Open(bmpPath, width, height)) {
      why = kPictureUnwritable;
    } else {
      ok = true;
      for (int y = 0; y < height && ok; ++y) {
        for (int x = 0; x < width; ++x) {
          uint8_t* out = row.data() + 3 * x;
          out[0] = out[1] = out[2] = 255;
          const int fx = x - frame.left;
          const int fy = y - frame.top;
          if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height) continue;
          const int index = frame.indices[static_cast<size_t>(fy) * frame.width + fx];
          if (index == frame.transparent) continue;
          out[0] = frame.palette[3 * index];
          out[1] = frame.palette[3 * index + 1];
          out[2] = frame.palette[3 * index + 2];
        }
        ok = writer.WriteRow(y, row.data());
      }
      if (!writer.Finish() || !ok) {
        ok = false;
        why = kPictureUnwritable;
      }
    }
  }
  DGifCloseFile(gif, &error);
  if (ok) why.clear();
  return ok;
}

}  // namespace vornet
