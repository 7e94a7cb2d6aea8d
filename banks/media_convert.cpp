#include "banks/media_convert.h"

namespace vornet {}  // namespace vornet
