#pragma once
// Reading a zip package without trusting it: every entry name is checked when the archive is
// opened (a name that would leave the package refuses the whole package), declared sizes are
// limited per entry and in total, and reads stop at the limit whatever the headers declare, so
// neither a crafted name nor a zip bomb gets past. Entries are found by their normalised names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct zip;

namespace vornet {

struct ZipLimits {
  uint64_t entryBytes = uint64_t{256} << 20;  // any one entry, unpacked
  uint64_t totalBytes = uint64_t{2} << 30;    // all entries together, unpacked
  uint64_t xmlBytes = uint64_t{16} << 20;     // an XML entry, which is read into memory
};

class ZipPackage {
 public:
  ZipPackage() = default;
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  // Opens the archive and checks every entry. On failure `why` says what is wrong in Russian
  // and `entry` names the offending entry (empty when the archive as a whole is at fault).
  bool Open(const std::string& path, const ZipLimits& limits, std::string& why, std::string& entry);

  bool Has(const std::string& name) const { return entries_.count(name) != 0; }
  // The sum of the entries' declared unpacked sizes, for progress displays.
  uint64_t DeclaredTotal() const { return declaredTotal_; }
  // Unpacked bytes read so far, across all entries.
  uint64_t ReadSoFar() const { return readSoFar_; }

  // Reads a whole entry into memory, at most `limit` bytes.
  bool ReadEntry(const std::string& name, uint64_t limit, std::string& bytes, std::string& why);
  // Streams an entry into a new file at `destination`, at most the per-entry limit; a partly
  // written file is removed on failure.
  bool ExtractEntry(const std::string& name, const std::string& destination, std::string& why);

 private:
  // Streams an entry to `consume` in chunks; false when the entry is larger than `limit`, the
  // total limit is passed, or the data is damaged.
  template <typename Consume>
  bool Stream(const std::string& name, uint64_t limit, std::string& why, Consume consume);

  zip* archive_ = nullptr;
  ZipLimits limits_;
  std::unordered_map<std::string, uint64_t> entries_;  // normalised name -> index
  uint64_t declaredTotal_ = 0;
  uint64_t readSoFar_ = 0;
};

// The entry name in its normalised form ("./a//b.xml" -> "a/b.xml"), or nothing when the name
// leaves the package: absolute, with "..", a backslash or a drive letter, or empty.
std::optional<std::string> NormaliseEntryName(std::string_view name);

// Resolves a reference written in a package file (URL-encoded, relative to `folder`, which is
// empty or ends with '/') to an entry name. Nothing for a reference that leaves the package, is
// absolute or names another place (a URL with a scheme).
std::optional<std::string> ResolvePackageReference(std::string_view folder,
                                                   std::string_view reference);

// The folder part of an entry name, with its trailing '/' ("items/q1.xml" -> "items/").
std::string EntryFolder(const std::string& name);

}  // namespace vornet
