// The family model: the individuals and families of one GEDCOM file, each with its dated entries, their
// links resolved to places in the model, and the texts of the whole file kept together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "family/date_forms.h"
#include "family/date_key.h"
#include "family/entry_kinds.h"

namespace yorvane {

class TTextArena;

// The place of an individual among the individuals, or of a family among the families, in file order.
using TRecordIndex = uint32_t;
// A link that names no record of the kind it needs: an empty id, an id that names nothing, or one that names
// a record of the other kind.
inline constexpr TRecordIndex kNoRecord = UINT32_MAX;

enum class TRecordKind : uint8_t { Individual, Family };

// An individual or a family, by its kind and its place among its kind.
struct TRecordRef {
  TRecordKind Kind = TRecordKind::Individual;
  TRecordIndex Index = kNoRecord;

  bool IsIndividual() const { return Kind == TRecordKind::Individual; }
  bool IsFamily() const { return Kind == TRecordKind::Family; }
  friend bool operator==(const TRecordRef&, const TRecordRef&) = default;
};

// One dated entry of a record: an event, an occupation or a residence.
struct TDateEntry {
  std::string_view Date;    // the DATE value as written, or the date composed for OCCU and RESI; possibly empty
  std::string_view Detail;  // place, occupation description or address; possibly empty
  TDateKey Key;             // the sort key of Date
  TEntryKind Kind;
};

// The date of an entry that could not be read: the entry has the key of no date.
struct TUnreadDate {
  std::size_t Line = 0;  // the number of the entry's line in the file (0 when not known)
  TRecordRef Record;
  TEntryKind Kind = TEntryKind::Birth;
  std::string_view Date;  // as written, or as composed for an occupation or residence
  bool EveryFormReads = false;  // read by the full reading of dates, when the usual one read the file
};

enum class TSex : uint8_t {
  Unknown,  // no SEX line, or one whose value does not begin with the single letter M or F
  Male,
  Female,
};

// A run of items of one of the model's lists.
struct TSpanRef {
  uint32_t First = 0;
  uint32_t Count = 0;
};

struct TIndividual {
  std::string_view Id;    // as the file spells it, without @ signs
  std::string_view Name;  // the normalised NAME; empty without a NAME line
  TSex Sex = TSex::Unknown;
  TRecordIndex Famc = kNoRecord;  // the family in which the individual is a child (the last FAMC line)
  TSpanRef Fams;                  // the families in which the individual is a spouse, in file order
  TSpanRef Entries;
};

struct TFamily {
  std::string_view Id;
  TRecordIndex Husband = kNoRecord;
  TRecordIndex Wife = kNoRecord;
  TSpanRef Children;  // in file order
  TSpanRef Entries;
};

// The records of one file. Read-only once made: a timeline build keeps its own state beside it. Made by a
// TRecordListBuilder.
class TRecordList {
 public:
  TRecordList();
  ~TRecordList();
  TRecordList(TRecordList&&) noexcept;
  TRecordList& operator=(TRecordList&&) noexcept;
  TRecordList(const TRecordList&) = delete;
  TRecordList& operator=(const TRecordList&) = delete;

  std::size_t IndividualCount() const { return individuals_.size(); }
  std::size_t FamilyCount() const { return families_.size(); }
  std::size_t EntryCount() const { return entries_.size(); }
  const TIndividual& Individual(TRecordIndex i) const { return individuals_[i]; }
  const TFamily& Family(TRecordIndex f) const { return families_[f]; }

  std::span<const TDateEntry> Entries(const TIndividual& person) const { return Span(entries_, person.Entries); }
  std::span<const TDateEntry> Entries(const TFamily& family) const { return Span(entries_, family.Entries); }
  // The individual's own families, one item per FAMS line; kNoRecord for a link that names no family.
  std::span<const TRecordIndex> Families(const TIndividual& person) const { return Span(links_, person.Fams); }
  // The family's children, one item per CHIL line; kNoRecord for a link that names no individual.
  std::span<const TRecordIndex> Children(const TFamily& family) const { return Span(links_, family.Children); }
  // An entry by its place among all entries of the file (TDateEntry's place in Entries(record) plus the
  // record's First).
  const TDateEntry& EntryAt(uint32_t place) const { return entries_[place]; }

  // Every record in file order, with its id.
  std::size_t Count() const { return order_.size(); }
  TRecordRef RecordAt(std::size_t i) const { return order_[i]; }
  std::string_view KeyAt(std::size_t i) const { return IdOf(order_[i]); }
  std::string_view IdOf(TRecordRef record) const {
    return record.IsIndividual() ? individuals_[record.Index].Id : families_[record.Index].Id;
  }

  // The record stored under the id, ignoring ASCII case: the first record of the file under that id; nothing
  // for an empty id or an unknown one. For ids that come from outside the file (a subject, a command line);
  // links inside the file are resolved once, when the model is made.
  std::optional<TRecordRef> FindRecord(std::string_view id) const;
  // The first individual of the file stored under the id, ignoring ASCII case, even when a family comes
  // before it under the same id; kNoRecord when there is none.
  TRecordIndex FindIndividual(std::string_view id) const;

  // How the dates of the file were read (every form for a GEDCOM 7 file whatever was asked).
  TDateForms DateForms() const { return dateForms_; }
  // The entries' dates that could not be read, in file order.
  std::span<const TUnreadDate> UnreadDates() const { return {unreadDates_.data(), unreadDates_.size()}; }
  // The numbers of the lines the reader passed over as damage (an id or tag longer than it takes), each with
  // the lines under it, in file order.
  std::span<const std::size_t> OverlongLines() const { return {overlongLines_.data(), overlongLines_.size()}; }
  // For each individual stored after another under the same id (ignoring ASCII case), the first individual
  // of that id, the one FindIndividual gives; in the file order of the later ones, so a first comes once for
  // each later one. Found as the index is made, which passes the earlier records of an id anyway.
  std::span<const TRecordIndex> FirstsOfSharedIds() const { return {firstsOfSharedIds_.data(), firstsOfSharedIds_.size()}; }
  // Whether the file read was GEDCOM 7 (its header's GEDC.VERS begins "7."), whose dates are written by the
  // 7.0 date grammar.
  bool IsGedcom7() const { return gedcom7_; }

  // Removes every record.
  void ClearRecords();

 private:
  friend class TRecordListBuilder;
  // A list whose texts are kept in blocks of the size given, from the memory given (null: the list's own).
  TRecordList(std::size_t textBlockBytes, std::pmr::memory_resource* textMemory);
  template <typename T>
  static std::span<const T> Span(const std::pmr::vector<T>& items, TSpanRef ref) {
    return {items.data() + ref.First, ref.Count};
  }
  // Makes the index of every record.
  void BuildIndex();
  // Makes an empty index with room for this many records, and adds the records from `from` on (in file order,
  // after those added before) while the index has room for them all.
  void StartIndex(std::size_t records);
  bool IndexHasRoomFor(std::size_t records) const;
  void IndexRecords(std::size_t from);
  // Asks the processor, ahead of a lookup of an id of the hash given, for the memory of one of its steps: the
  // index slot where it starts, the record of that slot (once the slot has come) or that record's id (once the
  // record has come).
  enum class TLookupStep { Slot, Record, Id };
  void PrefetchLookup(uint32_t hash, TLookupStep step) const;
  // The first record under the id, whose hash is given, along the probe sequence (file order), that accept
  // takes.
  template <typename Accept>
  std::optional<TRecordRef> FindFirst(std::string_view id, uint32_t hash, Accept accept) const;

  struct TSlot {
    // The record, so that a lookup need not read order_: its index times two, plus one for a family, plus
    // one; 0 for a free slot.
    uint32_t Record = 0;
    uint32_t Hash = 0;      // the id's hash, so a lookup compares ids only when the hashes agree
  };

  // The memory of everything below: the lists of a large file take hundreds of megabytes, which it gives
  // out in large blocks backed by huge pages where the system allows them. Made first and freed last.
  std::unique_ptr<std::pmr::memory_resource> memory_;
  std::unique_ptr<TTextArena> texts_;  // every text of the records
  // The memory of the parts' texts, kept here when shared by parts (see TRecordListBuilder(TPartOfFile)).
  std::vector<std::shared_ptr<std::pmr::memory_resource>> partTextMemory_;
  std::vector<std::unique_ptr<TTextArena>> partTexts_;  // the texts of parts of the file made apart (Append)
  std::pmr::vector<TIndividual> individuals_;
  std::pmr::vector<TFamily> families_;
  std::pmr::vector<TDateEntry> entries_;
  std::pmr::vector<TRecordIndex> links_;  // FAMS and CHIL links
  std::pmr::vector<TRecordRef> order_;    // file order
  std::pmr::vector<TUnreadDate> unreadDates_;
  std::pmr::vector<std::size_t> overlongLines_;
  TDateForms dateForms_ = TDateForms::Usual;
  // An open-addressing index of the ids with linear probing, ignoring ASCII case; the number of slots is a
  // power of two, at least twice the number of records.
  std::pmr::vector<TSlot> slots_;
  std::pmr::vector<TRecordIndex> firstsOfSharedIds_;
  bool gedcom7_ = false;
};

// Makes a TRecordList: records are begun one after another, in file order, and given their lines; links are
// held as ids until Finish resolves them all at once.
class TRecordListBuilder {
 public:
  TRecordListBuilder();
  // A builder of the records of one part of a file, to be appended to the builder of the whole (Append); it
  // takes its memory in small blocks, those of its texts from the memory given, which the parts of one file
  // may share (null: the heap).
  struct TPartOfFile {};
  explicit TRecordListBuilder(TPartOfFile, std::shared_ptr<std::pmr::memory_resource> textMemory = nullptr);
  ~TRecordListBuilder();
  TRecordListBuilder(const TRecordListBuilder&) = delete;
  TRecordListBuilder& operator=(const TRecordListBuilder&) = delete;

  // Makes room ahead for a file of about this many bytes, so that the lists do not move as they grow.
  void ExpectFileSize(std::size_t bytes);

  // Ends the current record, if any, and begins one under the id.
  void BeginIndividual(std::string_view id);
  void BeginFamily(std::string_view id);
  // Ends the current record; until the next Begin there is none.
  void Finish();
  bool HasRecord() const { return current_.has_value(); }
  bool IsIndividual() const { return current_ && current_->IsIndividual(); }

  // Lines of the current record; each is ignored where it does not belong to the record's kind.
  void SetName(std::string_view name);
  void SetSex(std::string_view value);  // the SEX value: its first character
  void SetFamc(std::string_view id);    // the individual's FAMC, or a family's HUSB
  void SetWife(std::string_view id);
  void AddFamsOrChild(std::string_view id);  // the individual's FAMS, or a family's CHIL
  // An entry of the current record; line is the number of its line in the file (0 when not known).
  void AddEntry(TEntryKind kind, std::string_view date, std::string_view detail, std::size_t line = 0);

  // How the dates of the entries added from now on are read (usual until set).
  void SetDateForms(TDateForms forms) { list_.dateForms_ = forms; }

  // The lines the reader passed over as damage.
  void SetOverlongLines(std::span<const std::size_t> lines) { list_.overlongLines_.assign(lines.begin(), lines.end()); }

  // Marks the model as read from a GEDCOM 7 file.
  void SetGedcom7(bool gedcom7) { list_.gedcom7_ = gedcom7; }

  // Adds the records of a part of the file, which a builder of their own (TPartOfFile) made from the lines
  // that follow those read so far, with line numbers counted from the part's first line; linesBefore is the
  // number of lines of the file before it. The part's texts stay where they are, in blocks this builder takes
  // over, and its links are resolved with the rest. The part is left empty.
  void Append(TRecordListBuilder& part, std::size_t linesBefore);

  // The most threads Done resolves the links on (0, as at first: one a core).
  void SetThreads(unsigned threads) { threads_ = threads; }

  // Resolves every link and hands over the model; the builder is then empty.
  TRecordList Done();

 private:
  TRecordList list_;
  unsigned threads_ = 0;
  std::size_t expectedRecords_ = 0;  // from the file's size, when told; 0 once more came
  std::size_t indexed_ = 0;          // the records in list_'s index, in file order
  struct TPending;
  std::unique_ptr<TPending> pending_;  // in the memory of list_
  std::optional<TRecordRef> current_;
};

}  // namespace yorvane
