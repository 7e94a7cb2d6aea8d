#pragma once
// Pictures and sounds between the forms banks carry and the forms a test holds: PNG, JPEG and
// GIF to a Windows bitmap and back to PNG; MP3, OGG, FLAC and WAV to a PCM wave. Decoding goes
// through libpng, libjpeg and giflib, sound through libsndfile; nothing needs a window. Sizes are
// limited before decoding, so a picture that declares huge dimensions is refused, not decoded.

#include <string>

namespace vornet {

enum class PictureKind { kUnknown, kBmp, kPng, kJpeg, kGif };
PictureKind DetectPictureKind(const std::string& path);

// Writes the picture at `source` (any supported kind; a BMP is copied as it is) to `bmpPath` as
// a 24-bit Windows bitmap. False with a Russian reason in `why` ("файл повреждён", "не картинка",
// "слишком большая картинка") when it cannot.
bool ConvertPictureToBmp(const std::string& source, const std::string& bmpPath, std::string& why);
// Writes the Windows bitmap at `bmpPath` as PNG with the same pixels.
bool ConvertBmpToPng(const std::string& bmpPath, const std::string& pngPath, std::string& why);

// Decodes the sound at `source` (WAV, MP3, OGG, FLAC) into `wavPath` as 16-bit PCM WAV with the
// same rate and channels. A PCM WAV is copied as it is, so its samples stay exactly the same.
bool ConvertSoundToWav(const std::string& source, const std::string& wavPath, std::string& why);

// As ConvertPictureToBmp and ConvertSoundToWav, for a source nobody needs afterwards (an import's
// scratch file): one already in its final form (a BMP, a PCM WAV) is moved rather than copied
// when it lies on the same disk, so its bytes are written once.
bool TakePictureAsBmp(const std::string& source, const std::string& bmpPath, std::string& why);
bool TakeSoundAsWav(const std::string& source, const std::string& wavPath, std::string& why);

}  // namespace vornet
