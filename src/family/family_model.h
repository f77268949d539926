// The family model: one record per GEDCOM individual or family, with links and dated entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/block_list.h"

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

  // Appends a record under its key and returns it (the list keeps the record's contents).
  TPFData& Append(std::string key, std::unique_ptr<TPFData> record);
  // Appends an empty record under its key and returns it.
  TPFData& Append(std::string key);
  std::size_t Count() const { return records_.size(); }
  const std::string& KeyAt(std::size_t index) const { return keys_[index]; }
  TPFData& RecordAt(std::size_t index) { return records_[index]; }
  const TPFData& RecordAt(std::size_t index) const { return records_[index]; }
  // Removes and destroys every record.
  void ClearRecords();
  // Makes the id index ready for about n records, so a list that grows to n records is not indexed again at
  // every doubling.
  void Reserve(std::size_t n);
  // Brings the id index up to date with every record appended so far. Lookups do this themselves when they
  // need to; a loader calls it once at the end, so that the first lookup after a large load is not slow.
  void BuildIndex() const;

  // The record stored under the id, ignoring ASCII case; null for an empty id or an unknown one. With
  // duplicate keys, the first record appended under the id.
  TPFData* FindRecord(std::string_view id) const;

  // Asks for the index slot that a FindRecord of the id will read first, so that a caller who knows its next
  // lookups a little early can overlap their cache misses. A hint only: nothing changes.
  void PrefetchSlot(std::string_view id) const;

 private:
  struct TSlot {
    uint32_t Position = 0;  // position in the list plus 1; 0 for a free slot
    uint32_t Hash = 0;      // the key's hash, so a lookup compares keys only when the hashes agree
  };

  static uint32_t CaseHash(std::string_view s) noexcept;
  static bool CaseEqual(std::string_view a, std::string_view b) noexcept;
  void Insert(TSlot slot) const;
  void InsertInSlotOrder(std::size_t from, std::size_t to) const;

  // Records stay where they are as more are appended.
  TBlockList<std::string> keys_;
  TBlockList<TPFData> records_;
  // An open-addressing hash index with linear probing over the first indexed_ records. The number of slots
  // is a power of two, at least twice the number of records indexed. Appending does not index: the records
  // appended since the last lookup are indexed together at the next one, which a large load makes far
  // cheaper (see InsertInSlotOrder).
  mutable TLargeVector<TSlot> slots_;  // read all over by a walk: backed by huge pages when large
  mutable std::size_t indexed_ = 0;
  std::size_t reservedSlots_ = 0;
};

}  // namespace yorvane
