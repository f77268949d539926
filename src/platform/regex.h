// Regular expressions with Perl syntax over PCRE2: compiled once, matched byte-wise on 8-bit text.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace yorvane {

// A failure to compile a pattern or to run a match.
class ERegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The groups of one successful match: group 0 is the whole match; a group that took no part is empty and
// reports false from Matched().
class TRegexMatch {
 public:
  // The text of group n, empty when the group did not take part or does not exist.
  std::string Group(std::size_t n) const;
  // Whether group n took part in the match.
  bool Matched(std::size_t n) const;
  std::size_t GroupCount() const { return groups_.size(); }

 private:
  friend class TRegex;
  std::vector<std::optional<std::string>> groups_;
};

// The pattern with \s (and \S outside a class) spelt as the blank, tab, line feed, carriage return and form
// feed, which is what \s means here; PCRE2 would also take a vertical tab.
std::string WithAsciiBlankClass(std::string_view pattern);

// One compiled pattern. Matching is case-sensitive unless the pattern starts with "(?i)"; \w, \d and \s are
// ASCII classes, and text is matched byte for byte (UTF-8 passes through untouched). Declare patterns as
// function-local statics so each is compiled once:  static const TRegex re(R"(^\s*(\d+)$)");
class TRegex {
 public:
  explicit TRegex(std::string_view pattern);
  ~TRegex();
  TRegex(TRegex&& other) noexcept;
  TRegex& operator=(TRegex&& other) noexcept;
  TRegex(const TRegex&) = delete;
  TRegex& operator=(const TRegex&) = delete;

  // Whether the pattern matches anywhere in the text.
  bool Test(std::string_view text) const;
  // The first match in the text with its groups, or nothing.
  std::optional<TRegexMatch> Match(std::string_view text) const;
  // The text with every match replaced; the replacement refers to groups as $1, $2 (a group that took no
  // part gives empty text).
  std::string ReplaceAll(std::string_view text, std::string_view replacement) const;
  // The text with the first match replaced, as ReplaceAll does for every match.
  std::string ReplaceFirst(std::string_view text, std::string_view replacement) const;

  const std::string& Pattern() const { return pattern_; }

 private:
  std::string Substitute(std::string_view text, std::string_view replacement, bool global) const;

  std::string pattern_;
  pcre2_real_code_8* code_ = nullptr;
};

}  // namespace yorvane
