// TReadGed over the record-reader library.
#include "family/gedfile.h"

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <thread>

#include "family/ged_read_error.h"
#include "family/gedzip.h"
#include "platform/kinfile/kinfile.h"

namespace yorvane {
namespace {

std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The same for a text that is usually a few bytes long, such as a tag, where a call to strlen costs more
// than looking at the first bytes.
std::string_view ShortText(const char* text) {
  if (!text) return {};
  for (std::size_t length = 0; length < 5; ++length) {
    if (text[length] == '\0') return std::string_view(text, length);
  }
  return std::string_view(text, 5 + std::strlen(text + 5));
}

// Guards the record-reader library's one open file.
std::mutex g_libraryMutex;

// Files smaller than this are read on one thread beside the one that takes the lines: more would cost more
// to start than they save.
constexpr std::size_t kOneThreadBytes = 8 * 1024 * 1024;

}  // namespace

// The library reads the parts on a thread of its own and hands them over one at a time: a part stays while
// the lines of it are taken, and the library goes on reading the next ones meanwhile.
class TPartFeed {
 public:
  TPartFeed(const std::string& fileName, const std::optional<std::string>& archived, unsigned threads)
      : reading_([this, fileName, bytes = archived ? std::string_view(*archived) : std::string_view(),
                  inMemory = archived.has_value(), threads] {
          const short result = readrgparts(inMemory ? nullptr : fileName.c_str(), bytes.data(), bytes.size(),
                                           threads, &TPartFeed::Take, this);
          const std::lock_guard lock(mutex_);
          result_ = result;
          done_ = true;
          changed_.notify_all();
        }) {}

  ~TPartFeed() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
      changed_.notify_all();
    }
    reading_.join();
  }

  // Lets the part taken before go, and waits for the next; null at the end of the file.
  const kinpart* Next() {
    std::unique_lock lock(mutex_);
    if (holding_) {
      part_ = nullptr;
      holding_ = false;
      changed_.notify_all();
    }
    changed_.wait(lock, [this] { return part_ != nullptr || done_; });
    holding_ = part_ != nullptr;
    return part_;
  }
  // How the reading ended (as readrgparts answers); known once Next gave null.
  short Result() const {
    const std::lock_guard lock(mutex_);
    return result_;
  }

 private:
  static int Take(void* context, const kinpart* part) {
    auto* feed = static_cast<TPartFeed*>(context);
    std::unique_lock lock(feed->mutex_);
    feed->part_ = part;
    feed->changed_.notify_all();
    feed->changed_.wait(lock, [feed] { return feed->part_ == nullptr || feed->stop_; });
    feed->part_ = nullptr;
    return feed->stop_ ? 1 : 0;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  const kinpart* part_ = nullptr;  // handed over and not yet let go
  bool holding_ = false;           // whether the taker has part_
  bool done_ = false;
  bool stop_ = false;
  short result_ = 1;
  std::thread reading_;  // last: it starts once the rest is made
};

TReadGed::TReadGed(const std::string& fileName, bool flag, TReadMode mode)
    : archived_(IsGedzipFile(fileName) ? std::optional(ReadGedzipGedcom(fileName)) : std::nullopt),
      fileName_(fileName) {
  if (mode == TReadMode::InParts) {
    const std::optional<std::size_t> size = TextSize();
    feed_ = std::make_unique<TPartFeed>(fileName_, archived_, size && *size < kOneThreadBytes ? 1 : 0);
    return;
  }
  library_ = std::unique_lock(g_libraryMutex);
  if (archived_) {
    openrgbuf(archived_->data(), archived_->size(), flag ? 1 : 0);
  } else {
    openrg(fileName.c_str(), flag ? 1 : 0);
  }
}

TReadGed::~TReadGed() {
  if (!feed_) closerg();
}

const kinpart* TReadGed::NextPart() {
  const kinpart* part = feed_->Next();
  if (part) {
    overlong_.insert(overlong_.end(), part->skiplines, part->skiplines + part->skipcount);
    gedcom7_ = part->ged7 == 1;
  }
  started_ = true;
  return part;
}

bool TReadGed::ReadNext() {
  if (feed_) {
    if (!started_) part_ = NextPart();
    while (part_ && nextLine_ >= part_->count) {
      part_ = NextPart();
      nextLine_ = 0;
    }
    if (!part_) {
      line_ = nullptr;
      if (feed_->Result() < 0) {
        throw EGedReadError("Cannot read the GEDCOM file \"" + fileName_ + "\"", fileName_, lines_ + 1);
      }
      return false;
    }
    line_ = &part_->lines[nextLine_++];
    ++lines_;
    return true;
  }
  const short result = readfield();
  // The library answers less than 0 when the file could not be read on: the rest of the file is missing, and
  // a model of its first part would pass for the whole.
  if (result < 0) throw EGedReadError("Cannot read the GEDCOM file \"" + fileName_ + "\"", fileName_, lines_ + 1);
  if (result == 0) return false;
  ++lines_;
  return true;
}

short TReadGed::GetLevel() const {
  if (feed_) return line_ ? line_->level : 0;
  return getlvl();
}

std::size_t TReadGed::LineNumber() const {
  if (feed_) return line_ ? line_->lineno : 0;
  return getlineno();
}

std::vector<std::size_t> TReadGed::OverlongLines() const {
  if (feed_) return overlong_;
  std::vector<std::size_t> lines(getskipcount());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = getskipline(i);
  return lines;
}

std::string TReadGed::GetXref() const { return std::string(XrefView()); }
std::string TReadGed::GetTag() const { return std::string(TagView()); }
std::string TReadGed::GetValue() const { return std::string(ValueView()); }

bool TReadGed::IsGedcom7() const {
  if (feed_) {
    // Known with the first part, which is fetched for it when no line was read yet.
    if (!started_) {
      auto& self = const_cast<TReadGed&>(*this);
      self.part_ = self.NextPart();
    }
    return gedcom7_;
  }
  return isged7() == 1;
}

std::optional<std::size_t> TReadGed::TextSize() const {
  if (archived_) return archived_->size();
  std::error_code error;
  const auto size = std::filesystem::file_size(fileName_, error);
  if (error) return std::nullopt;
  return static_cast<std::size_t>(size);
}

std::string_view TReadGed::XrefView() const {
  if (feed_) return line_ ? std::string_view(line_->xref, line_->xreflen) : std::string_view();
  return ShortText(getstr(0));
}
std::string_view TReadGed::TagView() const {
  if (feed_) return line_ ? std::string_view(line_->tag, line_->taglen) : std::string_view();
  return ShortText(getstr(1));
}
std::string_view TReadGed::ValueView() const {
  if (feed_) return line_ ? std::string_view(line_->value, line_->valuelen) : std::string_view();
  return Text(getstr(2));
}

}  // namespace yorvane
