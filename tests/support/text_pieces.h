// Every text made of a few pieces, for the tests that hold a reader by hand to the pattern it replaces.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/regex.h"

namespace yorvane::testing {

// Calls check with every text of 1 to pieceCount pieces, each piece any of pieces.
template <typename Check>
void ForEveryText(const std::vector<std::string>& pieces, int pieceCount, Check check) {
  std::vector<std::string> texts{""};
  for (int length = 0; length < pieceCount; ++length) {
    std::vector<std::string> longer;
    for (const auto& text : texts) {
      for (const auto& piece : pieces) longer.push_back(text + piece);
    }
    for (const auto& text : longer) check(text);
    texts = std::move(longer);
  }
}

// On every text of 1 to pieceCount pieces, read gives the groups first and second of the pattern as a pair,
// and nothing where the pattern does not match.
template <typename Read>
void ExpectReaderGivesGroups(const TRegex& pattern, std::size_t first, std::size_t second,
                             const std::vector<std::string>& pieces, int pieceCount, Read read) {
  ForEveryText(pieces, pieceCount, [&](const std::string& text) {
    const std::optional<std::pair<std::string_view, std::string_view>> parts = read(text);
    const auto match = pattern.Match(text);
    ASSERT_EQ(parts.has_value(), match.has_value()) << "'" << text << "'";
    if (!match) return;
    ASSERT_EQ(parts->first, match->Group(first)) << "'" << text << "'";
    ASSERT_EQ(parts->second, match->Group(second)) << "'" << text << "'";
  });
}

}  // namespace yorvane::testing
