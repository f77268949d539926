// The numbers of the settings: each field holds every number within its limits, the defaults lie within
// them, and the clamp takes a number outside them to the nearer limit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "timeline/timeline_settings.h"

namespace yorvane {
namespace {

TEST(TimelineSettings, each_number_holds_its_limits_and_its_default_lies_within_them) {
  for (const TNumberSetting* number : NumberSettings()) {
    EXPECT_LE(number->Low, number->High) << number->IniKey;
    EXPECT_TRUE(number->Holds(number->Default())) << number->IniKey;
    // A field too narrow for a limit would wrap it.
    for (const long value : {number->Low, number->High}) {
      TTimelineSettings settings;
      number->Set(settings, value);
      EXPECT_EQ(number->Get(settings), value) << number->IniKey;
    }
  }
}

TEST(TimelineSettings, each_number_sets_its_own_field_only) {
  for (const TNumberSetting* number : NumberSettings()) {
    TTimelineSettings settings;
    number->Set(settings, number->Default() == number->Low ? number->High : number->Low);
    for (const TNumberSetting* other : NumberSettings()) {
      if (other == number) continue;
      EXPECT_EQ(other->Get(settings), other->Default()) << number->IniKey << " set " << other->IniKey;
    }
  }
}

TEST(TimelineSettings, keys_and_options_name_one_number_each) {
  std::set<std::string> keys, options;
  for (const TNumberSetting* number : NumberSettings()) {
    EXPECT_TRUE(keys.insert(number->IniKey).second) << number->IniKey;
    EXPECT_TRUE(options.insert(number->CliOption).second) << number->CliOption;
  }
}

TEST(TimelineSettings, clamp_takes_a_number_outside_the_limits_to_the_nearer_one) {
  const TNumberSetting& age = settings::MaxAge;
  EXPECT_EQ(age.Clamp(49), 50);
  EXPECT_EQ(age.Clamp(50), 50);
  EXPECT_EQ(age.Clamp(90), 90);
  EXPECT_EQ(age.Clamp(130), 130);
  EXPECT_EQ(age.Clamp(131), 130);
  EXPECT_EQ(age.Clamp(-2147483648L), 50);
}

}  // namespace
}  // namespace yorvane
