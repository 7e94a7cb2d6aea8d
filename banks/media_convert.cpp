/*
 * Makes a Windows bitmap from a picture whose kind is read from its first bytes, not from its
 * name. A BMP is copied byte for byte, and PNG, JPEG and GIF go to their decoders. A failing
 * conversion sets a reason and deletes the partly written target. TakePictureAsBmp first tries to
 * rename a BMP into place and falls back to the same conversion when the rename fails.
 * ConvertBmpToPng cleans up the same way in the other direction.
 */
#include "banks/media_convert.h"

#include <cstdio>
#include <cstring>

#include "banks/picture_codecs.h"
#include "banks/picture_limits.h"

namespace vornet {
namespace {

// Copies in 64 KiB chunks and stops at the first short write. A read error takes precedence over a
// write error in `why`. A failed copy leaves the target for the caller to remove.
bool CopyFile(const std::string& source, const std::string& target, std::string& why) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (in == nullptr) {
    why = kPictureUnreadable;
    return false;
  }
  std::FILE* out = std::fopen(target.c_str(), "wb");
  if (out == nullptr) {
    std::fclose(in);
    why = kPictureUnwritable;
    return false;
  }
  char buffer[64 * 1024];
  bool ok = true;
  size_t got = 0;
  while (ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    ok = std::fwrite(buffer, 1, got, out) == got;
  }
  // fread returns 0 both at the end of the file and on an error, so ferror tells the two apart.
  if (std::ferror(in)) {
    ok = false;
    why = kPictureUnreadable;
  } else if (!ok) {
    why = kPictureUnwritable;
  }
  std::fclose(in);
  // Closing flushes buffered output, so a failure here is a write failure too. It replaces `why`
  // only when nothing failed earlier, which keeps the first reason.
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    why = kPictureUnwritable;
  }
  return ok;
}

}  // namespace

// Reads at most eight bytes. An unopenable file, or one shorter than a signature, fails every
// `got` check and gives kUnknown.
PictureKind DetectPictureKind(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return PictureKind::kUnknown;
  unsigned char head[8] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  if (got >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) return PictureKind::kPng;
  if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PictureKind::kJpeg;
  if (got >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)) {
    return PictureKind::kGif;
  }
  // A bitmap is recognised by its two leading letters "BM" alone.
  if (got >= 2 && head[0] == 'B' && head[1] == 'M') return PictureKind::kBmp;
  return PictureKind::kUnknown;
}

bool ConvertPictureToBmp(const std::string& source, const std::string& bmpPath, std::string& why) {
  bool ok = false;
  switch (DetectPictureKind(source)) {
    case PictureKind::kBmp:
      ok = CopyFile(source, bmpPath, why);
      break;
    case PictureKind::kPng:
      ok = PngToBmp(source, bmpPath, why);
      break;
    case PictureKind::kJpeg:
      ok = JpegToBmp(source, bmpPath, why);
      break;
    case PictureKind::kGif:
      ok = GifToBmp(source, bmpPath, why);
      break;
    // Returns before the removal below, because no target has been written.
    case PictureKind::kUnknown:
      why = "не картинка (поддерживаются PNG, JPEG, GIF и BMP)";
      return false;
  }
  // A half-written bitmap is never left behind.
  if (!ok) std::remove(bmpPath.c_str());
  return ok;
}

// Only a BMP is renamed. When the rename fails, for example across disks, ConvertPictureToBmp
// detects the kind again and copies, leaving the source in place.
bool TakePictureAsBmp(const std::string& source, const std::string& bmpPath, std::string& why) {
  if (DetectPictureKind(source) == PictureKind::kBmp &&
      std::rename(source.c_str(), bmpPath.c_str()) == 0) {
    return true;
  }
  return ConvertPictureToBmp(source, bmpPath, why);
}

bool ConvertBmpToPng(const std::string& bmpPath, const std::string& pngPath, std::string& why) {
  const bool ok = BmpToPng(bmpPath, pngPath, why);
  // Removes a partly written PNG, as ConvertPictureToBmp does for bitmaps.
  if (!ok) std::remove(pngPath.c_str());
  return ok;
}

}  // namespace vornet
