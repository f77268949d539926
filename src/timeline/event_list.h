// The collected timeline: (sort key, entry) pairs in key order, with the texts of the entries, and the
// waiting pairs through which a build adds its entries all at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/block_list.h"
#include "platform/large_pages.h"
#include "timeline/key_order.h"

namespace yorvane {

// One timeline entry. Its texts are views: inside a TEventList they view texts the list keeps, so an entry
// can be handed to the list's Insert with texts of any lifetime.
struct TEventEntry {
  std::string_view Who;       // the individual's phrase or the family's couple text; empty for a historic event
  std::string_view Date;      // the date text shown in the Date column
  std::string_view Kind;      // BIRT CHR DEAT BURI MARR DIVO OCCU RESI MARC DEAC DATE
  std::string_view Detail;    // place, occupation, address or historic event text
  std::string_view RecId;     // the record the entry belongs to; empty for a historic event
  std::string_view RelCode;   // relationship code of that record at the time of the walk
  std::string_view LinkDate;  // link date in force when the entry was added
};

// Copies of texts that stay in place until Reset. The texts of a build are copied end to end into large
// blocks; Reset keeps the blocks for the next build, which then writes into memory already in use instead of
// memory the system must first supply.
class TTextStore {
 public:
  TTextStore() = default;
  TTextStore(const TTextStore&) = delete;
  TTextStore& operator=(const TTextStore&) = delete;
  ~TTextStore();

  // A copy of the text that stays valid until Reset.
  std::string_view Keep(std::string_view text) {
    if (block_ < blocks_.size() && sizes_[block_] - used_ >= text.size()) {  // the usual case: room in the block
      if (text.empty()) return {};
      char* at = blocks_[block_] + used_;
      std::memcpy(at, text.data(), text.size());
      used_ += text.size();
      return {at, text.size()};
    }
    return KeepInNewBlock(text);
  }
  // Forgets every text kept, keeping the memory.
  void Reset();

 private:
  // Keep, when the text does not fit in the block being filled.
  std::string_view KeepInNewBlock(std::string_view text);

  // Blocks after the first are backed by huge pages, as the large lists of the family model are.
  static constexpr std::size_t kBlockBytes = 4 << 20;
  std::vector<char*> blocks_;       // never moved or grown, so the texts in them stay put
  std::vector<std::size_t> sizes_;  // the size of each block
  std::size_t block_ = 0;                        // the block being filled
  std::size_t used_ = 0;                         // bytes used in it
};

// The collected timeline: (sort key, entry) pairs, always in key order (plain byte order), owning the texts
// of its entries. Among equal keys the pair inserted last comes first.
//
// The pairs stay where they were added, one after another in large blocks; the order is kept apart from
// them, as their places in runs of a few hundred, each run in key order and every run's keys not greater
// than the next run's. An insertion moves only the places of its run, and a merge of many pairs writes the
// runs anew in one pass without moving a pair. Clearing keeps the memory, so rebuilding a timeline of the
// same size takes no new memory.
class TEventList {
 public:
  using value_type = std::pair<std::string_view, TEventEntry>;  // (sort key, entry)

 private:
  using TPlace = uint32_t;                               // a pair's place in the order added
  static constexpr std::size_t kRunSize = 512;          // the places of a run as a merge writes it
  static constexpr std::size_t kRunRoom = 2 * kRunSize;  // a run that an insertion fills is split in two
  // A run of places in key order, in room for kRunRoom places lent by the list.
  struct TRun {
    TPlace* Places = nullptr;
    std::size_t Count = 0;
  };
  using TRunRoom = std::array<TPlace, kRunRoom>;

 public:
  // Steps through the pairs in key order.
  class const_iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = TEventList::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    reference operator*() const { return (*pairs_)[(*runs_)[run_].Places[at_]]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      const TRun& run = (*runs_)[run_];
      // The pairs are read in an order far from the one they lie in: a pair some places on is asked for now.
      if (at_ + kAhead < run.Count) __builtin_prefetch(&(*pairs_)[run.Places[at_ + kAhead]]);
      if (++at_ == run.Count) {
        ++run_;
        at_ = 0;
      }
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    const_iterator& operator--() {
      if (at_ == 0) at_ = (*runs_)[--run_].Count;
      --at_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return run_ == other.run_ && at_ == other.at_; }

   private:
    friend class TEventList;
    static constexpr std::size_t kAhead = 8;
    const_iterator(const std::vector<TRun>* runs, const TBlockList<value_type>* pairs, std::size_t run,
                   std::size_t at)
        : runs_(runs), pairs_(pairs), run_(run), at_(at) {}
    const std::vector<TRun>* runs_ = nullptr;
    const TBlockList<value_type>* pairs_ = nullptr;
    std::size_t run_ = 0;
    std::size_t at_ = 0;
  };
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  TEventList() = default;
  TEventList(const TEventList&) = delete;
  TEventList& operator=(const TEventList&) = delete;

  const_iterator begin() const { return {&runs_, &pairs_, 0, 0}; }
  const_iterator end() const { return {&runs_, &pairs_, runs_.size(), 0}; }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  std::size_t size() const { return firstWaiting_; }
  bool empty() const { return firstWaiting_ == 0; }
  // Removes every pair and forgets the kept texts.
  void clear();

  // Inserts copies of the key and the entry's texts before every pair whose key equals the key. Finding the
  // place is logarithmic in the size of the list; the insertion moves the places after it in its run. Pairs
  // still waiting are merged first.
  void Insert(std::string_view key, const TEventEntry& entry);

  // A copy of the text, kept as long as the list's pairs: entries made of kept texts (or of texts that live
  // for the whole program, such as literals) can wait to join the list without another copy.
  std::string_view Keep(std::string_view text) { return texts_.Keep(text); }

  // Adds a pair whose key and texts are kept (Keep) or live for the whole program to the waiting pairs. A walk
  // over a large family adds hundreds of thousands of entries in no date order; sorting them once and merging
  // them into the list is many times faster than finding the place of each.
  void AddWaiting(std::string_view key, const TEventEntry& entry) {
    pairs_.emplace_back(key, entry);
    waitingKeys_.push_back(key);
    waitingNumbers_.push_back(TKeyOrder::UsualKeyNumber(key));
  }
  std::size_t WaitingCount() const { return pairs_.size() - firstWaiting_; }
  // A waiting pair by its place in the order added (0 for the first since the last merge).
  const value_type& WaitingAt(std::size_t i) const { return pairs_[firstWaiting_ + i]; }
  // Inserts the waiting pairs as Insert would have, one after another, and forgets them. Until then they are
  // not in the list.
  void MergeWaiting();

 private:
  // An empty run, in the room of a run given back earlier when there is one.
  TRun TakeRun();
  void GiveBack(TRun& run);
  const std::string_view& KeyAt(TPlace place) const { return pairs_[place].first; }

  TBlockList<value_type> pairs_;  // every pair, listed or waiting, in the order added
  std::size_t firstWaiting_ = 0;  // the pairs from here on wait to join the list
  std::vector<TRun> runs_;        // never empty runs
  TBlockList<TRunRoom> runRooms_;      // the room of every run made; kept, so later runs reuse it
  std::vector<TPlace*> spareRooms_;    // rooms no run uses now
  TTextStore texts_;
  // The keys of the waiting pairs and the order of their merge; their memory too is kept for the next build.
  TLargeVector<std::string_view> waitingKeys_;
  TLargeVector<int64_t> waitingNumbers_;  // their numbers for the order, worked out while the keys are at hand
  TKeyOrder keyOrder_;
};

// Inserts the pair as TEventList::Insert does.
void InsertEvent(TEventList& events, std::string_view key, const TEventEntry& entry);

}  // namespace yorvane
