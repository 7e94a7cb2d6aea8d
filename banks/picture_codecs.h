#pragma once
// The picture codecs behind media_convert.h, one library each: libpng, libjpeg and giflib decode
// into a 24-bit Windows bitmap (transparent pixels onto white), libpng encodes a bitmap as PNG.
// Each returns false with a Russian reason in `why`.

#include <string>

namespace vornet {

bool PngToBmp(const std::string& source, const std::string& bmpPath, std::string& why);
bool JpegToBmp(const std::string& source, const std::string& bmpPath, std::string& why);
bool GifToBmp(const std::string& source, const std::string& bmpPath, std::string& why);
bool BmpToPng(const std::string& bmpPath, const std::string& pngPath, std::string& why);

}  // namespace vornet
