// The order of sort keys in which a list that inserts each before every equal key leaves them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/large_pages.h"

namespace yorvane {

// Orders keys as inserting them one after another into a list, each before every equal key, would leave
// them: by key (plain byte order), and among equal keys the one added last first. Keys of the usual nine
// characters ("18500312=") are put in order by a radix sort of numbers that order as they do; any other
// keys by comparison. The working memory is kept for the next call.
class TKeyOrder {
 public:
  // A number that orders as a key of the usual nine characters does ("18500312=": a year of four digits or
  // blanks, month and day in two digits, one of the qualifiers < = > ?); -1 for a key of another form.
  static int64_t UsualKeyNumber(std::string_view key);

  // The indexes of the keys in that order, valid until the next call.
  const TLargeVector<uint32_t>& Order(const TLargeVector<std::string_view>& keys);
  // The same, given the UsualKeyNumber of every key as well, worked out as the keys were made: a large list
  // of keys is then not read again.
  const TLargeVector<uint32_t>& Order(const TLargeVector<std::string_view>& keys,
                                      const TLargeVector<int64_t>& numbers);

 private:
  // Order by the numbers; false (and nothing done) when some key has another form.
  bool OrderUsualKeys(const TLargeVector<int64_t>& numbers);
  void OrderAnyKeys(const TLargeVector<std::string_view>& keys);

  TLargeVector<int64_t> numbers_;
  TLargeVector<uint64_t> items_;
  TLargeVector<uint64_t> spare_;
  TLargeVector<uint32_t> order_;
};

}  // namespace yorvane
