/*
 * Builds small media files for the bank tests with the libraries the banks read them with, and
 * reads back the bitmaps, PNGs and sounds the conversions produce. Pictures are passed around as
 * RgbPicture, top row first with three bytes per pixel. PatternPicture makes one, the PNG, JPEG
 * and GIF writers encode it, and ReadBmp24 or ReadPngRgb turn a file back into one so tests can
 * compare pixels with operator==. The sound half writes sine tones through libsndfile in a chosen
 * format and measures any file libsndfile can open as SoundFacts. Each function works on its own
 * file within one call, and no state is shared between calls.
 */
#include "tests/banks/media_fixtures.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <sndfile.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace vornet::testing {

// Each channel is cast to uint8_t, so values wrap modulo 256. For example, pixel (1, 0) with seed
// 0 is R 37, G 0, B 18.
RgbPicture PatternPicture(unsigned width, unsigned height, int seed) {
  RgbPicture picture{width, height, {}};
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      picture.rgb.push_back(static_cast<uint8_t>(x * 37 + seed));
      picture.rgb.push_back(static_cast<uint8_t>(y * 53 + seed * 3));
      picture.rgb.push_back(static_cast<uint8_t>((x + y) * 11 + 7));
    }
  }
  return picture;
}

void WritePng(const std::string& path, const RgbPicture& picture, int colorType, bool interlaced,
              const std::vector<uint8_t>& alpha) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, 8, colorType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // For the palette type, each distinct colour gets the next index in order of first appearance.
  // The key is R<<16|G<<8|B. Indices are stored as uint8_t, which is why the picture may hold at
  // most 256 colours.
  std::map<uint32_t, uint8_t> indexOf;
  std::vector<png_color> palette;
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    for (size_t i = 0; i < picture.rgb.size(); i += 3) {
      const uint32_t key = picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2];
      if (indexOf.count(key) == 0) {
        indexOf[key] = static_cast<uint8_t>(palette.size());
        palette.push_back({picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]});
      }
    }
    // The palette has to be set before png_write_info, which writes the PLTE chunk ahead of the
    // image data.
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  png_write_info(png, info);
  // This gives the samples per pixel: 3 for RGB (2), 4 for RGBA (6), and 1 for the rest, which
  // covers grey (0) and palette (3). Palette is tested first below, so its single byte is an
  // index.
  const int channels = colorType == 2 ? 3 : colorType == 6 ? 4 : 1;
  // Every row is built before writing because png_write_image takes all row pointers at once.
  // Adam7 interlacing needs all of them, since each pass revisits rows across the whole image.
  std::vector<std::vector<uint8_t>> rows(picture.height);
  std::vector<png_bytep> pointers;
  for (unsigned y = 0; y < picture.height; ++y) {
    for (unsigned x = 0; x < picture.width; ++x) {
      const uint8_t* p = &picture.rgb[3 * (y * picture.width + x)];
      if (colorType == PNG_COLOR_TYPE_PALETTE) {
        rows[y].push_back(indexOf[p[0] << 16 | p[1] << 8 | p[2]]);
      } else if (channels == 1) {
        // Grey takes only the red byte of each pixel.
        rows[y].push_back(p[0]);
      } else {
        rows[y].insert(rows[y].end(), p, p + 3);
        // alpha is indexed per pixel, so it must hold width*height bytes when colorType is 6.
        if (channels == 4) rows[y].push_back(alpha[y * picture.width + x]);
      }
    }
    pointers.push_back(rows[y].data());
  }
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// Writes the PNG signature and the IHDR chunk and then stops, with no image data and no end chunk.
void WritePngHeaderOnly(const std::string& path, unsigned width, unsigned height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Raises libpng's maximum width and height so the header may declare sizes above libpng's
  // default limit.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void WriteJpeg(const std::string& path, const RgbPicture& picture, int quality) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct jpeg;
  jpeg_error_mgr errors;
  // libjpeg's standard error manager handles errors; its error_exit ends the program rather than
  // throwing.
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file);
  jpeg.image_width = picture.width;
  jpeg.image_height = picture.height;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space must be set before it. The quality
  // and sampling overrides must come after it, or the defaults would replace them.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  // Full-resolution colour, so flat areas come back without bleeding across their edges.
  jpeg.comp_info[0].h_samp_factor = 1;
  jpeg.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&jpeg, TRUE);
  while (jpeg.next_scanline < jpeg.image_height) {
    // Each scanline is taken straight from the picture; row y starts at byte 3*y*width. For
    // example, row 2 of a 5-pixel-wide picture starts at byte 30. JSAMPROW is non-const, hence the
    // cast.
    JSAMPROW row = const_cast<uint8_t*>(&picture.rgb[3 * jpeg.next_scanline * picture.width]);
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::fclose(file);
}

void WriteCmykJpeg(const std::string& path, unsigned width, unsigned height,
                   const uint8_t cmyk[4]) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct jpeg;
  jpeg_error_mgr errors;
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file);
  jpeg.image_width = width;
  jpeg.image_height = height;
  // There are four components in JCS_CMYK, and jpeg_set_defaults then picks the matching JPEG
  // colour space. No sampling factors are changed here.
  jpeg.input_components = 4;
  jpeg.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 100, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<uint8_t> row;
  // Every row has the same colour, so a single buffer of width*4 bytes is written height times.
  for (unsigned x = 0; x < width; ++x) row.insert(row.end(), cmyk, cmyk + 4);
  while (jpeg.next_scanline < jpeg.image_height) {
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&jpeg, &pointer, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::fclose(file);
}

void WriteGif(const std::string& path, const RgbPicture& picture, int transparentIndex,
              bool interlaced, unsigned screenWidth, unsigned screenHeight) {
  // Colours get palette indices in order of first appearance. indices holds one index per pixel,
  // top row first, ready for EGifPutLine.
  std::map<uint32_t, int> indexOf;
  std::vector<GifColorType> colours;
  std::vector<GifPixelType> indices;
  for (size_t i = 0; i < picture.rgb.size(); i += 3) {
    const uint32_t key = picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2];
    if (indexOf.count(key) == 0) {
      indexOf[key] = static_cast<int>(colours.size());
      colours.push_back({picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]});
    }
    indices.push_back(static_cast<GifPixelType>(indexOf[key]));
  }
  // GIF colour tables have a power-of-two size of at least 2, so the palette is padded with black.
  // For example, 5 colours give size 8 and 1 colour gives 2.
  int size = 2;
  while (size < static_cast<int>(colours.size())) size *= 2;
  colours.resize(size, GifColorType{0, 0, 0});
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (gif == nullptr) throw std::runtime_error("cannot write " + path);
  ColorMapObject* map = GifMakeMapObject(size, colours.data());
  // 8 is the colour resolution and 0 the background index. A nonzero screenWidth or screenHeight
  // makes the logical screen differ from the image size.
  EGifPutScreenDesc(gif, screenWidth ? screenWidth : picture.width,
                    screenHeight ? screenHeight : picture.height, 8, 0, map);
  // The transparent index goes in a graphics control extension written before the image descriptor
  // it applies to.
  if (transparentIndex >= 0) {
    GraphicsControlBlock control = {};
    control.TransparentColor = transparentIndex;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
  }
  EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, interlaced, nullptr);
  // EGifPutLine stores lines in the order given. Interlaced output must therefore supply rows in
  // GIF pass order: every 8th row from 0, every 8th from 4, every 4th from 2, then every 2nd from
  // 1.
  static const int kStart[] = {0, 4, 2, 1};
  static const int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
    for (unsigned y = interlaced ? kStart[pass] : 0; y < picture.height;
         y += interlaced ? kStep[pass] : 1) {
      EGifPutLine(gif, &indices[y * picture.width], picture.width);
    }
  }
  EGifCloseFile(gif, &error);
  // GifMakeMapObject allocated the map, so it is freed after the file is closed.
  GifFreeMapObject(map);
}

// The whole file is read into memory, and any failed check returns an empty picture with width and
// height 0.
RgbPicture ReadBmp24(const std::string& path) {
  RgbPicture picture;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return picture;
  std::vector<uint8_t> bytes;
  int c;
  while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  auto u32 = [&bytes](size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
  };
  // The check requires a 14-byte file header plus a 40-byte BITMAPINFOHEADER (54 bytes), the BM
  // magic, and a 16-bit bit count of 24 at offset 28. Offset 10 holds the pixel data start, 18 the
  // width and 22 the height.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || u32(14) != 40 ||
      (bytes[28] | bytes[29] << 8) != 24) {
    return picture;
  }
  const unsigned width = u32(18);
  const unsigned height = u32(22);
  // Rows are padded to a multiple of 4 bytes; for example, width 5 needs 15 bytes, padded to 16.
  const size_t stride = (width * 3 + 3) / 4 * 4;
  // The file must end exactly after the last pixel row, so trailing bytes or truncation both
  // reject it.
  if (bytes.size() != u32(10) + stride * height) return picture;
  picture.width = width;
  picture.height = height;
  for (unsigned y = 0; y < height; ++y) {
    // Rows are stored bottom row first, so output row y comes from stored row height-1-y. Each
    // stored pixel is B, G, R and is reordered to R, G, B.
    const size_t row = u32(10) + (height - 1 - y) * stride;
    for (unsigned x = 0; x < width; ++x) {
      picture.rgb.push_back(bytes[row + 3 * x + 2]);
      picture.rgb.push_back(bytes[row + 3 * x + 1]);
      picture.rgb.push_back(bytes[row + 3 * x]);
    }
  }
  return picture;
}

RgbPicture ReadPngRgb(const std::string& path) {
  RgbPicture picture;
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  // Setting the format after begin_read makes libpng's simplified API convert whatever the file
  // holds into three-byte RGB.
  image.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE uses the format just set, so the buffer is width*height*3 bytes. A row stride
  // of 0 below means packed rows.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return picture;
  }
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb = std::move(pixels);
  return picture;
}

int WavPcm16Format() { return SF_FORMAT_WAV | SF_FORMAT_PCM_16; }
int FlacFormat() { return SF_FORMAT_FLAC | SF_FORMAT_PCM_16; }
int OggVorbisFormat() { return SF_FORMAT_OGG | SF_FORMAT_VORBIS; }
int Mp3Format() { return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III; }

bool WriteTone(const std::string& path, int format, int rate, int channels, double seconds) {
  SF_INFO info = {};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  // The frame count is truncated; for example, 8000 Hz for 0.05 s gives 400 frames.
  const auto frames = static_cast<long>(rate * seconds);
  std::vector<float> samples;
  for (long i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Samples are interleaved by channel, and channel c plays 440*(c+1) Hz at half of full
      // scale.
      samples.push_back(0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * (c + 1) * i / rate)));
    }
  }
  // The file is closed even after a short write, and the result is true only if both the write and
  // the close succeeded.
  const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
  return sf_close(file) == 0 && ok;
}

SoundFacts ReadSoundFacts(const std::string& path) {
  SoundFacts facts;
  SF_INFO info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // When libsndfile cannot open the file, opened stays false and every other fact stays zero.
  if (file == nullptr) return facts;
  facts.opened = true;
  facts.format = info.format;
  facts.rate = info.samplerate;
  facts.channels = info.channels;
  // The buffer holds 4096 frames for all channels, interleaved.
  std::vector<float> samples(4096 * static_cast<size_t>(info.channels));
  double sum = 0;
  long long count = 0;
  sf_count_t got;
  while ((got = sf_readf_float(file, samples.data(), 4096)) > 0) {
    facts.frames += got;
    // Only got*channels samples of the last block are valid, so the loop stops there.
    for (sf_count_t i = 0; i < got * info.channels; ++i) sum += samples[i] * samples[i];
    count += got * info.channels;
  }
  sf_close(file);
  // The RMS covers every sample of every channel; a file holding only the 0.5-amplitude tone gives
  // about 0.354. An empty file gives 0.
  facts.rms = count > 0 ? std::sqrt(sum / count) : 0.0;
  return facts;
}

}  // namespace vornet::testing
