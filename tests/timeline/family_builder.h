// Builds small families for the timeline tests, and builds timelines over them: a test draws its tree in a
// comment and spells it out in a few lines.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "family/family_model.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline.h"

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

// Builds timelines over the records a test makes: one open file of them, one workspace, and the last
// timeline built.
class TBuildTest : public ::testing::Test {
 protected:
  TBuildTest() { request_.Today = "20261214"; }

  // Builds the timeline of the subject; the file is opened again first when records changed. Returns the
  // number of records the walk reached.
  std::size_t Walk(const std::string& subject) {
    if (b_.Changed() || !file_) Open();
    request_.SubjectId = subject;
    timeline_ = yorvane::Build(*file_, request_, workspace_);
    return timeline_->Stats().RecordsReached;
  }

  // Opens the records as a new file, as a load does: the assumed marriages of earlier builds are forgotten.
  void Open() { file_ = TOpenFile::OfRecords(b_.Build()); }

  // The last timeline built, and its collected entries.
  const TTimeline& Timeline() const { return *timeline_; }
  const TEventList& Events() const { return timeline_->Events(); }

  std::optional<TRecordRef> Find(const std::string& id) const { return timeline_->Records().FindRecord(id); }

  // The relationship code the last build gave the record; empty when it did not reach it.
  std::string CodeOf(const std::string& id) const { return timeline_->Reach().CodeOf(Find(id).value()); }

  // The pairs of the collected timeline that belong to the record stored under the id.
  std::vector<TEventList::value_type> PairsOf(const std::string& id) const {
    std::vector<TEventList::value_type> pairs;
    const auto record = Find(id);
    for (const auto& pair : Events()) {
      if (record && HasRecord(pair.second) && pair.second.Record == *record) pairs.push_back(pair);
    }
    return pairs;
  }

  // Who the first collected entry of the record is about, or "(none)" when none of its entries was added.
  std::string WhoOf(const std::string& id) const {
    const auto pairs = PairsOf(id);
    return pairs.empty() ? "(none)" : timeline_->Texts().Who(pairs.front().second);
  }

  TFamilyBuilder b_;
  std::shared_ptr<const TOpenFile> file_;
  TBuildRequest request_;
  TTimelineSettings& settings_ = request_.Settings;
  TBuildWorkspace workspace_;
  std::shared_ptr<const TTimeline> timeline_;
};

}  // namespace yorvane::testing
