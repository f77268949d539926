// The family model: records, entries and the case-blind index of ids.
#include "family/family_model.h"

#include <algorithm>

namespace yorvane {
namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

TDateEntry::TDateEntry(std::string_view kind, std::string date, std::string detail)
    : Date(std::move(date)), Kind(kind.substr(0, 6)), Detail(std::move(detail)) {}

std::size_t TRecordList::CaseHash::operator()(std::string_view s) const noexcept {
  // FNV-1a over the upper-cased bytes.
  std::size_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(UpperAscii(c));
    h *= 1099511628211ull;
  }
  return h;
}

bool TRecordList::CaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

TPFData& TRecordList::Append(std::string key, std::unique_ptr<TPFData> record) {
  keys_.push_back(std::move(key));
  records_.push_back(std::move(record));
  index_.emplace(std::string_view(keys_.back()), records_.size() - 1);
  return *records_.back();
}

void TRecordList::ClearRecords() {
  index_.clear();
  records_.clear();
  keys_.clear();
}

void TRecordList::Reserve(std::size_t n) {
  records_.reserve(n);
  index_.reserve(n);
}

TPFData* TRecordList::FindRecord(std::string_view id) const {
  if (id.empty()) return nullptr;
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : records_[it->second].get();
}

}  // namespace yorvane
