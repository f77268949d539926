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
  specialChars_.fill(false);
  specialChars_['\r'] = specialChars_['\n'] = true;
  specialChars_[static_cast<unsigned char>(fieldDelimiter_)] = true;
  if (quoteCharacter_ != '\0') specialChars_[static_cast<unsigned char>(quoteCharacter_)] = true;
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
  std::string& out = *output_;
  if (fieldWritten_) out.push_back(FieldDelimiter());
  fieldWritten_ = true;
  // Line breaks are special characters, so a value without any goes out as it is.
  const bool quoted = NeedsQuotes(value);
  if (!quoted && value.find_first_of("\r\n") == std::string_view::npos) {
    out.append(value);
    return;
  }
  const char quote = QuoteCharacter();
  auto changes = [quoted, quote](char c) { return c == '\r' || c == '\n' || (quoted && c == quote); };
  if (quoted) out.push_back(quote);
  std::size_t run = 0;  // start of the bytes not yet written
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (!changes(c)) continue;
    out.append(value.substr(run, i - run));
    if (c == quote) {
      out.append(DoubledQuote());
    } else {
      // CR LF, a lone CR and a lone LF all become the row ending.
      if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
      out.append(RowEnding());
    }
    run = i + 1;
  }
  out.append(value.substr(run));
  if (quoted) out.push_back(quote);
}

bool TCSVBuilder::NeedsQuotes(std::string_view value) const {
  if (QuoteCharacter() == '\0') return false;
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  if (QuoteOuterBlanks && !value.empty() && (isBlank(value.front()) || isBlank(value.back()))) return true;
  for (char c : value)
    if (IsSpecialChar(c)) return true;
  return false;
}

void TCSVBuilder::EndRow() {
  output_->append(RowEnding());
  fieldWritten_ = false;
}

}  // namespace yorvane
