#pragma once
// The test figures as named rows, shared by the command line's --summary, the workbook and the
// windows: "Попыток", "Среднее, %", "Медиана, %", "Стандартное отклонение, %", "Асимметрия",
// "Эксцесс", "Альфа Кронбаха, %", "Коэффициент ошибки, %", "Стандартная ошибка, %".

#include <optional>
#include <string>
#include <vector>

#include "results/engine/statistics.h"

namespace vornet::results {

struct FigureRow {
  std::string name;
  std::optional<double> value;  // empty when it cannot be computed
  bool whole = false;           // a count, printed without decimals
};

std::vector<FigureRow> TestFigureRows(const TestFigures& figures);

// "66,67", "3" for a count, "—" for an empty figure.
std::string FormatFigure(const FigureRow& row);

}  // namespace vornet::results
