#!/usr/bin/python3
"""Peer of xls_write_bench: xlwt writes the benchmark's rows as an .xls file; prints the seconds taken.

    xlwt_peer.py ROWS.tsv OUT.xls
The rows are read first; only building the workbook and saving it are timed.
"""
import sys
import time

import xlwt


def main():
    rows_file, out_file = sys.argv[1], sys.argv[2]
    with open(rows_file, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]

    start = time.perf_counter()
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("TimeLine")
    xlwt.add_palette_colour("head_back", 8)
    book.set_colour_RGB(8, 0xFF, 0xFF, 0xCC)
    xlwt.add_palette_colour("head_text", 9)
    book.set_colour_RGB(9, 0x80, 0x00, 0x00)
    head = xlwt.easyxf("font: bold on, colour head_text; pattern: pattern solid, fore_colour head_back")
    head_date = xlwt.easyxf("font: bold on, colour head_text; pattern: pattern solid, fore_colour head_back;"
                            " align: horiz right")
    right = xlwt.easyxf("align: horiz right")
    sheet.write(0, 0, "Age", head)
    sheet.write(0, 1, "Date", head_date)
    sheet.write(0, 2, "Timeline for John Smith (Id: I1)", head)
    for col, width in enumerate((1280, 6400, 30720)):
        sheet.col(col).width = width
    sheet.write(1, 1, "", right)
    for row_text in rows:
        r = int(row_text[0])
        if row_text[1]:
            sheet.write(r, 0, row_text[1])
        sheet.write(r, 1, row_text[2], right)
        sheet.write(r, 2, row_text[3])
    book.save(out_file)
    print(time.perf_counter() - start)


if __name__ == "__main__":
    main()
