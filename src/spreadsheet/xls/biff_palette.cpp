// Building the palette and finding a colour's index in it.
#include "spreadsheet/xls/biff_palette.h"

#include <algorithm>
#include <limits>

#include "spreadsheet/workbook.h"

namespace yorvane {

namespace {
TsColor Rgb(TsColor colour) { return colour & 0x00FFFFFF; }
}  // namespace

// The eight values are distinct. On an empty palette, which is how the writer's constructor calls
// this, they take indices 0 to 7 in this order.
void TsPalette::AddBuiltinColours() {
  for (TsColor colour : {0x000000u, 0xFFFFFFu, 0x0000FFu, 0x00FF00u, 0xFF0000u, 0x00FFFFu, 0xFF00FFu, 0xFFFF00u})
    AddUniqueColour(colour);
}

// A linear search keeps each colour once, so a repeated colour returns its first index. The full
// value, top byte included, is compared.
int TsPalette::AddUniqueColour(TsColor colour) {
  auto found = std::find(colours_.begin(), colours_.end(), colour);
  if (found != colours_.end()) return static_cast<int>(found - colours_.begin());
  colours_.push_back(colour);
  return Count() - 1;
}

void TsPalette::CollectWorkbookColours(const TsWorkbook& workbook) {
  // A format adds the same colours wherever it occurs, so each is looked at once; the order of first use
  // is kept.
  std::vector<bool> seen(static_cast<std::size_t>(workbook.FormatCount()), false);
  // Transparent is never added to the palette.
  auto add = [this](TsColor colour) {
    if (colour != scTransparent) AddUniqueColour(colour);
  };
  for (int s = 0; s < workbook.SheetCount(); ++s) {
    for (const TCell& cell : workbook.Sheet(s).Cells()) {
      auto index = static_cast<std::size_t>(cell.FormatIndex);
      // A format already handled is skipped. So is an index outside the format list, including a
      // negative one, which wraps to a large size_t.
      if (index >= seen.size() || seen[index]) continue;
      seen[index] = true;
      const TsCellFormat& format = workbook.FormatAt(cell.FormatIndex);
      if (format.UsedFormattingFields & uffBackground) {
        add(format.Background.FillForeColour);
        add(format.Background.FillBackColour);
      }
      if (format.UsedFormattingFields & uffFont) {
        // A format whose font index finds no font adds nothing.
        if (const TsFont* font = workbook.FontAt(format.FontIndex)) add(font->Colour);
      }
      if (format.UsedFormattingFields & uffBorder) {
        // Bit side of Border says whether that side is drawn, and only drawn sides give their
        // colour.
        for (std::size_t side = 0; side < format.BorderStyles.size(); ++side)
          if (format.Border & (1u << side)) add(format.BorderStyles[side].Colour);
      }
    }
  }
}

int TsPalette::FindClosestColourIndex(TsColor colour) const {
  auto exact = std::find(colours_.begin(), colours_.end(), colour);
  if (exact != colours_.end()) return static_cast<int>(exact - colours_.begin());
  // Shift 0 picks the low byte, then 8 and 16 pick the next two.
  auto channel = [](TsColor c, int shift) { return static_cast<int64_t>((c >> shift) & 0xFF); };
  int best = 0;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (int i = 0; i < Count(); ++i) {
    int64_t distance = 0;
    for (int shift : {0, 8, 16}) {
      // Only the low three bytes count here. Take 0x000080 against the eight builtins: black
      // scores 128² = 16384 and 0x0000FF scores 127² = 16129, so index 2 wins.
      int64_t d = channel(Rgb(colours_[i]), shift) - channel(Rgb(colour), shift);
      distance += d * d;
    }
    // Strict less-than keeps the earliest index on ties. An empty palette returns 0.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

void TsPalette::Trim(int count) {
  // Trim only shrinks: a count at or above Count() leaves the palette as it is.
  if (count < Count()) colours_.resize(static_cast<std::size_t>(count));
}

}  // namespace yorvane
