// The open file.
#include "timeline/open_file.h"

#include <algorithm>

#include "family/ged_loader.h"

namespace yorvane {

// The records move into a shared constant list, so SharedRecords can hand the same model to
// holders that outlive this file.
TOpenFile::TOpenFile(std::string fileName, TRecordList records, std::vector<std::string> subjectLines,
                     std::vector<std::string> subjectIds, std::vector<TRecordIndex> subjectPlaces)
    : fileName_(std::move(fileName)),
      records_(std::make_shared<const TRecordList>(std::move(records))),
      subjectLines_(std::move(subjectLines)),
      subjectIds_(std::move(subjectIds)),
      subjectPlaces_(std::move(subjectPlaces)) {}

std::shared_ptr<const TOpenFile> TOpenFile::Read(const std::string& fileName, TSubjectListing listing,
                                                 TProgress* progress, TDateForms forms, TSubjectRules rules,
                                                 unsigned threads) {
  // The record read reports over the first 85% of the progress, and the subject list over the
  // rest.
  TRecordList records = ReadGedRecords(fileName, TProgressSpan{progress, 0, 0.85}, forms, TReadMode::InParts, threads);
  std::vector<std::string> lines, ids;
  std::vector<TRecordIndex> places;
  if (listing == TSubjectListing::Make) {
    lines = FillSubjectList(records, &ids, &places, rules, {progress, 0.85, 1}, threads);
  }
  // Reports the last span's progress whether or not a subject list was made.
  TProgressSpan{progress, 0.85, 1}.Step(1);
  auto file = std::make_shared<TOpenFile>(fileName, std::move(records), std::move(lines), std::move(ids),
                                          std::move(places));
  // The rules are set after construction, since the constructor does not take them; they are kept
  // even when the listing is skipped.
  file->subjectRules_ = rules;
  return file;
}

std::shared_ptr<const TOpenFile> TOpenFile::OfRecords(TRecordList records, std::string fileName,
                                                      TSubjectListing listing, TSubjectRules rules) {
  std::vector<std::string> lines, ids;
  std::vector<TRecordIndex> places;
  // This call passes no progress or thread count.
  if (listing == TSubjectListing::Make) lines = FillSubjectList(records, &ids, &places, rules);
  auto file = std::make_shared<TOpenFile>(std::move(fileName), std::move(records), std::move(lines), std::move(ids),
                                          std::move(places));
  file->subjectRules_ = rules;
  return file;
}

// SubjectLines and SubjectIds are parallel, so a listed line's id is at the same index. With
// duplicate lines, the first one found wins. A line not in the list falls back to SubjectIdOfLine.
std::optional<std::string> TOpenFile::IdOfLine(const std::string& line) const {
  const auto listed = std::find(subjectLines_.begin(), subjectLines_.end(), line);
  if (listed != subjectLines_.end()) return subjectIds_[static_cast<std::size_t>(listed - subjectLines_.begin())];
  return SubjectIdOfLine(line);
}

}  // namespace yorvane
