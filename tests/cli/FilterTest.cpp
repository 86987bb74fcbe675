// SPDX-License-Identifier: MIT
// sorvani-convert --batch as a filter between programs: a co-process that
// waits for answers, an output that fails, descriptors that are non-blocking.

#include "RunConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// Longer than any wait the program has a reason for: reaching it means it stalled.
constexpr int StallMilliseconds = 10'000;

// Lines whose answers are shorter than they are, so that the answers to
// everything sent always fit the pipe back, with a CR and leading blanks.
const std::string Lines[] = {"1\tEUR\tDEM\t2\n", "100\tDEM\tEUR\t4\n", "  12,5\tEUR\tEUR\t2\r\n", "1000\tITL\tEUR\t4\n"};
const std::string Answers[] = {"1.96 DEM\n", "51.1292 EUR\n", "12,5 EUR\n", "0.5165 EUR\n"};

class CoProcess : public testing::TestWithParam<std::size_t> {};

// The feeder writes `chunk` bytes, then waits until it has the answer to
// every line it has completed, and only then writes the next chunk.
TEST_P(CoProcess, GetsEveryAnswerBeforeSendingMore)
{
    const std::size_t chunk = GetParam();
    std::string input, expected;
    for (std::size_t i = 0; input.size() < std::max<std::size_t>(3 * chunk + 100, 600); ++i) {
        input += Lines[i % 4];
        expected += Answers[i % 4];
    }
    Pipe in = MakePipe(), out = MakePipe();
    const int pid = SpawnConverter({"--batch"}, in.read, out.write, STDERR_FILENO);
    ::close(in.read);
    ::close(out.write);
    ::fcntl(in.write, F_SETFL, O_NONBLOCK);

    std::string received;
    std::size_t sent = 0;
    while (sent < input.size()) {
        const std::size_t chunkEnd = std::min(sent + chunk, input.size());
        const auto answersDue = std::size_t(std::count(input.begin(), input.begin() + long(chunkEnd), '\n'));
        // Send the chunk and read answers at the same time until all that are due have come.
        while (sent < chunkEnd || std::size_t(std::count(received.begin(), received.end(), '\n')) < answersDue) {
            pollfd watched[] = {{sent < chunkEnd ? in.write : -1, POLLOUT, 0}, {out.read, POLLIN, 0}};
            const int ready = ::poll(watched, 2, StallMilliseconds);
            ASSERT_GT(ready, 0) << "stalled after " << sent << " bytes sent in chunks of " << chunk << ", with "
                                << std::count(received.begin(), received.end(), '\n') << " of " << answersDue
                                << " answers";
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
    char buffer[4096];
    for (ssize_t got; (got = ::read(out.read, buffer, sizeof buffer)) > 0;)
        received.append(buffer, std::size_t(got));
    ::close(out.read);
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_TRUE(received == expected) << "answers differ from byte "
                                      << std::mismatch(received.begin(), received.end(), expected.begin()).first
                                             - received.begin();
}

INSTANTIATE_TEST_SUITE_P(Cli, CoProcess, testing::Values(1, 4095, 65536, 65537),
                         [](const testing::TestParamInfo<std::size_t> &info) {
                             return "chunks_of_" + std::to_string(info.param) + "_bytes";
                         });

// Once its output fails, it stops reading: the feeder's writes fail soon,
// long before the 64 MiB that it has to offer are gone.
TEST(FullOutput, StopsAtFirstFailedWriteWithMessage)
{
    constexpr std::size_t Offered = std::size_t(64) << 20;
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0) << "/dev/full: " << std::strerror(errno);
    Pipe in = MakePipe(), err = MakePipe();
    const int pid = SpawnConverter({"--batch"}, in.read, full, err.write);
    ::close(in.read);
    ::close(full);
    ::close(err.write);

    std::string block;
    while (block.size() < 65536)
        block += "1\tEUR\tDEM\t2\n";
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

    std::string messages;
    char buffer[4096];
    for (ssize_t got; (got = ::read(err.read, buffer, sizeof buffer)) > 0;)
        messages.append(buffer, std::size_t(got));
    ::close(err.read);
    EXPECT_EQ(WaitForExit(pid), 74);
    EXPECT_TRUE(messages.starts_with("sorvani-convert: Fehler beim Schreiben der Ausgabe: ")) << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
}

// EAGAIN on either side means "wait", never "stop".
TEST(NonBlockingEnds, GiveTheCompleteOutput)
{
    std::string input, expected;
    for (std::size_t i = 0; i < 300'000; ++i) {
        input += Lines[i % 4];
        expected += Answers[i % 4];
    }
    const ProgramResult result = RunConverter({"--batch"}, input, ChildEnds::NonBlocking);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(result.out.size(), expected.size());
    EXPECT_TRUE(result.out == expected);
}

} // namespace
