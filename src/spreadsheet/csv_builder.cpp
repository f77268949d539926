// Delimited-text fields: delimiter, line breaks and quoting.
#include "spreadsheet/csv_builder.h"

namespace yorvane {

TCSVHandler::TCSVHandler() { UpdateDerived(); }

void TCSVHandler::SetFieldDelimiter(char delimiter) {
  fieldDelimiter_ = delimiter;
  UpdateDerived();
}

void TCSVHandler::SetQuoteCharacter(char quote) {
  quoteCharacter_ = quote;
  UpdateDerived();
}

void TCSVHandler::UpdateDerived() {
  specialChars_.reset();
  specialChars_.set('\r');
  specialChars_.set('\n');
  specialChars_.set(static_cast<unsigned char>(fieldDelimiter_));
  if (quoteCharacter_ != '\0') specialChars_.set(static_cast<unsigned char>(quoteCharacter_));
  doubledQuote_.assign(2, quoteCharacter_);
}

void TCSVBuilder::SetOutput(std::string* output) {
  if (output == nullptr) {
    ownOutput_.clear();
    output_ = &ownOutput_;
  } else {
    output_ = output;
  }
}

void TCSVBuilder::AddField(std::string_view value) {
  if (fieldWritten_) output_->push_back(FieldDelimiter());
  output_->append(QuoteIfNeeded(NormaliseLineBreaks(value)));
  fieldWritten_ = true;
}

void TCSVBuilder::EndRow() {
  output_->append(RowEnding());
  fieldWritten_ = false;
}

std::string TCSVBuilder::NormaliseLineBreaks(std::string_view value) const {
  std::string result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r') {
      if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
      result.append(RowEnding());
    } else if (c == '\n') {
      result.append(RowEnding());
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::string TCSVBuilder::QuoteIfNeeded(std::string value) const {
  const char quote = QuoteCharacter();
  if (quote == '\0') return value;
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  bool needsQuotes = QuoteOuterBlanks && !value.empty() && (isBlank(value.front()) || isBlank(value.back()));
  for (std::size_t i = 0; !needsQuotes && i < value.size(); ++i) needsQuotes = IsSpecialChar(value[i]);
  if (!needsQuotes) return value;

  std::string quoted(1, quote);
  for (char c : value) {
    if (c == quote)
      quoted.append(DoubledQuote());
    else
      quoted.push_back(c);
  }
  quoted.push_back(quote);
  return quoted;
}

}  // namespace yorvane
