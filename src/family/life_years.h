// The years of a life as the subject list shows them beside a line, so that namesakes can be told apart:
// "1819–1901", "1819–" without a death, "–1901" without a birth, nothing without either.
#pragma once

#include <string>

#include "family/family_model.h"

namespace yorvane {

// The years of the individual's first dated birth (else christening) and first dated death (else burial);
// a year before Christ as "44 BC".
std::string LifeYears(const TRecordList& records, TRecordIndex person);

}  // namespace yorvane
