// GEDZIP archives (.gdz): a GEDCOM file, gedcom.ged, packed in a ZIP archive with the media files it names.
// The program reads the GEDCOM file and leaves the media alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace yorvane {

// Whether the file is to be read as a GEDZIP archive: its name ends in ".gdz" (in any case), or it is a
// regular file that begins with the signature of a ZIP archive ("PK" 3 4). A pipe is not looked into, so that
// its bytes stay for the reader.
bool IsGedzipFile(const std::string& fileName);

// The bytes of the archive's gedcom.ged, or its first limit bytes. Throws EGedReadError naming the file when
// it is no ZIP archive, holds no gedcom.ged or cannot be read.
std::string ReadGedzipGedcom(const std::string& fileName, std::size_t limit = SIZE_MAX);

}  // namespace yorvane
