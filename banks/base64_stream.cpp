#include "banks/base64_stream.h"

namespace vornet {}  // namespace vornet
