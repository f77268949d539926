// Settings files of sections and key=value lines, over SimpleIni. The object holds the text in memory; the
// caller reads and stores the file, so it can save it safely (whole, then renamed over the old one).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yorvane {

class TIniFile {
 public:
  TIniFile();
  ~TIniFile();
  TIniFile(TIniFile&& other) noexcept;
  TIniFile& operator=(TIniFile&& other) noexcept;
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  // Replaces the content with the sections and keys of an INI text. Lines that are not understood are
  // skipped, so a damaged file still gives what can be read.
  void LoadText(std::string_view text);
  // The whole content as INI text: "[section]" lines and "key=value" lines.
  std::string ToText() const;

  // The stored text of a key, or nothing when the key is absent. Section and key names ignore ASCII case.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // A decimal integer (optional sign, blanks around it allowed); any other text, or a number beyond 32 bits,
  // reads as the fallback.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // True only when the stored integer is exactly 1; the fallback when the key is absent or not a number.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  // Writes 1 or 0.
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // The keys of a section in file order.
  std::vector<std::string> SectionKeys(std::string_view section) const;
  bool SectionExists(std::string_view section) const;
  // Removes a section with all its keys.
  void EraseSection(std::string_view section);
  // Removes one key of a section; nothing happens when there is none.
  void EraseKey(std::string_view section, std::string_view key);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// The decimal integer a whole text spells, if any (the rule of ReadInteger).
std::optional<int> ParseIniInteger(std::string_view text);

}  // namespace yorvane
