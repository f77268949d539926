// Tidy names and places.
#include "family/name_tidy.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/ascii_case.h"

namespace yorvane {
namespace {

// The suffixes a name may end in, as real files write them after the surname or in NSFX; a final stop is
// not part of the comparison ("Jr" and "Jr." are both found).
// "V" and "VI" are left out: after given names they are more often initials than numbers.
constexpr std::array<std::string_view, 10> kNameSuffixes{"Jr", "Sr", "Jnr", "Snr", "II", "III", "IV", "Esq", "Junior", "Senior"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text with underscores and slashes as blanks, the unknown-surname mark taken out, runs of blanks as one
// and none at either end.
std::string Cleaned(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, kUnknownSurname.size()) == kUnknownSurname) {
      i += kUnknownSurname.size() - 1;
      blank = true;
      continue;
    }
    const char c = text[i];
    if (IsBlank(c) || c == '_' || c == '/') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

std::string Joined(std::span<const std::string_view> words) {
  std::string text;
  for (const std::string_view word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

// The parts joined by one blank, the empty ones left out.
std::string JoinedParts(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

}  // namespace

bool IsNameSuffix(std::string_view word) {
  if (word.ends_with('.')) word.remove_suffix(1);
  return std::any_of(kNameSuffixes.begin(), kNameSuffixes.end(),
                     [&](std::string_view suffix) { return EqualsIgnoringAsciiCase(word, suffix); });
}

TNameParts SplitName(std::string_view name) {
  TNameParts parts;
  parts.UnknownSurname = name.find(kUnknownSurname) != std::string_view::npos;
  // A surname that does not end the name keeps its slashes in the stored name: "John /Kennedy/ Jr.".
  const std::size_t open = name.find('/');
  const std::size_t close = open == std::string_view::npos ? open : name.find('/', open + 1);
  if (close != std::string_view::npos) {
    parts.Given = Cleaned(name.substr(0, open));
    parts.Surname = Cleaned(name.substr(open + 1, close - open - 1));
    parts.Suffix = Cleaned(name.substr(close + 1));
    parts.UnknownSurname = parts.UnknownSurname || parts.Surname.empty();
    return parts;
  }
  // A surname of underscores alone stands for an unknown one ("Elizabeth /_____/" is stored "Elizabeth _____").
  const std::size_t lastBlank = name.find_last_of(' ');
  if (lastBlank != std::string_view::npos && lastBlank + 1 < name.size() &&
      name.find_first_not_of('_', lastBlank + 1) == std::string_view::npos) {
    parts.UnknownSurname = true;
  }
  const std::string cleaned = Cleaned(name);
  std::vector<std::string_view> words = Words(cleaned);
  // The suffix words at the end, but never the only word.
  std::size_t end = words.size();
  while (end > 1 && IsNameSuffix(words[end - 1])) --end;
  parts.Suffix = Joined(std::span(words).subspan(end));
  words.resize(end);
  if (!parts.UnknownSurname && words.size() >= 2) {
    parts.Surname = words.back();
    words.pop_back();
  }
  parts.Given = Joined(words);
  return parts;
}

std::string TidyName(std::string_view name) {
  const TNameParts parts = SplitName(name);
  return JoinedParts({parts.Given, parts.Surname, parts.Suffix});
}

std::string TidyPlace(std::string_view place) {
  std::string text;
  text.reserve(place.size() + 8);
  std::size_t at = 0;
  while (at <= place.size()) {
    const std::size_t end = std::min(place.find(',', at), place.size());
    std::string_view part = place.substr(at, end - at);
    while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
    while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
    if (!part.empty()) {
      if (!text.empty()) text += ", ";
      text += part;
    }
    at = end + 1;
  }
  return text;
}

}  // namespace yorvane
