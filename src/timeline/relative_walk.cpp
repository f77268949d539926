// The relative walk and the relationship vocabulary.
#include "timeline/relative_walk.h"

#include <array>
#include <charconv>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

struct TRelationship {
  const char* Pattern;  // matched against the stripped code
  const char* Male;
  const char* Female;
  const char* Neutral;
};

// Searched in this order: where patterns overlap the earlier row wins (suhuhucdc is a cousin, not a 2nd
// cousin). The great-uncle row takes only the father's father's side.
constexpr std::array<TRelationship, 22> kRelationships{{
    {"^su[wh]u(c(dc)+|[wh]ucdc)$", "cousin", "cousin", "cousin"},
    {"^s(u[wh]){2}uc(dc)+$", "2nd cousin", "2nd cousin", "2nd cousin"},
    {"^su[wh]$", "father", "mother", "parent"},
    {"^su[wh]u[wh]$", "grandfather", "grandmother", "grandparent"},
    {"^su[wh]u[wh]u[wh]$", "gt-grandfather", "gt-grandmother", "gt-grandparent"},
    {"^sd[wh]$", "husband", "wife", "spouse"},
    {"^su[wh]d[wh]$", "step-father", "step-mother", "step-parent"},
    {"^s$", "He", "She", "Subject"},
    {"^suc$", "brother", "sister", "sibling"},
    {"^sd[wh]uc$", "brother-in-law", "sister-in-law", "sibling-in-law"},
    {"^sd[wh]u[wh]$", "father-in-law", "mother-in-law", "parent-in-law"},
    {"^sdcdc$", "grandson", "granddaughter", "grandchild"},
    {"^sdcdcdc$", "gt-grandson", "gt-granddaughter", "gt-grandchild"},
    {"^su[wh]dc$", "half-brother", "half-sister", "half-sibling"},
    {"^sucdc$", "nephew", "niece", ""},
    {"^sdc$", "son", "daughter", "child"},
    {"^su[wh]uc$", "uncle", "aunt", ""},
    {"^sd[wh]dc$", "step-son", "step-daughter", "step-child"},
    {"^sdcd[wh]$", "son-in-law", "daughter-in-law", "child-in-law"},
    {"^sdcdcd[wh]$", "grandson-in-law", "granddaughter-in-law", "grandchild-in-law"},
    {"^su(hdw|wdh)dc$", "step-brother", "step-sister", "step-sibling"},
    {"^suhuhuc$", "great-uncle", "great-aunt", ""},
}};

const std::vector<TRegex>& RelationshipPatterns() {
  static const std::vector<TRegex> patterns = [] {
    std::vector<TRegex> compiled;
    for (const TRelationship& r : kRelationships) compiled.emplace_back(r.Pattern);
    return compiled;
  }();
  return patterns;
}

// Whether the record's sex is the letter given.
bool SexIs(const TPFData* rec, char sex) { return rec && rec->Sex.size() == 1 && rec->Sex[0] == sex; }

std::string_view WordOfRow(const TPFData* rec, int row) {
  if (row < 0) return {};
  const TRelationship& r = kRelationships[row];
  if (SexIs(rec, 'M')) return r.Male;
  if (SexIs(rec, 'F')) return r.Female;
  return r.Neutral;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Makes code the code of the next step: the code it comes from, the step letter and, for a family or a
// child, its number. The string keeps its room from build to build.
void AssignCode(std::string& code, std::string_view from, char step, int n) {
  code.assign(from);
  code += step;
  if (n > 0) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    code.append(digits, end);
  }
}

}  // namespace

std::string StripDigits(std::string_view code) {
  std::string stripped;
  stripped.reserve(code.size());
  for (char c : code) {
    if (!IsDigit(c)) stripped += c;
  }
  return stripped;
}

int RelationshipRow(std::string_view strippedCode) {
  const auto& patterns = RelationshipPatterns();
  for (std::size_t row = 0; row < patterns.size(); ++row) {
    if (patterns[row].Test(strippedCode)) return static_cast<int>(row);
  }
  return -1;
}

std::string RelationshipWord(const TPFData* rec, std::string_view code) {
  if (code.empty()) return {};
  return std::string(WordOfRow(rec, RelationshipRow(StripDigits(code))));
}

namespace {

// The branch of a shape for a step letter, or -1 for a letter that is not a step.
int StepBranch(char step) {
  switch (step) {
    case 'u': return 0;
    case 'd': return 1;
    case 'h': return 2;
    case 'w': return 3;
    case 'c': return 4;
    default: return -1;
  }
}

}  // namespace

int TRelativeWalk::StepShape(int shape, char step) const {
  const int branch = StepBranch(step);
  int& next = shapes_[shape].Next[branch];
  if (next == kNoShape) {
    next = static_cast<int>(shapes_.size());  // before the vectors grow, which moves the shapes
    std::string text = shapeTexts_[shape] + step;
    shapes_.push_back({{kNoShape, kNoShape, kNoShape, kNoShape, kNoShape}, kRowNotSought});
    shapeTexts_.push_back(std::move(text));
  }
  return shapes_[shape].Next[branch];
}

int TRelativeWalk::ShapeOfCode(std::string_view code) const {
  if (code.empty() || code[0] != 's') return kNoShape;
  int shape = kSubjectShape;
  for (char c : code.substr(1)) {
    if (IsDigit(c)) continue;
    if (StepBranch(c) < 0) return kNoShape;
    shape = StepShape(shape, c);
  }
  return shape;
}

std::string_view TRelativeWalk::WordOfCode(const TPFData* rec, std::string_view code) const {
  const int shape = ShapeOfCode(code);
  if (shape != kNoShape) return WordOfShape(rec, shape);
  return code.empty() ? std::string_view() : WordOfRow(rec, RelationshipRow(StripDigits(code)));
}

std::string_view TRelativeWalk::WordOfShape(const TPFData* rec, int shape) const {
  int& row = shapes_[shape].Row;
  if (row == kRowNotSought) row = RelationshipRow(shapeTexts_[shape]);
  return WordOfRow(rec, row);
}

void TRelativeWalk::Enqueue(int level, TPFData* rec, std::string_view recId, const TPFData& family,
                            std::string_view familyId, int familyShape, char step, int n, std::string_view linkDate,
                            bool readRecord) {
  if (!rec || (readRecord && !rec->RelCode.empty())) return;
  queue_.push_back({level, rec, recId, &family, familyId, familyShape, step, n, linkDate});
}

void TRelativeWalk::AppendRelativePhrase(std::string& text, std::string_view word, std::string_view name) const {
  if (!word.empty()) text.append(possessive_).append(" ").append(word).append(" ");
  text.append(name);
}

void TRelativeWalk::ClearCodes() {
  for (TPFData* rec : reached_) rec->RelCode.clear();
  reached_.clear();
}

void TRelativeWalk::Run(const std::string& subjectId) {
  possessive_.clear();
  queue_.clear();
  if (TPFData* subject = records_.FindRecord(subjectId)) {
    queue_.push_back({0, subject, subjectId, nullptr, {}, kSubjectShape, 's', 0, "0000"});
  }
  // The queue is a vector read from the front; the part already read is dropped now and then, so that the
  // memory stays within a few times the longest queue and is kept for the next walk.
  std::size_t front = 0;
  while (front < queue_.size()) {
    TQueueElem e = std::move(queue_[front++]);  // the visit adds to the queue, which may move
    VisitIndividual(std::move(e));
    if (front >= 4096 && front * 2 >= queue_.size()) {
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(front));
      front = 0;
    }
  }
  queue_.clear();
}

void TRelativeWalk::VisitIndividual(TQueueElem&& e) {
  TPFData* rec = e.Rec;
  if (!rec->RelCode.empty()) return;  // reached through another path since it was queued
  // Marked as reached even when the limits below reject it: a rejected individual is not taken up again
  // through another path, and its families are not followed.
  int shape = kSubjectShape;
  const bool subject = !e.From;
  if (subject) {
    rec->RelCode.assign("s");
  } else {
    AssignCode(rec->RelCode, e.From->RelCode, e.Step, e.N);
    shape = StepShape(e.FromShape, e.Step);
  }
  reached_.push_back(rec);
  // The walk's generation window is one wider on each side than the window of the entries: the grandparents'
  // siblings are reached through the grandparents' parents even when the grandparents' own entries are not
  // added.
  if (e.Level > settings_.MaxLevel + 1 || e.Level < -(settings_.MinLevel + 1)) return;
  if (settings_.MaxDistance > 0 && shapeTexts_[shape].size() > 2u * (settings_.MaxDistance + 1u)) return;
  if (subject) {
    possessive_ = SexIs(rec, 'M') ? "His" : SexIs(rec, 'F') ? "Her" : "";
    subjectTitle_.assign(rec->Name).append(" (Id: ").append(e.RecId).append(")");
  }
  // The family that queued the individual has been reached: a link that names it (ignoring case, as the
  // lookup does) would find it and go no further, so it is not looked up.
  const auto isQueuedFrom = [&](const std::string& famId) {
    return !subject && EqualsIgnoringAsciiCase(famId, e.FromId);
  };
  // The index slots of the families are asked for now, to arrive while the entries are added.
  if (!rec->FamcHusb.empty() && !isQueuedFrom(rec->FamcHusb)) records_.PrefetchSlot(rec->FamcHusb);
  for (const std::string& famId : rec->FamsChil) {
    if (!isQueuedFrom(famId)) records_.PrefetchSlot(famId);
  }
  AddIndividualEvents(e.Level, *rec, shape, subject, e.RecId, e.LinkDate);
  if (!rec->FamcHusb.empty() && !isQueuedFrom(rec->FamcHusb)) {
    VisitFamily(e.Level, rec->FamcHusb, *rec, e.RecId, shape, 'u', 0, e.LinkDate);
  }
  int n = 1;
  for (const std::string& famId : rec->FamsChil) {
    if (!isQueuedFrom(famId)) VisitFamily(e.Level, famId, *rec, e.RecId, shape, 'd', n, e.LinkDate);
    ++n;  // counts every id, also one that names nothing or a family reached before
  }
}

void TRelativeWalk::VisitFamily(int level, const std::string& famId, TPFData& from, std::string_view fromId,
                                int fromShape, char step, int n, std::string_view linkDate) {
  TPFData* fam = records_.FindRecord(famId);
  if (!fam || !fam->RelCode.empty()) return;
  AssignCode(fam->RelCode, from.RelCode, step, n);
  const int famShape = StepShape(fromShape, step);
  reached_.push_back(fam);
  // The partners and the children are looked up once, for the assumed marriage, the couple text and the
  // queue. A link that names the individual the family was reached from (ignoring case, as the lookup does)
  // finds that individual without a lookup.
  const auto isFrom = [&](const std::string& id) { return EqualsIgnoringAsciiCase(id, fromId); };
  const auto find = [&](const std::string& id) { return isFrom(id) ? &from : records_.FindRecord(id); };
  // The members' index slots are all asked for first, so that their cache misses overlap.
  for (const std::string* id : {&fam->FamcHusb, &fam->Wife}) {
    if (!isFrom(*id)) records_.PrefetchSlot(*id);
  }
  for (const std::string& childId : fam->FamsChil) {
    if (!isFrom(childId)) records_.PrefetchSlot(childId);
  }
  TPFData* husband = find(fam->FamcHusb);
  TPFData* wife = find(fam->Wife);
  children_.clear();
  for (const std::string& childId : fam->FamsChil) children_.push_back(find(childId));
  const std::span<TPFData* const> children(children_);
  lifeEvents_.AssumeMarriage(*fam, husband, wife, children);
  who_.clear();
  AppendCoupleText(who_, *fam, husband, wife, famShape, &from, fromShape);
  const std::string_view familyLinkDate = lifeEvents_.AddRecordEntries(level, *fam, famId, who_, linkDate);
  // The couple text has read the partners' records; the children's are read at their visits.
  Enqueue(level + 1, husband, fam->FamcHusb, *fam, famId, famShape, 'h', 0, familyLinkDate, true);
  Enqueue(level + 1, wife, fam->Wife, *fam, famId, famShape, 'w', 0, familyLinkDate, true);
  for (std::size_t child = 0; child < children.size(); ++child) {
    if (children[child] == &from) continue;  // reached
    const int place = static_cast<int>(child + 1);
    Enqueue(level - 1, children[child], fam->FamsChil[child], *fam, famId, famShape, 'c', place, familyLinkDate,
            false);
  }
}

void TRelativeWalk::AddIndividualEvents(int level, const TPFData& rec, int shape, bool subject,
                                        std::string_view recId, std::string_view linkDate) {
  const std::string_view word = WordOfShape(&rec, shape);
  // The phrase is made in a buffer kept for the walk: the entries keep their own copy.
  phrase_.clear();
  if (subject) {
    phrase_.append(word);
  } else {
    AppendRelativePhrase(phrase_, word, rec.Name);
  }
  lifeEvents_.AddRecordEntries(level, rec, recId, phrase_, linkDate);
}

std::string TRelativeWalk::CoupleText(const TPFData& fam) const {
  std::string text;
  AppendCoupleText(text, fam, records_.FindRecord(fam.FamcHusb), records_.FindRecord(fam.Wife), kNoShape, nullptr,
                   kNoShape);
  return text;
}

void TRelativeWalk::AppendCoupleText(std::string& text, const TPFData& fam, const TPFData* husbandRec,
                                     const TPFData* wifeRec, int famShape, const TPFData* from,
                                     int fromShape) const {
  // A partner the walk has not visited yet is judged by the code it would get through this family.
  struct TPartner {
    std::string_view Name;
    std::size_t CodeLength;
    bool IsSubject;
    std::string_view Word;
  };
  auto partner = [&](const TPFData* rec, char step) {
    TPartner p;
    p.Name = rec ? std::string_view(rec->Name) : std::string_view("[blank]");
    if (rec && !rec->RelCode.empty()) {
      p.CodeLength = rec->RelCode.size();
      p.IsSubject = IsSubjectCode(rec->RelCode);
      p.Word = rec == from ? WordOfShape(rec, fromShape) : WordOfCode(rec, rec->RelCode);
    } else if (famShape != kNoShape) {
      p.CodeLength = fam.RelCode.size() + 1;
      p.IsSubject = false;
      p.Word = WordOfShape(rec, StepShape(famShape, step));
    } else {
      partnerCode_.assign(fam.RelCode).push_back(step);
      p.CodeLength = partnerCode_.size();
      p.IsSubject = false;
      p.Word = WordOfCode(rec, partnerCode_);
    }
    return p;
  };
  const TPartner husband = partner(husbandRec, 'h');
  const TPartner wife = partner(wifeRec, 'w');
  // The relative of the two first: the subject, or else the partner with the shorter code.
  if (husband.IsSubject || wife.IsSubject) {
    const TPartner& first = husband.IsSubject ? husband : wife;
    const TPartner& second = husband.IsSubject ? wife : husband;
    text.append(first.Word).append(" & ").append(second.Name);
    return;
  }
  const TPartner& first = husband.CodeLength < wife.CodeLength ? husband : wife;
  const TPartner& second = husband.CodeLength < wife.CodeLength ? wife : husband;
  AppendRelativePhrase(text, first.Word, first.Name);
  text.append(" & ").append(second.Name);
}

}  // namespace yorvane
