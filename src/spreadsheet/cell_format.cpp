// Equality of cell formats, which keeps the workbook's format list free of duplicates.
#include "spreadsheet/cell_format.h"

namespace yorvane {

bool SameCellFormat(const TsCellFormat& a, const TsCellFormat& b) {
  const uint32_t used = a.UsedFormattingFields;
  if (used != b.UsedFormattingFields) return false;
  if ((used & uffFont) && a.FontIndex != b.FontIndex) return false;
  if ((used & uffHorAlign) && a.HorAlignment != b.HorAlignment) return false;
  if ((used & uffVertAlign) && a.VertAlignment != b.VertAlignment) return false;
  if ((used & uffTextRotation) && a.TextRotation != b.TextRotation) return false;
  if ((used & uffBiDi) && a.BiDiMode != b.BiDiMode) return false;
  if ((used & uffBorder) && a.Border != b.Border) return false;
  if ((used & uffBackground) && a.Background != b.Background) return false;
  if ((used & uffNumberFormat) &&
      (a.NumberFormatIndex != b.NumberFormatIndex || a.NumberFormatStr != b.NumberFormatStr))
    return false;
  return a.BorderStyles == b.BorderStyles;
}

}  // namespace yorvane
