#include "banks/bank_format.h"

namespace vornet {}  // namespace vornet
