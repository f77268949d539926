// The subject list and the id of a subject line.
#include "family/subject_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "family/name_tidy.h"
#include "platform/collation.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

constexpr std::string_view kIdSeparator = " : ";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool HasBirthDate(std::span<const TDateEntry> entries) {
  return std::any_of(entries.begin(), entries.end(),
                     [](const TDateEntry& entry) { return KindInfo(entry.Kind).StartsLife && !entry.Date.empty(); });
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

std::string SubjectLine(std::string_view key, std::string_view recordName) {
  std::string line;
  if (auto part = SurnameFirst(recordName, kIdSeparator.size() + key.size())) {
    line = std::move(*part);
  } else {
    // A name the pattern does not take (a surname that does not begin with an ASCII letter or digit, a
    // one-letter part, blanks at either end): its last word is still the surname, if it has two words.
    const std::string_view name = Trimmed(recordName);
    const auto blank = name.find_last_of(" \t");
    if (blank == std::string_view::npos) {
      line = name;
    } else {
      line = std::string(name.substr(blank + 1)) + ", " + std::string(Trimmed(name.substr(0, blank)));
    }
  }
  // A name continued over lines (NAME with CONT) or holding a tab stays on one line, as one list entry.
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  line += kIdSeparator;
  line += key;
  return line;
}

std::string TidySubjectLine(std::string_view key, std::string_view name) {
  const TNameParts parts = SplitName(name);
  std::string line = parts.UnknownSurname ? std::string(kUnknownSurname) : parts.Surname;
  std::string rest = parts.Given;
  if (!parts.Suffix.empty()) rest.append(rest.empty() ? "" : " ").append(parts.Suffix);
  if (!rest.empty()) line.append(line.empty() ? "" : ", ").append(rest);
  line += kIdSeparator;
  line += key;
  return line;
}

bool IsListed(const TIndividual& person, std::span<const TDateEntry> entries, TSubjectRules rules) {
  return rules.Everyone || (person.Id.starts_with('I') && HasBirthDate(entries));
}

TListingCount CountListing(const TRecordList& records, TSubjectRules rules) {
  TListingCount count;
  count.People = records.IndividualCount();
  if (rules.Everyone) return count;
  for (TRecordIndex i = 0; i < records.IndividualCount(); ++i) {
    const TIndividual& person = records.Individual(i);
    if (!HasBirthDate(records.Entries(person))) {
      ++count.NoBirthDate;
    } else if (!person.Id.starts_with('I')) {
      ++count.OtherId;
    }
  }
  return count;
}

std::vector<std::string> FillSubjectList(const TRecordList& records, std::vector<std::string>* ids,
                                         std::vector<TRecordIndex>* places, TSubjectRules rules) {
  std::vector<std::string> lines;
  lines.reserve(records.IndividualCount());  // at most one line per individual
  for (TRecordIndex i = 0; i < records.IndividualCount(); ++i) {
    const TIndividual& person = records.Individual(i);
    if (!IsListed(person, records.Entries(person), rules)) continue;
    lines.push_back(rules.TidyNames ? TidySubjectLine(person.Id, person.Name) : SubjectLine(person.Id, person.Name));
    if (ids) ids->emplace_back(person.Id);
    if (places) places->push_back(i);
  }

  // Sorting by collation keys compares bytes only. Each line's item holds the first 40 bytes of its key,
  // which is the whole key for most lines, so the sort and the search for equal lines seldom leave the array
  // of items; the rest of a longer key waits in a block of its own.
  static const TCaseBlindCollator collator;
  static constexpr std::size_t kHeldWords = 5;
  static constexpr std::size_t kHeldBytes = kHeldWords * 8;
  static constexpr uint32_t kShortKey = UINT32_MAX;
  struct TSortItem {
    std::array<uint64_t, kHeldWords> Head;  // the first key bytes, big-endian, zero-padded
    uint32_t Line;                           // the line's number in lines
    uint32_t Long;                           // the number of a longer key in longKeys, or kShortKey
  };
  // Keys hold no zero byte, so padding with zeros keeps a key that is the start of another before it.
  auto holdHead = [](std::string_view key, TSortItem& item) {
    std::array<unsigned char, kHeldBytes> bytes{};
    std::memcpy(bytes.data(), key.data(), std::min(key.size(), kHeldBytes));
    for (std::size_t w = 0; w < kHeldWords; ++w) {
      uint64_t value = 0;
      for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | bytes[8 * w + i];  // big-endian
      item.Head[w] = value;
    }
  };
  std::vector<TSortItem> items(lines.size());
  std::string longKeys;
  std::vector<std::size_t> longEnds;
  std::string key;
  TSortKeyCache startKeys;  // lines of one name share their start
  // ICU keys a short list faster than the direct keys could be made ready (and checked) for it.
  constexpr std::size_t kManyLines = 20000;
  const bool direct = lines.size() >= kManyLines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    key.clear();
    if (direct) {
      collator.AppendSortKey(lines[i], key, startKeys);
    } else {
      collator.AppendIcuSortKey(lines[i], key);
    }
    TSortItem& item = items[i];
    holdHead(key, item);
    item.Line = static_cast<uint32_t>(i);
    item.Long = kShortKey;
    if (key.size() > kHeldBytes) {
      item.Long = static_cast<uint32_t>(longEnds.size());
      longKeys += key;
      longEnds.push_back(longKeys.size());
    }
  }
  auto longKey = [&](uint32_t n) {
    const std::size_t begin = n == 0 ? 0 : longEnds[n - 1];
    return std::string_view(longKeys).substr(begin, longEnds[n] - begin);
  };
  // Compares the keys of two items: less than, equal to or greater than 0.
  auto compareKeys = [&](const TSortItem& a, const TSortItem& b) {
    for (std::size_t w = 0; w < kHeldWords; ++w) {
      if (a.Head[w] != b.Head[w]) return a.Head[w] < b.Head[w] ? -1 : 1;
    }
    if (a.Long == kShortKey || b.Long == kShortKey) {
      return (a.Long == kShortKey ? 0 : 1) - (b.Long == kShortKey ? 0 : 1);  // the held part was all of one
    }
    return longKey(a.Long).compare(longKey(b.Long));
  };
  // Equal keys keep the order of their lines, as a stable sort would, without a stable sort's buffer.
  std::sort(items.begin(), items.end(), [&](const TSortItem& a, const TSortItem& b) {
    const int order = compareKeys(a, b);
    return order != 0 ? order < 0 : a.Line < b.Line;
  });
  // The order of the lines, and which are equal to the line before them (those are left out). The items are
  // freed before the lines are moved: the walk below then reads a small array at random, not the items.
  std::vector<uint32_t> order(items.size());
  std::vector<bool> repeated(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    order[k] = items[k].Line;
    repeated[k] = k > 0 && compareKeys(items[k], items[k - 1]) == 0;
  }
  std::vector<TSortItem>().swap(items);
  std::string().swap(longKeys);

  // The lines are put in order where they are, one cycle of the permutation at a time, and then those equal
  // to the line before them are dropped: no second vector of lines.
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k] == k) continue;  // in place already, or placed by an earlier cycle
    std::string held = std::move(lines[k]);
    std::string heldId = ids ? std::move((*ids)[k]) : std::string();
    const TRecordIndex heldPlace = places ? (*places)[k] : kNoRecord;
    for (std::size_t to = k;;) {
      const std::size_t from = order[to];
      order[to] = static_cast<uint32_t>(to);
      if (from == k) {
        lines[to] = std::move(held);
        if (ids) (*ids)[to] = std::move(heldId);
        if (places) (*places)[to] = heldPlace;
        break;
      }
      lines[to] = std::move(lines[from]);
      if (ids) (*ids)[to] = std::move((*ids)[from]);
      if (places) (*places)[to] = (*places)[from];
      to = from;
    }
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (repeated[k]) continue;
    if (kept != k) {
      lines[kept] = std::move(lines[k]);
      if (ids) (*ids)[kept] = std::move((*ids)[k]);
      if (places) (*places)[kept] = (*places)[k];
    }
    ++kept;
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(kept), lines.end());
  if (ids) ids->resize(kept);
  if (places) places->resize(kept);
  return lines;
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
