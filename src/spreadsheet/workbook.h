// The workbook of the worksheet model: its worksheets, fonts, distinct cell formats and error log, and the
// write to a file in one of the registered formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/cell_format.h"
#include "spreadsheet/spreadsheet_error.h"
#include "spreadsheet/units.h"
#include "spreadsheet/worksheet.h"

namespace yorvane {

class TsCustomSpreadWriter;

class TsWorkbook {
 public:
  // Number of fonts every workbook starts with (default, underlined blue, bold, italic).
  static constexpr int BuiltInFontCount = 4;

  TsWorkbook();
  ~TsWorkbook();
  TsWorkbook(const TsWorkbook&) = delete;
  TsWorkbook& operator=(const TsWorkbook&) = delete;

  // --- worksheets ---
  // Adds a worksheet; throws ESpreadsheetError when the name is empty, holds one of []:*?/\ or is taken.
  TsWorksheet& AddSheet(std::string_view name);
  void RemoveAllSheets();
  int SheetCount() const { return static_cast<int>(sheets_.size()); }
  TsWorksheet& Sheet(int index) const { return *sheets_.at(index); }
  // The first worksheet added, or null.
  TsWorksheet* ActiveWorksheet() const { return activeSheet_; }
  // The index of the active worksheet, or -1.
  int ActiveSheetIndex() const;
  static bool ValidSheetName(std::string_view name);

  // --- fonts ---
  // Gives the built-in fonts this name and size (fonts added later keep theirs).
  void ChangeDefaultFont(std::string_view name, float size);
  int FontCount() const { return static_cast<int>(fonts_.size()); }
  const TsFont* FontAt(int index) const;
  const TsFont& DefaultFont() const { return fonts_.front(); }
  // The lowest index of an equal font (name ignoring ASCII case, size within 0.001), or -1.
  int MatchFont(std::string_view name, float size, uint32_t style, TsColor colour,
                int position = fpNormal) const;
  int AppendFont(std::string_view name, float size, uint32_t style, TsColor colour,
                 int position = fpNormal);

  // --- cell formats ---
  int FormatCount() const { return static_cast<int>(formats_.size()); }
  const TsCellFormat& FormatAt(int index) const { return formats_.at(index); }
  // The index of an equal format, appending it first when there is none.
  int InternFormat(const TsCellFormat& format);

  // --- units ---
  TsSizeUnits Units() const { return TsSizeUnits::suMillimeters; }
  // Converts a size between units with the default font of the moment.
  double ConvertUnits(double value, TsSizeUnits from, TsSizeUnits to) const;

  // --- writing ---
  // Messages that writers leave for problems that do not stop a save, in the order told.
  const std::vector<std::string>& ErrorLog() const { return errors_; }
  // A loss: a part of the sheet the file does not hold (rows past the format's last, a text cut).
  void AddErrorMsg(std::string text) {
    errors_.push_back(std::move(text));
    notes_.push_back(false);
  }
  // A change that loses nothing the sheet means (a character a format cannot hold, replaced): logged too.
  void AddNoteMsg(std::string text) {
    errors_.push_back(std::move(text));
    notes_.push_back(true);
  }
  // Whether the message at this place of the error log is a note, not a loss.
  bool IsNote(std::size_t place) const { return notes_[place]; }
  // Empties the error log and recomputes every worksheet's cached extent.
  void PrepareBeforeWriting();
  // The whole file of the workbook in the format registered under formatId, written by that format's writer.
  std::string WriteToBytes(int formatId);
  // The same through a writer made for this one write (one with settings of its own, as delimited text has).
  std::string WriteToBytes(TsCustomSpreadWriter& writer, int formatId);
  // WriteToBytes, then the bytes saved safely as fileName (see SaveBytesSafely): an existing file is replaced
  // only by a whole new one; with overwrite false an existing file is an error.
  void WriteToFile(const std::string& fileName, int formatId, bool overwrite);
  const std::string& FileName() const { return fileName_; }
  int FormatId() const { return formatId_; }
  bool IsWriting() const { return writing_; }

 private:
  std::vector<std::unique_ptr<TsWorksheet>> sheets_;
  TsWorksheet* activeSheet_ = nullptr;
  std::vector<TsFont> fonts_;
  std::vector<TsCellFormat> formats_;
  std::vector<std::string> errors_;
  std::vector<bool> notes_;  // beside errors_
  std::string fileName_;
  int formatId_ = 0;
  bool writing_ = false;
};

}  // namespace yorvane
