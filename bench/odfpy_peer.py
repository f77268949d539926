#!/usr/bin/python3
"""The odfpy peer of sheet_write_bench: writes the same timeline-like rows as an .ods file and prints its
time and peak memory. Usage: odfpy_peer.py ROWS OUTPUT.ods"""
import resource
import sys
import time

from odf.opendocument import OpenDocumentSpreadsheet
from odf.style import ParagraphProperties, Style, TableCellProperties, TableColumnProperties, TextProperties
from odf.table import Table, TableCell, TableColumn, TableRow
from odf.text import P


def row_texts(row):
    """The texts of one body row, the same as the C++ benchmark writes."""
    return (str(row % 90), "ABT " + str(1800 + row % 200),
            "Event " + str(row) + ": his cousin Zo\u00eb Bront\u00eb was born in Saint-\u00c9tienne, Loire")


def main():
    rows = int(sys.argv[1])
    output = sys.argv[2]
    start = time.perf_counter()
    document = OpenDocumentSpreadsheet()

    heading = Style(name="heading", family="table-cell")
    heading.addElement(TextProperties(fontweight="bold", color="#FF0000"))
    heading.addElement(TableCellProperties(backgroundcolor="#FFFFCC"))
    document.automaticstyles.addElement(heading)
    heading_right = Style(name="headingright", family="table-cell")
    heading_right.addElement(TextProperties(fontweight="bold", color="#FF0000"))
    heading_right.addElement(TableCellProperties(backgroundcolor="#FFFFCC"))
    heading_right.addElement(ParagraphProperties(textalign="end"))
    document.automaticstyles.addElement(heading_right)
    right = Style(name="right", family="table-cell")
    right.addElement(ParagraphProperties(textalign="end"))
    document.automaticstyles.addElement(right)

    sheet = Table(name="TimeLine")
    for index, width in enumerate(("9.674mm", "48.369mm", "232.172mm")):
        column_style = Style(name="co%d" % (index + 1), family="table-column")
        column_style.addElement(TableColumnProperties(columnwidth=width))
        document.automaticstyles.addElement(column_style)
        sheet.addElement(TableColumn(stylename=column_style))

    def add_row(texts, styles):
        table_row = TableRow()
        for value, style in zip(texts, styles):
            cell = TableCell(valuetype="string", stylename=style) if style else TableCell(valuetype="string")
            cell.addElement(P(text=value))
            table_row.addElement(cell)
        sheet.addElement(table_row)

    add_row(("Age", "Date", "Event"), (heading, heading_right, heading))
    for row in range(1, rows + 1):
        add_row(row_texts(row), (None, right, None))
    document.spreadsheet.addElement(sheet)
    document.save(output)
    seconds = time.perf_counter() - start
    peak_kib = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print("%.3f %d" % (seconds, peak_kib))


if __name__ == "__main__":
    main()
