// The relationship table, the step limit and the shapes of codes.
#include "timeline/relationship.h"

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
