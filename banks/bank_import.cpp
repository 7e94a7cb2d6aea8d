#include "banks/bank_import.h"

namespace vornet {}  // namespace vornet
