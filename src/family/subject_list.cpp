// The subject list and the id of a subject line.
#include "family/subject_list.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/collation.h"
#include "platform/large_pages.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

constexpr std::string_view kIdSeparator = " : ";
constexpr std::size_t kBytesPerRecord = 256;  // the most memory the list may take for each record

// Birth or christening: the kinds that date the start of a life.
bool IsBirthKind(std::string_view kind) {
  return kind.find("BIRT") != std::string_view::npos || kind.find("CHR") != std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool HasBirthDate(const std::vector<TDateEntry>& entries) {
  return std::any_of(entries.begin(), entries.end(),
                     [](const TDateEntry& entry) { return IsBirthKind(entry.Kind) && !entry.Date.empty(); });
}

namespace {

bool IsAsciiWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The name part of a subject line, "Surname, Given names", when the name has the form the list wants: the
// last word (beginning with an ASCII letter, digit or underscore, or the word [blank]) after a blank, and at
// least two characters before it, the first not a blank.
std::optional<std::string> SurnameFirst(std::string_view name, std::size_t room) {
  std::size_t blank;
  if (std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    // Without control characters the only blank is the space, so the pattern below comes down to this.
    blank = name.rfind(' ');
    if (blank == std::string_view::npos || blank < 2 || name[0] == ' ') return std::nullopt;
    const std::string_view surname = name.substr(blank + 1);
    if (surname != "[blank]" && (surname.size() < 2 || !IsAsciiWordCharacter(surname[0]))) return std::nullopt;
    std::string part;
    part.reserve(name.size() + 1 + room);  // with room for the id the caller appends: one allocation
    part.append(surname).append(", ").append(name.substr(0, blank));
    return part;
  }
  static const TRegex surnameLast(R"(^(\S.+?)\s((\w\S+)|\[blank\])$)");
  if (const auto match = surnameLast.Match(name)) return match->Group(2) + ", " + match->Group(1);
  return std::nullopt;
}

}  // namespace

std::string SubjectLine(const std::string& key, const TPFData& record) {
  std::string line;
  if (auto part = SurnameFirst(record.Name, kIdSeparator.size() + key.size())) {
    line = std::move(*part);
  } else {
    // A name the pattern does not take (a surname that does not begin with an ASCII letter or digit, a
    // one-letter part, blanks at either end): its last word is still the surname, if it has two words.
    const std::string_view name = Trimmed(record.Name);
    const auto blank = name.find_last_of(" \t");
    if (blank == std::string_view::npos) {
      line = name;
    } else {
      line = std::string(name.substr(blank + 1)) + ", " + std::string(Trimmed(name.substr(0, blank)));
    }
  }
  line += kIdSeparator;
  line += key;
  return line;
}

std::vector<std::string> FillSubjectList(const TRecordList& records) {
  // The lines, their sort keys and the sort's arrays take up to about 200 bytes a record: room is made for
  // them at once in huge pages, for speed with a large file (see the loader).
  const THeapRoom heapRoom(records.Count() * kBytesPerRecord);
  std::vector<std::string> lines;
  lines.reserve(records.Count());  // at most one line per record; pages never filled are never touched
  for (std::size_t i = 0; i < records.Count(); ++i) {
    const std::string& key = records.KeyAt(i);
    const TPFData& record = records.RecordAt(i);
    if (key.empty() || key[0] != 'I' || !HasBirthDate(record.Entries)) continue;
    lines.push_back(SubjectLine(key, record));
  }

  // Sorting by collation keys compares bytes only. The keys sit end to end in one block, which keeps the
  // sort's memory reads close together; a stable sort keeps the first of equal lines first.
  static const TCaseBlindCollator collator;
  std::string keyBlock;
  std::size_t keyRoom = 0;  // what AppendSortKey may ask for: reserved, the block never moves as it grows
  for (const auto& line : lines) keyRoom += line.size() * 2 + 16;
  keyBlock.reserve(keyRoom);
  std::vector<std::size_t> keyEnds;
  keyEnds.reserve(lines.size());
  for (const auto& line : lines) {
    collator.AppendSortKey(line, keyBlock);
    keyEnds.push_back(keyBlock.size());
  }
  auto keyOf = [&](std::size_t i) {
    const std::size_t begin = i == 0 ? 0 : keyEnds[i - 1];
    return std::string_view(keyBlock).substr(begin, keyEnds[i] - begin);
  };
  // The sort compares the first 24 bytes of each key, held beside the line's number, and reads the whole
  // key only when those are equal: most comparisons then stay within one array. (With 16 bytes, lines of
  // one surname and given name, common in a large file, went to the whole keys all the time.)
  struct TSortItem {
    std::array<uint64_t, 3> Prefix;  // the first 24 key bytes, big-endian, zero-padded
    std::size_t Line;
  };
  auto prefix = [](std::string_view key, std::size_t from) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      value = (value << 8) | (from + i < key.size() ? static_cast<unsigned char>(key[from + i]) : 0u);
    }
    return value;
  };
  std::vector<TSortItem> items(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view key = keyOf(i);
    items[i] = {{prefix(key, 0), prefix(key, 8), prefix(key, 16)}, i};
  }
  std::stable_sort(items.begin(), items.end(), [&](const TSortItem& a, const TSortItem& b) {
    if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
    return keyOf(a.Line) < keyOf(b.Line);
  });
  std::vector<std::size_t> order(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) order[k] = items[k].Line;

  std::vector<std::string> sorted;
  sorted.reserve(lines.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && keyOf(order[k]) == keyOf(order[k - 1])) continue;  // equal to the line before: not added
    sorted.push_back(std::move(lines[order[k]]));
  }
  return sorted;
}

std::optional<std::string> SubjectIdOfLine(std::string_view line) {
  // The id follows the last separator, so a name holding a colon cannot be taken for the id.
  const auto at = line.rfind(kIdSeparator);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view id = Trimmed(line.substr(at + kIdSeparator.size()));
  if (id.empty()) return std::nullopt;
  return std::string(id);
}

}  // namespace yorvane
