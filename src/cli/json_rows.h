// The rows of a built timeline as JSON Lines, for scripts: one object a row.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "timeline/timeline.h"

namespace yorvane::cli {

// Writes one line per row of the grid that shows an entry: {"age":71,"date":"12 MAR 1850","sort":"18500312=",
// "description":"He was born in Leeds","kind":"BIRT","relationship":"father","code":"suh","id":"I2"}.
// The age is null where the grid shows none; an event of general history has an empty relationship, code and
// id. With subjectId, every object begins with "subject": the id of the timeline's subject.
void WriteJsonRows(const TTimeline& timeline, std::ostream& out, std::string_view subjectId = {});

// A text as a JSON string, in quotes, with the characters JSON needs escaped.
std::string JsonString(std::string_view text);

}  // namespace yorvane::cli
