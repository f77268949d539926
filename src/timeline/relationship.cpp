// The relationship table, the names worked out from a code's steps, the step limit and the shapes of codes.
#include "timeline/relationship.h"

#include <algorithm>
#include <optional>

#include "platform/number_words.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

struct TRelationship {
  const char* Pattern;  // matched against the shape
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

std::string StripDigits(std::string_view code) {
  std::string stripped;
  stripped.reserve(code.size());
  for (char c : code) {
    if (!IsDigit(c)) stripped += c;
  }
  return stripped;
}

int RelationshipRow(std::string_view shape) {
  const auto& patterns = RelationshipPatterns();
  for (std::size_t row = 0; row < patterns.size(); ++row) {
    if (patterns[row].Test(shape)) return static_cast<int>(row);
  }
  return -1;
}

std::string_view WordOfRow(int row, TSex sex) {
  if (row < 0) return {};
  const TRelationship& r = kRelationships[row];
  switch (sex) {
    case TSex::Male: return r.Male;
    case TSex::Female: return r.Female;
    default: return r.Neutral;
  }
}

std::string RelationshipWord(TSex sex, std::string_view code) {
  if (code.empty()) return {};
  return std::string(WordOfRow(RelationshipRow(StripDigits(code)), sex));
}

namespace {

// One step of an individual's code, from one individual to the next.
enum class TMove : uint8_t {
  Parent,   // "uh", "uw": to a parent
  Sibling,  // "uc": to another child of one's parents' family, a brother or sister of the whole blood
  Spouse,   // "dh", "dw": to the partner in one of one's own families
  Child,    // "dc": to a child of one of one's own families
};

struct TStep {
  TMove Move;
  TSex Sex;  // of the individual the step reaches
};

// The letters of an individual's code without its digits, or empty when the text is not one: "s", then pairs
// of a step into a family (u, d) and a step to an individual (h, w, c).
std::string StepLetters(std::string_view code) {
  std::string letters = StripDigits(code);
  if (letters.empty() || letters[0] != 's' || letters.size() % 2 == 0) return {};
  for (std::size_t i = 1; i < letters.size(); i += 2) {
    const char family = letters[i];
    const char person = letters[i + 1];
    if ((family != 'u' && family != 'd') || (person != 'h' && person != 'w' && person != 'c')) return {};
  }
  return letters;
}

std::vector<TStep> StepsOf(std::string_view letters, std::span<const TSex> sexes) {
  std::vector<TStep> steps;
  for (std::size_t i = 1; i < letters.size(); i += 2) {
    const bool up = letters[i] == 'u';
    const bool child = letters[i + 1] == 'c';
    const TMove move = up ? (child ? TMove::Sibling : TMove::Parent) : (child ? TMove::Child : TMove::Spouse);
    steps.push_back({move, sexes[(i + 1) / 2]});
  }
  return steps;
}

// A relationship of blood: generations up from the first individual to the nearest common ancestors and down
// from them to the relative. Half when the two share one ancestor only.
struct TBlood {
  int Up = 0;
  int Down = 0;
  bool Half = false;

  bool Is(int up, int down) const { return Up == up && Down == down; }
};

// The relationship of blood that a run of steps spells, or none: ups, at most one step to a sibling, downs.
std::optional<TBlood> BloodOf(std::span<const TStep> run) {
  if (run.empty()) return std::nullopt;
  TBlood blood;
  bool goingDown = false;
  for (const TStep& step : run) {
    switch (step.Move) {
      case TMove::Parent:
        if (goingDown) return std::nullopt;
        ++blood.Up;
        break;
      case TMove::Sibling:
        // Up to the parents' family and down from it: both parents are shared.
        if (goingDown) return std::nullopt;
        ++blood.Up;
        ++blood.Down;
        goingDown = true;
        break;
      case TMove::Child:
        // Down from an ancestor through one of the ancestor's own families. The walk reaches a family once, so
        // this is not the family the way up came through: the ancestor's partner there is not shared.
        if (!goingDown && blood.Up > 0) blood.Half = true;
        goingDown = true;
        ++blood.Down;
        break;
      case TMove::Spouse: return std::nullopt;
    }
  }
  return blood;
}

std::string_view BySex(TSex sex, std::string_view male, std::string_view female, std::string_view neutral) {
  return sex == TSex::Male ? male : sex == TSex::Female ? female : neutral;
}
std::string_view ParentWord(TSex sex) { return BySex(sex, "father", "mother", "parent"); }
std::string_view ChildWord(TSex sex) { return BySex(sex, "son", "daughter", "child"); }
std::string_view SiblingWord(TSex sex) { return BySex(sex, "brother", "sister", "sibling"); }
std::string_view SpouseWord(TSex sex) { return BySex(sex, "husband", "wife", "spouse"); }

// The greats before a word: none, "great-", then "2nd great-", "3rd great-"...
std::string Greats(int count) {
  if (count <= 0) return {};
  if (count == 1) return "great-";
  return OrdinalNumeral(count) + " great-";
}

// The direct line, one style at every depth: parent, grandparent, great-grandparent, 2nd great-grandparent...
std::string Ancestor(int up, TSex sex) {
  if (up == 1) return std::string(ParentWord(sex));
  return Greats(up - 2) + "grand" + std::string(ParentWord(sex));
}
std::string Descendant(int down, TSex sex) {
  if (down == 1) return std::string(ChildWord(sex));
  return Greats(down - 2) + "grand" + std::string(ChildWord(sex));
}

// "half-brother", "half great-uncle", "half first cousin".
std::string Half(bool half, std::string word) {
  if (!half) return word;
  return (word.find_first_of(" -") == std::string::npos ? "half-" : "half ") + word;
}

// "first cousin", "second cousin twice removed": the degree one less than the generations of the nearer side,
// removed by the difference of the sides.
std::string Cousin(int degree, int removed) {
  std::string name = OrdinalWord(degree) + " cousin";
  if (removed == 1) name += " once removed";
  if (removed == 2) name += " twice removed";
  if (removed > 2) name += " " + CardinalWord(removed) + " times removed";
  return name;
}

std::string BloodName(const TBlood& blood, TSex sex) {
  const std::string sibling = Half(blood.Half, std::string(SiblingWord(TSex::Unknown)));
  if (blood.Up == 0) return Descendant(blood.Down, sex);
  if (blood.Down == 0) return Ancestor(blood.Up, sex);
  if (blood.Is(1, 1)) return Half(blood.Half, std::string(SiblingWord(sex)));
  if (blood.Down == 1) {
    // A parent's sibling: the greats count the generations above the parents, as for the grandparents.
    if (sex == TSex::Unknown) return Ancestor(blood.Up - 1, sex) + "'s " + sibling;
    return Half(blood.Half, Greats(blood.Up - 2) + std::string(BySex(sex, "uncle", "aunt", "")));
  }
  if (blood.Up == 1) {
    if (sex == TSex::Unknown) return sibling + "'s " + Descendant(blood.Down - 1, sex);
    return Half(blood.Half, Greats(blood.Down - 2) + std::string(BySex(sex, "nephew", "niece", "")));
  }
  const int nearer = std::min(blood.Up, blood.Down);
  return Half(blood.Half, Cousin(nearer - 1, std::max(blood.Up, blood.Down) - nearer));
}

std::string InLaw(std::string_view word) { return std::string(word) + "-in-law"; }
std::string Step(std::string_view word) { return "step-" + std::string(word); }

bool CrossesMarriage(std::span<const TStep> run) {
  return std::any_of(run.begin(), run.end(), [](const TStep& s) { return s.Move == TMove::Spouse; });
}
// A run that crosses a marriage and has steps of blood too.
bool IsMixed(std::span<const TStep> run) {
  return CrossesMarriage(run) &&
         std::any_of(run.begin(), run.end(), [](const TStep& s) { return s.Move != TMove::Spouse; });
}

// The name a run of steps has on its own, for the sex of the individual it ends at; empty when it has none.
// Besides blood: a spouse, a spouse's parent, sibling or child (in-laws; a step-child), a parent's spouse (a
// step-parent) and that spouse's child (a step-sibling), a sibling's or descendant's spouse (in-laws).
std::string NameOfRun(std::span<const TStep> run) {
  const TSex sex = run.back().Sex;
  if (!CrossesMarriage(run)) {
    const std::optional<TBlood> blood = BloodOf(run);
    return blood ? BloodName(*blood, sex) : std::string();
  }
  if (run.size() == 1) return std::string(SpouseWord(sex));
  const std::size_t last = run.size() - 1;
  if (run.front().Move == TMove::Spouse) {
    // A spouse's relative. A spouse's child is reached through a family the couple does not share: the walk
    // reaches the couple's own family first.
    const std::optional<TBlood> blood = BloodOf(run.subspan(1));
    if (!blood) return {};
    if (blood->Is(1, 0)) return InLaw(ParentWord(sex));
    if (blood->Is(1, 1) && !blood->Half) return InLaw(SiblingWord(sex));
    if (blood->Is(0, 1)) return Step(ChildWord(sex));
    return {};
  }
  if (run.back().Move == TMove::Spouse) {
    // A relative's spouse. A parent's spouse is met through a family other than the parents' own, which the
    // walk reaches first: a step-parent.
    const std::optional<TBlood> blood = BloodOf(run.first(last));
    if (!blood) return {};
    if (blood->Is(1, 0)) return Step(ParentWord(sex));
    if (blood->Is(1, 1) && !blood->Half) return InLaw(SiblingWord(sex));
    if (blood->Up == 0) return InLaw(Descendant(blood->Down, sex));
    return {};
  }
  // A step-parent's child from a family of the step-parent's own; the parent's children there are reached
  // first, as half-siblings.
  if (run.size() == 3 && run[0].Move == TMove::Parent && run[1].Move == TMove::Spouse && run[2].Move == TMove::Child) {
    return Step(SiblingWord(sex));
  }
  return {};
}

// The steps named as a chain of runs that have names of their own ("wife's first cousin"). A run that mixes a
// marriage with blood counts as two ("wife's uncle's wife" before "father-in-law's sister-in-law"); then the
// fewest runs ("sister-in-law" before "brother's wife"), then the longest runs first, so that each link is the
// nearest named relative of the next. One step has a name, so every chain has one.
std::string ChainName(std::span<const TStep> steps) {
  struct TBest {
    int Runs = 0;
    int Mixed = 0;
    std::size_t End = 0;  // where the first run ends
  };
  const std::size_t n = steps.size();
  std::vector<TBest> best(n + 1);
  for (std::size_t start = n; start-- > 0;) {
    bool found = false;
    for (std::size_t end = n; end > start; --end) {
      const std::span<const TStep> run = steps.subspan(start, end - start);
      if (NameOfRun(run).empty()) continue;
      const TBest candidate{best[end].Runs + 1, best[end].Mixed + (IsMixed(run) ? 1 : 0), end};
      const TBest& kept = best[start];
      const int cost = candidate.Runs + candidate.Mixed;
      const int keptCost = kept.Runs + kept.Mixed;
      if (!found || cost < keptCost || (cost == keptCost && candidate.Runs < kept.Runs)) {
        best[start] = candidate;
        found = true;
      }
    }
  }
  std::string name;
  for (std::size_t start = 0; start < n; start = best[start].End) {
    if (!name.empty()) name += "'s ";
    name += NameOfRun(steps.subspan(start, best[start].End - start));
  }
  return name;
}

}  // namespace

std::string RelationshipName(std::string_view code, std::span<const TSex> sexes) {
  const std::string letters = StepLetters(code);
  if (letters.empty() || sexes.size() != (letters.size() + 1) / 2) return {};
  if (letters == "s") return RelationshipWord(sexes[0], letters);
  return ChainName(StepsOf(letters, sexes));
}

std::string RelationshipName(TSex sex, std::string_view code) {
  const std::string letters = StepLetters(code);
  if (letters.empty()) return {};
  std::vector<TSex> sexes{TSex::Unknown};
  for (std::size_t i = 2; i < letters.size(); i += 2) {
    sexes.push_back(letters[i] == 'h' ? TSex::Male : letters[i] == 'w' ? TSex::Female : TSex::Unknown);
  }
  sexes.back() = sex;
  return RelationshipName(letters, sexes);
}

bool BeyondStepLimit(std::size_t shapeLength, int maxDistance) {
  // An individual's shape has 1 + 2k letters for k steps, a family's one more than the individual it was
  // reached through.
  return maxDistance > 0 && shapeLength > 2u * static_cast<unsigned>(maxDistance) + 1u;
}

TShapeTree::TShapeTree() { Add("s"); }

TShapeTree::TShape TShapeTree::Add(std::string text) {
  static const TRegex ancestor(R"(^s(u[wh])*$)");
  static const TRegex ownFamily(R"(^s(d)*$)");
  TNode node{{-1, -1, -1, -1, -1}, std::move(text), 0, false, false};
  node.Row = RelationshipRow(node.Text);
  node.Ancestor = ancestor.Test(node.Text);
  node.OwnFamily = ownFamily.Test(node.Text);
  shapes_.push_back(std::move(node));
  return static_cast<TShape>(shapes_.size() - 1);
}

TShapeTree::TShape TShapeTree::Step(TShape shape, char step) {
  const int branch = StepBranch(step);
  if (shapes_[shape].Next[branch] < 0) {
    const TShape next = Add(shapes_[shape].Text + step);  // moves the nodes: index again below
    shapes_[shape].Next[branch] = next;
  }
  return shapes_[shape].Next[branch];
}

TShapeTree::TShape TShapeTree::OfCode(std::string_view code) {
  if (code.empty() || code[0] != 's') return -1;
  TShape shape = kSubject;
  for (char c : code.substr(1)) {
    if (IsDigit(c)) continue;
    if (StepBranch(c) < 0) return -1;
    shape = Step(shape, c);
  }
  return shape;
}

}  // namespace yorvane
