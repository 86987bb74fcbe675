// SPDX-License-Identifier: MIT
#include "Texts.h"

#include "ConvertAmount.h"
#include "CsvAmounts.h"
#include "CsvConversion.h"
#include "Currencies.h"
#include "Version.h"

#include <charconv>
#include <string>

namespace sorvani::cli {

// Builds the texts that the program shows about itself: its version, its help and its currency
// table. Each function puts together a new string and returns it, so writing it out is left to the
// caller. Limits and currency codes are not typed into the help but taken from the constants and
// the table that define them, and the list walks the same table by index.
std::string VersionText()
{
    std::string text = "sorvani-convert ";
    text += ShownVersion;
    text += '\n';
    return text;
}

std::string HelpText()
{
    // Collected first, because the codes go into the middle of the text. Each one brings a space
    // in front, so DEM and EUR would give " DEM EUR".
    std::string codes;
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i) {
        codes += ' ';
        codes += CurrencyCode(i);
    }

    std::string text = "sorvani-convert rechnet einen Betrag über den Euro in eine andere Währung um.\n\n";
    // UsageText ends with a newline; the one added next leaves an empty line before the
    // explanations.
    text += UsageText;
    text += "\n"
            "  BETRAG         der Betrag, z. B. 100, 19,99, -5 oder 1e3, höchstens ";
    // The limit counts bytes, not characters, and is the constant from which
    // BatchFields::KeptBytes is derived.
    text += std::to_string(MaxAmountLength);
    text += " Bytes.\n"
            "                 Wer ein Komma eingibt, erhält das Ergebnis ebenfalls mit Komma.\n"
            "                 Ein Betrag darf mit - beginnen: sorvani-convert -5 EUR DEM\n"
            "  VON, NACH      Währungscode, groß oder klein geschrieben:\n"
            "                ";
    // The indentation before this is one space short of the column of the explanations, because
    // the first code brings the missing one.
    text += codes;
    // Fixed text as far as the next inserted number. Options, defaults and the FIM alias named
    // here do not follow the code by themselves, so a change to one of them has to be made here
    // too.
    text += "\n"
            "                 (FIM gilt als FMK)\n"
            "  -d 2|4         Nachkommastellen des Ergebnisses (ohne -d: 4)\n"
            "  --number       schreibt nur die Zahl, ohne Code und ohne führendes\n"
            "                 Leerzeichen, z. B. 51.1292 statt 51.1292 EUR\n"
            "  --             beendet die Optionen\n"
            "  --list         zeigt jede Währung mit Code und Kurs je Euro\n"
            "  --batch        liest Zeilen BETRAG<Tab>VON<Tab>NACH<Tab>STELLEN von der\n"
            "                 Standardeingabe und schreibt je Zeile das Ergebnis oder\n"
            "                 ERROR<Tab>Grund<Tab>Meldung\n"
            "  --csv          liest eine CSV-Datei (DATEI oder die Standardeingabe, erste\n"
            "                 Zeile: die Spaltenköpfe) und schreibt sie auf die Standard-\n"
            "                 ausgabe, mit einer neuen Spalte \"NAME (NACH)\" rechts neben\n"
            "                 jeder SPALTE, die deren Beträge umgerechnet enthält, als Zahl\n"
            "                 wie mit --number. Alles andere bleibt Byte für Byte erhalten.\n"
            "  --column SPALTE  Name aus der Kopfzeile oder Nummer ab 1; auch mehrmals\n"
            "  --from VON, --to NACH  Währung der Spalten und des Ergebnisses\n"
            "  --from-column SPALTE  statt --from: jeder Datensatz nennt seine Währung in\n"
            "                 SPALTE, als Code oder Zeichen (DM, EUR, €, öS, ATS ...)\n"
            "  --header NUMMER  Nummer des Datensatzes mit den Spaltenköpfen (ohne: 1);\n"
            "                 die Datensätze davor werden unverändert übernommen\n"
            "  --separator S  Trennzeichen ; , oder tab; ohne: aus der Kopfzeile erkannt\n"
            "  --decimal-sign , oder .  Dezimalzeichen der Beträge; ohne: Komma, wenn ;\n"
            "                 die Felder trennt, Punkt, wenn , sie trennt\n"
            "  --replace      die Zahlen stehen statt der SPALTE, unter ihrem Kopf\n"
            "  -o, --output AUSGABE  schreibt in die Datei AUSGABE statt auf die Standard-\n"
            "                 ausgabe: erst in eine Datei daneben, die AUSGABE am Ende\n"
            "                 ersetzt, nur bei Rückgabewert 0 oder 1; sonst bleibt AUSGABE\n"
            "                 unverändert. AUSGABE darf DATEI selbst sein.\n"
            "  -h, --help     zeigt diese Hilfe\n"
            "  -V, --version  zeigt die Version\n"
            "\n"
            "Mit --csv bleibt eine Zelle, die kein Betrag ist, leer, und eine Meldung nennt\n"
            "den Datensatz (Nummer wie die Zeile der Tabellenkalkulation, 1 ist die Kopf-\n"
            "zeile), die Spalte, den Wert und den Grund. Beträge werden gelesen, wie die\n"
            "Tabellenkalkulation sie in der Sprache der Datei liest: Bei Dezimalkomma\n"
            "trennt ein Punkt Tausender (1.234,56 und 12.500), bei Dezimalpunkt ein Komma\n"
            "(1,234.56); ein Leerzeichen trennt sie in beiden. Leerzeichen um den Wert,\n"
            "ein Minus hinten (12,50-), das Minuszeichen −, Klammern ((12,50)) und das\n"
            "Zeichen der Währung (12,50 DM, DM 12,50, € 3,00) sind erlaubt; eine leere\n"
            "Zelle bleibt leer, ohne Meldung. Was die Datei offenlässt (8.99 bei Dezimal-\n"
            "komma, 12.500 in einer Datei mit Tabs), wird nicht geraten, sondern gemeldet.\n"
            "Das Ergebnis steht mit dem Dezimalzeichen der Datei da, ohne Tausender-\n"
            "trennzeichen. Ab ";
    text += std::to_string(CsvAmounts::SummaryFrom);
    // The sample can be checked by hand: at 1.95583 DEM per euro, 8,99 gives 4.5965, which is 4.60
    // with two decimals and shown as 4,6; 4,50 gives 2.3008, shown as 2,3. The exit values after
    // it are typed out, so a changed one has to be changed here too.
    text += " fehlerhaften Zellen zählt eine letzte Meldung sie je\n"
            "Spalte.\n"
            "Beispiel: Enthält kasse.csv\n"
            "  Datum;Text;Betrag\n"
            "  03.12.2001;Kaffee, 500 g;8,99\n"
            "  04.12.2001;\"Tee \"\"Assam\"\"\";4,50\n"
            "so schreibt der Aufruf\n"
            "  sorvani-convert --csv --column Betrag --from DEM --to EUR -d 2 kasse.csv\n"
            "dies:\n"
            "  Datum;Text;Betrag;Betrag (EUR)\n"
            "  03.12.2001;Kaffee, 500 g;8,99;4,6\n"
            "  04.12.2001;\"Tee \"\"Assam\"\"\";4,50;2,3\n"
            "\n"
            "Rückgabewerte: 0 umgerechnet, 1 fehlerhafter Betrag (mit --batch oder --csv:\n"
            "mindestens eine Zeile oder Zelle nicht umgerechnet), 2 Gleitkommaüberlauf,\n"
            "64 falscher Aufruf, 65 keine lesbare CSV-Datei (Spalte fehlt, falsche Zahl von\n"
            "Feldern, offenes Anführungszeichen, UTF-16-Text), 66 DATEI lässt sich nicht\n"
            "öffnen oder ist ein Verzeichnis, 74 Fehler beim Lesen oder Schreiben.\n"
            "Eine Zeile endet mit LF, CR LF oder CR allein. Bricht ein Datensatz ab, endet\n"
            "die Ausgabe nach dem letzten ganzen; dazu werden bis zu ";
    // Shifting right by 20 divides by 1024 * 1024 and drops the rest: 1572864 bytes would be shown
    // as 1, so only a whole number of MiB is shown exactly.
    text += std::to_string(CsvRecordHold >> 20);
    text += " MiB eines Datensatzes\n"
            "zurückgehalten.\n"
            "Strg+C (SIGINT) und SIGTERM beenden --batch und --csv nach der letzten ganzen\n"
            "Zeile.\n";
    return text;
}

// Code, rate and name are looked up separately with the same index, so their order has to agree,
// or a rate would stand beside the wrong name.
std::string CurrencyListText()
{
    std::string text;
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i) {
        // Shortest text that reads back as the same double, whatever the locale.
        char rate[32];
        // The shortest form of a double needs at most 24 characters, so 32 are enough and the
        // error code is not looked at. 1.95583 takes 7.
        const auto written = std::to_chars(rate, rate + sizeof rate, RatesPerEuro[i]);
        text += CurrencyCode(i);
        text += '\t';
        // to_chars() writes no closing null, so the length comes from the pointer it returns.
        text.append(rate, written.ptr);
        text += '\t';
        text += CurrencyNames[i];
        text += '\n';
    }
    return text;
}

} // namespace sorvani::cli
