// The case-blind collator: its order, and keys for printable ASCII made without ICU that equal ICU's own.
#include "platform/collation.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace yorvane {
namespace {

// Makes the locale the default for the collators created while it lives.
class TDefaultLocale {
 public:
  explicit TDefaultLocale(const char* name) : saved_(icu::Locale::getDefault()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(name), status);
  }
  ~TDefaultLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(saved_, status);
  }

 private:
  icu::Locale saved_;
};

std::string Key(const TCaseBlindCollator& collator, std::string_view text) { return collator.SortKey(text); }

std::string IcuKey(const TCaseBlindCollator& collator, std::string_view text) {
  std::string key;
  collator.AppendIcuSortKey(text, key);
  return key;
}

// Lines of the forms a subject list holds, and texts at the edges of the direct keys.
const std::vector<std::string>& SampleLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> result = {
        "Smith, John : I12", "smith, john : I12", "SMITH, JOHN : I12", "[blank], Mary Ann : I7",
        "O'Brien-Smythe, J. R. : @X_99", "Berg, John van der : I3", "Chalmers, Charles : I1",
        "Aagaard, Aase : I2", "Llewellyn, Lloyd : I4", "Csonka, Cseh : I5", "a", " ", "~", "aa", "a a",
        "Ästerberg, Emile : I6", "Bront\xC3\xAB, Anne : I8", "tab\there", "line\nfeed", "",
        std::string(255, 'z'), std::string(256, 'z'), std::string(300, 'Q'),
    };
    std::string everyCharacter;
    for (char c = 0x20; c < 0x7F; ++c) everyCharacter += c;
    result.push_back(everyCharacter);
    result.emplace_back(everyCharacter.rbegin(), everyCharacter.rend());
    return result;
  }();
  return lines;
}

TEST(Collator, compares_case_blind_with_accents_counting) {
  const TCaseBlindCollator collator;
  EXPECT_EQ(collator.Compare("smith", "SMITH"), 0);
  EXPECT_LT(collator.Compare("Adams", "brown"), 0);
  EXPECT_LT(collator.Compare("Emile", "\xC3\x89mile"), 0);  // É after E
  EXPECT_LT(Key(collator, "Adams"), Key(collator, "brown"));
  EXPECT_EQ(Key(collator, "smith"), Key(collator, "SMITH"));
}

// Every printable ASCII character, every pair of them and the sample lines are keyed as ICU keys them, in the
// root order (the C locale) and in languages with orders of their own. Where a language joins ASCII letters
// (Czech ch, Danish aa, Hungarian cs, Spanish ll in its traditional order) the direct keys are not used.
TEST(Collator, direct_ascii_keys_equal_icu_keys) {
  struct Case {
    const char* Locale;
    bool Direct;
  };
  const Case cases[] = {{"en_US_POSIX", true}, {"en_GB", true}, {"de", true},  {"fr_CA", true},
                        {"sv", true},          {"ja", true},    {"cs", false}, {"da", false},
                        {"hu", false},         {"es__TRADITIONAL", false}};
  for (const auto& c : cases) {
    const TDefaultLocale locale(c.Locale);
    const TCaseBlindCollator collator;
    EXPECT_EQ(collator.KeysAsciiDirectly(), c.Direct) << c.Locale;
    std::string text(2, ' ');
    for (char a = 0x20; a < 0x7F; ++a) {
      text.assign(1, a);
      ASSERT_EQ(Key(collator, text), IcuKey(collator, text)) << c.Locale << " " << text;
      for (char b = 0x20; b < 0x7F; ++b) {
        text.assign({a, b});
        ASSERT_EQ(Key(collator, text), IcuKey(collator, text)) << c.Locale << " " << text;
      }
    }
    for (const auto& line : SampleLines()) EXPECT_EQ(Key(collator, line), IcuKey(collator, line)) << c.Locale << " " << line;
  }
}

// Texts that end in ASCII after a start of other characters are keyed from the key of their start, made by
// ICU for the first such text and then taken from the cache: the keys must equal ICU's either way, for
// starts in several scripts, with accents, combining marks, bytes that are not UTF-8, and endings of
// different lengths.
TEST(Collator, keys_made_from_a_cached_start_equal_icu_keys) {
  const std::vector<std::string> starts = {
      "Bront\xC3\xAB, Anne",  "Harrow, Ma\xC5\x82gorzata", "Briain, Arthur \xC3\x93", "\xC3\x85se",
      "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2", "\xE5\xB1\xB1\xE7\x94\xB0", "\xD7\xA9\xD7\xA8\xD7\x94",
      "e\xCC\x81", "Nguy\xE1\xBB\x85n, V\xC4\x83n", "\xE0\xB8\x81\xE0\xB8\xB2", "\xC3", "bad \xFF byte",
      "L\xC2\xB7", "\xE3\x82\xAB\xE3\x83\xBC", "\xEA\xB0\x80", "\xF0\x9F\x98\x80", "tab\t",
  };
  const std::vector<std::string> endings = {" : I1", " : I12345", "l : I9", "a", ", John : I7", std::string(255, 'x'),
                                            std::string(256, 'y'), "-", "\xC3\xA9 : I2"};
  for (const char* locale : {"en_US_POSIX", "de", "sv", "ja", "cs"}) {
    const TDefaultLocale defaultLocale(locale);
    const TCaseBlindCollator collator;
    TSortKeyCache cache;
    for (int round = 0; round < 2; ++round) {
      for (const auto& start : starts) {
        for (const auto& ending : endings) {
          const std::string text = start + ending;
          std::string key;
          collator.AppendSortKey(text, key, cache);
          EXPECT_EQ(key, IcuKey(collator, text)) << locale << " " << text;
        }
      }
    }
    if (collator.KeysAsciiDirectly()) {
      EXPECT_GT(cache.Count(), starts.size()) << locale;  // the cache was used
    }
  }
}

TEST(Collator, appended_keys_stand_end_to_end) {
  const TCaseBlindCollator collator;
  std::string keys;
  std::string expected;
  for (const auto& line : SampleLines()) {
    collator.AppendSortKey(line, keys);
    expected += IcuKey(collator, line);
  }
  EXPECT_EQ(keys, expected);
}

// Copies for other threads key every text as the collator they were made from, side by side, whether the
// direct keys were made before the copies were or are first asked for by a copy.
TEST(Collator, copies_on_other_threads_key_texts_as_the_original) {
  std::vector<std::string> texts = SampleLines();
  for (const char* line : {"Bront\xC3\xAB, Anne : I8", "\xC3\x98ster, \xC3\x85se : I1", "e\xCC\x81 : X1"}) {
    texts.emplace_back(line);
  }
  for (const bool madeFirst : {true, false}) {
    const TCaseBlindCollator collator;
    if (madeFirst) collator.KeysAsciiDirectly();
    std::vector<std::unique_ptr<TCaseBlindCollator>> copies;
    for (int i = 0; i < 3; ++i) copies.push_back(collator.Clone());
    std::vector<std::vector<std::string>> keys(copies.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      threads.emplace_back([&, i] {
        TSortKeyCache cache;
        for (const std::string& text : texts) {
          keys[i].emplace_back();
          copies[i]->AppendSortKey(text, keys[i].back(), cache);
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < copies.size(); ++i) {
      ASSERT_EQ(keys[i].size(), texts.size());
      for (std::size_t t = 0; t < texts.size(); ++t) EXPECT_EQ(keys[i][t], IcuKey(collator, texts[t])) << texts[t];
    }
    EXPECT_EQ(copies[0]->KeysAsciiDirectly(), collator.KeysAsciiDirectly());
  }
}

}  // namespace
}  // namespace yorvane
