#pragma once
// One assessmentItem of a QTI package as a bank question: the text of its body outside the
// interaction (the prompt included), a choiceInteraction's simple choices as variants with
// credits from the response declaration, and the media the texts refer to, still as references.

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "banks/bank_question.h"

namespace vornet {

struct QtiMediaRef {
  std::string reference;  // as written in the item
  int line = 0;
};

struct QtiMedia {
  std::vector<QtiMediaRef> pictures;  // in document order
  std::vector<QtiMediaRef> sounds;
};

struct QtiItem {
  BankQuestion question;          // number not set; media not set
  QtiMedia media;                 // the question's own
  std::vector<QtiMedia> choices;  // one per variant
  bool shuffle = false;           // the choiceInteraction's shuffle attribute
};

// Reads the item whose root element is `root`. It changes the tree (interactions are taken out
// of the body to get its text). A taken item has variants; any other has skipReason set. False
// with `line` and `why` for an item that is malformed (no assessmentItem, a credit that is no
// number).
bool ParseQtiItem(xmlNode* root, QtiItem& item, int& line, std::string& why);

}  // namespace vornet
