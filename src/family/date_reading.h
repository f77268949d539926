// The full reading of a GEDCOM date (stand-in until the reader lands).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace yorvane {

struct TCivilDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};
enum class TDatePrecision : uint8_t { Year, Month, Day };
struct TDateReading {
  int64_t FirstDay = 0;
  int64_t LastDay = 0;
  TCivilDate First;
  TCivilDate Last;
  TDatePrecision Precision = TDatePrecision::Day;
  int Qualifier = 0;
  bool Range = false;
};
std::optional<TDateReading> ReadEveryDateForm(std::string_view text);
std::string_view DateFormOf(std::string_view text);

}  // namespace yorvane
