/*
 * Lists the test figures as named rows in a fixed order, and formats one row's value for display.
 */
#include "results/engine/figure_rows.h"

#include "results/engine/csv_export.h"

namespace vornet::results {

std::vector<FigureRow> TestFigureRows(const TestFigures& f) {
  return {
      {"Попыток", static_cast<double>(f.completeRuns), true},
      {"Среднее, %", f.mean, false},
      {"Медиана, %", f.median, false},
      {"Стандартное отклонение, %", f.sd, false},
      {"Асимметрия", f.skewness, false},
      {"Эксцесс", f.kurtosis, false},
      {"Альфа Кронбаха, %", f.alpha, false},
      {"Коэффициент ошибки, %", f.errorRatio, false},
      {"Стандартная ошибка, %", f.standardError, false},
  };
}

std::string FormatFigure(const FigureRow& row) {
  if (!row.value) return "—";
  // A count is cut to a whole number, so 12.0 prints "12"; other figures get two decimals with a
  // decimal comma.
  if (row.whole) return std::to_string(static_cast<long long>(*row.value));
  return FormatDecimal(row.value);
}

}  // namespace vornet::results
