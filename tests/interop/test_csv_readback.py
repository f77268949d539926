#!/usr/bin/python3
"""Comma-separated and tab-delimited timelines written by yorvane-cli, read back by Python's csv module."""
import csv
import io
import os
import shutil
import subprocess
import tempfile
import unittest

BIN_DIR = os.environ["YORVANE_BIN_DIR"]
GEDCOM_DIR = os.environ["YORVANE_GEDCOM_DIR"]

# (GEDCOM file, subject id): a family with long texts and places holding commas, and one with accented
# French names and places.
SUBJECTS = [("kennedy.ged", "I104"), ("bourbon.ged", "I1")]


def run_cli(ged, subject, out_file, extra=()):
    command = [os.path.join(BIN_DIR, "yorvane-cli"), "timeline", os.path.join(GEDCOM_DIR, ged), subject,
               "--today", "2026-12-14", *extra, "-o", out_file]
    result = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if "not built yet" in result.stderr:
        raise unittest.SkipTest("yorvane-cli has no timeline command in this build")
    if result.returncode != 0:
        raise AssertionError("yorvane-cli failed: " + result.stderr)


class CsvReadback(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yorvane_csv_")
        cls.outputs = []  # (subject, raw .csv bytes, raw .txt bytes)
        for ged, subject in SUBJECTS:
            base = os.path.join(cls.folder, ged.replace(".ged", ""))
            run_cli(ged, subject, base + ".csv")
            run_cli(ged, subject, base + ".txt")
            with open(base + ".csv", "rb") as f, open(base + ".txt", "rb") as g:
                cls.outputs.append((ged, f.read(), g.read()))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_files_are_utf8_without_bom_and_end_in_crlf(self):
        for ged, comma, tab in self.outputs:
            for raw in (comma, tab):
                with self.subTest(ged=ged):
                    self.assertFalse(raw.startswith(b"\xef\xbb\xbf"))
                    self.assertTrue(raw.endswith(b"\r\n"))
                    raw.decode("utf-8")  # raises when not UTF-8
                    self.assertNotIn(b"\n", raw.replace(b"\r\n", b""), "a line end other than CR LF")

    def test_comma_separated_rows_read_back_with_headings_and_equal_field_counts(self):
        for ged, comma, _ in self.outputs:
            rows = list(csv.reader(io.StringIO(comma.decode("utf-8"), newline="")))
            with self.subTest(ged=ged):
                self.assertEqual(rows[0][:2], ["Age", "Date"])
                self.assertTrue(rows[0][2].startswith("Timeline for "), rows[0])
                self.assertEqual({len(row) for row in rows}, {3})
                self.assertEqual(rows[-1][1], "14 Dec 2026")  # the footer's production date
                self.assertGreater(len(rows), 10)

    def test_tab_delimited_text_holds_the_same_cells_unquoted(self):
        for ged, comma, tab in self.outputs:
            rows = list(csv.reader(io.StringIO(comma.decode("utf-8"), newline="")))
            if any("\n" in field or "\t" in field for row in rows for field in row):
                continue  # a line break or tab inside a field cannot be told apart without quotes
            lines = tab.decode("utf-8").split("\r\n")
            self.assertEqual(lines.pop(), "")
            with self.subTest(ged=ged):
                self.assertEqual([line.split("\t") for line in lines], rows)

    def test_commas_and_quotes_in_texts_are_quoted_only_in_comma_separated_text(self):
        quoted = 0
        for ged, comma, tab in self.outputs:
            rows = list(csv.reader(io.StringIO(comma.decode("utf-8"), newline="")))
            text = comma.decode("utf-8")
            for field in (field for row in rows for field in row):
                if "," in field or '"' in field:
                    quoted += 1
                    self.assertIn('"' + field.replace('"', '""') + '"', text)
                    self.assertIn(field, tab.decode("utf-8"))
        self.assertGreater(quoted, 0, "no text with a comma in the chosen timelines")

    def test_accented_names_survive(self):
        ged, comma, _ = self.outputs[1]
        text = comma.decode("utf-8")
        self.assertTrue(any(ord(c) > 127 for c in text), ged + " gave no accented text")


if __name__ == "__main__":
    unittest.main()
