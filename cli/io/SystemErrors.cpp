// SPDX-License-Identifier: MIT
#include "SystemErrors.h"

#include <cerrno>
#include <cstring>

namespace sorvani::cli {

// Turns an errno value into German text for a message, with a fixed sentence for the listed codes
// and a composed one for the rest.
std::string SystemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "Datei oder Verzeichnis nicht gefunden";
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
    case EISDIR:
        return "Ist ein Verzeichnis";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Verzeichnis";
    case ENOSPC:
        return "Kein Platz mehr auf dem Gerät";
    case EDQUOT:
        return "Das Kontingent des Benutzers auf dem Gerät ist erschöpft";
    case EFBIG:
        return "Die Datei ist zu groß";
    case EROFS:
        return "Das Dateisystem ist nur lesbar";
    case EIO:
        return "Ein- oder Ausgabefehler des Geräts";
    // Seen only where SIGPIPE is ignored, blocked or caught, since its default action ends the
    // process before write() returns.
    case EPIPE:
        return "Der Empfänger hat die Ausgabe geschlossen";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case ELOOP:
        return "Zu viele symbolische Verknüpfungen";
    // EMFILE is the limit of the process, ENFILE that of the whole system.
    case EMFILE:
    case ENFILE:
        return "Zu viele offene Dateien";
    case ETXTBSY:
        return "Die Datei wird gerade ausgeführt";
    case EBADF:
        return "Ungültiger Dateideskriptor";
    case EXDEV:
        return "Die Datei liegt auf einem anderen Dateisystem";
    default:
        // On Linux, EINVAL gives "Systemfehler 22 (Invalid argument)" in the C locale; the text is
        // copied into the result, as a later strerror() call may overwrite it.
        return "Systemfehler " + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) + ")";
    }
}

} // namespace sorvani::cli
