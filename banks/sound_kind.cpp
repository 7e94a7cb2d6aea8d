/*
 * Names a sound file's kind from its first twelve bytes, giving an empty string when the file
 * cannot be opened or matches none of the four signatures.
 */
#include "banks/sound_kind.h"

#include <cstdio>
#include <cstring>

namespace vornet {

std::string SoundKindName(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "";
  // Zero-filled so unread bytes of a short file hold no leftovers; the `got` checks still decide
  // each match.
  unsigned char head[12] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  if (got >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
    return "WAV";
  }
  if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) return "OGG";
  if (got >= 4 && std::memcmp(head, "fLaC", 4) == 0) return "FLAC";
  // An ID3 tag, or an MPEG audio frame's sync bits.
  if (got >= 3 && std::memcmp(head, "ID3", 3) == 0) return "MP3";
  // 0xFF followed by the top three bits set is the frame sync: FF FB matches, FF 7B does not.
  if (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) return "MP3";
  return "";
}

}  // namespace vornet
