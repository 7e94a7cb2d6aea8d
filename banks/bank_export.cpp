#include "banks/bank_export.h"

namespace vornet {}  // namespace vornet
