// SPDX-License-Identifier: MIT
#include "Texts.h"

#include "Currencies.h"
#include "Version.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace sorvani::cli {

std::string_view FailureMessage(ConversionFailure failure)
{
    static const std::string overflowSentence = std::string(OverflowText) + '.';
    if (failure == ConversionFailure::Overflow)
        return overflowSentence;
    return FailureText(failure);
}

void PrintMessage(std::string_view message)
{
    std::string text(MessagePrefix);
    text += message;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string Quoted(std::string_view value)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown = "\"";
    for (char c : value.substr(0, QuotedBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            shown += "\\x";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 0xF];
        }
    }
    shown += '"';
    if (value.size() > QuotedBytes)
        shown += "...";
    return shown;
}

std::string_view FailureReason(ConversionFailure failure)
{
    return failure == ConversionFailure::Overflow ? "overflow" : "invalid-amount";
}

std::string VersionText()
{
    std::string text = "sorvani-convert ";
    text += ShownVersion;
    text += '\n';
    return text;
}

std::string HelpText()
{
    std::string codes;
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i) {
        codes += ' ';
        codes += CurrencyCode(i);
    }

    std::string text = "sorvani-convert rechnet einen Betrag über den Euro in eine andere Währung um.\n\n";
    text += UsageText;
    text += "\n"
            "  BETRAG         der Betrag, z. B. 100, 19,99, -5 oder 1e3, höchstens ";
    text += std::to_string(MaxAmountLength);
    text += " Bytes.\n"
            "                 Wer ein Komma eingibt, erhält das Ergebnis ebenfalls mit Komma.\n"
            "                 Ein Betrag darf mit - beginnen: sorvani-convert -5 EUR DEM\n"
            "  VON, NACH      Währungscode, groß oder klein geschrieben:\n"
            "                ";
    text += codes;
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
            "  --separator S  Trennzeichen ; , oder tab; ohne: aus der Kopfzeile erkannt\n"
            "  --replace      die Zahlen stehen statt der SPALTE, unter ihrem Kopf\n"
            "  -h, --help     zeigt diese Hilfe\n"
            "  -V, --version  zeigt die Version\n"
            "\n"
            "Mit --csv bleibt eine Zelle, die kein Betrag ist, leer, und eine Meldung nennt\n"
            "den Datensatz (Nummer wie die Zeile der Tabellenkalkulation, 1 ist die Kopf-\n"
            "zeile), die Spalte und den Wert. Eine Zahl ohne Dezimalzeichen (100) erhält\n"
            "das letzte ihrer Spalte, anfangs ein Komma, wenn ; die Felder trennt, sonst\n"
            "einen Punkt. Beispiel: Enthält kasse.csv\n"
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
            "Feldern, offenes Anführungszeichen), 66 DATEI lässt sich nicht öffnen,\n"
            "74 Fehler beim Lesen oder Schreiben.\n"
            "Strg+C (SIGINT) und SIGTERM beenden --batch und --csv nach der letzten ganzen\n"
            "Zeile.\n";
    return text;
}

std::string CurrencyListText()
{
    std::string text;
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i) {
        // Shortest text that reads back as the same double, whatever the locale.
        char rate[32];
        const auto written = std::to_chars(rate, rate + sizeof rate, RatesPerEuro[i]);
        text += CurrencyCode(i);
        text += '\t';
        text.append(rate, written.ptr);
        text += '\t';
        text += CurrencyNames[i];
        text += '\n';
    }
    return text;
}

} // namespace sorvani::cli
