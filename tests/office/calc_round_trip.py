#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""calc_round_trip.py SORVANI_CONVERT

Opens what sorvani-convert --csv writes in LibreOffice Calc, headless, the way
a user's spreadsheet imports a CSV file (German, then English settings), and
reads the sheet back: every converted cell must be a number with the value
that sorvani-convert gives for its amount alone, every other cell must hold
the text it held before, quotes and line breaks included, and a cell that
was no amount must be empty.

Runs only with SORVANI_TEST_OFFICE=1 (test.sh then installs Calc, see
scripts/packages-office.txt); otherwise exits 77 ("skipped"). Calc runs with
a profile of its own in a private folder, so it touches no other instance.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}

# Calc's CSV import options: separator, quote (34), UTF-8 (76), from line 1,
# no column formats, the language that reads the numbers.
GERMAN, ENGLISH = 1031, 1033

# (name, separator, language, options, rows). A row is a list of cells; an
# amount cell is ("amount", text): the converted column follows it.
CASES = [
    ("german_semicolons", ";", GERMAN, ["--column", "Betrag", "--column", "Soll", "-d", "2"], [
        ["Beleg", "Text", "Betrag", "Soll"],
        ["B-17", "Kaffee; 500 g", ("amount", "8,99"), ("amount", "100")],
        ["B-18", 'Tee "Assam"\nund mehr', ("amount", "4,50"), ("amount", "-0,004")],
        ["B-19", "Pfand", ("amount", "1000"), ("amount", "n/a")],
    ]),
    ("german_commas", ",", GERMAN, ["--column", "2"], [
        ["Text", "Betrag"],
        ["Kaffee, 500 g", ("amount", "8,99")],
        ["Miete", ("amount", "1200")],
    ]),
    ("english_commas", ",", ENGLISH, ["--column", "Amount", "--from", "ITL"], [
        ["Item", "Amount"],
        ["coffee, 500 g", ("amount", "17400")],
        ['"fine" tea', ("amount", "12345.5")],
        ["huge", ("amount", "2E40")],
    ]),
]


def csv_field(text, separator):
    if any(c in text for c in (separator, '"', "\r", "\n")):
        return '"' + text.replace('"', '""') + '"'
    return text


def cell_text(cell):
    return cell[1] if isinstance(cell, tuple) else cell


def single(convert, amount, options):
    """What sorvani-convert --number gives for the amount alone, as a float."""
    source = options[options.index("--from") + 1] if "--from" in options else "DEM"
    decimals = options[options.index("-d") + 1] if "-d" in options else "4"
    done = subprocess.run([convert, "--number", "-d", decimals, "--", amount, source, "EUR"],
                          capture_output=True, text=True)
    if done.returncode != 0:
        return None
    return float(done.stdout.strip().replace(",", "."))


def read_sheet(path):
    """The rows of the first sheet as lists of (value type, value, text)."""
    rows = []
    for row in ElementTree.parse(path).iter("{%s}table-row" % NS["table"]):
        cells = []
        for cell in row:
            repeat = int(cell.get("{%s}number-columns-repeated" % NS["table"], "1"))
            kind = cell.get("{%s}value-type" % NS["office"])
            value = cell.get("{%s}value" % NS["office"])
            text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
            cells.extend([(kind, value, text)] * min(repeat, 64))
        rows.append(cells)
    return rows


def main():
    if os.environ.get("SORVANI_TEST_OFFICE") != "1":
        print("skipped: the round trip through LibreOffice Calc runs with SORVANI_TEST_OFFICE=1")
        return 77
    convert = sys.argv[1]
    soffice = shutil.which("soffice")
    if not soffice:
        print("FAIL: soffice is not installed (scripts/packages-office.txt)", file=sys.stderr)
        return 1

    failures = []
    with tempfile.TemporaryDirectory(prefix="sorvani-calc-") as work:
        for name, separator, language, options, rows in CASES:
            options = options + (["--from", "DEM"] if "--from" not in options else [])
            lines = [separator.join(csv_field(cell_text(c), separator) for c in row) for row in rows]
            source = "\ufeff" + "\r\n".join(lines) + "\r\n"
            done = subprocess.run([convert, "--csv", "--to", "EUR", *options], input=source.encode(),
                                  capture_output=True)
            bad_cells = sum(1 for row in rows[1:] for c in row
                            if isinstance(c, tuple) and single(convert, c[1], options) is None)
            if done.returncode != (1 if bad_cells else 0) or done.stderr.count(b"\n") != bad_cells:
                failures.append(f"{name}: exit {done.returncode}, stderr {done.stderr!r}")
                continue
            csv_path = os.path.join(work, name + ".csv")
            with open(csv_path, "wb") as out:
                out.write(done.stdout)

            import_options = f"CSV:{ord(separator)},34,76,1,,{language}"
            subprocess.run([soffice, "--headless", "--norestore",
                            f"-env:UserInstallation=file://{work}/profile",
                            f"--infilter={import_options}", "--convert-to", "fods", "--outdir", work, csv_path],
                           check=True, capture_output=True, timeout=120)
            sheet = read_sheet(os.path.join(work, name + ".fods"))

            # The expected sheet: each amount (which Calc reads in its own
            # way) followed by its converted cell, and the texts as they were.
            header = rows[0]
            asked = [options[i + 1] for i, option in enumerate(options) if option == "--column"]
            converted = {i for i, c in enumerate(header) if c in asked or str(i + 1) in asked}
            for index, row in enumerate(rows):
                read = sheet[index] if index < len(sheet) else []
                expected = []
                for column, c in enumerate(row):
                    expected.append(("amount",) if isinstance(c, tuple) else ("text", c))
                    if column in converted:
                        expected.append(("text", c + " (EUR)") if index == 0
                                        else ("number", single(convert, c[1], options)))
                for column, want in enumerate(expected):
                    got = read[column] if column < len(read) else (None, None, "")
                    where = f"{name}, row {index + 1}, column {column + 1}"
                    if want[0] == "text" and got[2] != want[1]:
                        failures.append(f"{where}: {want[1]!r} reads as {got[2]!r}")
                    elif want[0] == "number" and want[1] is None and (got[0] is not None or got[2] != ""):
                        failures.append(f"{where}: a cell that was no amount reads as {got}")
                    elif want[0] == "number" and want[1] is not None and (
                            got[0] != "float" or abs(float(got[1]) - want[1]) > abs(want[1]) * 1e-15):
                        failures.append(f"{where}: the number {want[1]!r} reads as {got}")
            print(f"{name}: {len(rows) - 1} records read back by Calc "
                  f"({'German' if language == GERMAN else 'English'} settings, separator {separator!r})")

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
