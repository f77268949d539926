// The cell text store.
#include "spreadsheet/cell_texts.h"

#include <cstring>

namespace yorvane {

std::string_view TCellTexts::Keep(std::string_view text) {
  if (text.empty()) return {};
  char* at = nullptr;
  if (text.size() > kBlockBytes / 4) {
    long_.push_back({std::make_unique_for_overwrite<char[]>(text.size()), text.size()});
    at = long_.back().Bytes.get();
  } else {
    if (blocks_.empty() || used_ + text.size() > kBlockBytes) {
      if (!blocks_.empty()) ++current_;
      if (current_ == blocks_.size()) blocks_.push_back({std::make_unique_for_overwrite<char[]>(kBlockBytes), kBlockBytes});
      used_ = 0;
    }
    at = blocks_[current_].Bytes.get() + used_;
    used_ += text.size();
  }
  std::memcpy(at, text.data(), text.size());
  return {at, text.size()};
}

void TCellTexts::Clear() {
  long_.clear();
  current_ = 0;
  used_ = 0;
}

}  // namespace yorvane
