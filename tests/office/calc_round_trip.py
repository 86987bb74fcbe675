#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""calc_round_trip.py SORVANI_CONVERT

Opens what sorvani-convert --csv writes in LibreOffice Calc, headless, the way
a user's spreadsheet imports a CSV file (German, then English settings), and
reads the sheet back. Where Calc reads a source cell as a number, the
converted cell beside it must be a number with the value that
sorvani-convert --number gives for Calc's own number: both read the cell
alike. Every source cell must also be read as the case says a person means
it (12.500 is twelve thousand five hundred in a German file), also where
Calc reads it as text, such as DM 12,50; a cell that is left open, or names
another currency, and an empty cell must give an empty cell. Every other
cell must hold the text it held before, quotes and line breaks included.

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

def amount(text, meant):
    """An amount cell: its text, and the number a person means by it (None:
    no amount, or one the file leaves open; EMPTY: an empty cell). The
    converted column follows it."""
    return ("amount", text, meant)


EMPTY = "empty"

# (name, separator, line end, language, options, rows). A row is a list of cells.
CASES = [
    ("german_semicolons", ";", "\r\n", GERMAN, ["--column", "Betrag", "--column", "Soll", "-d", "2"], [
        ["Beleg", "Text", "Betrag", "Soll"],
        ["B-17", "Kaffee; 500 g", amount("8,99", 8.99), amount("100", 100)],
        ["B-18", 'Tee "Assam"\nund mehr', amount("4,50", 4.5), amount("-0,004", -0.004)],
        ["B-19", "Pfand", amount("1000", 1000), amount("n/a", None)],
    ]),
    ("german_commas", ",", "\r\n", GERMAN, ["--column", "2", "--decimal-sign", ","], [
        ["Text", "Betrag"],
        ["Kaffee, 500 g", amount("8,99", 8.99)],
        ["Miete", amount("1200", 1200)],
    ]),
    ("english_commas", ",", "\r\n", ENGLISH, ["--column", "Amount", "--from", "ITL"], [
        ["Item", "Amount"],
        ["coffee, 500 g", amount("17400", 17400)],
        ['"fine" tea', amount("12345.5", 12345.5)],
        ["huge", amount("2E40", 2e40)],
    ]),
    # A German bank's or bookkeeping program's export.
    ("german_export", ";", "\r\n", GERMAN, ["--column", "Betrag", "--column", "Soll", "--column", "Haben", "-d", "2"], [
        ["Beleg", "Text", "Betrag", "Soll", "Haben"],
        ["B-21", "Auto", amount("12.500", 12500), amount("1.234,56", 1234.56), amount("", EMPTY)],
        ["B-22", "Miete", amount("-1.000,00", -1000), amount(" ", EMPTY), amount("1.234.567", 1234567)],
        ["B-23", "Kasse", amount(" 12,50 ", 12.5), amount("12,50-", -12.5), amount("(12,50)", -12.5)],
        ["B-24", "Bank", amount("\u221212,50", -12.5), amount("12,50 DM", 12.5), amount("DM 12,50", 12.5)],
        ["B-25", "Karte", amount("1\u00a0234,56", 1234.56), amount("8.99", None), amount("€ 3,00", None)],
    ]),
    ("english_export", ",", "\r\n", ENGLISH, ["--column", "Amount", "--column", "Debit", "--from", "FRF", "-d", "2"], [
        ["Item", "Amount", "Debit"],
        ["Rent", amount("1,250", 1250), amount("", EMPTY)],
        ["Car", amount("12,500.00", 12500), amount("(12.50)", -12.5)],
        ["Tea", amount("4.50", 4.5), amount("12.50-", -12.5)],
        ["Old", amount("8,99", None), amount("FF 10", 10)],
    ]),
    # An old Mac's file: a CR alone ends each line.
    ("german_cr_only", ";", "\r", GERMAN, ["--column", "Betrag"], [
        ["Beleg", "Betrag"],
        ["B-26", amount("8,99", 8.99)],
        ["B-27", amount("1.000", 1000)],
    ]),
    # Books of 2001 and 2002: each record names its currency.
    ("mixed_ledger", ";", "\r\n", GERMAN, ["--column", "Betrag", "--from-column", "Währung", "-d", "2"], [
        ["Beleg", "Betrag", "Währung"],
        ["B-28", amount("8,99", 8.99), "DM"],
        ["B-29", amount("4,60", 4.6), "€"],
        ["B-30", amount("1.000,00", 1000), "EUR"],
        ["B-31", amount("2.500", 2500), "DEM"],
    ]),
]

# The currencies a ledger's column names, as codes.
CURRENCY_CODES = {"DM": "DEM", "DEM": "DEM", "€": "EUR", "EUR": "EUR"}


def csv_field(text, separator):
    if any(c in text for c in (separator, '"', "\r", "\n")):
        return '"' + text.replace('"', '""') + '"'
    return text


def cell_text(cell):
    return cell[1] if isinstance(cell, tuple) else cell


def source_of(options, row, header):
    """The source currency of a record."""
    if "--from-column" in options:
        return CURRENCY_CODES[row[header.index(options[options.index("--from-column") + 1])]]
    return options[options.index("--from") + 1]


def single(convert, number, options, source):
    """What sorvani-convert --number gives for a number alone, as a float."""
    decimals = options[options.index("-d") + 1] if "-d" in options else "4"
    done = subprocess.run([convert, "--number", "-d", decimals, "--", number, source, "EUR"],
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
        for name, separator, line_end, language, options, rows in CASES:
            if "--from" not in options and "--from-column" not in options:
                options = options + ["--from", "DEM"]
            lines = [separator.join(csv_field(cell_text(c), separator) for c in row) for row in rows]
            source = "\ufeff" + line_end.join(lines) + line_end
            done = subprocess.run([convert, "--csv", "--to", "EUR", *options], input=source.encode(),
                                  capture_output=True)
            bad_cells = sum(1 for row in rows[1:] for c in row if isinstance(c, tuple) and c[2] is None)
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

            # The expected sheet: each amount followed by its converted cell,
            # and the texts as they were.
            header = rows[0]
            asked = [options[i + 1] for i, option in enumerate(options) if option == "--column"]
            converted = {i for i, c in enumerate(header) if c in asked or str(i + 1) in asked}
            read_by_calc = 0
            for index, row in enumerate(rows):
                read = sheet[index] if index < len(sheet) else []
                expected = []
                for column, c in enumerate(row):
                    if index > 0 and isinstance(c, tuple):
                        # Calc's own reading of the source cell, and what a person means by it.
                        calc = read[len(expected)] if len(expected) < len(read) else (None, None, "")
                        meant = c[2]
                        currency = source_of(options, row, header)
                        where = f"{name}, row {index + 1}, cell {c[1]!r}"
                        if calc[0] == "float" and meant not in (None, EMPTY):
                            read_by_calc += 1
                            if abs(float(calc[1]) - meant) > abs(meant) * 1e-15:
                                failures.append(f"{where}: Calc reads {calc[1]}, the case means {meant!r}")
                            want = single(convert, calc[1], options, currency)
                        elif meant in (None, EMPTY):
                            want = None
                        else:
                            want = single(convert, repr(meant), options, currency)
                        expected.append(("source", c[1]))
                        expected.append(("number", want))
                        continue
                    expected.append(("text", cell_text(c)))
                    if column in converted:
                        expected.append(("text", c + " (EUR)"))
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
                  f"({'German' if language == GERMAN else 'English'} settings, separator {separator!r}); "
                  f"{read_by_calc} source cells compared with Calc's own number")

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
