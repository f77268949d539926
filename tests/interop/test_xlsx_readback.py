#!/usr/bin/python3
"""Excel 2007 files written by Yorvane, read back by openpyxl and LibreOffice."""
import os
import shutil
import sys
import unittest
import zipfile

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import readback_support as support  # noqa: E402
from readback_support import read_csv, trim  # noqa: E402


class XlsxReadback(support.ReadbackCase):
    EXTENSION = "xlsx"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_zip_holds_exactly_the_package_parts(self):
        for path, _ in self.pairs:
            with self.subTest(file=os.path.basename(path)), zipfile.ZipFile(path) as package:
                self.assertIsNone(package.testzip())
                self.assertEqual(package.namelist(),
                                 ["[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels",
                                  "xl/workbook.xml", "xl/styles.xml", "xl/sharedStrings.xml",
                                  "xl/worksheets/sheet1.xml"])

    def test_openpyxl_reads_the_same_texts_as_our_csv(self):
        for path, csv_file in self.pairs:
            with self.subTest(file=os.path.basename(path)):
                book = openpyxl.load_workbook(path)
                self.assertEqual(book.sheetnames, ["TimeLine"])
                rows = [list(row) for row in book.active.iter_rows(values_only=True)]
                self.assertEqual(trim(rows), trim(read_csv(csv_file)))

    def test_heading_is_bold_on_a_solid_fill_and_date_column_is_right_aligned(self):
        for path, _ in self.pairs:
            with self.subTest(file=os.path.basename(path)):
                sheet = openpyxl.load_workbook(path).active
                for cell in sheet[1]:
                    self.assertTrue(cell.font.b, cell.coordinate)
                    self.assertEqual(cell.fill.fill_type, "solid", cell.coordinate)
                for row in range(1, sheet.max_row + 1):
                    self.assertEqual(sheet.cell(row, 2).alignment.horizontal, "right", row)
                widths = [sheet.column_dimensions[letter].width for letter in "ABC"]
                self.assertEqual(widths[:2], [5, 25])
                self.assertEqual(sheet.column_dimensions[openpyxl.utils.get_column_letter(sheet.max_column)].width,
                                 120)

    def test_sample_heading_has_its_colours(self):
        sheet = openpyxl.load_workbook(self.sample).active
        for cell in sheet[1]:
            self.assertEqual(cell.font.color.rgb, "00FF0000")
            self.assertEqual(cell.fill.fgColor.rgb, "00FFFF00")
        # Body cells keep the default look.
        self.assertFalse(sheet["C2"].font.b)
        self.assertEqual(sheet["C2"].fill.fill_type, None)


if __name__ == "__main__":
    unittest.main()
