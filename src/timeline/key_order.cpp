// The radix sort of the usual keys.
#include "timeline/key_order.h"

namespace yorvane {

// Each item holds a key's number above bit 32 and its place in the low 32 bits. Three stable
// passes of 10 bits each (shifts 32, 42 and 52) sort by the number's low 30 bits.
void TKeyOrder::RadixSort() {
  ReserveOnHugePages(spare_, items_.size());
  spare_.resize(items_.size());
  constexpr int kDigitBits = 10;
  constexpr std::size_t kDigits = 1 << kDigitBits;
  for (int shift = 32; shift < 32 + 30; shift += kDigitBits) {
    std::size_t counts[kDigits + 1] = {};
    // Each count is stored one slot up, so the prefix sums below leave counts[d] at the first
    // output slot for digit d.
    for (uint64_t item : items_) ++counts[((item >> shift) & (kDigits - 1)) + 1];
    for (std::size_t d = 1; d <= kDigits; ++d) counts[d] += counts[d - 1];
    for (uint64_t item : items_) spare_[counts[(item >> shift) & (kDigits - 1)]++] = item;
    items_.swap(spare_);
  }
  ReserveOnHugePages(order_, items_.size());
  order_.resize(items_.size());
  // The low 32 bits of each sorted item are its place.
  for (std::size_t i = 0; i < items_.size(); ++i) order_[i] = static_cast<uint32_t>(items_[i]);
}

}  // namespace yorvane
