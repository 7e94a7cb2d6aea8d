// Sounds through libsndfile (with its MPEG, Ogg Vorbis and FLAC support): a PCM wave is copied
// as it is, anything else decoded to a 16-bit PCM wave of the same rate and channels.

#include <sndfile.h>

#include <cstdio>
#include <vector>

#include "banks/media_convert.h"
#include "banks/sound_kind.h"

namespace vornet {
namespace {

// Longer sounds are refused: a small compressed file must not unfold into gigabytes.
constexpr sf_count_t kMaxSoundSeconds = 60 * 60;
constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 384000;

bool IsPcmWave(const SF_INFO& info) {
  if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV) return false;
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
      return true;
    default:
      return false;
  }
}

bool CopyBytes(const std::string& source, const std::string& target, std::string& why) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  std::FILE* out = in != nullptr ? std::fopen(target.c_str(), "wb") : nullptr;
  bool ok = in != nullptr && out != nullptr;
  char buffer[64 * 1024];
  size_t got = 0;
  while (ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    ok = std::fwrite(buffer, 1, got, out) == got;
  }
  if (in != nullptr && std::ferror(in)) ok = false;
  if (out != nullptr && std::fclose(out) != 0) ok = false;
  if (in != nullptr) std::fclose(in);
  if (!ok) why = "не удалось скопировать звук";
  return ok;
}

bool Decode(SNDFILE* in, const SF_INFO& inInfo, const std::string& wavPath, std::string& why) {
  SF_INFO outInfo = {};
  outInfo.samplerate = inInfo.samplerate;
  outInfo.channels = inInfo.channels;
  outInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(wavPath.c_str(), SFM_WRITE, &outInfo);
  if (out == nullptr) {
    why = "не удалось записать преобразованный звук";
    return false;
  }
  // Decoded samples beyond full scale are clipped rather than wrapped around.
  sf_command(out, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const sf_count_t maxFrames = kMaxSoundSeconds * inInfo.samplerate;
  constexpr sf_count_t kFrames = 4096;
  std::vector<float> samples(static_cast<size_t>(kFrames) * inInfo.channels);
  sf_count_t total = 0;
  bool ok = true;
  for (;;) {
    const sf_count_t got = sf_readf_float(in, samples.data(), kFrames);
    if (got <= 0) break;
    total += got;
    if (total > maxFrames) {
      why = "звук длиннее часа";
      ok = false;
      break;
    }
    if (sf_writef_float(out, samples.data(), got) != got) {
      why = "не удалось записать преобразованный звук";
      ok = false;
      break;
    }
  }
  if (ok && sf_error(in) != SF_ERR_NO_ERROR) {
    why = "файл повреждён";
    ok = false;
  }
  if (ok && total == 0) {
    why = "в звуке нет ни одного отсчёта";
    ok = false;
  }
  if (sf_close(out) != 0 && ok) {
    why = "не удалось записать преобразованный звук";
    ok = false;
  }
  return ok;
}

// `mayMove`: the source is not needed afterwards, so a PCM WAV may be renamed into place.
bool ConvertSound(const std::string& source, const std::string& wavPath, std::string& why,
                  bool mayMove) {
  // Only the four kinds are handed to libsndfile: its MPEG decoder would otherwise try any file
  // and talk about it on standard error.
  SF_INFO info = {};
  SNDFILE* in = SoundKindName(source).empty() ? nullptr : sf_open(source.c_str(), SFM_READ, &info);
  if (in == nullptr) {
    why = "не звук или файл повреждён (поддерживаются WAV, MP3, OGG и FLAC)";
    return false;
  }
  bool ok = false;
  if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 ||
      info.samplerate > kMaxRate) {
    why = "звук необычного вида: " + std::to_string(info.channels) + " каналов, частота " +
          std::to_string(info.samplerate) + " Гц";
  } else if (info.frames != SF_COUNT_MAX && info.frames > kMaxSoundSeconds * info.samplerate) {
    why = "звук длиннее часа";
  } else if (IsPcmWave(info)) {
    ok = (mayMove && std::rename(source.c_str(), wavPath.c_str()) == 0) ||
         CopyBytes(source, wavPath, why);
  } else {
    ok = Decode(in, info, wavPath, why);
  }
  sf_close(in);
  if (!ok) std::remove(wavPath.c_str());
  return ok;
}

}  // namespace

bool ConvertSoundToWav(const std::string& source, const std::string& wavPath, std::string& why) {
  return ConvertSound(source, wavPath, why, false);
}

bool TakeSoundAsWav(const std::string& source, const std::string& wavPath, std::string& why) {
  return ConvertSound(source, wavPath, why, true);
}

}  // namespace vornet
