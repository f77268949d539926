// Regular expressions over PCRE2 (8-bit code units, no UTF mode, so \w and \s stay ASCII).
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/regex.h"

#include <pcre2.h>

#include <memory>
#include <new>

namespace yorvane {
namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  pcre2_get_error_message(code, buffer, sizeof buffer);
  return reinterpret_cast<const char*>(buffer);
}

struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchDataPtr = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// The match data for a match of this pattern: one block per thread, grown to the largest pattern met.
// Creating a block for every match costs an allocation, which shows where a pattern is tested once per
// timeline entry. A match's groups are copied out before the next match starts, so one block serves all.
pcre2_match_data* ThreadMatchData(const pcre2_code* code) {
  thread_local MatchDataPtr data;
  thread_local uint32_t pairs = 0;
  uint32_t groups = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
  if (!data || pairs < groups + 1) {
    data.reset(pcre2_match_data_create(groups + 1, nullptr));
    if (!data) throw std::bad_alloc();
    pairs = groups + 1;
  }
  return data.get();
}

}  // namespace

std::string WithAsciiBlankClass(std::string_view pattern) {
  // PCRE2's \s also takes a vertical tab; ours is a blank, tab, line feed, carriage return or form feed.
  static constexpr std::string_view kBlanks = "\\t\\n\\f\\r ";
  std::string out;
  out.reserve(pattern.size() + 16);
  bool inClass = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      const char next = pattern[++i];
      if (next == 's') {
        out += inClass ? std::string(kBlanks) : "[" + std::string(kBlanks) + "]";
      } else if (next == 'S' && !inClass) {
        out += "[^" + std::string(kBlanks) + "]";
      } else {
        out += c;
        out += next;
      }
      continue;
    }
    if (c == '[' && !inClass) {
      inClass = true;
      out += c;
      // A ] right after the opening bracket (or after ^) is a member, not the end of the class.
      if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
      if (i + 1 < pattern.size() && pattern[i + 1] == ']') out += pattern[++i];
      continue;
    }
    if (c == ']' && inClass) inClass = false;
    out += c;
  }
  return out;
}

std::string TRegexMatch::Group(std::size_t n) const {
  return n < groups_.size() && groups_[n] ? *groups_[n] : std::string();
}

bool TRegexMatch::Matched(std::size_t n) const { return n < groups_.size() && groups_[n].has_value(); }

TRegex::TRegex(std::string_view pattern) : pattern_(pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  const std::string compiled = WithAsciiBlankClass(pattern_);
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(compiled.data()), compiled.size(), 0, &error, &offset,
                        nullptr);
  if (!code_) {
    throw ERegexError("Cannot compile the pattern \"" + pattern_ + "\" at offset " + std::to_string(offset) +
                      ": " + ErrorText(error));
  }
  pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // a failed JIT leaves the interpreter, which still works
}

TRegex::~TRegex() { pcre2_code_free(code_); }

TRegex::TRegex(TRegex&& other) noexcept : pattern_(std::move(other.pattern_)), code_(other.code_) {
  other.code_ = nullptr;
}

TRegex& TRegex::operator=(TRegex&& other) noexcept {
  if (this != &other) {
    pcre2_code_free(code_);
    pattern_ = std::move(other.pattern_);
    code_ = other.code_;
    other.code_ = nullptr;
  }
  return *this;
}

bool TRegex::Test(std::string_view text) const {
  int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, ThreadMatchData(code_),
                       nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) throw ERegexError("Matching \"" + pattern_ + "\" failed: " + ErrorText(rc));
  return true;
}

std::optional<TRegexMatch> TRegex::Match(std::string_view text) const {
  pcre2_match_data* data = ThreadMatchData(code_);
  int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
  if (rc < 0) throw ERegexError("Matching \"" + pattern_ + "\" failed: " + ErrorText(rc));
  uint32_t groups = 0;
  pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &groups);
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  TRegexMatch match;
  match.groups_.resize(groups + 1);
  for (uint32_t i = 0; i <= groups && static_cast<int>(i) < rc; ++i) {
    if (ovector[2 * i] != PCRE2_UNSET) {
      match.groups_[i] = std::string(text.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]));
    }
  }
  return match;
}

std::string TRegex::ReplaceAll(std::string_view text, std::string_view replacement) const {
  return Substitute(text, replacement, true);
}

std::string TRegex::ReplaceFirst(std::string_view text, std::string_view replacement) const {
  return Substitute(text, replacement, false);
}

std::string TRegex::Substitute(std::string_view text, std::string_view replacement, bool global) const {
  uint32_t options = PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY;
  if (global) options |= PCRE2_SUBSTITUTE_GLOBAL;
  std::string out(text.size() + replacement.size() + 16, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    PCRE2_SIZE length = out.size();
    int rc = pcre2_substitute(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, options, nullptr,
                              nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                              reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
    if (rc == PCRE2_ERROR_NOMEMORY) {
      out.resize(length);  // PCRE2 told us the length it needs
      continue;
    }
    if (rc < 0) throw ERegexError("Replacing \"" + pattern_ + "\" failed: " + ErrorText(rc));
    out.resize(length);
    return out;
  }
  throw ERegexError("Replacing \"" + pattern_ + "\" failed: the result did not fit");
}

}  // namespace yorvane
