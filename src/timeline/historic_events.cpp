// Reading the historic events file into the timeline.
#include "timeline/historic_events.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "family/date_key.h"
#include "platform/regex.h"
#include "platform/text_codec.h"

namespace yorvane {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfFile = '\x1A';  // Ctrl-Z ends a text file written by old DOS and Windows editors

// Adds the event of one line, or passes over a comment or blank line.
void AddEventLine(const std::string& line, TEventList& events) {
  static const TRegex ignored(R"(^;|^\s*$)");
  static const TRegex event(R"(^\s*(\w.+?)\s*::\s*(\S.+?)\s*$)");
  if (ignored.Test(line)) return;
  std::optional<TRegexMatch> m = event.Match(line);
  if (!m) throw EBadEvent("Bad Event entry " + line);
  std::string dateText = m->Group(1);
  const TDateKey key = TDateKey::OfDate(dateText);
  if (key.Text().starts_with("0000")) throw EBadEvent("Bad date in " + line);
  events.AddHistoric(key, std::move(dateText), m->Group(2));
}

}  // namespace

void AddHistoricEvents(std::string_view text, TEventList& events) {
  // The list is put in order however the lines end, a bad line included.
  struct TOrderAtEnd {
    TEventList& Events;
    ~TOrderAtEnd() { Events.Order(); }
  } orderAtEnd{events};
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  if (std::size_t end = text.find(kEndOfFile); end != std::string_view::npos) text = text.substr(0, end);
  std::size_t pos = 0;
  while (pos < text.size()) {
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
    AddEventLine(line, events);
  }
}

void LoadHistoricEvents(const std::string& fileName, TEventList& events) {
  std::error_code ec;
  if (fileName.empty() || !std::filesystem::exists(fileName, ec)) return;
  std::ifstream file;
  if (std::filesystem::is_regular_file(fileName, ec)) file.open(fileName, std::ios::binary);
  std::string content;
  if (file) content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) {
    throw std::runtime_error("Cannot read the historic events file \"" + fileName + "\"");
  }
  AddHistoricEvents(content, events);
}

}  // namespace yorvane
