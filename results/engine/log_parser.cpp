#include "results/engine/log_parser.h"

namespace vornet::results {

ParsedPiece ParseLogPiece(std::string_view, const PieceContext&) { return {}; }
bool ParseLongDateTime(std::string_view, int64_t&) { return false; }

}  // namespace vornet::results
