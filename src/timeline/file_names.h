// The file name proposed for a saved timeline.
#pragma once

#include <string>

namespace yorvane {

// "Victoria Hanover (I1)": the subject's title without its bracketed parts, then the id in brackets, made
// safe for a file name: the names and ids come from the GEDCOM file, and a slash in them must not lead into
// another folder, nor a control character into a name no one can type. No extension.
std::string ProposedFileName(const std::string& subjectTitle, const std::string& subjectId);

}  // namespace yorvane
