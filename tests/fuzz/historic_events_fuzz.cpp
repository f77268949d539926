// Fuzz target: the historic events file. A bad line is reported as a bad line and nothing else; every event
// taken has a readable date and text that is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "timeline/event_list.h"
#include "timeline/historic_events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace yorvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TEventList events;
  try {
    AddHistoricEvents(text, events);
  } catch (const EBadEvent& e) {
    const std::string_view message = e.what();
    if (!IsValidUtf8(message)) fuzz::Fail("a message that is not UTF-8", message);
    for (const char c : message) {
      if (static_cast<unsigned char>(c) < 0x20) fuzz::Fail("a control character in a message", message);
    }
  }
  for (const auto& [key, entry] : events) {
    if (key.Text().starts_with("0000")) fuzz::Fail("an event without a date", key.Text());
    const std::string_view detail = events.HistoricText(entry);
    if (!IsValidUtf8(detail)) fuzz::Fail("an event text that is not UTF-8", detail);
  }
  return 0;
}
