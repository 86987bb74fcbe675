// SPDX-License-Identifier: MIT
// libFuzzer target for sorvani-convert --csv. Input: byte 0 chooses the
// request: bits 0-1 the separator (found in the header, ';', ',' or tab),
// bit 2 --replace, bits 3-5 the column (1 to 8), bit 6 the decimals (2 or 4),
// bit 7 a second column (the next one); byte 1 seeds where the input is cut
// into the pieces that the reads return; byte 2 chooses how cells are read:
// bits 0-1 --decimal-sign (from the separator, ',', '.', from the separator),
// bit 2 --from-column with the column after the converted ones, bit 3
// --header 2; the remaining bytes are the file.
//
// Whatever the file, the conversion must end without a fault, and the file
// read in pieces must give the same output, byte for byte, and the same
// status as the file read whole: where the reads end must never matter.

#include "CsvConversion.h"
#include "OutputBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace sorvani;
using namespace sorvani::cli;

namespace {

// At most this many pieces: each is a packet in the socket, which holds a
// few hundred of them.
constexpr std::size_t MaxPieces = 64;

struct Outcome {
    std::string output;
    ExitCode status;
};

// Converts `file`, handed over in these pieces, one for each read.
Outcome Convert(const CsvRequest &request, std::string_view file, const std::vector<std::size_t> &cuts)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        std::abort();
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        if (cut > from && ::write(ends[1], file.data() + from, cut - from) != ssize_t(cut - from))
            std::abort();
        from = std::max(from, cut);
    }
    if (file.size() > from && ::write(ends[1], file.data() + from, file.size() - from) != ssize_t(file.size() - from))
        std::abort();
    ::close(ends[1]);

    const int written = ::memfd_create("csv-output", MFD_CLOEXEC);
    if (written < 0)
        std::abort();
    Outcome outcome;
    {
        // The hold decides when bytes are written, never which: the smallest
        // sends more records past it, and under the sanitizer the program's
        // CsvRecordHold costs fourteen runs of the smallest in allocating it.
        OutputBuffer output(written);
        outcome.status = ConvertCsv(ends[0], output, request).status;
        output.flush();
    }
    ::close(ends[0]);
    const off_t size = ::lseek(written, 0, SEEK_END);
    outcome.output.resize(std::size_t(size));
    if (::pread(written, outcome.output.data(), outcome.output.size(), 0) != size)
        std::abort();
    ::close(written);
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::uint8_t choice = data[0];
    const std::uint8_t reading = data[2];
    const std::string_view file(reinterpret_cast<const char *>(data + 3), size - 3);

    static const std::string Numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    CsvRequest request;
    const std::size_t column = (choice >> 3) & 7;
    request.columns.push_back(Numbers[column]);
    if (choice & 0x80)
        request.columns.push_back(Numbers[column + 1]);
    request.source = 3; // DEM
    request.target = 0; // EUR
    request.decimals = (choice & 0x40) ? 2 : 4;
    constexpr char Separators[] = {0, ';', ',', '\t'};
    if (choice & 3)
        request.separator = Separators[choice & 3];
    request.replace = (choice & 4) != 0;
    constexpr char DecimalSigns[] = {0, ',', '.', 0};
    if (DecimalSigns[reading & 3])
        request.decimalSign = DecimalSigns[reading & 3];
    if (reading & 4)
        request.sourceColumn = Numbers[column + request.columns.size()];
    if (reading & 8)
        request.headerRecord = 2;

    std::minstd_rand cutter(data[1] + 1u);
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < MaxPieces && !file.empty(); ++i)
        cuts.push_back(cutter() % file.size());
    std::sort(cuts.begin(), cuts.end());

    const Outcome whole = Convert(request, file, {});
    const Outcome pieces = Convert(request, file, cuts);
    if (whole.status != pieces.status || whole.output != pieces.output) {
        std::fprintf(stderr, "read whole: status %d, %zu bytes; in pieces: status %d, %zu bytes\n", whole.status,
                     whole.output.size(), pieces.status, pieces.output.size());
        std::abort();
    }
    return 0;
}
