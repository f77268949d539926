// The historic events file: dated events of general history, one per line ("1914 :: Outbreak of the Great
// War"), added to every timeline so that a life can be read against its times.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "family/date_forms.h"
#include "timeline/event_list.h"

namespace yorvane {

// A line of the historic events file that is neither a comment, a blank line nor a valid event.
class EBadEvent : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // Where the line is: the file's name (empty for a text not read from a file) and the line's number,
  // counted from 1 (0 when not known).
  std::string FileName;
  std::size_t Line = 0;
  // The message followed by the place: "Bad date in Someday :: x (in /data/HistEvnts.txt, line 12)".
  std::string WithPlace() const;
};

// The date and the event text of an event line, as the pattern "^\s*(\w.+?)\s*::\s*(\S.+?)\s*$" takes
// them, read by hand in time that grows with the length of the line alone (the pattern took seconds on a
// long run of blanks, or gave up). Nothing when the pattern does not match. The line holds no line end.
struct TEventLineParts {
  std::string_view Date;
  std::string_view Text;
};
std::optional<TEventLineParts> ReadEventLine(std::string_view line);

// The events of general history of one events file, read once and added to every timeline built with them.
class THistoricEvents {
 public:
  struct TEvent {
    TDateKey Key;
    TDateKey EveryFormKey;  // the key with every date form read (Key where that reading reads nothing)
    std::string Date;  // as written in the file
    std::string Text;
  };

  // The events of a text, in order of its lines. Reading stops at the first bad line: the events before it
  // are kept, and Problem tells the line ("AddEvent Error: Bad date in x (in FILE, line 12)", with the file
  // name given).
  static THistoricEvents Read(std::string_view text, const std::string& fileName = {});
  // Reads the events file. A file that does not exist (or an empty name) gives no events; a file that exists
  // but cannot be read throws std::runtime_error.
  static std::shared_ptr<const THistoricEvents> Load(const std::string& fileName);

  const std::vector<TEvent>& Events() const { return events_; }
  // What a build tells its user about the file: the bad line that ended it, or empty.
  const std::string& Problem() const { return problem_; }
  // Adds an entry of kind DATE per event, in order, keyed as the forms read the dates.
  void AddTo(TEventList& events, TDateForms forms = TDateForms::Usual) const;

 private:
  std::vector<TEvent> events_;
  std::string problem_;
};

// Adds one entry of kind DATE per event line of the file's text, and puts the list in order. Throws EBadEvent,
// with its line number, for the first bad line; the
// events of the lines before it stay in the list. A UTF-8 byte-order mark at the start is dropped, and a
// line that is not valid UTF-8 is read as windows-1252.
void AddHistoricEvents(std::string_view text, TEventList& events);

// Reads the historic events file and adds its events. A file that does not exist (or an empty name) adds
// nothing; a file that exists but cannot be read throws std::runtime_error. An EBadEvent names the file.
void LoadHistoricEvents(const std::string& fileName, TEventList& events);

}  // namespace yorvane
