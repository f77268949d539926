#!/usr/bin/python3
"""Timelines saved as PDF by yorvane-cli, read back with poppler's pdftotext, pdfinfo and pdffonts: every row of
the grid is there whole and in order, long descriptions are wrapped rather than cut, each page says "Page N of M",
the fonts are embedded, and names with markup characters come through as text. Skips without poppler-utils."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from readback_support import BIN_DIR, GEDCOM_DIR, MARKUP_GED, run_timeline

OPTIONS = ["--today", "2026-12-14"]


def words(text):
    """The text with every run of white space one space."""
    return " ".join(text.split())


def grid_rows(ged, subject, extra=()):
    """The rows yorvane-cli prints for the timeline (age, date, description), those that show an entry."""
    result = subprocess.run([os.path.join(BIN_DIR, "yorvane-cli"), "timeline", ged, subject, *OPTIONS, *extra],
                            capture_output=True, text=True, timeout=120, check=True)
    rows = [line.split("\t") for line in result.stdout.splitlines()[1:]]
    return [row for row in rows if any(row)]


def pdftotext(path, *args):
    return subprocess.run(["pdftotext", *args, path, "-"], capture_output=True, text=True, timeout=120,
                          check=True).stdout


def page_count(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, timeout=60, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


@unittest.skipUnless(shutil.which("pdftotext") and shutil.which("pdfinfo") and shutil.which("pdffonts"),
                     "poppler-utils is not installed")
class PdfReadback(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yorvane_pdf_")
        cls.royal = os.path.join(cls.folder, "royal.pdf")
        run_timeline("royal92.ged", "I1", cls.royal, [*OPTIONS, "--mark-subject"])
        cls.royal_rows = grid_rows(os.path.join(GEDCOM_DIR, "royal92.ged"), "I1", ["--mark-subject"])
        cls.royal_layout = pdftotext(cls.royal, "-layout")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_every_row_of_the_grid_is_there_whole_and_in_order(self):
        self.assertGreater(len(self.royal_rows), 400)
        text = words(self.royal_layout)
        place = 0
        for age, date, description in self.royal_rows:
            row = words(" ".join(part for part in (age, date, description) if part))
            found = text.find(row, place)
            self.assertGreaterEqual(found, 0, "row not found whole after the ones before it: " + row)
            place = found + len(row)

    def test_a_long_description_is_wrapped_onto_more_lines_not_cut(self):
        lines = [words(line) for line in self.royal_layout.splitlines()]
        wrapped = [d for _, _, d in self.royal_rows if len(d) > 90 and not any(words(d) in line for line in lines)]
        self.assertTrue(wrapped, "no long description was wrapped")
        # Its words are there on the lines that follow one another.
        self.assertIn(words(wrapped[0]), words(self.royal_layout))

    def test_every_page_says_its_number_of_the_pages_and_the_date(self):
        pages = page_count(self.royal)
        self.assertGreater(pages, 3)
        texts = self.royal_layout.split("\f")
        for n in range(1, pages + 1):
            self.assertIn("Page %d of %d" % (n, pages), texts[n - 1])
            self.assertIn("14 Dec 2026", texts[n - 1])
            self.assertIn("Timeline for Victoria Hanover (Id: I1)", texts[n - 1])
            self.assertRegex(texts[n - 1], r"Age\s+Date\s+Description")

    def test_the_fonts_are_embedded(self):
        listing = subprocess.run(["pdffonts", self.royal], capture_output=True, text=True, timeout=60,
                                 check=True).stdout.splitlines()[2:]
        self.assertTrue(listing)
        for line in listing:
            # name, type..., then the columns emb sub uni.
            self.assertRegex(line, r"\syes\s+yes\s+(yes|no)\s+\d+\s+\d+$", line)

    def test_markup_in_names_and_places_comes_through_as_text(self):
        ged = os.path.join(self.folder, "markup.ged")
        with open(ged, "w", encoding="utf-8") as f:
            f.write(MARKUP_GED)
        out = os.path.join(self.folder, "markup.pdf")
        run_timeline(ged, "I1", out, OPTIONS)
        text = words(pdftotext(out))
        self.assertIn('<script>alert("x")</script> & York', text)
        self.assertIn("Hull &amp; <b>Leeds</b>", text)
        self.assertIn("Timeline for Sam <b>Bold O'Neil", text)

    def test_format_pdf_chooses_the_type_whatever_the_name(self):
        out = os.path.join(self.folder, "timeline.out")
        run_timeline("kennedy.ged", "I104", out, [*OPTIONS, "--format", "pdf"])
        with open(out, "rb") as f:
            self.assertEqual(f.read(5), b"%PDF-")
        self.assertGreaterEqual(page_count(out), 1)

    def test_timelines_writes_one_pdf_a_subject(self):
        folder = os.path.join(self.folder, "batch")
        subprocess.run([os.path.join(BIN_DIR, "yorvane-cli"), "timelines", os.path.join(GEDCOM_DIR, "bronte.ged"),
                        "--all", "--format", "pdf", "-o", folder, *OPTIONS], capture_output=True, timeout=300, check=True)
        files = [name for name in os.listdir(folder) if name.endswith(".pdf")]
        self.assertTrue(files)
        for name in files[:3]:
            self.assertIn("Page 1 of", pdftotext(os.path.join(folder, name)))


if __name__ == "__main__":
    unittest.main()
