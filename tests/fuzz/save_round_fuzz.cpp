// Fuzz target: a GEDCOM file of any bytes loaded, the timeline of one of its subjects built, and saved in every
// format (the web page and the PDF document too). The first byte of the input picks the settings and the
// subject. Every saved text is valid UTF-8, the XML of the packages holds no control characters, and
// tab-delimited text has one line a row.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/worksheet.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline_sheet.h"

namespace {

using namespace yorvane;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckXmlText(std::string_view name, std::string_view xml) {
  if (!IsValidUtf8(xml)) fuzz::Fail("XML that is not UTF-8", name);
  for (const char c : xml) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') fuzz::Fail("a control character in XML", name);
  }
}

// Every .xml entry of a package.
void CheckPackage(const std::filesystem::path& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) fuzz::Fail("a package that does not open", path.native());
  const zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    const std::string name = zip_get_name(archive, i, 0);
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    zip_stat_t stat;
    zip_stat_index(archive, i, 0, &stat);
    std::string content(stat.size, '\0');
    zip_file_t* entry = zip_fopen_index(archive, i, 0);
    if (entry == nullptr || zip_fread(entry, content.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
      fuzz::Fail("an entry that does not read", name);
    }
    zip_fclose(entry);
    CheckXmlText(name, content);
  }
  zip_close(archive);
}

struct TTempFolder {
  TTempFolder() {
    char pattern[] = "/tmp/yorvane-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    Path = pattern;
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::filesystem::path Path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  fuzz::TMemoryFile file(data + 1, size - 1);
  TBuildRequest request;
  request.Today = "20240101";
  request.Settings.ShowIso = choice & 1;
  request.Settings.MarkSubject = choice & 2;
  request.Settings.MaxDistance = static_cast<int16_t>((choice >> 2) & 3);
  const auto open = TOpenFile::Read(file.Path());
  const auto& lines = open->SubjectLines();
  if (lines.empty()) return 0;
  const std::optional<std::string> id = open->IdOfLine(lines[(choice >> 4) % lines.size()]);
  if (!id) fuzz::Fail("a line that cannot be chosen", "");
  request.SubjectId = *id;
  TBuildWorkspace workspace;
  const auto timeline = Build(*open, request, workspace);
  TTimelineWorkbook book(*timeline, TSheetLook::Of(request.Settings));
  static const TTempFolder folder;
  const struct {
    const char* Name;
    int FormatId;
  } outputs[] = {{"t.xls", sfidExcel8}, {"t.xlsx", sfidOOXML}, {"t.ods", sfidOpenDocument}, {"t.csv", sfidCSV},
                 {"t.txt", sfidCSV}, {"t.html", sfidHtml}, {"t.pdf", sfidPdf}};
  for (const auto& output : outputs) book.Save((folder.Path / output.Name).native(), output.FormatId);
  CheckPackage(folder.Path / "t.xlsx");
  CheckPackage(folder.Path / "t.ods");
  for (const char* name : {"t.csv", "t.txt"}) {
    const std::string text = ReadAll(folder.Path / name);
    if (!IsValidUtf8(text)) fuzz::Fail("delimited text that is not UTF-8", name);
  }
  const std::string tabbed = ReadAll(folder.Path / "t.txt");
  std::size_t lineCount = 0;
  for (const char c : tabbed) lineCount += c == '\n';
  if (lineCount != book.Worksheet().LastRowIndex() + 1) fuzz::Fail("tab-delimited rows split or lost", tabbed);
  // The web page: every grid row from row 2 one <tr>, with the heading and footer rows; a name never makes
  // markup of its own.
  const std::string page = ReadAll(folder.Path / "t.html");
  if (!IsValidUtf8(page)) fuzz::Fail("a web page that is not UTF-8", page);
  std::size_t tableRows = 0;
  for (std::size_t at = 0; (at = page.find("<tr", at)) != std::string::npos; ++at) ++tableRows;
  if (tableRows != timeline->Rows().size()) fuzz::Fail("web page rows made, split or lost", page);
  if (page.find("<script") != std::string::npos) fuzz::Fail("markup from a name in the web page", page);
  // The PDF document: whole, its pages counted.
  const std::string pdf = ReadAll(folder.Path / "t.pdf");
  if (pdf.rfind("%PDF-", 0) != 0 || pdf.find("%%EOF") == std::string::npos || pdf.find("/Count ") == std::string::npos) {
    fuzz::Fail("a PDF document that is not whole", "");
  }
  return 0;
}
