// Which dated entries of the records reached by the relative walk join the timeline, where they sort, and
// the two assumptions the file does not state: a marriage before the first child and a death by old age.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "family/family_model.h"
#include "timeline/event_list.h"
#include "timeline/generation_window.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

// The assumed marriages made by builds, by family. Once made, an assumed marriage stays with its family until
// the next load, and later builds show it as it was made, even when the adult age has changed since.
class TAssumedMarriages {
 public:
  // The key of the family's assumed marriage; null when no build has made one.
  const TDateKey* Find(TRecordIndex family) const;
  void Add(TRecordIndex family, const TDateKey& key);
  // Makes room for the families of a model at once, so that the list is not moved as builds add to it.
  void Reserve(std::size_t families);
  // Forgets every assumed marriage, as a new file is loaded.
  void Clear();

 private:
  std::vector<TDateKey> keys_;         // by family; empty where none is made
  std::vector<TRecordIndex> families_;  // the families that have one
};

// The sort key of the first birth or christening of an individual, whether dated or not; empty for none.
TDateKey FirstBirthKey(const TRecordList& records, TRecordIndex person);

// The working memory of collecting the entries of one build at a time.
class TLifeEvents {
 public:
  TLifeEvents();
  ~TLifeEvents();
  TLifeEvents(const TLifeEvents&) = delete;
  TLifeEvents& operator=(const TLifeEvents&) = delete;

  // Starts a collection over a model into events, with the settings of the build and the assumed marriages
  // it reads and adds to.
  void Begin(const TRecordList& records, const TTimelineSettings& settings, TEventList& events,
             TAssumedMarriages& marriages);

  // Adds the dated entries of a reached record that lie within the generation window, and returns the link
  // date raised to the latest marriage key among its entries (the link date of the relatives it queues).
  TDateKey AddRecordEntries(int level, TRecordRef record, TDateKey linkDate);

  // Assumes a marriage for a family with no marriage entry: before the year of the first child's birth, or
  // else after the year in which the younger partner came of age.
  void AssumeMarriage(TRecordIndex family, TRecordIndex husband, TRecordIndex wife,
                      std::span<const TRecordIndex> children);

  // Adds an assumed death (kind DEAC, "BEF year") for every individual whose birth joined the timeline and
  // whose death or burial sorting after it did not.
  void AddAssumedDeaths();

 private:
  // Finds which births of the record just added have no death or burial after them in the timeline.
  void SettleDeaths(TRecordRef record);

  struct TDeathWork;
  std::unique_ptr<TDeathWork> deathWork_;
  const TTimelineSettings* settings_ = nullptr;
  TEventList* events_ = nullptr;
  const TRecordList* records_ = nullptr;
  TAssumedMarriages* marriages_ = nullptr;
};

}  // namespace yorvane
