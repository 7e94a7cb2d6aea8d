#pragma once
// The kind of a sound file by its first bytes, for the import's report ("звук преобразован из
// MP3"): "WAV", "MP3", "OGG", "FLAC", or "" when none of these.

#include <string>

namespace vornet {

std::string SoundKindName(const std::string& path);

}  // namespace vornet
