#pragma once
// Writing the test to a .qb file with every picture and sound embedded, and reading one back,
// whole or merged into the current test.

#include "model/document.h"
#include "model/qb_format.h"

namespace vornet {

// Writes the whole document to `path`. The new file is written beside the target and
// replaces it only when complete, so a failed save (target not creatable or held by another
// program, a media file missing or locked, a full disk) returns FileResult::kNoAccess and leaves
// any previous file untouched.
FileResult SaveTestFile(const TestDocument& doc, const std::string& path);

// True when `path` names no file, an empty file, or a file that begins as a test file does: a
// save may replace it without asking. A file of another kind (one that a failed load left as the
// current path) is only replaced after the author chose it in the save dialog.
bool MayReplaceWithoutAsking(const std::string& path);

// Reads the test file at `path` into the document. A plain load expects the caller to have run
// ResetTest; a merge keeps the current info and settings and adds the file's questions in the
// lowest free slots. Embedded media are written to staged files. Returns FileResult::kOk,
// FileResult::kNoAccess (cannot be opened, or a staged file cannot be written),
// FileResult::kBadFormat (no magic, or lengths and counts that break the capacities or run past the
// end) or FileResult::kNoRoom (a merge that brings more questions than there are free slots).
// Whenever it fails the document is left exactly as it was and the media it staged are removed.
FileResult LoadTestFile(TestDocument& doc, const std::string& path, bool merge);

}  // namespace vornet
