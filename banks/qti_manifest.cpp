/*
 * Reads imsmanifest.xml into lists of item and test entries, and reads an assessmentTest into an
 * item order and bank settings. References are resolved against a folder built from nested
 * xml:base attributes: the manifest, then resources, then resource. Each file a resource names
 * must be present in the package, or the whole manifest fails with a line and a reason. Resources
 * whose href is missing or external are passed over. Test parsing reads only the first section's
 * ordering and selection, and walks sections and test parts recursively for item references and
 * per-item time limits.
 */
#include "banks/qti_manifest.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "banks/safe_xml.h"

namespace vornet {
namespace {

// Only the text is lowered, and only in ASCII, so the prefix must itself be lowercase:
// "IMSQTI_ITEM_XMLV2P1" matches "imsqti_item_xmlv2".
bool StartsWithLower(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    const char c = text[k];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[k]) return false;
  }
  return true;
}

// Applies an xml:base attribute to the folder in force.
std::string WithBase(const xmlNode* node, const std::string& folder) {
  const std::string base = Attribute(node, "base");
  if (base.empty()) return folder;
  // A base that ResolvePackageReference refuses leaves the folder unchanged. A resolved base gets
  // a trailing slash so it can serve as the folder for later references.
  const std::optional<std::string> resolved = ResolvePackageReference(folder, base);
  return resolved ? *resolved + "/" : folder;
}

// Resolves a reference of the manifest and checks that the package holds it. An external
// reference yields an empty name and no error.
bool ResolveListed(const ZipPackage& package, const std::string& folder,
                   const std::string& reference, const xmlNode* node, std::string& name, int& line,
                   std::string& why) {
  name.clear();
  // External references are accepted without a package check. For a resource's href, the empty
  // name later makes ParseQtiManifest skip that resource.
  if (IsExternalReference(reference)) return true;
  const std::optional<std::string> resolved = ResolvePackageReference(folder, reference);
  if (!resolved) {
    line = LineOf(node);
    why = "ссылка «" + reference + "» выходит за пределы пакета";
    return false;
  }
  if (!package.Has(*resolved)) {
    line = LineOf(node);
    why = "элемент пакета " + *resolved + " не найден";
    return false;
  }
  name = *resolved;
  return true;
}

// Walks direct children in document order and descends into sections and test parts, so items
// nested at any depth are appended in the order they appear. An href that does not resolve inside
// the package is dropped without failing the test.
void CollectItemRefs(const xmlNode* node, const std::string& folder, QtiTest& test) {
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (IsElement(child, "assessmentItemRef")) {
      const std::optional<std::string> href =
          ResolvePackageReference(folder, Attribute(child, "href"));
      if (href) test.itemOrder.push_back(*href);
      int minutes = 0;
      const xmlNode* limits = FirstChildElement(child, "timeLimits");
      // Only the first item reference with a usable maxTime sets the per-question limit; later
      // ones leave it as it is.
      if (!test.settings.questionMinutes && limits != nullptr &&
          QtiSecondsToMinutes(Attribute(limits, "maxTime"), minutes)) {
        test.settings.questionMinutes = minutes;
      }
      continue;
    }
    if (IsElement(child, "assessmentSection") || IsElement(child, "testPart")) {
      CollectItemRefs(child, folder, test);
    }
  }
}

// Searches depth-first in document order. A testPart without a section is passed over, and the
// search continues with its next sibling.
const xmlNode* FirstSection(const xmlNode* node) {
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (IsElement(child, "assessmentSection")) return child;
    if (IsElement(child, "testPart")) {
      if (const xmlNode* found = FirstSection(child)) return found;
    }
  }
  return nullptr;
}

}  // namespace

bool IsExternalReference(const std::string& reference) {
  const size_t colon = reference.find(':');
  return colon != std::string::npos && colon > 1 && reference.find('/') > colon;
}

bool QtiSecondsToMinutes(const std::string& text, int& minutes) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Partial parses such as "60s", zero, negatives and NaN are refused, leaving minutes untouched.
  if (error != std::errc() || end != text.data() + text.size() || !(seconds > 0)) return false;
  // Rounds to the nearest minute and clamps to 1..1000. For example, "90" is 1.5 minutes and
  // rounds to 2; "20" rounds to 0 and becomes 1.
  const double whole = std::round(seconds / 60.0);
  minutes = whole < 1 ? 1 : whole > 1000 ? 1000 : static_cast<int>(whole);
  return true;
}

bool ParseQtiManifest(const xmlNode* root, const ZipPackage& package, QtiManifest& manifest,
                      int& line, std::string& why) {
  if (!IsElement(root, "manifest")) {
    line = LineOf(root);
    why = "корневой элемент не manifest";
    return false;
  }
  // The manifest's own xml:base starts from the package root.
  const std::string rootFolder = WithBase(root, "");
  for (const xmlNode* resources = root->children; resources != nullptr;
       resources = resources->next) {
    if (!IsElement(resources, "resources")) continue;
    const std::string resourcesFolder = WithBase(resources, rootFolder);
    for (const xmlNode* resource = resources->children; resource != nullptr;
         resource = resource->next) {
      if (!IsElement(resource, "resource")) continue;
      const std::string folder = WithBase(resource, resourcesFolder);
      const std::string type = Attribute(resource, "type");
      std::string href;
      // A resource's href and each of its file elements must resolve inside the package and exist
      // there; the first failure ends the whole parse.
      if (HasAttribute(resource, "href") &&
          !ResolveListed(package, folder, Attribute(resource, "href"), resource, href, line, why)) {
        return false;
      }
      for (const xmlNode* file = resource->children; file != nullptr; file = file->next) {
        std::string name;
        if (IsElement(file, "file") &&
            !ResolveListed(package, folder, Attribute(file, "href"), file, name, line, why)) {
          return false;
        }
      }
      // Only resources with an in-package href are recorded, though every resource's files were
      // checked above. A second test resource is ignored.
      if (href.empty()) continue;
      if (StartsWithLower(type, "imsqti_item_xmlv2")) {
        manifest.items.push_back(href);
      } else if (StartsWithLower(type, "imsqti_test_xmlv2") && manifest.test.empty()) {
        manifest.test = href;
      }
    }
  }
  return true;
}

bool ParseQtiTest(const xmlNode* root, const std::string& folder, QtiTest& test, int& line,
                  std::string& why) {
  if (!IsElement(root, "assessmentTest")) {
    line = LineOf(root);
    why = "корневой элемент не assessmentTest";
    return false;
  }
  if (HasAttribute(root, "title")) test.settings.testName = Attribute(root, "title");
  int minutes = 0;
  const xmlNode* limits = FirstChildElement(root, "timeLimits");
  // Test-level limits come from the root's timeLimits, otherwise from the first testPart's.
  if (limits == nullptr) {
    limits = FirstChildElement(FirstChildElement(root, "testPart"), "timeLimits");
  }
  if (limits != nullptr && QtiSecondsToMinutes(Attribute(limits, "maxTime"), minutes)) {
    test.settings.testMinutes = minutes;
  }
  if (const xmlNode* section = FirstSection(root)) {
    if (const xmlNode* ordering = FirstChildElement(section, "ordering")) {
      const std::string shuffle = Attribute(ordering, "shuffle");
      // Any value other than "true" or "1" turns question shuffling off.
      test.settings.shuffleQuestions = shuffle == "true" || shuffle == "1";
    }
    if (const xmlNode* selection = FirstChildElement(section, "selection")) {
      const std::string select = Attribute(selection, "select");
      int count = 0;
      const auto [end, error] =
          std::from_chars(select.data(), select.data() + select.size(), count);
      // A select that is not a whole positive number leaves questionsToAsk as it was.
      if (error == std::errc() && end == select.data() + select.size() && count > 0) {
        test.settings.questionsToAsk = count;
      }
    }
  }
  // Item references are resolved against the test's own folder, not the manifest's.
  CollectItemRefs(root, folder, test);
  return true;
}

}  // namespace vornet
