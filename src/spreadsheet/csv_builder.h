// Delimited text, field by field: the quoting and line-break rules of comma-separated and tab-delimited
// files.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace yorvane {

// The settings shared by the delimited-text builder and parser.
class TCSVHandler {
 public:
  TCSVHandler();

  char FieldDelimiter() const { return fieldDelimiter_; }
  // The quote character; '\0' means none (fields are never quoted).
  char QuoteCharacter() const { return quoteCharacter_; }
  const std::string& RowEnding() const { return rowEnding_; }
  const std::string& DoubledQuote() const { return doubledQuote_; }
  bool IsSpecialChar(char c) const { return specialChars_[static_cast<unsigned char>(c)]; }

  void SetFieldDelimiter(char delimiter);
  void SetQuoteCharacter(char quote);
  void SetRowEnding(std::string ending) { rowEnding_ = std::move(ending); }

  bool TrimOuterBlanks = false;   // parser side only
  bool QuoteOuterBlanks = true;   // quote a value that begins or ends with a blank or a tab
  bool SameColumnCount = true;    // parser side only

 private:
  // Recomputes the characters that force quoting and the doubled quote.
  void UpdateDerived();

  char fieldDelimiter_ = ',';
  char quoteCharacter_ = '"';
  std::string rowEnding_ = "\r\n";
  std::array<bool, 256> specialChars_{};
  std::string doubledQuote_;
};

// Writes fields and rows of delimited text into a byte buffer: its own, or one it is given.
class TCSVBuilder : public TCSVHandler {
 public:
  TCSVBuilder() = default;
  TCSVBuilder(const TCSVBuilder&) = delete;
  TCSVBuilder& operator=(const TCSVBuilder&) = delete;

  // Writes into output from now on; null means the builder's own buffer, which is then emptied.
  void SetOutput(std::string* output);
  std::string& Output() { return *output_; }

  // Writes one field, preceded by the delimiter unless it is the first of its row: every CR LF, lone CR
  // and lone LF becomes the row ending, and a value that needs quotes is enclosed in the quote character
  // with its own quote characters doubled.
  void AddField(std::string_view value);
  // Ends the current row.
  void EndRow();

  // Whether a value must be quoted: a quote character is set and the value holds a special character or
  // (with QuoteOuterBlanks) begins or ends with a blank or a tab.
  bool NeedsQuotes(std::string_view value) const;

 private:
  std::string ownOutput_;
  std::string* output_ = &ownOutput_;
  bool fieldWritten_ = false;
};

}  // namespace yorvane
