// The open file: a GEDCOM file read into the family model, with its subject list, and the assumed marriages
// that the builds over it make and keep until another file is opened. Made once by a load, then shared
// between threads as a constant; only the assumed marriages change, under a lock.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "family/family_model.h"
#include "family/progress.h"
#include "family/subject_list.h"
#include "timeline/life_events.h"

namespace yorvane {

// Whether a load makes the subject list, which only a choice among the listed people needs.
enum class TSubjectListing { Make, Skip };

class TOpenFile {
 public:
  TOpenFile(std::string fileName, TRecordList records, std::vector<std::string> subjectLines = {},
            std::vector<std::string> subjectIds = {}, std::vector<TRecordIndex> subjectPlaces = {});
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;

  // Reads a GEDCOM file and lists its subjects. Throws when the file cannot be read on, and ECancelled when
  // the progress is cancelled. (Whether the file is GEDCOM at all is CheckGedcomStart's question.) The dates
  // are read in the forms given, the subjects listed by the rules given. The work is spread over every core,
  // or over at most `threads` (unless 0).
  static std::shared_ptr<const TOpenFile> Read(const std::string& fileName,
                                               TSubjectListing listing = TSubjectListing::Make,
                                               TProgress* progress = nullptr, TDateForms forms = TDateForms::Usual,
                                               TSubjectRules rules = {}, unsigned threads = 0);
  // A model made elsewhere (a test's), with its subject list when asked for.
  static std::shared_ptr<const TOpenFile> OfRecords(TRecordList records, std::string fileName = {},
                                                    TSubjectListing listing = TSubjectListing::Make,
                                                    TSubjectRules rules = {});

  // The file the model was read from.
  const std::string& FileName() const { return fileName_; }
  // The family model. Builds only read it.
  const TRecordList& Records() const { return *records_; }
  const std::shared_ptr<const TRecordList>& SharedRecords() const { return records_; }
  // The subject lines in list order ("Smith, John : I12"), and the record id of each, exactly as stored.
  const std::vector<std::string>& SubjectLines() const { return subjectLines_; }
  const std::vector<std::string>& SubjectIds() const { return subjectIds_; }
  // The place in the model of each line's individual: the record a line chooses, also where another
  // individual comes first under the same id.
  const std::vector<TRecordIndex>& SubjectPlaces() const { return subjectPlaces_; }
  // The rules the subject list was made by.
  TSubjectRules SubjectRules() const { return subjectRules_; }
  // The id a subject line chooses: a line of the list its own record's, by the id kept beside it; a line from
  // elsewhere has its id taken out of its text. Nothing when there is none.
  std::optional<std::string> IdOfLine(const std::string& line) const;

  // The assumed marriages of the builds over this file, held for one build at a time.
  class TMarriagesHeld {
   public:
    explicit TMarriagesHeld(const TOpenFile& file) : lock_(file.marriagesLock_), marriages_(file.marriages_) {}
    TAssumedMarriages& Marriages() { return marriages_; }

   private:
    std::unique_lock<std::mutex> lock_;
    TAssumedMarriages& marriages_;
  };
  TMarriagesHeld HoldAssumedMarriages() const { return TMarriagesHeld(*this); }

 private:
  std::string fileName_;
  std::shared_ptr<const TRecordList> records_;
  std::vector<std::string> subjectLines_;
  std::vector<std::string> subjectIds_;
  std::vector<TRecordIndex> subjectPlaces_;
  TSubjectRules subjectRules_;
  mutable std::mutex marriagesLock_;
  mutable TAssumedMarriages marriages_;  // made by builds, kept until another file is opened
};

}  // namespace yorvane
