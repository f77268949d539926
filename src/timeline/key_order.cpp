// The order of sort keys in which a list that inserts each before every equal key leaves them.
#include "timeline/key_order.h"

#include <algorithm>
#include <vector>

namespace yorvane {

int64_t TKeyOrder::UsualKeyNumber(std::string_view key) {
  if (key.size() != 9) return -1;
  int64_t number = 0;
  for (std::size_t i = 0; i < 4; ++i) {  // a blank orders before the digits
    if (key[i] == ' ') {
      number = number * 11;
    } else if (key[i] >= '0' && key[i] <= '9') {
      number = number * 11 + (key[i] - '0' + 1);
    } else {
      return -1;
    }
  }
  for (std::size_t i = 4; i < 8; ++i) {
    if (key[i] < '0' || key[i] > '9') return -1;
    number = number * 10 + (key[i] - '0');
  }
  if (key[8] < '<' || key[8] > '?') return -1;  // < = > ? are consecutive characters
  return number * 4 + (key[8] - '<');
}

const TLargeVector<uint32_t>& TKeyOrder::Order(const TLargeVector<std::string_view>& keys) {
  numbers_.clear();
  for (const std::string_view key : keys) numbers_.push_back(UsualKeyNumber(key));
  return Order(keys, numbers_);
}

const TLargeVector<uint32_t>& TKeyOrder::Order(const TLargeVector<std::string_view>& keys,
                                               const TLargeVector<int64_t>& numbers) {
  if (!OrderUsualKeys(numbers)) OrderAnyKeys(keys);
  return order_;
}

bool TKeyOrder::OrderUsualKeys(const TLargeVector<int64_t>& numbers) {
  // Each item is the key's number (under 2^30) above the key's index. The items start in falling index
  // order, and each pass of the radix sort keeps the order of equal digits, so equal keys end in falling
  // index order: the key added last first.
  items_.clear();
  for (std::size_t i = numbers.size(); i-- > 0;) {
    const int64_t number = numbers[i];
    if (number < 0) return false;
    items_.push_back(static_cast<uint64_t>(number) << 32 | i);
  }
  spare_.resize(items_.size());
  constexpr int kDigitBits = 10;
  constexpr std::size_t kDigits = 1 << kDigitBits;
  for (int shift = 32; shift < 32 + 30; shift += kDigitBits) {
    std::size_t counts[kDigits + 1] = {};
    for (uint64_t item : items_) ++counts[((item >> shift) & (kDigits - 1)) + 1];
    for (std::size_t d = 1; d <= kDigits; ++d) counts[d] += counts[d - 1];
    for (uint64_t item : items_) spare_[counts[(item >> shift) & (kDigits - 1)]++] = item;
    items_.swap(spare_);
  }
  order_.clear();
  for (uint64_t item : items_) order_.push_back(static_cast<uint32_t>(item));
  return true;
}

void TKeyOrder::OrderAnyKeys(const TLargeVector<std::string_view>& keys) {
  // Keys are compared through their first sixteen bytes packed into two numbers, so the sort seldom reads
  // the keys themselves.
  struct TItem {
    uint64_t High, Low;  // bytes 0-7 and 8-15 of the key, big-endian, zero-padded
    uint32_t Index;
    bool Long;  // the key is longer than 16 bytes, so equal High and Low need the whole keys
  };
  auto pack = [](std::string_view key, std::size_t from) {
    uint64_t value = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
      value = (value << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    return value;
  };
  std::vector<TItem> items;
  items.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    items.push_back({pack(keys[i], 0), pack(keys[i], 8), static_cast<uint32_t>(i), keys[i].size() > 16});
  }
  std::sort(items.begin(), items.end(), [&keys](const TItem& a, const TItem& b) {
    if (a.High != b.High) return a.High < b.High;
    if (a.Low != b.Low) return a.Low < b.Low;
    if ((a.Long || b.Long) && keys[a.Index] != keys[b.Index]) return keys[a.Index] < keys[b.Index];
    return a.Index > b.Index;
  });
  order_.clear();
  for (const TItem& item : items) order_.push_back(item.Index);
}

}  // namespace yorvane
