// The order of the subject list's lines by their collation keys.
#include "family/subject_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <queue>
#include <span>
#include <string_view>

#include "platform/collation.h"
#include "platform/huge_page_memory.h"

namespace yorvane {
namespace {

// Sorting by collation keys compares bytes only. Each line's item holds the first 40 bytes of its key, which
// is the whole key for most lines, so the sort and the search for equal lines seldom leave the array of
// items; the rest of a longer key waits in a block of its own part.
constexpr std::size_t kHeldWords = 5;
constexpr std::size_t kHeldBytes = kHeldWords * 8;
constexpr uint32_t kShortKey = UINT32_MAX;

struct TSortItem {
  std::array<uint64_t, kHeldWords> Head;  // the first key bytes, big-endian, zero-padded
  uint32_t Line;                           // the line's number in the list
  uint32_t Long;                           // the number of a longer key among its part's, or kShortKey
};

// Keys hold no zero byte, so padding with zeros keeps a key that is the start of another before it.
void HoldHead(std::string_view key, TSortItem& item) {
  std::array<unsigned char, kHeldBytes> bytes{};
  std::memcpy(bytes.data(), key.data(), std::min(key.size(), kHeldBytes));
  for (std::size_t w = 0; w < kHeldWords; ++w) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | bytes[8 * w + i];  // big-endian
    item.Head[w] = value;
  }
}

// The keys longer than an item holds, of one part's lines, end to end.
struct TLongKeys {
  std::string Bytes;
  std::vector<std::size_t> Ends;

  std::string_view Key(uint32_t n) const {
    const std::size_t begin = n == 0 ? 0 : Ends[n - 1];
    return std::string_view(Bytes).substr(begin, Ends[n] - begin);
  }
};

// The items of every line, each part's sorted in its own stretch, and the parts' longer keys.
class TKeyedLines {
 public:
  // The items of a long list take tens of megabytes, written once: on huge pages they fault in 2 MB at a time.
  TKeyedLines(std::size_t lines, std::size_t parts)
      : items_(lines, TSortItem{}, &THugePageMemory::Shared()), longKeys_(parts), parts_(parts) {}

  // Keys the lines of part p into their items (a line's item has the line's place) and sorts them.
  void KeyAndSortPart(const std::vector<std::string>& lines, std::size_t p, std::size_t begin, std::size_t end,
                      const TCaseBlindCollator& collator, bool direct);
  // Whether a's line sorts before b's: by key, and lines of equal keys in the order they had.
  bool Before(const TSortItem& a, const TSortItem& b) const {
    const int order = CompareKeys(a, b);
    return order != 0 ? order < 0 : a.Line < b.Line;
  }
  // Compares the keys of two items: less than, equal to or greater than 0.
  int CompareKeys(const TSortItem& a, const TSortItem& b) const {
    for (std::size_t w = 0; w < kHeldWords; ++w) {
      if (a.Head[w] != b.Head[w]) return a.Head[w] < b.Head[w] ? -1 : 1;
    }
    if (a.Long == kShortKey || b.Long == kShortKey) {
      return (a.Long == kShortKey ? 0 : 1) - (b.Long == kShortKey ? 0 : 1);  // the held part was all of one
    }
    return LongKey(a).compare(LongKey(b));
  }
  // The sorted items of part p.
  std::span<const TSortItem> Part(std::size_t p) const {
    return std::span(items_).subspan(PartBegin(items_.size(), parts_, p),
                                     PartBegin(items_.size(), parts_, p + 1) - PartBegin(items_.size(), parts_, p));
  }

 private:
  std::string_view LongKey(const TSortItem& item) const {
    // The part of a line: the last whose first line is not after it, guessed from its place and put right.
    std::size_t p = std::min(parts_ - 1, item.Line * parts_ / std::max<std::size_t>(items_.size(), 1));
    while (PartBegin(items_.size(), parts_, p) > item.Line) --p;
    while (p + 1 < parts_ && PartBegin(items_.size(), parts_, p + 1) <= item.Line) ++p;
    return longKeys_[p].Key(item.Long);
  }

  std::pmr::vector<TSortItem> items_;
  std::vector<TLongKeys> longKeys_;
  std::size_t parts_;
};

void TKeyedLines::KeyAndSortPart(const std::vector<std::string>& lines, std::size_t p, std::size_t begin,
                                 std::size_t end, const TCaseBlindCollator& collator, bool direct) {
  TLongKeys& longKeys = longKeys_[p];
  std::string key;
  TSortKeyCache startKeys;  // lines of one name share their start
  for (std::size_t i = begin; i < end; ++i) {
    key.clear();
    if (direct) {
      collator.AppendSortKey(lines[i], key, startKeys);
    } else {
      collator.AppendIcuSortKey(lines[i], key);
    }
    TSortItem& item = items_[i];
    HoldHead(key, item);
    item.Line = static_cast<uint32_t>(i);
    item.Long = kShortKey;
    if (key.size() > kHeldBytes) {
      item.Long = static_cast<uint32_t>(longKeys.Ends.size());
      longKeys.Bytes += key;
      longKeys.Ends.push_back(longKeys.Bytes.size());
    }
  }
  // Equal keys keep the order of their lines, as a stable sort would, without a stable sort's buffer.
  std::sort(items_.begin() + static_cast<std::ptrdiff_t>(begin), items_.begin() + static_cast<std::ptrdiff_t>(end),
            [this](const TSortItem& a, const TSortItem& b) { return Before(a, b); });
}

// Merges stretches of sorted parts into the order from its place at, each line compared with the line before
// it (previous, for the first; null where there is none).
void MergeStretches(const TKeyedLines& keyed, std::vector<std::span<const TSortItem>> rest,
                    const TSortItem* previous, std::size_t at, TLineOrder& order) {
  // The stretches' next items, the first of them on top. No two items are equal (their lines differ), so the
  // merge gives the one order that sorting all items together would.
  auto later = [&](std::size_t a, std::size_t b) { return keyed.Before(rest[b].front(), rest[a].front()); };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> next(later);
  for (std::size_t r = 0; r < rest.size(); ++r) {
    if (!rest[r].empty()) next.push(r);
  }
  for (; !next.empty(); ++at) {
    const std::size_t r = next.top();
    next.pop();
    const TSortItem& item = rest[r].front();
    order.Lines[at] = item.Line;
    order.Repeated[at] = previous && keyed.CompareKeys(item, *previous) == 0;
    previous = &item;
    rest[r] = rest[r].subspan(1);
    if (!rest[r].empty()) next.push(r);
  }
}

// The order of the sorted parts merged. The merge is cut into as many pieces, merged side by side: piece j
// takes from every part the items that sort from the j-th cut item (taken from the first part at even steps)
// to the next, a stretch of each part found by binary search.
TLineOrder MergeParts(const TKeyedLines& keyed, std::size_t lines, std::size_t parts) {
  TLineOrder order;
  order.Lines.resize(lines);
  order.Repeated.resize(lines);
  if (parts == 1) {
    const std::span<const TSortItem> items = keyed.Part(0);
    for (std::size_t k = 0; k < lines; ++k) {
      order.Lines[k] = items[k].Line;
      order.Repeated[k] = k > 0 && keyed.CompareKeys(items[k], items[k - 1]) == 0;
    }
    return order;
  }
  // cuts[j][p]: where piece j begins in part p.
  std::vector<std::vector<std::size_t>> cuts(parts + 1, std::vector<std::size_t>(parts));
  const std::span<const TSortItem> first = keyed.Part(0);
  auto before = [&keyed](const TSortItem& a, const TSortItem& b) { return keyed.Before(a, b); };
  for (std::size_t p = 0; p < parts; ++p) {
    const std::span<const TSortItem> part = keyed.Part(p);
    for (std::size_t j = 1; j < parts; ++j) {
      const TSortItem& cut = first[first.size() * j / parts];
      cuts[j][p] = static_cast<std::size_t>(std::lower_bound(part.begin(), part.end(), cut, before) - part.begin());
    }
    cuts[parts][p] = part.size();
  }
  ForEachPart(parts, parts, [&](std::size_t j, std::size_t, std::size_t) {
    std::vector<std::span<const TSortItem>> stretches(parts);
    std::size_t at = 0;
    const TSortItem* previous = nullptr;  // the greatest item before the piece: the last before a cut
    for (std::size_t p = 0; p < parts; ++p) {
      const std::span<const TSortItem> part = keyed.Part(p);
      stretches[p] = part.subspan(cuts[j][p], cuts[j + 1][p] - cuts[j][p]);
      at += cuts[j][p];
      if (cuts[j][p] > 0 && (!previous || keyed.Before(*previous, part[cuts[j][p] - 1]))) {
        previous = &part[cuts[j][p] - 1];
      }
    }
    MergeStretches(keyed, std::move(stretches), previous, at, order);
  });
  return order;
}

}  // namespace

TLineOrder OrderLines(const std::vector<std::string>& lines, TWorkSharing sharing) {
  static const TCaseBlindCollator collator;
  // ICU keys a short list faster than the direct keys could be made ready (and checked) for it.
  constexpr std::size_t kManyLines = 20000;
  const bool direct = lines.size() >= kManyLines;
  const std::size_t parts = sharing.PartsFor(lines.size());

  auto keyed = std::make_unique<TKeyedLines>(lines.size(), parts);
  // Each thread keys through a collator of its own; a single part keys through the shared one, as before.
  std::vector<std::unique_ptr<TCaseBlindCollator>> copies(parts);
  if (parts > 1) {
    for (auto& copy : copies) copy = collator.Clone();
  }
  ForEachPart(lines.size(), parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
    keyed->KeyAndSortPart(lines, p, begin, end, parts > 1 ? *copies[p] : collator, direct);
  });
  return MergeParts(*keyed, lines.size(), parts);
}

}  // namespace yorvane
