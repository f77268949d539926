// TReadGed over the record-reader library.
#include "family/gedfile.h"

#include "platform/kinfile/kinfile.h"

namespace yorvane {
namespace {

std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

}  // namespace

TReadGed::TReadGed(const std::string& fileName, bool flag) { openrg(fileName.c_str(), flag ? 1 : 0); }

TReadGed::~TReadGed() { closerg(); }

bool TReadGed::ReadNext() { return readfield() > 0; }

short TReadGed::GetLevel() const { return getlvl(); }

std::string TReadGed::GetXref() const { return std::string(XrefView()); }
std::string TReadGed::GetTag() const { return std::string(TagView()); }
std::string TReadGed::GetValue() const { return std::string(ValueView()); }

std::string_view TReadGed::XrefView() const { return Text(getstr(0)); }
std::string_view TReadGed::TagView() const { return Text(getstr(1)); }
std::string_view TReadGed::ValueView() const { return Text(getstr(2)); }

}  // namespace yorvane
