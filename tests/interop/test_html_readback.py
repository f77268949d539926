#!/usr/bin/python3
"""Timelines saved as web pages by yorvane-cli, parsed by a real HTML5 parser (html5lib, strict: any parse error
fails) and opened in a real browser (headless Chromium, when installed): the table holds the rows of the .csv
of the same timeline, and names with markup characters come through as text."""
import csv
import os
import shutil
import subprocess
import tempfile
import unittest

import html5lib

from readback_support import GEDCOM_DIR, MARKUP_GED, run_timeline

# (GEDCOM file, subject id, options): a family with long texts and places holding commas, one with accented
# French names and places, and the Sort column with the subject's rows marked.
SUBJECTS = [("kennedy.ged", "I104", []), ("bourbon.ged", "I1", []),
            ("royal92.ged", "I1", ["--show-iso", "--mark-subject"])]


def run_cli(ged, subject, out_file, extra=()):
    run_timeline(ged, subject, out_file, ["--today", "2026-12-14", *extra])


def parse_strictly(text):
    """The document tree of an HTML5 text; any parse error raises."""
    return html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(text)


def table_rows(document):
    """The text of every cell of every row of the document's table, head, body and foot in order."""
    table = document.find(".//table")
    rows = []
    for part in ("thead", "tbody", "tfoot"):
        for row in table.findall(part + "/tr"):
            rows.append(["".join(cell.itertext()) for cell in row])
    return rows


def csv_rows(path):
    """The rows of a .csv; a line break inside a field as an HTML parser gives it (CR LF as LF)."""
    with open(path, newline="", encoding="utf-8") as f:
        return [[field.replace("\r\n", "\n") for field in row] for row in csv.reader(f)]


class HtmlReadback(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yorvane_html_")
        cls.pages = []  # (name, page path, rows of the .csv)
        for ged, subject, extra in SUBJECTS:
            base = os.path.join(cls.folder, ged.replace(".ged", ""))
            run_cli(os.path.join(GEDCOM_DIR, ged), subject, base + ".html", extra)
            run_cli(os.path.join(GEDCOM_DIR, ged), subject, base + ".csv", extra)
            cls.pages.append((ged, base + ".html", csv_rows(base + ".csv")))
        markup = os.path.join(cls.folder, "markup.ged")
        with open(markup, "w", encoding="utf-8") as f:
            f.write(MARKUP_GED)
        run_cli(markup, "I1", os.path.join(cls.folder, "markup.html"), ["--events", ""])
        run_cli(markup, "I1", os.path.join(cls.folder, "markup.csv"), ["--events", ""])
        cls.pages.append(("markup.ged", os.path.join(cls.folder, "markup.html"),
                          csv_rows(os.path.join(cls.folder, "markup.csv"))))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_the_parsed_table_holds_the_rows_of_the_csv(self):
        for name, page, rows in self.pages:
            with self.subTest(file=name), open(page, "rb") as f:
                document = parse_strictly(f.read().decode("utf-8"))
                self.assertEqual(table_rows(document), rows)
                self.assertGreater(len(rows), 5)

    def test_each_page_is_one_self_contained_document_with_title_viewport_and_thead(self):
        for name, page, rows in self.pages:
            with self.subTest(file=name), open(page, encoding="utf-8") as f:
                document = parse_strictly(f.read())
                self.assertEqual(document.find("head/title").text, rows[0][-1])
                metas = {meta.get("name"): meta.get("content") for meta in document.iter("meta")}
                self.assertIn("width=device-width", metas.get("viewport", ""))
                self.assertEqual(len(document.findall(".//table/thead/tr")), 1)
                self.assertEqual([element.tag for element in document.iter()
                                  if element.tag in ("script", "link", "img", "iframe", "object")], [])
                self.assertIsNotNone(document.find("head/style"))

    def test_markup_in_names_and_places_comes_through_as_text(self):
        _, page, rows = self.pages[-1]
        with open(page, encoding="utf-8") as f:
            document = parse_strictly(f.read())
        # Only the page's own elements, none from the names or places.
        self.assertEqual({element.tag for element in document.find("body").iter()},
                         {"body", "table", "thead", "tbody", "tfoot", "tr", "th", "td"})
        self.assertEqual(document.find("head/title").text, "Timeline for Sam <b>Bold O'Neil (Id: I1)")
        texts = "\n".join(cell for row in table_rows(document) for cell in row)
        for written in ('<script>alert("x")</script> & York', 'Ann "Nan" <em>', "Hull &amp; <b>Leeds</b>"):
            self.assertIn(written, texts)

    def test_with_chart_the_lifeline_chart_follows_the_same_table_as_inline_svg(self):
        for ged, subject in (("royal92.ged", "I1"), ("markup.ged", "I1")):
            with self.subTest(file=ged):
                source = os.path.join(self.folder, ged) if ged == "markup.ged" else os.path.join(GEDCOM_DIR, ged)
                page = os.path.join(self.folder, "chart_" + ged.replace(".ged", ".html"))
                run_cli(source, subject, page, ["--with-chart", "--events", ""])
                plain = page.replace(".html", "_plain.html")
                run_cli(source, subject, plain, ["--events", ""])
                with open(page, encoding="utf-8") as f:
                    document = parse_strictly(f.read())
                with open(plain, encoding="utf-8") as f:
                    self.assertEqual(table_rows(document), table_rows(parse_strictly(f.read())))
                body = list(document.find("body"))
                self.assertEqual([element.tag for element in body], ["table", "figure"])
                svg = body[1].find("{http://www.w3.org/2000/svg}svg")
                self.assertIsNotNone(svg)
                # The chart's texts are text: no element of a name or place inside the picture.
                self.assertEqual({element.tag for element in svg.iter() if "}" not in element.tag}, set())


@unittest.skipUnless(shutil.which("chromium"), "chromium is not installed")
class HtmlInBrowser(unittest.TestCase):
    """The pages as headless Chromium loads them: the DOM it prints holds the same rows."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yorvane_chromium_")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def chromium(self, *args):
        # A profile of its own, so no other browser session is reached; no sandbox, which a root user lacks.
        command = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                   "--user-data-dir=" + os.path.join(self.folder, "profile"), *args]
        return subprocess.run(command, capture_output=True, text=True, timeout=180)

    def test_the_browser_dom_holds_the_rows_of_the_csv(self):
        for ged, subject, extra in [SUBJECTS[0], SUBJECTS[2]]:
            base = os.path.join(self.folder, ged.replace(".ged", ""))
            run_cli(os.path.join(GEDCOM_DIR, ged), subject, base + ".html", extra)
            run_cli(os.path.join(GEDCOM_DIR, ged), subject, base + ".csv", extra)
            result = self.chromium("--dump-dom", "file://" + base + ".html")
            with self.subTest(file=ged):
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(table_rows(html5lib.parse(result.stdout, namespaceHTMLElements=False)),
                                 csv_rows(base + ".csv"))

    def test_a_phone_sized_screenshot_is_drawn(self):
        page = os.path.join(self.folder, "phone.html")
        shot = os.path.join(self.folder, "phone.png")
        run_cli(os.path.join(GEDCOM_DIR, "kennedy.ged"), "I104", page)
        result = self.chromium("--window-size=412,915", "--screenshot=" + shot, "file://" + page)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(shot, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main()
