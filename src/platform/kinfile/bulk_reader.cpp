// Reading a file in parts on several threads.
#include "platform/kinfile/bulk_reader.h"

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <string_view>
#include <system_error>

namespace yorvane::kinfile {
namespace {

// The bytes asked of the file at a time.
constexpr std::size_t kReadBytes = 256 * 1024;

// Whether a level-0 line begins at `at`: blanks or tabs, then zeros only as the level number, then something
// that is not a digit (which must be there to be seen).
bool Level0LineAt(std::string_view bytes, std::size_t at) {
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t')) ++at;
  if (at == bytes.size() || bytes[at] != '0') return false;
  while (at < bytes.size() && bytes[at] == '0') ++at;
  return at < bytes.size() && (bytes[at] < '0' || bytes[at] > '9');
}

// Where the bytes may be cut: the start of the last level-0 line that begins at or after `from` and after a
// line end; 0 when there is none. A line end of CR LF is whole before such a line, since the line begins with a
// blank or a digit.
std::size_t CutPlace(std::string_view bytes, std::size_t from) {
  for (std::size_t at = bytes.size(); at > from; --at) {
    const char before = bytes[at - 1];
    if ((before == '\n' || before == '\r') && Level0LineAt(bytes, at)) return at;
  }
  return 0;
}

// Parses one part's bytes in a part handed on before (whose memory, already paged in, is used again); its line
// numbers are counted within it.
TFilePart ParsePart(std::string bytes, TCharset charset, bool gedcom7, TFilePart part,
                    const std::function<void(TFilePart&)>& work) {
  part.Work = nullptr;
  part.Text = std::move(bytes);
  ParsePartInPlace(part, charset, gedcom7);
  if (work) work(part);
  return part;
}

}  // namespace

void ReadInParts(TFileStart start, unsigned threads, const std::function<void(TFilePart&)>& work,
                 const std::function<bool(const TFilePart&)>& take) {
  threads = std::max(1u, threads);
  std::deque<std::future<TFilePart>> inFlight;
  std::vector<TFilePart> spare;  // parts handed on, whose memory the next ones use
  std::size_t linesBefore = 0;   // the lines of the parts handed on
  bool stopped = false;
  // Hands on the oldest part, its numbers counted in the whole file.
  const auto handOn = [&] {
    TFilePart part = inFlight.front().get();
    inFlight.pop_front();
    // A part whose work was done is handed on for what the work made of it: its lines are not read again.
    if (!work) {
      for (kinline& line : part.Lines) line.lineno += linesBefore;
    }
    for (std::size_t& line : part.OverlongLines) line += linesBefore;
    part.LinesBefore = linesBefore;
    linesBefore += part.FileLines;
    stopped = !take(part);
    spare.push_back(std::move(part));
  };
  const auto startPart = [&](std::string bytes) {
    TFilePart recycled;
    if (!spare.empty()) {
      recycled = std::move(spare.back());
      spare.pop_back();
    }
    // The bytes are shared so that they are still at hand when no thread can be started for them.
    const auto parse = [charset = start.Charset, gedcom7 = start.Gedcom7, &work](std::shared_ptr<std::string> text,
                                                                                 TFilePart into) {
      return ParsePart(std::move(*text), charset, gedcom7, std::move(into), work);
    };
    auto text = std::make_shared<std::string>(std::move(bytes));
    std::future<TFilePart> parsed;
    if (threads > 1) {
      try {
        parsed = std::async(std::launch::async, parse, text, std::move(recycled));
      } catch (const std::system_error&) {
        // No thread could be started (the process is at its limit): the part is parsed on this thread.
      }
    }
    if (!parsed.valid()) parsed = std::async(std::launch::deferred, parse, std::move(text), TFilePart());
    inFlight.push_back(std::move(parsed));
    // Parts take unequal times: with twice as many parts in flight as threads, a thread that is done finds the
    // next part started while the hand-on waits for an older one (a tenth less wall time on a large file than
    // one part more than threads, for a few megabytes more). Parsed on this thread, a part waits for no other.
    if (inFlight.size() > (threads > 1 ? 2 * threads : threads)) handOn();
  };

  std::string pending;
  std::string block(kReadBytes, '\0');
  bool atEnd = false;
  try {
    while (!atEnd && !stopped) {
      const std::size_t got = start.Source->Read(block.data(), block.size());
      pending.append(block, 0, got);
      atEnd = got == 0;
      if (atEnd) break;
      if (pending.size() < kPartBytes) continue;
      // The part ends before the last level-0 line read whole enough to be seen; a part without one grows.
      const std::size_t cut = CutPlace(pending, std::min(pending.size(), kPartBytes / 2));
      if (cut == 0) continue;
      // The bytes after the cut go into the buffer of a part handed on, if there is one.
      std::string rest;
      if (!spare.empty()) rest = std::move(spare.back().Text);
      rest.assign(pending, cut);
      pending.resize(cut);
      startPart(std::move(pending));
      pending = std::move(rest);
    }
  } catch (...) {
    // The lines read whole before the failure are handed on first, as the line-by-line reader gives them.
    const std::size_t lastEnd = pending.find_last_of("\r\n");
    if (!stopped && lastEnd != std::string::npos) {
      pending.resize(lastEnd + 1);
      startPart(std::move(pending));
    }
    while (!inFlight.empty() && !stopped) handOn();
    throw;
  }
  if (!stopped && !pending.empty()) startPart(std::move(pending));
  while (!inFlight.empty() && !stopped) handOn();
}

}  // namespace yorvane::kinfile
