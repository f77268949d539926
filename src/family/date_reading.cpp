#include "family/date_reading.h"

namespace yorvane {
std::optional<TDateReading> ReadEveryDateForm(std::string_view) { return std::nullopt; }
std::string_view DateFormOf(std::string_view) { return "other"; }
}  // namespace yorvane
