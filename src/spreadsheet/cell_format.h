// Fonts, cell formats and colours of the worksheet model: the parts of a cell's look that writers read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace yorvane {

// A colour: red in the low byte, then green, then blue (255 is pure red, 16711680 pure blue).
using TsColor = uint32_t;
// The colour value that means "no colour".
inline constexpr TsColor scTransparent = 536870912;
inline constexpr TsColor scBlack = 0x000000;
inline constexpr TsColor scWhite = 0xFFFFFF;
inline constexpr TsColor scRed = 0x0000FF;
inline constexpr TsColor scBlue = 0xFF0000;

// Font styles, a set of flags.
inline constexpr uint32_t fssBold = 1;
inline constexpr uint32_t fssItalic = 2;
inline constexpr uint32_t fssStrikeOut = 4;
inline constexpr uint32_t fssUnderline = 8;

// Vertical position of a font's text; only normal occurs in this program.
inline constexpr int fpNormal = 0;
inline constexpr int fpSuperscript = 1;
inline constexpr int fpSubscript = 2;

struct TsFont {
  std::string Name;
  float Size = 10.0f;  // points
  uint32_t Style = 0;  // fss* flags
  TsColor Colour = scBlack;
  int Position = fpNormal;
};

// Which parts of a cell format are in use, a set of flags.
inline constexpr uint32_t uffTextRotation = 1;
inline constexpr uint32_t uffFont = 2;
inline constexpr uint32_t uffBorder = 4;
inline constexpr uint32_t uffBackground = 8;
inline constexpr uint32_t uffNumberFormat = 16;
inline constexpr uint32_t uffWordWrap = 32;
inline constexpr uint32_t uffHorAlign = 64;
inline constexpr uint32_t uffVertAlign = 128;
inline constexpr uint32_t uffBiDi = 256;

enum class TsHorAlignment : uint8_t { haDefault = 0, haLeft = 1, haCenter = 2, haRight = 3 };
enum class TsVertAlignment : uint8_t { vaDefault = 0, vaTop = 1, vaCenter = 2, vaBottom = 3 };
enum class TsFillStyle : uint8_t { fsNoFill = 0, fsSolidFill = 1 };

// A cell's background fill.
struct TsFillPattern {
  TsFillStyle FillStyle = TsFillStyle::fsNoFill;
  TsColor FillForeColour = 0;
  TsColor FillBackColour = 0;

  bool operator==(const TsFillPattern&) const = default;
};

// One border line: its style and colour. No format of this program has borders; they stay at zero.
struct TsCellBorderStyle {
  int LineStyle = 0;
  TsColor Colour = 0;

  bool operator==(const TsCellBorderStyle&) const = default;
};

// One distinct cell format. This program sets only the font, the background and the horizontal alignment;
// the other parts stay at their defaults and writers may read them as such.
struct TsCellFormat {
  uint32_t UsedFormattingFields = 0;  // uff* flags
  int FontIndex = 0;
  TsHorAlignment HorAlignment = TsHorAlignment::haDefault;
  TsVertAlignment VertAlignment = TsVertAlignment::vaDefault;
  int TextRotation = 0;
  int BiDiMode = 0;
  uint32_t Border = 0;  // the sides that carry a border line
  std::array<TsCellBorderStyle, 6> BorderStyles{};
  int NumberFormatIndex = 0;
  std::string NumberFormatStr;
  TsFillPattern Background;
};

// Whether two formats are the same for the format list: the same used parts, equal in every part the
// used set names, and equal border styles.
bool SameCellFormat(const TsCellFormat& a, const TsCellFormat& b);

}  // namespace yorvane
