// Breaking texts into lines.
#include "platform/line_wrap.h"

namespace yorvane {
namespace {

// The length of the UTF-8 character that begins with the byte (1 for a stray byte).
std::size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Appends the lines of a word wider than the width alone, broken between characters (at least one a line).
void BreakWord(TTextMeasure& measure, const TPageFont& font, std::string_view word, double width,
               std::vector<std::string>& lines) {
  std::string line;
  for (std::size_t i = 0; i < word.size();) {
    const std::size_t n = std::min(CharLength(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string longer = line;
    longer.append(word.substr(i, n));
    if (!line.empty() && measure.TextWidth(font, longer) > width) {
      lines.push_back(std::move(line));
      line.assign(word.substr(i, n));
    } else {
      line = std::move(longer);
    }
    i += n;
  }
  lines.push_back(std::move(line));
}

// Appends the lines of one paragraph (a text without line breaks).
void WrapParagraph(TTextMeasure& measure, const TPageFont& font, std::string_view text, double width,
                   std::vector<std::string>& lines) {
  if (measure.TextWidth(font, text) <= width) {
    lines.emplace_back(text);
    return;
  }
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (measure.TextWidth(font, longer) <= width) {
      line = std::move(longer);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    if (measure.TextWidth(font, word) <= width) {
      line.assign(word);
    } else {
      BreakWord(measure, font, word, width, lines);
      // The last piece of the word begins the next line.
      line = std::move(lines.back());
      lines.pop_back();
    }
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapLines(TTextMeasure& measure, const TPageFont& font, std::string_view text, double width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    WrapParagraph(measure, font, paragraph, width, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace yorvane
