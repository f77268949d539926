// What a load found that the user should know though the file was read: told once per load, on stderr, by
// every command that loads a file.
#pragma once

#include <ostream>

#include "family/family_model.h"

namespace yorvane::cli {

// Tells, one line each, what the loaded records hold that a reader of the outputs would not guess: ids that
// name more than one individual, lines passed over as damage.
void TellLoadNotes(const TRecordList& records, std::ostream& err);

}  // namespace yorvane::cli
