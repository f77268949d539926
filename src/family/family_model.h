// The family model: one record per GEDCOM individual or family, with links and dated entries.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace yorvane {

// One dated entry of a record: an event, an occupation or a residence.
struct TDateEntry {
  // Makes an entry; the kind is cut to its first 6 characters.
  TDateEntry(std::string_view kind, std::string date, std::string detail);

  std::string Date;    // the date text as written, or composed for OCCU and RESI; possibly empty
  std::string Kind;    // BIRT, CHR, DEAT, BURI, MARR, DIVO, OCCU, RESI, or MARC (an assumed marriage)
  std::string Detail;  // place, occupation description or address; possibly empty
};

// The record of one level-0 INDI or FAM line. The link fields mean different things for the two kinds.
struct TPFData {
  std::string Name;                  // individual: the normalised NAME; family: empty
  std::string Sex;                   // individual: first character of SEX; family: empty
  std::string RelCode;               // relationship code written by the relative walk; empty after loading
  std::string FamcHusb;              // individual: FAMC family id; family: HUSB id
  std::string Wife;                  // family: WIFE id
  std::vector<std::string> FamsChil; // individual: FAMS family ids; family: CHIL ids; in file order
  std::vector<TDateEntry> Entries;   // dated entries in file order
};

// The records of one file in file order, keyed by id, with a hash index that ignores ASCII case.
// Owns its records. Duplicate keys are accepted.
class TRecordList {
 public:
  TRecordList() = default;
  TRecordList(const TRecordList&) = delete;
  TRecordList& operator=(const TRecordList&) = delete;

  // Appends a record under its key and returns it.
  TPFData& Append(std::string key, std::unique_ptr<TPFData> record);
  std::size_t Count() const { return records_.size(); }
  const std::string& KeyAt(std::size_t index) const { return keys_[index]; }
  TPFData& RecordAt(std::size_t index) { return *records_[index]; }
  const TPFData& RecordAt(std::size_t index) const { return *records_[index]; }
  // Removes and destroys every record.
  void ClearRecords();
  // Reserves room for about n records, so a large load rehashes less.
  void Reserve(std::size_t n);

  // The record stored under the id, ignoring ASCII case; null for an empty id or an unknown one.
  TPFData* FindRecord(std::string_view id) const;

 private:
  struct CaseHash {
    std::size_t operator()(std::string_view s) const noexcept;
  };
  struct CaseEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };

  std::deque<std::string> keys_;  // a deque, so the index's views stay valid as keys are appended
  std::vector<std::unique_ptr<TPFData>> records_;
  std::unordered_multimap<std::string_view, std::size_t, CaseHash, CaseEqual> index_;
};

}  // namespace yorvane
