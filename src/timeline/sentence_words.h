// The words of a timeline row's sentence, by kind of entry: how the sentence is made from who the entry is
// about and its detail, the words that stand between, and the detail's join.
#pragma once

#include <cstdint>
#include <string_view>

#include "family/entry_kinds.h"

namespace yorvane {

// How a kind's sentence is made from the entry's "who" text (a relative's phrase, or a couple's text with an
// "&" between the partners) and its detail.
enum class TSentence : uint8_t {
  Personal,  // who + words ("His father William Smith died")
  Couple,    // who with every "&" replaced by the words ("He married Jane Doe")
  Detail,    // the detail alone (an event of general history)
};

struct TSentenceWords {
  TSentence Sentence;
  std::string_view Words;       // " was born", "married"...
  std::string_view DetailJoin;  // what stands between the sentence and a detail: " in " or " "
};

const TSentenceWords& SentenceWordsOf(TEntryKind kind);

// The words of a marriage row: "re-married" for a family that is not the first of the relative it was
// reached through, else "married".
inline constexpr std::string_view kRemarriedWords = "re-married";

}  // namespace yorvane
