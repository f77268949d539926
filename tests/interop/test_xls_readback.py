#!/usr/bin/python3
"""Excel 97 files written by yorvane-cli, read back by olefile, xlrd and LibreOffice."""
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

import olefile
import xlrd

from readback_support import BIN_DIR, GEDCOM_DIR, SUBJECTS, libreoffice_csv, read_csv, trim

HEAD_TEXT = 0x000080  # model colour: red in the low byte, so dark red
HEAD_BACK = 0xCCFFFF  # light yellow
HEAD_TEXT_RGB = (0x80, 0x00, 0x00)
HEAD_BACK_RGB = (0xFF, 0xFF, 0xCC)


def run_cli(ged, subject, out_file):
    command = [os.path.join(BIN_DIR, "yorvane-cli"), "timeline", os.path.join(GEDCOM_DIR, ged), subject,
               "--today", "2026-12-14", "--head-text-colour", str(HEAD_TEXT),
               "--head-back-colour", str(HEAD_BACK), "-o", out_file]
    result = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if "not built yet" in result.stderr:
        raise unittest.SkipTest("yorvane-cli has no timeline command in this build")
    if result.returncode != 0:
        raise AssertionError("yorvane-cli failed: " + result.stderr)


class XlsReadback(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yorvane_xls_")
        cls.files = []
        for ged, subject in SUBJECTS:
            base = os.path.join(cls.folder, ged.replace(".ged", ""))
            run_cli(ged, subject, base + ".xls")
            run_cli(ged, subject, base + ".csv")
            cls.files.append((base + ".xls", base + ".csv"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_olefile_sees_one_workbook_stream_of_whole_records(self):
        for xls, _ in self.files:
            with self.subTest(xls=xls):
                ole = olefile.OleFileIO(xls, raise_defects=olefile.DEFECT_INCORRECT)
                self.assertEqual(ole.listdir(streams=True, storages=True), [["Workbook"]])
                stream = ole.openstream("Workbook").read()
                self.assertEqual(len(stream), ole.get_size("Workbook"))
                # The stream is nothing but BIFF8 records: globals BOF first, the sheet's EOF last.
                self.assertEqual(stream[:8], bytes.fromhex("0908100000060500"))
                position, ids = 0, []
                while position < len(stream):
                    record_id, length = struct.unpack_from("<HH", stream, position)
                    ids.append(record_id)
                    position += 4 + length
                self.assertEqual(position, len(stream))
                self.assertEqual(ids.count(0x0809), 2)
                self.assertEqual(ids[-1], 0x000A)
                self.assertEqual(os.path.getsize(xls) % 512, 0)
                ole.close()

    def test_xlrd_reads_texts_fonts_fills_alignment_and_widths(self):
        for xls, csv_file in self.files:
            with self.subTest(xls=xls):
                book = xlrd.open_workbook(xls, formatting_info=True, on_demand=False)
                self.assertEqual(book.sheet_names(), ["TimeLine"])
                sheet = book.sheet_by_index(0)
                rows = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
                self.assertEqual(trim(rows), trim(read_csv(csv_file)))

                for c in range(sheet.ncols):
                    xf = book.xf_list[sheet.cell_xf_index(0, c)]
                    font = book.font_list[xf.font_index]
                    self.assertTrue(font.bold)
                    self.assertEqual(book.colour_map[font.colour_index], HEAD_TEXT_RGB)
                    self.assertEqual(xf.background.fill_pattern, 1)
                    self.assertEqual(book.colour_map[xf.background.pattern_colour_index], HEAD_BACK_RGB)
                for r in range(sheet.nrows):
                    self.assertEqual(book.xf_list[sheet.cell_xf_index(r, 1)].alignment.hor_align, 3, r)
                self.assertEqual([sheet.colinfo_map[c].width for c in range(3)], [1280, 6400, 30720])
                book.release_resources()

    def test_libreoffice_converts_to_the_same_csv_rows(self):
        converted = libreoffice_csv([xls for xls, _ in self.files], os.path.join(self.folder, "libreoffice"))
        for (xls, csv_file), rows in zip(self.files, converted):
            with self.subTest(xls=xls):
                self.assertEqual(trim(rows), trim(read_csv(csv_file)))


if __name__ == "__main__":
    unittest.main()
