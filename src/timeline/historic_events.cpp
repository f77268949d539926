// Reading the historic events file into the timeline.
#include "timeline/historic_events.h"

#include "family/date_forms.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "family/date_key.h"
#include "platform/text_codec.h"

namespace yorvane {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfFile = '\x1A';  // Ctrl-Z ends a text file written by old DOS and Windows editors

// The line as a message shows it: control characters (a binary file read as text is full of them) become
// U+FFFD, and a long line is cut after its first 200 bytes, at the start of a character.
std::string LineForMessage(std::string_view line) {
  constexpr std::size_t kShown = 200;
  std::string shown;
  std::size_t end = std::min(line.size(), kShown);
  while (end < line.size() && end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) shown += "\xEF\xBF\xBD";
    else shown += static_cast<char>(c);
  }
  if (end < line.size()) shown += "...";
  return shown;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

std::optional<TEventLineParts> ReadEventLine(std::string_view line) {
  const std::size_t n = line.size();
  const auto skipBlanks = [&](std::size_t pos) {
    while (pos < n && IsBlank(line[pos])) ++pos;
    return pos;
  };
  // The event text ends where the blanks at the end of the line begin, but takes two characters at least.
  std::size_t textEnd = n;
  while (textEnd > 0 && IsBlank(line[textEnd - 1])) --textEnd;
  const std::size_t start = skipBlanks(0);
  if (start >= n || !IsWordChar(line[start])) return std::nullopt;
  // The date is the shortest text of two characters or more that the separator follows; all the ends within
  // one run of blanks lead to the same place, so each run is tried once.
  std::size_t tried = std::string_view::npos;
  for (std::size_t end = start + 2; end <= n; ++end) {
    if (tried != std::string_view::npos && end <= tried) continue;
    const std::size_t separator = skipBlanks(end);
    tried = separator;
    if (line.substr(separator, 2) != "::") continue;
    const std::size_t text = skipBlanks(separator + 2);
    if (text >= n) continue;  // no event text (it would take a blank, which it cannot begin with)
    const std::size_t last = std::max(text + 2, textEnd);
    if (last > n) continue;
    return TEventLineParts{line.substr(start, end - start), line.substr(text, last - text)};
  }
  return std::nullopt;
}

namespace {

// Adds the event of one line, or passes over a comment or blank line.
void AddEventLine(const std::string& line, std::vector<THistoricEvents::TEvent>& events) {
  // A comment, or blanks only.
  if (line.starts_with(';') || std::all_of(line.begin(), line.end(), IsBlank)) return;
  const std::optional<TEventLineParts> parts = ReadEventLine(line);
  if (!parts) throw EBadEvent("Bad Event entry " + LineForMessage(line));
  std::string dateText(parts->Date);
  const TDateKey key = TDateKey::OfDate(dateText);
  if (key.Text().starts_with("0000")) throw EBadEvent("Bad date in " + LineForMessage(line));
  // With every date form read, an event is placed by the day it happened, as the file's entries are.
  TDateKey everyFormKey = DateKeyOf(dateText, TDateForms::Every);
  if (everyFormKey.HasNoDate()) everyFormKey = key;
  events.push_back({key, everyFormKey, std::move(dateText), std::string(parts->Text)});
}

// Reads the events of the lines of a text in order. Throws EBadEvent, with its line number, at the first
// bad line; the events of the lines before it are in events.
void ReadEventLines(std::string_view text, std::vector<THistoricEvents::TEvent>& events) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  if (std::size_t end = text.find(kEndOfFile); end != std::string_view::npos) text = text.substr(0, end);
  std::size_t pos = 0;
  std::size_t lineNumber = 0;
  while (pos < text.size()) {
    ++lineNumber;
    // A line ends with LF, CR LF or CR.
    std::size_t end = text.find_first_of("\r\n", pos);
    std::string_view raw = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (end == std::string_view::npos) {
      pos = text.size();
    } else {
      pos = end + 1;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    // A file saved in a Windows code page rather than UTF-8: its text reaches the worksheet as UTF-8 all
    // the same.
    std::string line = IsValidUtf8(raw) ? std::string(raw) : Windows1252ToUtf8(raw);
    try {
      AddEventLine(line, events);
    } catch (EBadEvent& bad) {
      bad.Line = lineNumber;
      throw;
    }
  }
}

// Adds an entry of kind DATE per event, in order.
void AddEvents(const std::vector<THistoricEvents::TEvent>& read, TEventList& events,
               TDateForms forms = TDateForms::Usual) {
  for (const THistoricEvents::TEvent& e : read) {
    events.AddHistoric(forms == TDateForms::Every ? e.EveryFormKey : e.Key, e.Date, e.Text);
  }
}

// The content of the events file; empty when the file does not exist or the name is empty.
std::string ReadEventFile(const std::string& fileName) {
  std::error_code ec;
  if (fileName.empty() || !std::filesystem::exists(fileName, ec)) return {};
  std::ifstream file;
  if (std::filesystem::is_regular_file(fileName, ec)) file.open(fileName, std::ios::binary);
  std::string content;
  if (file) content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) {
    throw std::runtime_error("Cannot read the historic events file \"" + fileName + "\"");
  }
  return content;
}

}  // namespace

std::string EBadEvent::WithPlace() const {
  std::string text = what();
  if (FileName.empty() && Line == 0) return text;
  text += " (in ";
  if (!FileName.empty()) text += FileName + ", ";
  return text + "line " + std::to_string(Line) + ")";
}

THistoricEvents THistoricEvents::Read(std::string_view text, const std::string& fileName) {
  THistoricEvents read;
  try {
    ReadEventLines(text, read.events_);
  } catch (EBadEvent& bad) {
    bad.FileName = fileName;
    read.problem_ = std::string("AddEvent Error: ") + bad.WithPlace();
  }
  return read;
}

std::shared_ptr<const THistoricEvents> THistoricEvents::Load(const std::string& fileName) {
  return std::make_shared<const THistoricEvents>(Read(ReadEventFile(fileName), fileName));
}

void THistoricEvents::AddTo(TEventList& events, TDateForms forms) const { AddEvents(events_, events, forms); }

void AddHistoricEvents(std::string_view text, TEventList& events) {
  // The events before a bad line join the list, which is put in order however the lines end.
  std::vector<THistoricEvents::TEvent> read;
  try {
    ReadEventLines(text, read);
  } catch (const EBadEvent&) {
    AddEvents(read, events);
    events.Order();
    throw;
  }
  AddEvents(read, events);
  events.Order();
}

void LoadHistoricEvents(const std::string& fileName, TEventList& events) {
  const std::string content = ReadEventFile(fileName);
  try {
    AddHistoricEvents(content, events);
  } catch (EBadEvent& bad) {
    bad.FileName = fileName;
    throw;
  }
}

}  // namespace yorvane
