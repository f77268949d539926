// Number texts for the XML packages. std::to_chars is used because it ignores the process locale, which
// a Qt application sets from the environment (a German locale would otherwise give decimal commas).
#include "spreadsheet/package_text.h"

#include <charconv>
#include <stdexcept>

namespace yorvane {

namespace {

// Appends the result of one std::to_chars call.
template <typename... Args>
void AppendChars(std::string& out, Args... args) {
  char text[400];
  auto [end, error] = std::to_chars(text, text + sizeof text, args...);
  if (error != std::errc{}) {
    throw std::runtime_error("Writing a number into a package part failed");
  }
  out.append(text, end);
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
  AppendChars(out, value, std::chars_format::fixed, decimals);
}

void AppendGeneral(std::string& out, double value) {
  AppendChars(out, value, std::chars_format::general, 17);
}

void AppendDecimal(std::string& out, int64_t value) {
  AppendChars(out, value);
}

std::size_t CellTextBytes(const TsWorksheet& sheet) {
  std::size_t bytes = 0;
  for (const TCell& cell : sheet.Cells()) bytes += cell.UTF8StringValue.size();
  return bytes;
}

std::string FixedText(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals);
  return text;
}

std::string GeneralText(double value) {
  std::string text;
  AppendGeneral(text, value);
  return text;
}

}  // namespace yorvane
