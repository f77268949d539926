// The table of sentence words.
#include "timeline/sentence_words.h"

#include <array>

namespace yorvane {
namespace {

constexpr TSentence P = TSentence::Personal;
constexpr TSentence C = TSentence::Couple;

// In the order of TEntryKind.
constexpr std::array<TSentenceWords, 11> kWords{{
    // sentence  words                 detail join
    {P, " was born", " in "},            // BIRT
    {P, " was christened", " in "},      // CHR
    {P, " died", " in "},                // DEAT
    {P, " was buried", " in "},          // BURI
    {C, "married", " in "},              // MARR
    {C, "divorced", " in "},             // DIVO
    {P, " was", " "},                    // OCCU
    {P, " was living in", " "},          // RESI
    {C, "partnered", " in "},            // MARC
    {P, " was probably dead", " in "},   // DEAC
    {TSentence::Detail, "", ""},         // DATE
}};

}  // namespace

const TSentenceWords& SentenceWordsOf(TEntryKind kind) { return kWords[static_cast<std::size_t>(kind)]; }

}  // namespace yorvane
