// A view of the values of an ordered map, in key order, with the usual iterator operators.
#pragma once

#include <cstddef>
#include <iterator>

namespace yorvane {

// The view keeps only a pointer to the map. The map must outlive the view, and the view's
// iterators become invalid whenever the map's own iterators do.
template <typename Map>
class TMapValues {
 public:
  using MapIterator = typename Map::const_iterator;
  using Value = typename Map::mapped_type;

  class Iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = const Value*;
    using reference = const Value&;

    Iterator() = default;
    explicit Iterator(MapIterator it) : it_(it) {}
    // Dereferencing yields only the mapped value; the key is never exposed.
    reference operator*() const { return it_->second; }
    pointer operator->() const { return &it_->second; }
    Iterator& operator++() { ++it_; return *this; }
    Iterator operator++(int) { Iterator old = *this; ++it_; return old; }
    Iterator& operator--() { --it_; return *this; }
    Iterator operator--(int) { Iterator old = *this; --it_; return old; }
    // The defaulted equality compares the wrapped map iterators, so begin() == end() exactly when
    // the map is empty.
    bool operator==(const Iterator&) const = default;

   private:
    MapIterator it_{};
  };

  explicit TMapValues(const Map& map) : map_(&map) {}
  Iterator begin() const { return Iterator(map_->begin()); }
  Iterator end() const { return Iterator(map_->end()); }
  // size() and empty() pass straight through to the map and do not count by iterating.
  std::size_t size() const { return map_->size(); }
  bool empty() const { return map_->empty(); }

 private:
  const Map* map_;
};

}  // namespace yorvane
