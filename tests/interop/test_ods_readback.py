#!/usr/bin/python3
"""OpenDocument spreadsheets written by Yorvane, read back by odfpy and LibreOffice."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

import openpyxl

from odf import opendocument, table, text
from odf.namespaces import FONS, STYLENS, TABLENS

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import readback_support as support  # noqa: E402
from readback_support import read_csv, trim  # noqa: E402


def cell_text(cell):
    return "\n".join(str(p) for p in cell.getElementsByType(text.P))


def table_rows(document):
    """The texts of the first table, with repeated rows and columns expanded."""
    sheet = document.spreadsheet.getElementsByType(table.Table)[0]
    rows = []
    for row in sheet.getElementsByType(table.TableRow):
        values = []
        for cell in row.getElementsByType(table.TableCell):
            repeat = int(cell.getAttrNS(TABLENS, "number-columns-repeated") or 1)
            values.extend([cell_text(cell)] * repeat)
        repeat = int(row.getAttrNS(TABLENS, "number-rows-repeated") or 1)
        rows.extend([values] * repeat)
    return rows


def automatic_style(document, name):
    for style in document.automaticstyles.childNodes:
        if style.getAttrNS(STYLENS, "name") == name:
            return style
    raise AssertionError("no automatic style " + name)


def style_property(style, element, namespace, attribute):
    for child in style.childNodes:
        if child.qname[1] == element:
            return child.getAttrNS(namespace, attribute)
    return None


class OdsReadback(support.ReadbackCase):
    EXTENSION = "ods"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_mimetype_is_the_first_entry_and_stored(self):
        for path, _ in self.pairs:
            with self.subTest(file=os.path.basename(path)), zipfile.ZipFile(path) as package:
                self.assertIsNone(package.testzip())
                first = package.infolist()[0]
                self.assertEqual(first.filename, "mimetype")
                self.assertEqual(first.compress_type, zipfile.ZIP_STORED)
                self.assertEqual(package.read("mimetype"), b"application/vnd.oasis.opendocument.spreadsheet")

    def test_odfpy_reads_the_same_texts_as_our_csv(self):
        for path, csv_file in self.pairs:
            with self.subTest(file=os.path.basename(path)):
                document = opendocument.load(path)
                self.assertEqual(document.spreadsheet.getElementsByType(table.Table)[0].getAttrNS(TABLENS, "name"),
                                 "TimeLine")
                self.assertEqual(trim(table_rows(document)), trim(read_csv(csv_file)))

    def test_heading_is_bold_on_a_background_and_date_column_is_right_aligned(self):
        for path, _ in self.pairs:
            with self.subTest(file=os.path.basename(path)):
                document = opendocument.load(path)
                sheet = document.spreadsheet.getElementsByType(table.Table)[0]
                rows = sheet.getElementsByType(table.TableRow)
                for cell in rows[0].getElementsByType(table.TableCell):
                    style = automatic_style(document, cell.getAttrNS(TABLENS, "style-name"))
                    self.assertEqual(style_property(style, "text-properties", FONS, "font-weight"), "bold")
                    self.assertIsNotNone(style_property(style, "table-cell-properties", FONS, "background-color"))
                for number, row in enumerate(rows):
                    cells = []
                    for cell in row.getElementsByType(table.TableCell):
                        cells.extend([cell] * int(cell.getAttrNS(TABLENS, "number-columns-repeated") or 1))
                    style = automatic_style(document, cells[1].getAttrNS(TABLENS, "style-name"))
                    self.assertEqual(style_property(style, "paragraph-properties", FONS, "text-align"), "end", number)
                widths = []
                for column in sheet.getElementsByType(table.TableColumn):
                    style = automatic_style(document, column.getAttrNS(TABLENS, "style-name"))
                    widths.append(float(style_property(style, "table-column-properties", STYLENS,
                                                       "column-width").rstrip("m")))
                # Widths of 5, 25 and (last column) 120 characters of the same font.
                self.assertAlmostEqual(widths[1] / widths[0], 5, places=2)
                self.assertAlmostEqual(widths[-1] / widths[0], 24, places=2)

    def test_sample_heading_has_its_colours(self):
        document = opendocument.load(self.sample)
        first = document.spreadsheet.getElementsByType(table.Table)[0].getElementsByType(table.TableCell)[0]
        style = automatic_style(document, first.getAttrNS(TABLENS, "style-name"))
        self.assertEqual(style_property(style, "text-properties", FONS, "color"), "#FF0000")
        self.assertEqual(style_property(style, "table-cell-properties", FONS, "background-color"), "#FFFF00")

    def test_libreoffice_applies_the_cell_styles(self):
        # LibreOffice lays the styles on the cells; its own .xlsx of our .ods shows what it made of them.
        profile = tempfile.mkdtemp(prefix="yorvane_lo_")
        out_dir = os.path.join(self.folder, "libreoffice_xlsx")
        subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + profile, "--convert-to", "xlsx",
                        "--outdir", out_dir, self.sample], capture_output=True, timeout=300, check=True)
        sheet = openpyxl.load_workbook(os.path.join(out_dir, "sample.xlsx")).active
        for cell in sheet[1]:
            self.assertTrue(cell.font.b, cell.coordinate)
            self.assertEqual(cell.font.color.rgb, "FFFF0000", cell.coordinate)
            self.assertEqual((cell.fill.fill_type, cell.fill.fgColor.rgb), ("solid", "FFFFFF00"), cell.coordinate)
        self.assertFalse(sheet["C2"].font.b)
        for row in range(1, sheet.max_row + 1):
            self.assertEqual(sheet.cell(row, 2).alignment.horizontal, "right", row)
        self.assertEqual(sheet["C3"].value, 'Said "hi" <b>it\'s</b>\nnext')


if __name__ == "__main__":
    unittest.main()
