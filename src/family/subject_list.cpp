// The subject list and the id of a subject line.
#include "family/subject_list.h"

#include <algorithm>
#include <cstdint>

#include <iterator>

#include "family/name_tidy.h"
#include "family/subject_order.h"
#include "platform/huge_page_memory.h"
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

namespace {

// Appends the lines of the listed individuals among [begin, end) of the file, in file order, with their ids
// and places where asked for.
void AppendListed(const TRecordList& records, TSubjectRules rules, TRecordIndex begin, TRecordIndex end,
                  std::vector<std::string>& lines, std::vector<std::string>* ids, std::vector<TRecordIndex>* places) {
  for (TRecordIndex i = begin; i < end; ++i) {
    const TIndividual& person = records.Individual(i);
    if (!IsListed(person, records.Entries(person), rules)) continue;
    lines.push_back(rules.TidyNames ? TidySubjectLine(person.Id, person.Name) : SubjectLine(person.Id, person.Name));
    if (ids) ids->emplace_back(person.Id);
    if (places) places->push_back(i);
  }
}

// The lines (and ids and places) of the listed individuals in file order, made in parts side by side.
void ListInParts(const TRecordList& records, TSubjectRules rules, TWorkSharing sharing,
                 std::vector<std::string>& lines, std::vector<std::string>* ids, std::vector<TRecordIndex>* places) {
  const std::size_t people = records.IndividualCount();
  const std::size_t parts = sharing.PartsFor(people);
  // The lists of a large file take tens of megabytes: on huge pages they fault in 2 MB at a time.
  if (parts == 1) {
    ReserveOnHugePages(lines, people);  // at most one line per individual
    AppendListed(records, rules, 0, static_cast<TRecordIndex>(people), lines, ids, places);
    return;
  }
  struct TPart {
    std::vector<std::string> Lines, Ids;
    std::vector<TRecordIndex> Places;
  };
  std::vector<TPart> made(parts);
  ForEachPart(people, parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
    TPart& part = made[p];
    // The first part's lines become the list, so they have room for the others from the start.
    const std::size_t room = p == 0 ? people : end - begin;
    ReserveOnHugePages(part.Lines, room);
    if (ids) ReserveOnHugePages(part.Ids, room);
    if (places) ReserveOnHugePages(part.Places, room);
    AppendListed(records, rules, static_cast<TRecordIndex>(begin), static_cast<TRecordIndex>(end), part.Lines,
                 ids ? &part.Ids : nullptr, places ? &part.Places : nullptr);
  });
  lines = std::move(made[0].Lines);
  if (ids) *ids = std::move(made[0].Ids);
  if (places) *places = std::move(made[0].Places);
  for (std::size_t p = 1; p < parts; ++p) {
    TPart part = std::move(made[p]);  // freed as soon as it is taken over
    std::move(part.Lines.begin(), part.Lines.end(), std::back_inserter(lines));
    if (ids) std::move(part.Ids.begin(), part.Ids.end(), std::back_inserter(*ids));
    if (places) places->insert(places->end(), part.Places.begin(), part.Places.end());
  }
}

}  // namespace

std::vector<std::string> FillSubjectList(const TRecordList& records, std::vector<std::string>* ids,
                                         std::vector<TRecordIndex>* places, TSubjectRules rules,
                                         const TProgressSpan& progress, unsigned threads) {
  TWorkSharing sharing{.FewestPerPart = kFewestLinesPerSortPart};
  if (threads != 0) sharing.Threads = threads;
  return detail::FillSubjectList(records, ids, places, rules, sharing, progress);
}

namespace detail {

std::vector<std::string> FillSubjectList(const TRecordList& records, std::vector<std::string>* ids,
                                         std::vector<TRecordIndex>* places, TSubjectRules rules,
                                         TWorkSharing sharing, const TProgressSpan& progress) {
  // The shares of the steps, as they take on a large file: the lines, their order, their placing.
  constexpr double kLinesMade = 0.3, kLinesOrdered = 0.8;
  std::vector<std::string> lines;
  ListInParts(records, rules, sharing, lines, ids, places);
  progress.Step(kLinesMade);
  // The order of the lines, and which are equal to the line before them (those are left out); the keys are
  // freed before the lines are moved, so the walk below reads a small array at random, not the keys.
  TLineOrder sorted = OrderLines(lines, sharing);
  progress.Step(kLinesOrdered);
  std::vector<uint32_t>& order = sorted.Lines;
  const std::vector<uint8_t>& repeated = sorted.Repeated;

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
  progress.Step(1);
  return lines;
}

}  // namespace detail

std::optional<std::string> SubjectIdOfLine(std::string_view line) {
  // The id follows the last separator, so a name holding a colon cannot be taken for the id.
  const auto at = line.rfind(kIdSeparator);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view id = Trimmed(line.substr(at + kIdSeparator.size()));
  if (id.empty()) return std::nullopt;
  return std::string(id);
}

}  // namespace yorvane
