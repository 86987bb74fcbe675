// SPDX-License-Identifier: MIT
#include "CsvRun.h"

#include "CsvConversion.h"
#include "Interruption.h"
#include "Messages.h"
#include "OutputBuffer.h"
#include "ReplacementFile.h"
#include "SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvani::cli {
namespace {

// Runs one conversion from opening the input to the exit status. The signals are caught before the
// output target is created, and the converter writes through an OutputBuffer to that target or to
// standard output. Afterwards the order counts: an interruption is handled first, then the buffer
// is flushed, and only then may the target be committed. Ends that leave the named output as it
// was say so, provided that it is replaced as a whole.
bool IsNamedFile(std::string_view name) { return !name.empty() && name != "-"; }

// The input, or -1 after the message.
int OpenInput(std::string_view file)
{
    if (!IsNamedFile(file))
        return STDIN_FILENO;
    int input = ::open(std::string(file).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    // Opening a directory for reading succeeds and only the read would fail, so it is turned away
    // here, with errno set after close(), which may change it.
    if (input >= 0 && ::fstat(input, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(input);
        input = -1;
        errno = EISDIR;
    }
    if (input < 0)
        PrintMessage(Quoted(file) + " lässt sich nicht öffnen: " + SystemErrorText(errno));
    return input;
}

// "kasse.csv > kasse.csv": the shell emptied the file before the program
// started (or, with >>, would feed it its own output). Said plainly, with the
// safe way. The size tells which.
std::optional<off_t> OutputIsTheInput(int input)
{
    struct stat in, out;
    // Device and inode identify the file whatever path or link led to it. Only regular files
    // count: a terminal is often both input and output.
    if (::fstat(input, &in) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(in.st_mode)
        && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
        return in.st_size;
    return std::nullopt;
}

} // namespace

ExitCode RunCsv(const CsvRequest &request)
{
    const int input = OpenInput(request.file);
    if (input < 0)
        return ExitNoInput;
    // Before the temporary file exists, so that no signal can leave it behind.
    Interruption::catchSignals(input);
    std::optional<ReplacementFile> target;
    if (IsNamedFile(request.outputFile)) {
        target.emplace();
        if (!target->create(std::string(request.outputFile))) {
            PrintMessage(Quoted(request.outputFile) + " lässt sich nicht schreiben: "
                         + SystemErrorText(target->errorNumber()));
            return ExitInputOutput;
        }
    } else if (const std::optional<off_t> size = OutputIsTheInput(input)) {
        PrintMessage("Die Standardausgabe ist die Eingabedatei " + Quoted(request.file)
                     + (*size == 0 ? " selbst, und die Umleitung hat sie schon geleert" : " selbst")
                     + "; -o DATEI schreibt sicher, auch in die Eingabedatei.");
        return ExitNoInput;
    }
    // "Unchanged" is promised only for a target that is replaced as a whole.
    const bool replacesWhole = target && target->replacesWhole();
    const auto untouched = [&] {
        if (replacesWhole)
            PrintMessage(Quoted(request.outputFile) + " bleibt unverändert.");
    };

    // The hold lets the converter take back an unfinished record, up to that size.
    OutputBuffer output(target ? target->descriptor() : STDOUT_FILENO, CsvRecordHold);
    const CsvResult result = ConvertCsv(input, output, request);
    if (result.readError != 0)
        PrintMessage("Fehler beim Lesen der Eingabe: " + SystemErrorText(result.readError));
    const ExitCode status = result.readError != 0 ? ExitInputOutput : result.status;

    // Must come before the status is looked at: an interrupted conversion returns ExitConverted,
    // and the commit below would put a partial file in place of the old one.
    if (Interruption::requested()) {
        output.dropUnfinishedLine();
        if (target) {
            target->discard();
            untouched();
        } else {
            output.flush();
        }
        Interruption::endBySignal();
    }
    // Flushed after a failed conversion too, so that standard output gets the whole records before
    // the fault. A failed write takes precedence over the conversion's status.
    if (!output.flush()) {
        PrintMessage("Fehler beim Schreiben der Ausgabe: " + SystemErrorText(output.errorNumber()));
        untouched();
        return ExitInputOutput;
    }
    if (!target)
        return status;
    // Bad cells still give a complete file, so ExitInvalidAmount is committed like a success.
    if (status != ExitConverted && status != ExitInvalidAmount) {
        untouched();
        return status;
    }
    if (!target->commit()) {
        PrintMessage(Quoted(request.outputFile) + " lässt sich nicht schreiben: "
                     + SystemErrorText(target->errorNumber()));
        untouched();
        return ExitInputOutput;
    }
    return status;
}

} // namespace sorvani::cli
