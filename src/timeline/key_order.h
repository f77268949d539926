// The order of sort keys in which a list that puts each new key before every equal key leaves them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "family/date_key.h"
#include "platform/huge_page_memory.h"

namespace yorvane {

// Orders keys as inserting them one after another into a list, each before every equal key, would leave
// them: by key, and among equal keys the one added last first. Keys of the usual nine characters are put in
// order by a radix sort of their sort numbers; any other keys by comparison. The working memory is kept for
// the next call.
class TKeyOrder {
 public:
  // The places (0 to count-1) of the keys keyAt(i) in that order, valid until the next call. The caller may
  // take the vector by swapping it with its own.
  template <typename TKeyAt>
  std::vector<uint32_t>& Order(std::size_t count, TKeyAt keyAt) {
    if (!OrderUsualKeys(count, [&](std::size_t i) { return keyAt(i).SortNumber(); })) {
      ReserveOnHugePages(order_, count);
      order_.resize(count);
      for (std::size_t i = 0; i < count; ++i) order_[i] = static_cast<uint32_t>(i);
      std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const auto c = keyAt(a) <=> keyAt(b);
        return c != 0 ? c < 0 : a > b;
      });
    }
    return order_;
  }

 private:
  // Orders by the numbers; false (and nothing done) when some key has no number.
  template <typename TNumberAt>
  bool OrderUsualKeys(std::size_t count, TNumberAt numberAt) {
    // Each item is the key's number (under 2^30) above the key's place. The items start in falling place
    // order, and each pass of the radix sort keeps the order of equal digits, so equal keys end in falling
    // place order: the key added last first.
    items_.clear();
    ReserveOnHugePages(items_, count);
    for (std::size_t i = count; i-- > 0;) {
      const int32_t number = numberAt(i);
      if (number < 0) return false;
      items_.push_back(static_cast<uint64_t>(number) << 32 | i);
    }
    RadixSort();
    return true;
  }
  void RadixSort();  // sorts items_ by their high 30 bits into order_

  std::vector<uint64_t> items_;
  std::vector<uint64_t> spare_;
  std::vector<uint32_t> order_;
};

}  // namespace yorvane
