"""Shared helpers of the read-back tests of the .xlsx and .ods writers: making the files, reading CSV,
converting with LibreOffice."""
import csv
import os
import subprocess
import tempfile
import unittest

BIN_DIR = os.environ["YORVANE_BIN_DIR"]
GEDCOM_DIR = os.environ["YORVANE_GEDCOM_DIR"]

# A family whose names and places hold <, & and quotes.
MARKUP_GED = """0 HEAD
1 GEDC
2 VERS 5.5.1
1 CHAR UTF-8
0 @I1@ INDI
1 NAME Sam <b>Bold /O'Neil/
1 SEX M
1 BIRT
2 DATE 1850
2 PLAC <script>alert("x")</script> & York
1 FAMS @F1@
0 @I2@ INDI
1 NAME Ann "Nan" <em> /Green/
1 SEX F
1 BIRT
2 DATE 1852
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1875
2 PLAC Hull &amp; <b>Leeds</b>
0 TRLR
"""

# (GEDCOM file, subject id): a family with long texts, and one with accented names and places.
SUBJECTS = [("kennedy.ged", "I104"), ("bourbon.ged", "I1")]


def make_sample(folder):
    """Writes sample.xlsx, sample.ods, sample.xls and sample.csv (the same workbook) into folder."""
    subprocess.run([os.path.join(BIN_DIR, "make_sample_workbook"), folder], check=True, timeout=60)
    return {ext: os.path.join(folder, "sample." + ext) for ext in ("xlsx", "ods", "xls", "csv")}


def timeline_cli_available():
    """Whether yorvane-cli of this build can write timelines."""
    result = subprocess.run([os.path.join(BIN_DIR, "yorvane-cli"), "timeline"], capture_output=True, text=True,
                            timeout=60)
    return "not built yet" not in result.stderr


def run_timeline(ged, subject, out_file, extra=()):
    """Saves the timeline of subject in the GEDCOM file (of the data folder, or a path) as out_file (its
    extension picks the format), with the extra options."""
    command = [os.path.join(BIN_DIR, "yorvane-cli"), "timeline", os.path.join(GEDCOM_DIR, ged), subject, *extra,
               "-o", out_file]
    result = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError("yorvane-cli failed: " + result.stderr)


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return [row for row in csv.reader(f)]


def trim(rows):
    """Rows without trailing empty fields, and without trailing empty rows."""
    # Line breaks inside a field compare as LF: the delimited-text writer writes its row ending there.
    rows = [["" if value is None else str(value).replace("\r\n", "\n") for value in row] for row in rows]
    for row in rows:
        while row and row[-1] == "":
            row.pop()
    while rows and not rows[-1]:
        rows.pop()
    return rows


def libreoffice_csv(paths, out_dir):
    """The rows of each file as LibreOffice converts it to comma-separated UTF-8, in one run of soffice."""
    profile = tempfile.mkdtemp(prefix="yorvane_lo_")
    os.makedirs(out_dir, exist_ok=True)
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + profile,
                    "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out_dir] + paths,
                   capture_output=True, timeout=300, check=True)
    rows = []
    for path in paths:
        converted = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0] + ".csv")
        if not os.path.exists(converted):
            raise AssertionError("LibreOffice did not convert " + path)
        rows.append(read_csv(converted))
    return rows


class ReadbackCase(unittest.TestCase):
    """Makes the sample files, and the timelines of SUBJECTS when yorvane-cli can write them, in one folder.
    Subclasses set EXTENSION; self.pairs lists (file, csv of the same workbook)."""
    EXTENSION = ""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yorvane_" + cls.EXTENSION + "_")
        sample = make_sample(cls.folder)
        cls.sample = sample[cls.EXTENSION]
        cls.pairs = [(sample[cls.EXTENSION], sample["csv"])]
        cls.timelines = []
        if timeline_cli_available():
            for ged, subject in SUBJECTS:
                base = os.path.join(cls.folder, ged.replace(".ged", ""))
                run_timeline(ged, subject, base + "." + cls.EXTENSION)
                run_timeline(ged, subject, base + ".csv")
                cls.timelines.append(base + "." + cls.EXTENSION)
                cls.pairs.append((base + "." + cls.EXTENSION, base + ".csv"))

    def test_libreoffice_converts_to_the_same_rows_as_our_csv(self):
        paths = [path for path, _ in self.pairs]
        converted = libreoffice_csv(paths, os.path.join(self.folder, "libreoffice"))
        for (path, csv_file), rows in zip(self.pairs, converted):
            with self.subTest(file=os.path.basename(path)):
                self.assertEqual(trim(rows), trim(read_csv(csv_file)))
