// The search of the subject list.
#include "family/subject_search.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "family/subject_list.h"

namespace yorvane {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void AppendAsciiLower(std::string_view text, std::string& out) {
  for (const char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
}

// One character through ICU: its canonical decomposition without the combining marks, case-folded.
std::string FoldCharacter(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::UnicodeString source(c);
  icu::UnicodeString decomposed;
  if (U_SUCCESS(status)) nfd->normalize(source, decomposed, status);
  if (U_FAILURE(status)) decomposed = source;
  icu::UnicodeString bare;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 part = decomposed.char32At(i);
    if (u_charType(part) != U_NON_SPACING_MARK) bare.append(part);
    i += U16_LENGTH(part);
  }
  bare.foldCase();
  std::string out;
  bare.toUTF8String(out);
  return out;
}

// Character by character: ASCII directly, every other character through ICU once per thread. A byte that
// is not part of valid UTF-8 stays as it is.
void AppendFolded(std::string_view text, std::string& out) {
  if (IsAscii(text)) {
    AppendAsciiLower(text, out);
    return;
  }
  thread_local std::unordered_map<UChar32, std::string> folded;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = int32_t(text.size());
  for (int32_t i = 0; i < length;) {
    if (bytes[i] < 0x80) {
      const char c = char(bytes[i++]);
      out.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
      continue;
    }
    const int32_t from = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      out.append(text.substr(std::size_t(from), std::size_t(i - from)));
      continue;
    }
    auto found = folded.find(c);
    if (found == folded.end()) found = folded.emplace(c, FoldCharacter(c)).first;
    out.append(found->second);
  }
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendFolded(text, out);
  return out;
}

std::vector<std::string> SearchWords(std::string_view query) {
  std::vector<std::string> words;
  const std::string folded = FoldForSearch(query);
  std::size_t pos = 0;
  while (pos < folded.size()) {
    const std::size_t end = std::min(folded.find_first_of(" \t\r\n,", pos), folded.size());
    if (end > pos) words.push_back(folded.substr(pos, end - pos));
    pos = end + 1;
  }
  return words;
}

namespace {

// The total size of the lines [begin, end), each with a line feed.
std::size_t SizeOfLines(const std::vector<std::string>& lines, std::size_t begin, std::size_t end) {
  std::size_t size = 0;
  for (std::size_t i = begin; i < end; ++i) size += lines[i].size() + 1;
  return size;
}

// Appends the folded lines [begin, end) to text, each ended by a line feed, and where each starts to starts.
void AppendFoldedLines(const std::vector<std::string>& lines, std::size_t begin, std::size_t end, std::string& text,
                       std::vector<uint32_t>& starts) {
  starts.reserve(starts.size() + (end - begin));
  for (std::size_t i = begin; i < end; ++i) {
    starts.push_back(uint32_t(text.size()));
    // A line feed in a line would split it in two for the search: it stands as a blank.
    const std::size_t from = text.size();
    AppendFolded(lines[i], text);
    std::replace(text.begin() + std::ptrdiff_t(from), text.end(), '\n', ' ');
    text.push_back('\n');
  }
}

}  // namespace

TSubjectSearch::TSubjectSearch(const std::vector<std::string>& lines, TWorkSharing sharing) {
  const std::size_t parts = sharing.PartsFor(lines.size());
  struct TPart {
    std::string Text;
    std::vector<uint32_t> Starts;
  };
  std::vector<TPart> folded(parts);
  ForEachPart(lines.size(), parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
    TPart& part = folded[p];
    // The first part's text becomes the whole text, so it has room for the others from the start.
    part.Text.reserve(p == 0 ? SizeOfLines(lines, 0, lines.size()) : SizeOfLines(lines, begin, end));
    AppendFoldedLines(lines, begin, end, part.Text, part.Starts);
  });
  text_ = std::move(folded[0].Text);
  starts_ = std::move(folded[0].Starts);
  starts_.reserve(lines.size() + 1);
  for (std::size_t p = 1; p < parts; ++p) {
    const auto base = uint32_t(text_.size());
    for (const uint32_t start : folded[p].Starts) starts_.push_back(base + start);
    text_ += folded[p].Text;
  }
  starts_.push_back(uint32_t(text_.size()));
}

std::vector<uint32_t> TSubjectSearch::Find(std::string_view query) const {
  std::vector<uint32_t> found;
  std::vector<std::string> words = SearchWords(query);
  const std::size_t lines = LineCount();
  if (words.empty()) {
    found.resize(lines);
    for (std::size_t i = 0; i < lines; ++i) found[i] = uint32_t(i);
    return found;
  }
  // The longest word is looked for through the whole block; the others only in the lines it is found in.
  std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  const std::string_view text(text_);
  const std::string_view first(words.front());
  std::size_t line = 0;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t at = text.find(first, pos);
    if (at == std::string_view::npos) break;
    // The lines are visited in order, so the line of a find is never before the line of the last.
    line = std::size_t(std::upper_bound(starts_.begin() + std::ptrdiff_t(line), starts_.end(), uint32_t(at)) -
                       starts_.begin()) - 1;
    const std::string_view whole = text.substr(starts_[line], starts_[line + 1] - starts_[line]);
    const bool all = std::all_of(words.begin() + 1, words.end(),
                                 [&](const std::string& w) { return whole.find(w) != std::string_view::npos; });
    if (all) found.push_back(uint32_t(line));
    pos = starts_[line + 1];
  }
  // A query that is a whole id puts the line of that id first ("I1" before I10, I11 and I100).
  if (words.size() == 1) {
    std::stable_partition(found.begin(), found.end(), [&](uint32_t at) {
      // The folded line keeps its " : " before the id, so the id is found as in the line itself.
      return SubjectIdOfLine(text.substr(starts_[at], starts_[at + 1] - starts_[at] - 1)) == first;
    });
  }
  return found;
}

}  // namespace yorvane
