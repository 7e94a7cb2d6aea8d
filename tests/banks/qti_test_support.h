#pragma once
// Pieces the QTI tests share: a zip written from named entries with libzip, a hand-written
// manifest and item, and a sink that collects what a reader delivers.

#include <zip.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "banks/bank_question.h"
#include "tests/support/test_files.h"

namespace vornet::testing {

// Writes a zip at `path` holding the entries in the given order (deflated).
inline void WriteZip(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return;
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);  // reads the buffers, which live until here
}

// A manifest listing item resources (href, then further files).
inline std::string Manifest(const std::vector<std::vector<std::string>>& items,
                            const std::string& extra = "") {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" identifier=\"m\">\n"
      "  <organizations/>\n  <resources>\n";
  int n = 0;
  for (const std::vector<std::string>& files : items) {
    xml += "    <resource identifier=\"r" + std::to_string(++n) +
           "\" type=\"imsqti_item_xmlv2p1\" href=\"" + files.front() + "\">\n";
    for (const std::string& file : files) xml += "      <file href=\"" + file + "\"/>\n";
    xml += "    </resource>\n";
  }
  return xml + extra + "  </resources>\n</manifest>\n";
}

// An assessmentItem with the given response declaration and body.
inline std::string Item(const std::string& declaration, const std::string& body,
                        const std::string& title = "Q") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<assessmentItem xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" identifier=\"i\" "
         "title=\"" +
         title + "\" adaptive=\"false\" timeDependent=\"false\">\n" + declaration +
         "\n<itemBody>\n" + body + "\n</itemBody>\n</assessmentItem>\n";
}

class CollectingSink : public BankSink {
 public:
  explicit CollectingSink(const std::string& folder) : folder_(folder) {}
  void TakeQuestion(BankQuestion question) override { questions.push_back(std::move(question)); }
  void TakeSettings(const BankSettings& taken) override {
    ++settingsCalls;
    settings = taken;
  }
  std::string NewMediaPath(const std::string& extension) override {
    return folder_ + "/media" + std::to_string(++media_) + "." + extension;
  }

  std::vector<BankQuestion> questions;
  BankSettings settings;
  int settingsCalls = 0;

 private:
  std::string folder_;
  int media_ = 0;
};

}  // namespace vornet::testing
