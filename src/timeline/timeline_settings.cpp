// The list of the numbers of the settings.
#include "timeline/timeline_settings.h"

namespace yorvane {

std::span<const TNumberSetting* const> NumberSettings() {
  static constexpr const TNumberSetting* kNumbers[] = {
      &settings::MaxLevel,      &settings::MinLevel,       &settings::MaxDistance,    &settings::MaxAge,
      &settings::AdultAge,      &settings::SheetFontSize, &settings::HeadTextColour, &settings::HeadBackColour};
  return kNumbers;
}

}  // namespace yorvane
