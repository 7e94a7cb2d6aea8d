/*
 * Opens an archive read-only with libzip's consistency checks. Open vets every entry name and
 * declared size before anything is read, and maps normalised names to libzip indexes. Reads look
 * entries up only in that map and go through Stream, which counts the bytes actually unpacked
 * against the per-entry and total limits. ReadEntry and ExtractEntry differ only in where Stream's
 * chunks go. The free functions bring archive names and in-package references to the same
 * normalised form that keys the map.
 */
#include "banks/zip_package.h"

#include <zip.h>

#include <cstdio>
#include <vector>

namespace vornet {
namespace {

constexpr size_t kChunk = 64 * 1024;

// Whole units, truncated: 256 << 20 gives "256 МБ", 1500 bytes "1 КБ", and anything below 1024
// gives "0 КБ".
std::string Megabytes(uint64_t bytes) {
  return bytes >= (uint64_t{1} << 20) ? std::to_string(bytes >> 20) + " МБ"
                                      : std::to_string(bytes >> 10) + " КБ";
}

// Joins normalised components, refusing "..": entry names never climb.
std::optional<std::string> JoinComponents(std::string_view path, bool allowClimb,
                                          std::vector<std::string> parts) {
  // Splits on '/', letting start equal size so a final empty part is visited and dropped. Empty
  // and "." parts vanish. ".." pops the previous part, or rejects the whole path when climbing is
  // refused or nothing is left. With parts {"items"}, "../img/x.png" gives "img/x.png", but
  // "../../x" fails.
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (!allowClimb || parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return joined;
}

bool HasDriveLetter(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> NormaliseEntryName(std::string_view name) {
  // The split only knows '/', so a leading slash, a backslash, a NUL or a drive prefix such as
  // "C:" is refused on the raw name. A folder entry "a/b/" normalises to "a/b".
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos || HasDriveLetter(name)) {
    return std::nullopt;
  }
  return JoinComponents(name, false, {});
}

std::optional<std::string> ResolvePackageReference(std::string_view folder,
                                                   std::string_view reference) {
  // Query and fragment go first, so "q.png?v=2#top" names q.png.
  const size_t cut = reference.find_first_of("?#");
  if (cut != std::string_view::npos) reference = reference.substr(0, cut);
  // A scheme ("http:", "file:", "data:") names something outside the package.
  const size_t colon = reference.find(':');
  // A colon before any slash marks a scheme. "img/a:b.png" keeps its colon, while "c:x.png", with
  // no slash at all, is refused.
  if (colon != std::string_view::npos && reference.find('/') > colon) return std::nullopt;
  std::string decoded;
  for (size_t k = 0; k < reference.size(); ++k) {
    // %XX is decoded only when two hex digits follow it: "a%20b" becomes "a b", while "50%" keeps
    // its '%'.
    if (reference[k] == '%' && k + 2 < reference.size() && HexValue(reference[k + 1]) >= 0 &&
        HexValue(reference[k + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(reference[k + 1]) * 16 + HexValue(reference[k + 2]));
      k += 2;
    } else {
      decoded += reference[k];
    }
  }
  // Checked again after decoding, since "%2F" or "%5C" yield a slash or backslash; "%2E%2E"
  // becomes ".." and meets the climb rule below.
  if (decoded.empty() || decoded.front() == '/' || decoded.find('\\') != std::string::npos ||
      decoded.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const std::optional<std::string> base =
      folder.empty() ? std::optional<std::string>() : JoinComponents(folder, false, {});
  std::vector<std::string> parts;
  if (base) {
    size_t start = 0;
    while (start < base->size()) {
      size_t end = base->find('/', start);
      if (end == std::string::npos) end = base->size();
      parts.push_back(base->substr(start, end - start));
      start = end + 1;
    }
  }
  return JoinComponents(decoded, true, std::move(parts));
}

std::string EntryFolder(const std::string& name) {
  const size_t slash = name.rfind('/');
  // The trailing '/' is kept so the result fits ResolvePackageReference's folder; a top-level name
  // gives an empty folder.
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

ZipPackage::~ZipPackage() {
  if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipPackage::Open(const std::string& path, const ZipLimits& limits, std::string& why,
                      std::string& entry) {
  limits_ = limits;
  int code = 0;
  archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive_ == nullptr) {
    switch (code) {
      case ZIP_ER_NOZIP:
        why = "файл не архив ZIP, а пакет QTI — это архив ZIP";
        break;
      case ZIP_ER_OPEN:
      case ZIP_ER_READ:
      case ZIP_ER_NOENT:
        why = "файл не открывается";
        break;
      default:
        why = "архив ZIP повреждён";
    }
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* raw = zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    if (raw == nullptr) {
      why = "архив ZIP повреждён";
      return false;
    }
    const std::string_view name(raw);
    // Folder entries have their names checked but are neither sized nor mapped.
    const bool folder = !name.empty() && name.back() == '/';
    const std::optional<std::string> normal = NormaliseEntryName(name);
    if (!normal) {
      entry = std::string(name);
      why = "имя элемента выходит за пределы пакета";
      return false;
    }
    if (folder) continue;
    zip_stat_t info;
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &info) != 0 ||
        (info.valid & ZIP_STAT_SIZE) == 0) {
      entry = *normal;
      why = "архив ZIP повреждён";
      return false;
    }
    if (info.size > limits_.entryBytes) {
      entry = *normal;
      why = "распакованный размер элемента больше допустимого (" + Megabytes(limits_.entryBytes) +
            ")";
      return false;
    }
    // This total is of declared sizes; Stream later checks the bytes actually unpacked against the
    // same limit.
    declaredTotal_ += info.size;
    if (declaredTotal_ > limits_.totalBytes) {
      why =
          "распакованный размер пакета больше допустимого (" + Megabytes(limits_.totalBytes) + ")";
      return false;
    }
    entries_.emplace(*normal, static_cast<uint64_t>(index));  // the first of duplicates wins
  }
  return true;
}

template <typename Consume>
bool ZipPackage::Stream(const std::string& name, uint64_t limit, std::string& why,
                        Consume consume) {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    why = "элемент пакета " + name + " не найден";
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive_, found->second, 0);
  if (file == nullptr) {
    why = "элемент не распаковывается (сжатие или шифрование не поддерживается)";
    return false;
  }
  std::vector<char> buffer(kChunk);
  uint64_t done = 0;
  bool ok = true;
  for (;;) {
    const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
    if (got < 0) {
      why = "данные элемента повреждены";
      ok = false;
      break;
    }
    if (got == 0) break;
    done += static_cast<uint64_t>(got);
    readSoFar_ += static_cast<uint64_t>(got);
    // Counted as unpacked, whatever the headers declare.
    if (done > limit) {
      why = "распакованный размер элемента больше допустимого (" + Megabytes(limit) + ")";
      ok = false;
      break;
    }
    if (readSoFar_ > limits_.totalBytes) {
      why =
          "распакованный размер пакета больше допустимого (" + Megabytes(limits_.totalBytes) + ")";
      ok = false;
      break;
    }
    // A chunk reaches the consumer only after both limits pass, so no chunk that crosses a limit
    // is ever written or kept.
    if (!consume(buffer.data(), static_cast<size_t>(got))) {
      why = "файл не записывается";
      ok = false;
      break;
    }
  }
  zip_fclose(file);
  return ok;
}

bool ZipPackage::ReadEntry(const std::string& name, uint64_t limit, std::string& bytes,
                           std::string& why) {
  bytes.clear();
  return Stream(name, limit, why, [&](const char* data, size_t size) {
    bytes.append(data, size);
    return true;
  });
}

bool ZipPackage::ExtractEntry(const std::string& name, const std::string& destination,
                              std::string& why) {
  // "x" refuses an existing destination, so nothing is overwritten, and the removal below only
  // deletes a file this call created.
  std::FILE* out = std::fopen(destination.c_str(), "wbx");
  if (out == nullptr) {
    why = "файл для распакованного элемента не создаётся";
    return false;
  }
  bool ok = Stream(name, limits_.entryBytes, why, [&](const char* data, size_t size) {
    return std::fwrite(data, 1, size, out) == size;
  });
  // Buffered bytes may first be written at close, so a close failure fails an otherwise good
  // extraction.
  if (std::fclose(out) != 0 && ok) {
    why = "файл не записывается";
    ok = false;
  }
  if (!ok) std::remove(destination.c_str());
  return ok;
}

}  // namespace vornet
