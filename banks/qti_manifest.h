#pragma once
// What a QTI content package lists: the item files of imsmanifest.xml, in the manifest's order,
// and the assessment test that orders them and carries the test's settings.

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "banks/bank_question.h"
#include "banks/zip_package.h"

namespace vornet {

struct QtiManifest {
  std::vector<std::string> items;  // entry names of the item resources, in manifest order
  std::string test;                // entry name of the first assessment test; empty when none
};

// Reads the manifest's resources. Every file it names must be in `package`; a reference that
// leaves the package is refused. On failure `line` and `why` say where and what.
bool ParseQtiManifest(const xmlNode* root, const ZipPackage& package, QtiManifest& manifest,
                      int& line, std::string& why);

struct QtiTest {
  std::vector<std::string> itemOrder;  // entry names of the referenced items, in test order
  BankSettings settings;
};

// Reads an assessmentTest found at entry folder `folder`: title, time limits of the test and of
// its items, the first section's ordering and selection, and the items' order.
bool ParseQtiTest(const xmlNode* root, const std::string& folder, QtiTest& test, int& line,
                  std::string& why);

// Seconds of a QTI duration ("600", "90.5") as whole minutes, at least 1; nothing when the
// text is no positive number.
bool QtiSecondsToMinutes(const std::string& text, int& minutes);

// True for a reference that names a place outside any package ("http://...", "data:...").
bool IsExternalReference(const std::string& reference);

}  // namespace vornet
