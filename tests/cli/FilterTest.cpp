// SPDX-License-Identifier: MIT
// sorvani-convert --batch and --csv as filters between programs: a co-process
// that waits for answers, an output that fails, descriptors that are
// non-blocking, a reader that must never see half a line, and SIGINT.

#include "RunConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <tuple>
#include <utility>
#include <unistd.h>

namespace {

// Longer than any wait the program has a reason for: reaching it means it stalled.
constexpr int StallMilliseconds = 10'000;

// A filter and the answers to its lines, with CRs, blanks and (csv) a line
// break inside quotes. Every line converts: no message fills stderr's pipe.
struct Filter {
    std::string name;
    std::vector<std::string> arguments;
    std::string header, headerAnswer; // what comes first, once
    std::array<std::string, 4> lines, answers;

    struct Text {
        std::string input, expected;
        // Where each line ends in the input, and where its answer ends.
        std::vector<std::pair<std::size_t, std::size_t>> ends;
    };

    // The header, then lines until the input has at least `size` bytes.
    Text text(std::size_t size) const
    {
        Text text{header, headerAnswer, {{header.size(), headerAnswer.size()}}};
        for (std::size_t i = 0; text.input.size() < size; ++i) {
            text.input += lines[i % 4];
            text.expected += answers[i % 4];
            text.ends.emplace_back(text.input.size(), text.expected.size());
        }
        return text;
    }
};

void PrintTo(const Filter &filter, std::ostream *stream) { *stream << filter.name; }

const Filter Batch = {"batch", {"--batch"}, "", "",
    {"1\tEUR\tDEM\t2\n", "100\tDEM\tEUR\t4\n", "  12,5\tEUR\tEUR\t2\r\n", "1000\tITL\tEUR\t4\n"},
    {"1.96 DEM\n", "51.1292 EUR\n", "12,5 EUR\n", "0.5165 EUR\n"}};
const Filter Csv = {"csv", {"--csv", "--column", "Betrag", "--from", "DEM", "--to", "EUR", "--replace"},
    "Betrag;Text\r\n", "Betrag;Text\r\n",
    {"1;Kaffee\r\n", "100,00;\"zwei\nZeilen\"\n", "  12,5;Tee\r\n", "1.000;\"\"\r\n"},
    {"0,5113;Kaffee\r\n", "51,1292;\"zwei\nZeilen\"\n", "6,3911;Tee\r\n", "511,2919;\"\"\r\n"}};

std::string FilterName(const testing::TestParamInfo<Filter> &info) { return info.param.name; }

class CoProcess : public testing::TestWithParam<std::tuple<Filter, std::size_t>> {};

// The feeder writes `chunk` bytes, then waits until it has the answer to
// every line it has completed, and only then writes the next chunk.
TEST_P(CoProcess, GetsEveryAnswerBeforeSendingMore)
{
    const auto &[filter, chunk] = GetParam();
    const auto [input, expected, ends] = filter.text(std::max<std::size_t>(3 * chunk + 100, 600));
    Pipe in = MakePipe(), out = MakePipe(), err = MakePipe();
    const int pid = SpawnConverter(filter.arguments, in.read, out.write, err.write);
    ::close(err.write);
    ::close(in.read);
    ::close(out.write);
    ::fcntl(in.write, F_SETFL, O_NONBLOCK);

    std::string received;
    std::size_t sent = 0;
    while (sent < input.size()) {
        const std::size_t chunkEnd = std::min(sent + chunk, input.size());
        // The answers due: up to the end of the last line completed.
        std::size_t due = 0;
        for (const auto &[lineEnd, answerEnd] : ends)
            if (lineEnd <= chunkEnd)
                due = answerEnd;
        // Send the chunk and read answers at the same time until all that are due have come.
        while (sent < chunkEnd || received.size() < due) {
            pollfd watched[] = {{sent < chunkEnd ? in.write : -1, POLLOUT, 0}, {out.read, POLLIN, 0}};
            const int ready = ::poll(watched, 2, StallMilliseconds);
            ASSERT_GT(ready, 0) << "stalled after " << sent << " bytes sent in chunks of " << chunk << ", with "
                                << received.size() << " of " << due << " bytes of answers";
            if (watched[0].revents != 0) {
                const ssize_t written = ::write(in.write, input.data() + sent, chunkEnd - sent);
                ASSERT_TRUE(written > 0 || errno == EAGAIN) << std::strerror(errno);
                sent += std::size_t(std::max<ssize_t>(written, 0));
            }
            if (watched[1].revents != 0) {
                char buffer[65536];
                const ssize_t got = ::read(out.read, buffer, sizeof buffer);
                ASSERT_GT(got, 0) << "the program closed its output early";
                received.append(buffer, std::size_t(got));
            }
        }
    }
    ::close(in.write);
    received += ReadToEndAndClose(out.read);
    ::close(err.read);
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_TRUE(received == expected) << "answers differ from byte "
                                      << std::mismatch(received.begin(), received.end(), expected.begin()).first
                                             - received.begin();
}

INSTANTIATE_TEST_SUITE_P(Cli, CoProcess, testing::Combine(testing::Values(Batch, Csv),
                                                          testing::Values(1, 4095, 65536, 65537)),
                         [](const testing::TestParamInfo<CoProcess::ParamType> &info) {
                             return std::get<0>(info.param).name + "_in_chunks_of_"
                                    + std::to_string(std::get<1>(info.param)) + "_bytes";
                         });

class Filters : public testing::TestWithParam<Filter> {};

// Once its output fails, it stops reading: the feeder's writes fail soon,
// long before the 64 MiB that it has to offer are gone.
TEST_P(Filters, StopAtFirstFailedWriteWithMessage)
{
    constexpr std::size_t Offered = std::size_t(64) << 20;
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0) << "/dev/full: " << std::strerror(errno);
    Pipe in = MakePipe(), err = MakePipe();
    const int pid = SpawnConverter(GetParam().arguments, in.read, full, err.write);
    ::close(in.read);
    ::close(full);
    ::close(err.write);

    const std::string &header = GetParam().header;
    ASSERT_EQ(::write(in.write, header.data(), header.size()), ssize_t(header.size()));
    const std::string block = GetParam().text(header.size() + 65536).input.substr(header.size());
    std::size_t sent = 0;
    bool refused = false;
    while (sent < Offered && !refused) {
        pollfd watched{in.write, POLLOUT, 0};
        ASSERT_GT(::poll(&watched, 1, StallMilliseconds), 0) << "neither reading nor ending after " << sent << " bytes";
        const ssize_t written = ::write(in.write, block.data(), block.size());
        if (written > 0)
            sent += std::size_t(written);
        else
            refused = errno == EPIPE;
    }
    ::close(in.write);
    EXPECT_TRUE(refused) << "it read all " << sent << " bytes";

    const std::string messages = ReadToEndAndClose(err.read);
    EXPECT_EQ(WaitForExit(pid), 74);
    EXPECT_TRUE(messages.starts_with("sorvani-convert: Fehler beim Schreiben der Ausgabe: ")) << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
}

// A reader that closes its end stops the program soon, with the message of
// a failed write (a shell's pipe would end it by SIGPIPE; here SIGPIPE is
// ignored, as SpawnConverter leaves it), long before its input is used up.
TEST_P(Filters, StopWhenTheReaderCloses)
{
    const std::string input = GetParam().text(20'000'000).input;
    Pipe in = MakePipe(), out = MakePipe(), err = MakePipe();
    const int pid = SpawnConverter(GetParam().arguments, in.read, out.write, err.write);
    ::close(in.read);
    ::close(out.write);
    ::close(err.write);
    ::fcntl(in.write, F_SETFL, O_NONBLOCK);

    std::size_t sent = 0, received = 0;
    bool refused = false;
    while (sent < input.size() && !refused) {
        pollfd watched[] = {{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}};
        ASSERT_GT(::poll(watched, out.read >= 0 ? 2 : 1, StallMilliseconds), 0) << "stalled after " << sent << " bytes";
        if (watched[0].revents != 0) {
            const ssize_t written = ::write(in.write, input.data() + sent, input.size() - sent);
            if (written > 0)
                sent += std::size_t(written);
            else
                refused = errno == EPIPE;
        }
        if (out.read >= 0 && watched[1].revents != 0) {
            char buffer[65536];
            received += std::size_t(std::max<ssize_t>(::read(out.read, buffer, sizeof buffer), 0));
            if (received > 100'000) { // enough: the reader goes away
                ::close(out.read);
                out.read = -1;
            }
        }
    }
    ::close(in.write);
    EXPECT_TRUE(refused) << "it read all " << sent << " bytes";
    const std::string messages = ReadToEndAndClose(err.read);
    EXPECT_EQ(WaitForExit(pid), 74);
    EXPECT_EQ(messages,
              "sorvani-convert: Fehler beim Schreiben der Ausgabe: Der Empfänger hat die Ausgabe geschlossen\n");
}

// EAGAIN on either side means "wait", never "stop".
TEST_P(Filters, GiveTheCompleteOutputThroughNonBlockingEnds)
{
    const auto [input, expected, ends] = GetParam().text(10'000'000);
    const ProgramResult result = RunConverter(GetParam().arguments, input, ChildEnds::NonBlocking);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(result.out.size(), expected.size());
    EXPECT_TRUE(result.out == expected);
}

// A reader gets whole lines, or whole records, from each write: none ends
// inside one, not even after an ERROR line or a bad cell.
TEST_P(Filters, EveryWriteEndsALine)
{
    Filter filter = GetParam();
    filter.lines[3] = filter.name == "csv" ? "x;\"\"\r\n" : "x\tEUR\tDEM\t2\n";
    const ProgramResult result = RunConverter(filter.arguments, filter.text(10'000'000).input,
                                              RunOptions{.outputWrites = true});
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_GT(result.writes.size(), 50u);
    std::size_t quotes = 0;
    for (std::size_t i = 0; i < result.writes.size(); ++i) {
        const std::string &written = result.writes[i];
        quotes += std::size_t(std::count(written.begin(), written.end(), '"'));
        ASSERT_TRUE(written.ends_with('\n') && quotes % 2 == 0)
            << "write " << i << " of " << result.writes.size() << " ends inside a line: ..."
            << testing::PrintToString(written.substr(written.size() - std::min<std::size_t>(written.size(), 40)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, Filters, testing::Values(Batch, Csv), FilterName);

// SIGINT or SIGTERM while the program waits for the rest of a line: the
// answers to the whole lines are out, the half line gets none, and the
// program ends by that signal, as a shell expects of a program it stopped.
class Interrupted : public testing::TestWithParam<std::tuple<Filter, int>> {};

TEST_P(Interrupted, EndsAfterTheLastWholeLine)
{
    const auto &[filter, signalNumber] = GetParam();
    const auto [input, expected, ends] = filter.text(5000);
    Pipe in = MakePipe(), out = MakePipe();
    const int pid = SpawnConverter(filter.arguments, in.read, out.write, STDERR_FILENO);
    ::close(in.read);
    ::close(out.write);
    const std::string half = filter.lines[1].substr(0, 5);
    ASSERT_EQ(::write(in.write, input.data(), input.size()), ssize_t(input.size()));
    ASSERT_EQ(::write(in.write, half.data(), half.size()), ssize_t(half.size()));

    std::string received;
    char buffer[65536];
    while (received.size() < expected.size()) {
        pollfd watched{out.read, POLLIN, 0};
        ASSERT_GT(::poll(&watched, 1, StallMilliseconds), 0) << received.size() << " of " << expected.size();
        const ssize_t got = ::read(out.read, buffer, sizeof buffer);
        ASSERT_GT(got, 0);
        received.append(buffer, std::size_t(got));
    }
    ::kill(pid, signalNumber);
    received += ReadToEndAndClose(out.read);
    ::close(in.write);
    EXPECT_EQ(WaitForExit(pid), -signalNumber);
    EXPECT_TRUE(received == expected) << testing::PrintToString(received.substr(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Cli, Interrupted, testing::Combine(testing::Values(Batch, Csv), testing::Values(SIGINT, SIGTERM)),
                         [](const testing::TestParamInfo<Interrupted::ParamType> &info) {
                             return std::get<0>(info.param).name
                                    + (std::get<1>(info.param) == SIGINT ? "_by_sigint" : "_by_sigterm");
                         });

} // namespace
