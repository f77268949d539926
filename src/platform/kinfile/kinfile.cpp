// Placeholder exports of the record-reader library until the reader lands.
#include "platform/kinfile/kinfile.h"

extern "C" {
KINFILE_API void openrg(const char*, unsigned int) {}
KINFILE_API short readfield(void) { return 0; }
KINFILE_API short getlvl(void) { return 0; }
KINFILE_API const char* getstr(int) { return ""; }
KINFILE_API void closerg(void) {}
}
