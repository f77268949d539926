// Breaking a text into lines no wider than a width, as a text engine measures them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/page_canvas.h"

namespace yorvane {

// The lines of a text in a width: broken at its line breaks, then between words where a line grows too wide;
// a word wider than the width alone is broken between characters. Nothing is cut: the lines hold every
// character of the text but the spaces at a break. An empty text gives one empty line.
std::vector<std::string> WrapLines(TTextMeasure& measure, const TPageFont& font, std::string_view text, double width);

}  // namespace yorvane
