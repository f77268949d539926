// Builds small families in memory for the timeline tests: individuals and families with their links, so a
// test draws its tree in a comment and spells it out in a few lines.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "family/family_model.h"

namespace yorvane::testing {

// One dated entry: kind, date, detail.
struct TEntrySpec {
  std::string Kind;
  std::string Date;
  std::string Detail;
};

class TFamilyBuilder {
 public:
  explicit TFamilyBuilder(TRecordList& records) : records_(records) {}

  // An individual "Given /Surname/" already normalised as the loader does ("John Smith").
  TPFData& Person(const std::string& id, const std::string& name, const std::string& sex,
                  const std::vector<TEntrySpec>& entries = {}) {
    auto rec = std::make_unique<TPFData>();
    rec->Name = name;
    rec->Sex = sex;
    for (const TEntrySpec& e : entries) rec->Entries.emplace_back(e.Kind, e.Date, e.Detail);
    return records_.Append(id, std::move(rec));
  }

  // A family; sets the partners' FAMS and the children's FAMC links (partners and children must exist
  // already when they are to be linked; an id naming nothing is stored as it is).
  TPFData& Family(const std::string& id, const std::string& husband, const std::string& wife,
                  std::vector<std::string> children, const std::vector<TEntrySpec>& entries = {}) {
    auto fam = std::make_unique<TPFData>();
    fam->FamcHusb = husband;
    fam->Wife = wife;
    fam->FamsChil = children;
    for (const TEntrySpec& e : entries) fam->Entries.emplace_back(e.Kind, e.Date, e.Detail);
    for (const std::string* partner : {&husband, &wife}) {
      if (TPFData* p = records_.FindRecord(*partner)) p->FamsChil.push_back(id);
    }
    for (const std::string& child : children) {
      if (TPFData* c = records_.FindRecord(child)) c->FamcHusb = id;
    }
    return records_.Append(id, std::move(fam));
  }

 private:
  TRecordList& records_;
};

}  // namespace yorvane::testing
