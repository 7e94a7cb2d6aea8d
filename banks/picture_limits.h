#pragma once
// How large a picture from a bank may be. Checked on the dimensions a file declares, before any
// pixel is decoded, so a small file that claims a huge picture costs nothing.

namespace vornet {

constexpr unsigned kMaxPictureSide = 8192;
constexpr unsigned long long kMaxPicturePixels = 32ull * 1024 * 1024;

inline bool PictureSizeAllowed(unsigned long long width, unsigned long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// The reasons the conversions give, shown after the picture's place in the bank.
inline constexpr char kPictureDamaged[] = "файл повреждён";
inline constexpr char kPictureTooLarge[] = "слишком большая картинка";
inline constexpr char kPictureUnreadable[] = "файл не удалось прочитать";
inline constexpr char kPictureUnwritable[] = "не удалось записать преобразованный файл";

}  // namespace vornet
