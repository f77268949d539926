#!/usr/bin/python3
"""Lifeline charts written by yorvane-cli, parsed by Python's XML parser: a valid SVG 1.1 document with one lane
group per person, in the expected order, with the row sentences as tooltips."""
import os
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

BIN_DIR = os.environ["YORVANE_BIN_DIR"]
GEDCOM_DIR = os.environ["YORVANE_GEDCOM_DIR"]
FIXTURE_DIR = os.environ["YORVANE_FIXTURE_DIR"]
SOURCE_DIR = os.environ["YORVANE_SOURCE_DIR"]
SVG = "{http://www.w3.org/2000/svg}"


def run_chart(ged, subject, out_file, extra=()):
    command = [os.path.join(BIN_DIR, "yorvane-cli"), "chart", ged, subject, "--today", "2026-12-14", *extra,
               "-o", out_file]
    result = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError("yorvane-cli failed: " + result.stderr)
    return ET.parse(out_file).getroot()


def lanes(root):
    """(label, [tooltips]) of each lane group, top to bottom."""
    found = []
    for group in root.iter(SVG + "g"):
        if group.get("class") != "lane":
            continue
        label = group.find(SVG + "text").text
        titles = [t.text for t in group.iter(SVG + "title")]
        found.append((label, titles))
    return found


class ChartSvg(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yorvane_chart_")

    def test_worked_example_parses_with_its_lanes(self):
        out = os.path.join(self.folder, "worked.svg")
        root = run_chart(os.path.join(FIXTURE_DIR, "worked_example.ged"), "I1", out,
                         ["--events", os.path.join(SOURCE_DIR, "data", "HistEvnts.txt")])
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(root.get("version"), "1.1")
        self.assertEqual(root.get("font-family"), "'Calibri', sans-serif")
        self.assertEqual(root.find(SVG + "title").text, "Lifelines of John Smith (Id: I1)")
        found = lanes(root)
        self.assertEqual([label for label, _ in found],
                         ["William Smith (father)", "Mary Brown (mother)", "John Smith (subject)",
                          "Ann Green (wife)", "Jane Smith (sister)", "Tom Smith (son)"])
        john = found[2][1]
        self.assertIn("1875: He married Ann Green", john)
        self.assertIn("John Smith (subject)\n12 MAR 1850: He was born in Leeds\n1920: He died", john)
        mary = found[1][1]
        self.assertIn("Mary Brown (mother)\n1825: His mother Mary Brown was born\n"
                      "BEF 1935: His mother Mary Brown was probably dead", mary)
        # History within the lanes' years, from the shipped events file.
        history = [t.text for g in root.iter(SVG + "g") if g.get("id") == "history" for t in g.iter(SVG + "title")]
        self.assertTrue(any("Great War" in text for text in history), history[:5])
        self.assertFalse(any(text.startswith("1509") for text in history))

    def test_real_files_parse(self):
        for ged, subject in [("kennedy.ged", "I104"), ("bourbon.ged", "I1"), ("TGC55C.ged", "PERSON1"),
                             ("royal92.ged", "I1")]:
            with self.subTest(ged=ged):
                out = os.path.join(self.folder, ged + ".svg")
                root = run_chart(os.path.join(GEDCOM_DIR, ged), subject, out)
                self.assertGreater(len(lanes(root)), 0)
                for _, titles in lanes(root):
                    self.assertTrue(all(titles), "every tooltip has a text")

    def test_five_hundred_lanes_stay_under_two_megabytes(self):
        # The widest family chart the shared files give: royal92 with three generations each way.
        out = os.path.join(self.folder, "royal.svg")
        root = run_chart(os.path.join(GEDCOM_DIR, "royal92.ged"), "I1", out,
                         ["--max-level", "3", "--min-level", "3", "--events",
                          os.path.join(SOURCE_DIR, "data", "HistEvnts.txt")])
        count = len(lanes(root))
        size = os.path.getsize(out)
        print("royal92 I1: %d lanes, %d bytes" % (count, size))
        self.assertGreaterEqual(count, 500)
        # Scaled to 500 lanes the file stays under 2 MB.
        self.assertLess(size * 500 / count, 2 * 1024 * 1024)

    def test_special_characters_are_escaped(self):
        ged = ("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Tom & <Jerry> \"O'Neil\" /Sm\xefth/\n1 SEX M\n"
               "1 BIRT\n2 DATE 1850\n2 PLAC A & B\n0 TRLR\n")
        path = os.path.join(self.folder, "special.ged")
        with open(path, "w", encoding="utf-8") as f:
            f.write(ged)
        root = run_chart(path, "I1", os.path.join(self.folder, "special.svg"), ["--font", "Bad'Font"])
        label, titles = lanes(root)[0]
        self.assertEqual(label, "Tom & <Jerry> \"O'Neil\" Sm\xefth (subject)")
        self.assertIn("1850: He was born in A & B", titles[0])
        self.assertEqual(root.get("font-family"), "'BadFont', sans-serif")


if __name__ == "__main__":
    unittest.main()
