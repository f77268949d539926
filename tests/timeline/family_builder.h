// Builds small families for the timeline tests, and builds timelines over them: a test draws its tree in a
// comment and spells it out in a few lines.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "family/family_model.h"
#include "timeline/timeline_core.h"

namespace yorvane::testing {

// One dated entry: kind (its tag), date, detail.
struct TEntrySpec {
  std::string Kind;
  std::string Date;
  std::string Detail;
};

// Records as a file would give them, in the order they are made; Build makes the model.
class TFamilyBuilder {
 public:
  struct TRecordSpec {
    bool IsFamily = false;
    std::string Id, Name, Sex;
    std::string FamcOrHusband, Wife;  // link ids, as a file spells them
    std::vector<std::string> Links;   // FAMS or CHIL ids
    std::vector<TEntrySpec> Entries;
  };

  // An individual "Given /Surname/" already normalised as the loader does ("John Smith").
  TRecordSpec& Person(const std::string& id, const std::string& name, const std::string& sex,
                      const std::vector<TEntrySpec>& entries = {}) {
    changed_ = true;
    return specs_.emplace_back(TRecordSpec{false, id, name, sex, {}, {}, {}, entries});
  }

  // A family; sets the partners' FAMS and the children's FAMC links (partners and children made already are
  // linked; an id naming nothing is stored as it is).
  TRecordSpec& Family(const std::string& id, const std::string& husband, const std::string& wife,
                      std::vector<std::string> children, const std::vector<TEntrySpec>& entries = {}) {
    changed_ = true;
    for (const std::string* partner : {&husband, &wife}) {
      if (TRecordSpec* p = Find(*partner)) p->Links.push_back(id);
    }
    for (const std::string& child : children) {
      if (TRecordSpec* c = Find(child)) c->FamcOrHusband = id;
    }
    return specs_.emplace_back(TRecordSpec{true, id, "", "", husband, wife, std::move(children), entries});
  }

  // The record made under the id (exactly), to change it before the model is made.
  TRecordSpec& Record(const std::string& id) {
    changed_ = true;
    return *Find(id);
  }

  // Whether records were made or changed since the last Build.
  bool Changed() const { return changed_; }

  TRecordList Build() {
    changed_ = false;
    TRecordListBuilder builder;
    for (const TRecordSpec& r : specs_) {
      if (r.IsFamily) {
        builder.BeginFamily(r.Id);
      } else {
        builder.BeginIndividual(r.Id);
        builder.SetName(r.Name);
        builder.SetSex(r.Sex);
      }
      builder.SetFamc(r.FamcOrHusband);
      if (r.IsFamily) builder.SetWife(r.Wife);
      for (const std::string& link : r.Links) builder.AddFamsOrChild(link);
      for (const TEntrySpec& e : r.Entries) builder.AddEntry(*EntryKindOfTag(e.Kind), e.Date, e.Detail);
    }
    return builder.Done();
  }

 private:
  TRecordSpec* Find(const std::string& id) {
    for (TRecordSpec& r : specs_) {
      if (r.Id == id && !id.empty()) return &r;
    }
    return nullptr;
  }

  std::deque<TRecordSpec> specs_;
  bool changed_ = false;
};

// Builds timelines in a core over the records a test makes.
class TBuildTest : public ::testing::Test {
 protected:
  TBuildTest() { core_.TodayOverride = "20261214"; }

  // Builds the timeline of the subject; the model is made again first when records changed. Returns the
  // number of records the walk reached.
  std::size_t Walk(const std::string& subject) {
    if (b_.Changed()) core_.SetRecords(b_.Build());
    core_.SubjectId = subject;
    core_.BuildTimeline();
    return core_.BuildStats().RecordsReached;
  }

  std::optional<TRecordRef> Find(const std::string& id) const { return core_.RecordList().FindRecord(id); }

  // The relationship code the last build gave the record; empty when it did not reach it.
  std::string CodeOf(const std::string& id) const {
    return core_.EntryTexts().Walk().CodeOf(Find(id).value());
  }

  // The pairs of the collected timeline that belong to the record stored under the id.
  std::vector<TEventList::value_type> PairsOf(const std::string& id) const {
    std::vector<TEventList::value_type> pairs;
    const auto record = Find(id);
    for (const auto& pair : core_.Events) {
      if (record && HasRecord(pair.second) && pair.second.Record == *record) pairs.push_back(pair);
    }
    return pairs;
  }

  // Who the first collected entry of the record is about, or "(none)" when none of its entries was added.
  std::string WhoOf(const std::string& id) const {
    const auto pairs = PairsOf(id);
    return pairs.empty() ? "(none)" : core_.EntryTexts().Who(pairs.front().second);
  }

  TTimelineCore core_;
  TFamilyBuilder b_;
  TTimelineSettings& settings_ = core_.Settings;
  const TEventList& events_ = core_.Events;
};

}  // namespace yorvane::testing
