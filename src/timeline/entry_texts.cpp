// The texts of collected entries.
#include "timeline/entry_texts.h"

#include "family/name_tidy.h"
#include "timeline/occupation_words.h"
#include "timeline/sentence_words.h"

namespace yorvane {

// Historic entries have no record, so nothing is fetched for them. The file entry is fetched only
// for kinds read from the file, because an assumed death's Item is a year, not a place among the
// file's entries.
void TEntryTexts::Prefetch(const TEventEntry& e) const {
  if (!HasRecord(e)) return;
  reach_.Prefetch(e.Record);
  if (e.Record.IsIndividual()) __builtin_prefetch(&records_.Individual(e.Record.Index));
  else __builtin_prefetch(&records_.Family(e.Record.Index));
  if (KindInfo(e.Kind).FromFile) __builtin_prefetch(&records_.EntryAt(e.Item));
}

void TEntryTexts::AppendDate(std::string& text, const TEventEntry& e) const {
  switch (e.Kind) {
    case TEntryKind::AssumedMarriage: return;
    // Item holds the assumed year here, so an assumed death with Item 1960 shows as "BEF 1960".
    case TEntryKind::AssumedDeath: text += AssumedDateText("BEF", static_cast<int>(e.Item)); return;
    case TEntryKind::Historic: text += events_.HistoricDate(e); return;
    default: text += records_.EntryAt(e.Item).Date; return;
  }
}

std::string TEntryTexts::Date(const TEventEntry& e) const {
  std::string text;
  AppendDate(text, e);
  return text;
}

// The view points into the record list or the event list, so it stays valid only while they do.
std::string_view TEntryTexts::Detail(const TEventEntry& e) const {
  switch (e.Kind) {
    case TEntryKind::AssumedMarriage:
    case TEntryKind::AssumedDeath: return {};
    case TEntryKind::Historic: return events_.HistoricText(e);
    default: return records_.EntryAt(e.Item).Detail;
  }
}

std::string TEntryTexts::Who(const TEventEntry& e) const {
  std::string text;
  if (HasRecord(e)) reach_.AppendWho(text, e.Record);
  return text;
}

// With tidy names, every sentence except a bare detail goes through the tidy path. Otherwise the
// detail follows the kind's join words, and only when it is not empty.
void TEntryTexts::AppendDescription(std::string& text, const TEventEntry& e) const {
  const TSentenceWords& info = SentenceWordsOf(e.Kind);
  const std::string_view detail = Detail(e);
  if (reach_.TidiesNames() && info.Sentence != TSentence::Detail) {
    AppendTidyDescription(text, e, info, detail);
    return;
  }
  switch (info.Sentence) {
    case TSentence::Detail:
      text += detail;
      return;
    case TSentence::Personal:
      if (HasRecord(e)) reach_.AppendWho(text, e.Record);
      text += info.Words;
      break;
    case TSentence::Couple:
      AppendCouple(text, e, info);
      break;
  }
  if (!detail.empty()) text.append(info.DetailJoin).append(detail);
}

void TEntryTexts::AppendCouple(std::string& text, const TEventEntry& e, const TSentenceWords& info) const {
  // A marriage through a relative's second or later own family (a code ending in d2, d3...) is a re-marriage.
  const std::string_view words =
      e.Kind == TEntryKind::Marriage && HasRecord(e) && reach_.NumberOf(e.Record) > 1 ? kRemarriedWords : info.Words;
  // The replacement starts here so that an "&" already in the text before this entry is left
  // alone.
  const std::size_t start = text.size();
  if (HasRecord(e)) reach_.AppendWho(text, e.Record);
  // Every "&" becomes the words, also one inside a name.
  for (std::size_t at = text.find('&', start); at != std::string::npos; at = text.find('&', at + words.size())) {
    text.replace(at, 1, words);
  }
}

void TEntryTexts::AppendTidyDescription(std::string& text, const TEventEntry& e, const TSentenceWords& info,
                                        std::string_view detail) const {
  // The detail is tidied as a place once, whichever sentence follows.
  const std::string place = TidyPlace(detail);
  if (info.Sentence == TSentence::Personal) {
    if (HasRecord(e)) reach_.AppendWho(text, e.Record);
    if (e.Kind == TEntryKind::Occupation) {
      // An occupation returns without the join words; AppendOccupation writes the whole occupation
      // itself.
      AppendOccupation(text, place);
      return;
    }
    text += info.Words;
  } else {
    AppendCouple(text, e, info);
  }
  if (!place.empty()) text.append(info.DetailJoin).append(place);
}

std::string TEntryTexts::Description(const TEventEntry& e) const {
  std::string text;
  AppendDescription(text, e);
  return text;
}

std::string TEntryTexts::RelCode(const TEventEntry& e) const { return HasRecord(e) ? reach_.CodeOf(e.Record) : std::string(); }

std::string_view TEntryTexts::Shape(const TEventEntry& e) const {
  return HasRecord(e) ? reach_.ShapeText(e.Record) : std::string_view();
}

std::string TEntryTexts::Relationship(const TEventEntry& e) const {
  // A family, like an event of general history, has no relationship to the subject, so both give
  // an empty text.
  if (!HasRecord(e) || !e.Record.IsIndividual()) return {};
  return reach_.Relationship(e.Record);
}

std::string_view TEntryTexts::RecordId(const TEventEntry& e) const {
  return HasRecord(e) ? records_.IdOf(e.Record) : std::string_view();
}

}  // namespace yorvane
