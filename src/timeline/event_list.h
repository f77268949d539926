// The collected timeline: (sort key, entry) pairs in key order, with the texts of the entries, and the
// waiting pairs through which a build adds its entries all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Memory handed out in order from large blocks and taken back all at once. Reset keeps the blocks for the
// next build, which then writes into memory already in use instead of memory the system must first supply.
// As a memory resource it gives a container's nodes in the order they are made, and never takes one back
// before Reset.
class TArena : public std::pmr::memory_resource {
 public:
  TArena() = default;
  TArena(const TArena&) = delete;
  TArena& operator=(const TArena&) = delete;

  // A copy of the text that stays valid until Reset.
  std::string_view Keep(std::string_view text);
  // Forgets everything handed out, keeping the memory.
  void Reset();

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}  // all memory comes back at Reset
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  static constexpr std::size_t kBlockBytes = 1 << 20;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;  // never moved or grown, so what is in them stays put
  std::vector<std::size_t> sizes_;                    // the size of each block
  std::size_t block_ = 0;                             // the block being filled
  std::size_t used_ = 0;                              // bytes used in it
};

// The collected timeline: (sort key, entry) pairs, always in key order (plain byte order), owning the texts
// of its entries. Among equal keys the pair inserted last comes first. Clearing keeps the memory, so
// rebuilding a timeline of the same size takes no new memory.
class TEventList {
 public:
  using TPairs = std::pmr::multimap<std::string_view, TEventEntry>;
  using value_type = TPairs::value_type;
  using const_iterator = TPairs::const_iterator;
  using const_reverse_iterator = TPairs::const_reverse_iterator;

  TEventList() = default;
  TEventList(const TEventList&) = delete;
  TEventList& operator=(const TEventList&) = delete;

  const_iterator begin() const { return pairs_.begin(); }
  const_iterator end() const { return pairs_.end(); }
  const_reverse_iterator rbegin() const { return pairs_.rbegin(); }
  const_reverse_iterator rend() const { return pairs_.rend(); }
  std::size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }
  // Removes every pair and forgets the kept texts.
  void clear();

  // Inserts copies of the key and the entry's texts before every pair whose key equals the key. Logarithmic
  // in the size of the list.
  void Insert(std::string_view key, const TEventEntry& entry);

  // A copy of the text, kept as long as the list's pairs: entries made of kept texts (or of texts that live
  // for the whole program, such as literals) can wait to join the list without another copy.
  std::string_view Keep(std::string_view text) { return texts_.Keep(text); }

  // Adds a pair whose key and texts are kept (Keep) or live for the whole program to the waiting pairs. A walk
  // over a large family adds hundreds of thousands of entries in no date order; sorting them once and merging
  // them into the list is several times faster than finding the place of each in the tree.
  void AddWaiting(std::string_view key, const TEventEntry& entry) { waiting_.emplace_back(key, entry); }
  // Inserts the waiting pairs as Insert would have, one after another, and forgets them. Until then they are
  // not in the list.
  void MergeWaiting();

 private:
  // The place of a waiting pair in the order of the merge.
  struct TWaitingOrder {
    uint64_t High, Low;  // bytes 0-7 and 8-15 of the key, big-endian, zero-padded
    uint32_t Index;      // in waiting_
    bool Long;           // the key is longer than 16 bytes, so equal High and Low need the whole keys
  };

  TArena nodes_;  // the tree's nodes, in the order they were made: mostly key order
  TArena texts_;
  TPairs pairs_{&nodes_};
  // The waiting pairs and the order of their merge; their memory too is kept for the next build.
  std::vector<std::pair<std::string_view, TEventEntry>> waiting_;
  std::vector<TWaitingOrder> order_;
};

// Inserts the pair as TEventList::Insert does.
void InsertEvent(TEventList& events, std::string_view key, const TEventEntry& entry);

}  // namespace yorvane
