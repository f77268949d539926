// Settings files over SimpleIni: section and key names ignore case, values are kept as UTF-8 bytes.
#include "platform/ini_file.h"

// Values are kept as the bytes of the file (UTF-8); SimpleIni converts nothing. Debian's header holds the
// template's definitions behind SI_IMPLEMENTATION; this is the one unit that instantiates them.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <charconv>
#include <limits>

namespace yorvane {

struct TIniFile::TImpl {
  TImpl() : ini(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false) {
    // "key=value" without blanks, as the INI files of the Windows API are written.
    ini.SetSpaces(false);
  }
  CSimpleIniA ini;
};

namespace {

std::string Text(std::string_view view) { return std::string(view); }

}  // namespace

std::optional<int> ParseIniInteger(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

TIniFile::TIniFile() : impl_(std::make_unique<TImpl>()) {}
TIniFile::~TIniFile() = default;
TIniFile::TIniFile(TIniFile&& other) noexcept = default;
TIniFile& TIniFile::operator=(TIniFile&& other) noexcept = default;

void TIniFile::LoadText(std::string_view text) {
  impl_->ini.Reset();
  // SimpleIni skips what it cannot parse; an empty text simply gives no sections.
  impl_->ini.LoadData(text.data(), text.size());
}

std::string TIniFile::ToText() const {
  std::string text;
  impl_->ini.Save(text, /*a_bAddSignature=*/false);
  // SimpleIni puts two empty lines before every section after the first; one reads better. Values are single
  // lines, so "\n\n\n[" only ever stands between sections.
  for (std::size_t at = text.find("\n\n\n["); at != std::string::npos; at = text.find("\n\n\n[", at + 2)) {
    text.erase(at, 1);
  }
  return text;
}

std::optional<std::string> TIniFile::Value(std::string_view section, std::string_view key) const {
  const char* value = impl_->ini.GetValue(Text(section).c_str(), Text(key).c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  auto value = Value(section, key);
  return value ? *value : std::string(fallback);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  auto value = Value(section, key);
  if (!value) return fallback;
  return ParseIniInteger(*value).value_or(fallback);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  auto value = Value(section, key);
  if (!value) return fallback;
  auto number = ParseIniInteger(*value);
  if (!number) return fallback;
  return *number == 1;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  impl_->ini.SetValue(Text(section).c_str(), Text(key).c_str(), Text(value).c_str());
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteInteger(section, key, value ? 1 : 0);
}

std::vector<std::string> TIniFile::SectionKeys(std::string_view section) const {
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllKeys(Text(section).c_str(), names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> keys;
  for (const auto& name : names) keys.emplace_back(name.pItem);
  return keys;
}

bool TIniFile::SectionExists(std::string_view section) const {
  return impl_->ini.GetSectionSize(Text(section).c_str()) >= 0;
}

void TIniFile::EraseSection(std::string_view section) {
  impl_->ini.Delete(Text(section).c_str(), nullptr);
}

void TIniFile::EraseKey(std::string_view section, std::string_view key) {
  impl_->ini.Delete(Text(section).c_str(), Text(key).c_str(), false);
}

}  // namespace yorvane
