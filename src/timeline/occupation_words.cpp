// The forms of occupations.
#include "timeline/occupation_words.h"

#include <array>
#include <vector>

#include "platform/regex.h"

namespace yorvane {
namespace {

// Searched in this order, the first match wins; the forms are those the texts of real files take (titles of
// address such as "Sir" and "Rev.", ranks, kings and abbesses, offices such as "US President No. 35", fields
// such as "politics" and "manufacturing", and the trades).
constexpr std::array<TOccupationForm, 8> kOccupationForms{{
    {"title", R"((?i)^(Sir|Dame|Lady|Lord|Rev\.?|Reverend|Dr\.?|MD|Hon\.?|Honou?rable|Mr\.?|Mrs\.?|Esq\.?)$)",
     " was styled ", false, false},
    {"rank",
     R"((?i)^((Lt\.?|Lieut\.?|Lieutenant|Brig\.?|Brigadier|Rear|Vice)[ -])?(Colonel|Col\.?|Captain|Capt\.?|General|Gen\.?|Major|Lieutenant|Admiral|Commander|Sergeant|Corporal)\b)",
     " held the rank of ", false, false},
    {"dignity",
     R"(^(King|Queen|Emperor|Empress|Prince|Princess|Duke|Duchess|Earl|Count|Countess|Baron|Baroness|Marquis|Marquess|Viscount|Abbess|Abbesse|Abbot|Prior|Prioress|Bishop|Archbishop|Cardinal|Pope|Tsar|Sultan)\b)",
     " was ", false, false},
    {"office",
     R"(^(US |U\.S\. )?(President|Vice[- ]President|VP\b|Senator|Governor|Mayor|Judge|Justice|Ambassador|Secretary of|Minister|Prime Minister|Congressman|Congresswoman|Representative|Chancellor|Member of Parliament|MP\b))",
     " served as ", false, false},
    {"field",
     R"((?i)^(politics|law|medicine|business|industry|finance|banking|commerce|education|agriculture|journalism|public[- ]service|[a-z][a-z -]* (supply|industry|trade|business))$|^[a-z][a-z -]*(ing|ics)$)",
     " worked in ", false, true},
    {"state", R"((?i)^(student|pupil|scholar|pensioner|annuitant|gentleman|gentlewoman|housewife|apprentice)$)",
     " was ", true, true},
    {"condition", R"((?i)^(retired|unemployed|of independent means|independent)$)", " was ", false, true},
    {"trade", R"(^)", " worked as ", true, true},
}};

const std::vector<TRegex>& OccupationPatterns() {
  static const std::vector<TRegex> patterns = [] {
    std::vector<TRegex> compiled;
    for (const TOccupationForm& form : kOccupationForms) compiled.emplace_back(form.Pattern);
    return compiled;
  }();
  return patterns;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// "an" before a vowel letter, "a" before any other.
std::string_view ArticleOf(std::string_view text) {
  if (text.empty()) return "a ";
  switch (text.front()) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case 'A': case 'E': case 'I': case 'O': case 'U': return "an ";
    default: return "a ";
  }
}

}  // namespace

const TOccupationForm& OccupationFormOf(std::string_view occupation) {
  const auto& patterns = OccupationPatterns();
  for (std::size_t row = 0; row < patterns.size(); ++row) {
    if (patterns[row].Test(occupation)) return kOccupationForms[row];
  }
  return kOccupationForms.back();
}

void AppendOccupation(std::string& text, std::string_view occupation) {
  if (occupation.empty()) {
    text += " worked";
    return;
  }
  const TOccupationForm& form = OccupationFormOf(occupation);
  text += form.Words;
  if (form.Article) text += ArticleOf(occupation);
  const std::size_t start = text.size();
  text += occupation;
  // A capital that only begins the word ("Blacksmith", not "VP-CEC" or "MD").
  if (form.Lowered && IsUpper(occupation.front()) && (occupation.size() == 1 || IsLower(occupation[1]))) {
    text[start] = static_cast<char>(text[start] - 'A' + 'a');
  }
}

}  // namespace yorvane
