/*
 * Imports questions from a text file. The question import template decides the file's code page,
 * and the three templates are turned into profiles in that code page. An ElementScanner reads the
 * file through a buffered reader and passes each finished element to an ImportStore. The order is
 * rebuilt from slot order afterwards, whether or not the file was read whole.
 */
#include "interchange/import_text.h"

#include <array>

#include "interchange/buffered_file_reader.h"
#include "interchange/element_scanner.h"
#include "interchange/import_profile.h"
#include "interchange/import_store.h"
#include "platform/codepage.h"
#include "platform/locked_file.h"

namespace vornet {

InterchangeResult ImportText(TestDocument& doc, const std::string& path, int* questionsLeftOut) {
  // Zeroed first, so the caller sees 0 even when the file cannot be opened.
  if (questionsLeftOut != nullptr) *questionsLeftOut = 0;
  const InterchangeSettings& templates = doc.interchangeSettings;
  const TextCodePage codePage = ImportCodePage(templates.importQuestionTemplate);
  // Markers and delimiters are compared with the file's own bytes, so they are read from
  // templates in the file's code page. The author's templates themselves are not touched.
  const auto inFileCodePage = [codePage](const std::string& pattern) {
    return codePage == TextCodePage::Oem ? AnsiToOem(pattern) : pattern;
  };
  const std::string rightAnswersTemplate = inFileCodePage(templates.importRightAnswersTemplate);
  const std::array<ImportTemplateProfile, 3> profiles = {
      ReadImportProfile(inFileCodePage(templates.importQuestionTemplate),
                        ImportTemplateKind::Question),
      ReadImportProfile(inFileCodePage(templates.importAnswerTemplate), ImportTemplateKind::Answer),
      ReadImportProfile(rightAnswersTemplate, ImportTemplateKind::RightAnswers),
  };

  LockedFile file = LockedFile::OpenForRead(path);
  if (!file.IsOpen()) return InterchangeResult::kCannotOpen;
  const int64_t length = file.Size();
  if (length < 0) return InterchangeResult::kCannotOpen;

  BufferedFileReader reader(file, static_cast<uint64_t>(length));
  // Whether the right-answers line marks answers by number, by accuracy or both follows from the
  // placeholders the template holds.
  ImportStore store(doc, profiles, codePage, rightAnswersTemplate.find("%1") != std::string::npos,
                    rightAnswersTemplate.find("%A") != std::string::npos);
  ElementScanner scanner(profiles);
  const bool readWhole = scanner.Scan(reader, store);
  RebuildOrderInSlotOrder(doc);
  if (questionsLeftOut != nullptr) *questionsLeftOut = store.QuestionsLeftOut();
  return readWhole ? InterchangeResult::kDone : InterchangeResult::kIoFailed;
}

}  // namespace vornet
