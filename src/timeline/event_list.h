// The collected timeline: (sort key, entry) pairs, each entry naming the record and the dated entry it comes
// from rather than copying their texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "family/date_key.h"
#include "family/entry_kinds.h"
#include "family/family_model.h"
#include "platform/huge_page_memory.h"
#include "timeline/key_order.h"

namespace yorvane {

// One timeline entry.
struct TEventEntry {
  TEntryKind Kind = TEntryKind::Historic;
  // The individual or family the entry belongs to; Index kNoRecord for an event of general history.
  TRecordRef Record;
  // For an entry read from the file: its place among all entries of the file (TRecordList::EntryAt). For an
  // assumed death: the year it is assumed by. For an event of general history: its place among them.
  uint32_t Item = 0;
  // The date of the marriage through which the record was reached ("0000" on the subject's own line), in
  // force when the entry was added; empty for an event of general history.
  TDateKey LinkDate;
};

// The collected timeline. Pairs are added in any order; Order then puts them by key, and among equal keys the
// pair added last first, as if each had been inserted before every pair of an equal key. Clearing keeps the
// memory, so rebuilding a timeline of the same size takes no new memory.
class TEventList {
 public:
  using value_type = std::pair<TDateKey, TEventEntry>;  // (sort key, entry)

  // Steps through the pairs in order.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = TEventList::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    reference operator*() const { return (*pairs_)[*at_]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() { ++at_; return *this; }
    const_iterator operator++(int) { const_iterator before = *this; ++at_; return before; }
    const_iterator& operator--() { --at_; return *this; }
    const_iterator operator--(int) { const_iterator before = *this; --at_; return before; }
    const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
    const_iterator operator+(difference_type n) const { return const_iterator(*this) += n; }
    difference_type operator-(const const_iterator& other) const { return at_ - other.at_; }
    reference operator[](difference_type n) const { return *(*this + n); }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }
    auto operator<=>(const const_iterator& other) const { return at_ <=> other.at_; }

   private:
    friend class TEventList;
    const_iterator(const std::vector<value_type>* pairs, const uint32_t* at) : pairs_(pairs), at_(at) {}
    const std::vector<value_type>* pairs_ = nullptr;
    const uint32_t* at_ = nullptr;
  };
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  TEventList() = default;
  TEventList(const TEventList&) = delete;
  TEventList& operator=(const TEventList&) = delete;
  TEventList(TEventList&&) = default;
  TEventList& operator=(TEventList&&) = default;

  // In order; the pairs added since the last Order are not among them.
  const_iterator begin() const { return {&pairs_, order_.data()}; }
  const_iterator end() const { return {&pairs_, order_.data() + order_.size()}; }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  // Removes every pair.
  void clear();

  // Adds a pair; it joins the order at the next Order.
  void Add(const TDateKey& key, const TEventEntry& entry) { pairs_.emplace_back(key, entry); }
  // Adds an event of general history with its date text and its text.
  void AddHistoric(const TDateKey& key, std::string dateText, std::string text);
  // Makes room for this many pairs in all, so that adding up to them moves none; a large list on huge pages.
  void Reserve(std::size_t pairs) { ReserveOnHugePages(pairs_, pairs); }
  // The number of pairs added so far, in order or not.
  std::size_t AddedCount() const { return pairs_.size(); }
  // Puts every pair added into the order.
  void Order();

  // The texts of an event of general history.
  std::string_view HistoricDate(const TEventEntry& e) const { return historic_[e.Item].first; }
  std::string_view HistoricText(const TEventEntry& e) const { return historic_[e.Item].second; }

 private:
  std::vector<value_type> pairs_;  // in the order added
  std::vector<uint32_t> order_;    // the places of the pairs in key order
  std::vector<std::pair<std::string, std::string>> historic_;
  TKeyOrder keyOrder_;
};

}  // namespace yorvane
