// The error of the worksheet model and its writers: bad names, units, formats and failed saves.
#pragma once

#include <stdexcept>

namespace yorvane {

class ESpreadsheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace yorvane
