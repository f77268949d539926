// An occupation as English: the words that stand before an occupation's text in a row's sentence, chosen by
// the form of the text (a trade, a field, an office, a rank, a dignity, a title of address).
#pragma once

#include <string>
#include <string_view>

namespace yorvane {

// One form an occupation's text may take, and how a sentence reads it.
struct TOccupationForm {
  const char* Name;     // "trade", "field"...
  const char* Pattern;  // matched against the whole text
  const char* Words;    // what stands between the person and the text: " worked as ", " served as "...
  bool Article;         // "a" or "an" before the text
  bool Lowered;         // a first capital of the text lowered ("Blacksmith" as "blacksmith")
};

// The form of an occupation's text: the first of the forms whose pattern matches it; a trade when none does.
const TOccupationForm& OccupationFormOf(std::string_view occupation);

// Appends what follows the person in an occupation's sentence: " worked as a blacksmith", " worked in
// politics", " served as US President No. 35", " held the rank of Colonel", " was King of England",
// " was styled Sir"; " worked" without a text.
void AppendOccupation(std::string& text, std::string_view occupation);

}  // namespace yorvane
