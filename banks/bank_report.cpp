#include "banks/bank_report.h"

namespace vornet {}  // namespace vornet
