#include "banks/html_text.h"

namespace vornet {}  // namespace vornet
