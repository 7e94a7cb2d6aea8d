#pragma once
// Blanks in texts made plain: every run of white space (line breaks, tabs, no-break spaces)
// becomes one blank, and none is left at either end, because the tester's page wraps text itself.

#include <string>
#include <string_view>

namespace vornet {

std::string CollapseWhitespace(std::string_view utf8);

}  // namespace vornet
