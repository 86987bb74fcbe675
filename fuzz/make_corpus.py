#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpora in fuzz/corpus/: the known conversions of
tests/known-conversions, a few edge operands for the extended arithmetic and
small CSV files of the kinds spreadsheets write. fuzz/run.sh
reads them but keeps what the fuzzers find in the build folder; inputs that
once failed are kept in corpus/ beside these seeds as regression cases."""

import pathlib
import re
import struct

HERE = pathlib.Path(__file__).resolve().parent
# The codes in row order, from the labels of the currency table.
CODES = re.findall(r'^\s*"([A-Z]{3}) \(', (HERE.parent / "core" / "Currencies.h").read_text("utf-8"), re.MULTILINE)

# (amount, source, target, decimals): the known conversions and the edge cases.
CONVERSIONS = [
    ("100", "DEM", "EUR", 4), ("100", "DEM", "EUR", 2), ("1", "EUR", "DEM", 2), ("1", "EUR", "DEM", 4),
    ("1", "EUR", "ITL", 4), ("1000", "ITL", "EUR", 2), ("1000", "ITL", "EUR", 4), ("0,01", "EUR", "ITL", 2),
    ("12,5", "EUR", "EUR", 2), ("12.50", "EUR", "EUR", 4), ("1e3", "EUR", "EUR", 2), ("-5", "EUR", "DEM", 2),
    ("-0,004", "EUR", "EUR", 2), ("0,015", "EUR", "EUR", 2), ("1.125", "EUR", "EUR", 2),
    ("1.125", "EUR", "EUR", 4), ("2.675", "EUR", "EUR", 2), ("1.005", "EUR", "EUR", 2), (".", "EUR", "EUR", 2),
    ("999999999999999", "EUR", "ITL", 2), ("999999999999999", "ITL", "EUR", 4), ("1E36", "EUR", "EUR", 4),
    ("2E36", "EUR", "EUR", 4), ("2E36", "EUR", "ITL", 2), ("-2E36", "EUR", "EUR", 2), ("1E40", "EUR", "EUR", 2),
    ("1E305", "EUR", "ITL", 2), ("1E400", "EUR", "EUR", 2), ("1 ", "EUR", "DEM", 4), ("1.000,50", "EUR", "DEM", 2),
    # the single formatting steps, through the euro's rate of one
    ("0.005", "EUR", "EUR", 2), ("9.995", "EUR", "EUR", 2), ("9.9999", "EUR", "EUR", 2),
    ("99.995", "EUR", "EUR", 2), ("0.00005", "EUR", "EUR", 4), ("1e35", "EUR", "EUR", 2),
    # edges of the grammar and of the range
    ("E5", "EUR", "EUR", 2), ("-0", "EUR", "EUR", 4), ("+.", "EUR", "EUR", 2), ("  -,5e-3", "ATS", "FRF", 4),
    (" +", "EUR", "EUR", 2), ("1e", "EUR", "EUR", 2), ("1\t", "EUR", "EUR", 2), ("1234567890123456", "EUR", "EUR", 2),
    ("1.7E308", "IEP", "EUR", 2), ("1.7E308", "EUR", "IEP", 2), ("4.9e-324", "EUR", "ITL", 4),
    ("1e-4951", "EUR", "EUR", 2), ("1e99999999999", "EUR", "EUR", 2), ("0e99999999999", "EUR", "EUR", 2),
    ("123,45", "BEF", "LUF", 4), ("1.3292279957E36", "EUR", "EUR", 2), ("-1,797693E308", "EUR", "EUR", 2),
]


def conversion_seed(amount, source, target, decimals):
    s, t = CODES.index(source), CODES.index(target)
    # byte 0: the source itself for 4 decimals; for 2, the source plus the
    # first multiple of the number of currencies from 128 on (130 for 13)
    two_decimals = -(-128 // len(CODES)) * len(CODES)
    head = bytes([s if decimals == 4 else two_decimals + s, t])
    return head + amount.encode("latin-1")


def x87(value_exponent, significand, negative=False):
    """Ten bytes of an x87 number: significand with its explicit top bit, biased exponent."""
    field = value_exponent + 16383 if significand >> 63 else 0
    return struct.pack("<QH", significand, field | (0x8000 if negative else 0))


EXTENDED = {
    "raw-one-times-three": bytes([0]) + x87(0, 1 << 63) + x87(1, 3 << 62),
    "raw-largest-and-two": bytes([0]) + x87(16383, (1 << 64) - 1) + x87(1, 1 << 63),
    "raw-smallest-normal-by-three": bytes([0]) + x87(-16382, 1 << 63) + x87(1, 3 << 62),
    "raw-denormal": bytes([0]) + x87(0, 1, negative=True) + x87(-1, 1 << 63),
    "raw-infinity-and-zero": bytes([0]) + x87(16384, 1 << 63) + x87(0, 0),
    "doubles-max-and-half": bytes([1]) + struct.pack("<dd", 1.7976931348623157e308, 0.5),
    "doubles-subnormal-and-ten": bytes([1]) + struct.pack("<dd", 5e-324, 10.0),
    "doubles-rates": bytes([1]) + struct.pack("<dd", 1936.27, 0.787564),
    "steered-overflow": bytes([2, 1, 0]) + struct.pack("<Q", (1 << 64) - 1) + bytes([1, 1]) + struct.pack("<Q", 0),
    "steered-double-limit": bytes([2, 6, 0]) + struct.pack("<Q", (1 << 64) - 1) + bytes([0, 0]) + struct.pack("<Q", 0),
    "steered-halves": bytes([2, 10, 0]) + struct.pack("<Q", 1 << 62) + bytes([0, 1]) + struct.pack("<Q", 0),
    "mixed-raw-and-double": bytes([3]) + x87(3, 0xA000000000000000) + struct.pack("<d", 0.1),
}

# CSV files: (name, request byte, reading byte, file). The request byte:
# bits 0-1 the separator (0 found, 1 ';', 2 ',', 3 tab), bit 2 --replace,
# bits 3-5 the column - 1, bit 6 two decimals, bit 7 the next column too.
# The reading byte: bits 0-1 --decimal-sign (0 none, 1 ',', 2 '.'), bit 2
# --from-column with the column after the converted ones, bit 3 --header 2.
CSV = {
    "semicolons": (0x10, 0, b"Datum;Text;Betrag\r\n03.12.2001;Kaffee, 500 g;8,99\r\n04.12.2001;Tee;100\r\n"),
    "quotes-and-line-breaks": (0x90, 0, b'"Text";Betrag;Soll\n"Tee ""Assam""\nund mehr";4,50;-0,004\n"";"1";\n'),
    "commas-replaced": (0x4E, 1, b'a,b\nx,"8,99"\ny,1E400\n'),
    "byte-order-mark-and-tabs": (0x0B, 0, b"\xef\xbb\xbfBetrag\tText\r\n1\tx\r\n\r\n2\ty"),
    "short-record": (0x00, 0, b"a;b;c\n1;2;3\n4;5\n"),
    "open-quote": (0x08, 0, b'a;b\n1;"2\n3;4\n'),
    "thousands-and-signs": (0x50, 0, "Text;Betrag\r\nAuto;12.500\r\nMiete;1.234,56-\r\nx;(1 234,56)\r\n"
                            "y;\u221212,50 DM\r\nz;\u00a0\r\n€ 3,00;8.99\r".encode()),
    "english-thousands": (0x0A, 2, b'Item,Amount\nRent,"1,250"\nCar,"12,500.00"\nOld,"8,99"\n'),
    "mixed-ledger-with-preamble": (0x08, 0x0C, "Konto 4711\nDatum;Betrag;Währung\n1;8,99;DM\n2;4,60;€\n"
                                   "3;1;XYZ\n4;5;\n".encode()),
    "cr-only": (0x08, 0, b"Datum;Betrag\r03.12.2001;8,99\r04.12.2001;100\r"),
}


def main():
    folder = HERE / "corpus" / "convert_amount"
    folder.mkdir(parents=True, exist_ok=True)
    for amount, source, target, decimals in CONVERSIONS:
        name = f"{source}-{target}-{decimals}_" + "".join(c if c.isalnum() or c in "+-.,e" else "_" for c in amount)
        (folder / name.lower()).write_bytes(conversion_seed(amount, source, target, decimals))
    folder = HERE / "corpus" / "extended"
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in EXTENDED.items():
        (folder / name).write_bytes(data)
    folder = HERE / "corpus" / "csv"
    folder.mkdir(parents=True, exist_ok=True)
    for seed, (name, (request, reading, text)) in enumerate(CSV.items()):
        (folder / name).write_bytes(bytes([request, seed, reading]) + text)


if __name__ == "__main__":
    main()
