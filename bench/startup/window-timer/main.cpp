// SPDX-License-Identifier: MIT
// window_timer: starts a program on the X display and prints, on one line,
// how long it took from the start of the process to the first paint of its
// window and the peak resident memory it reached.
//
//   window_timer [--label NAME] [--linger-ms N] [--timeout-ms N] [--verbose] -- PROGRAM [ARGS...]
//
// Output (one line, fields separated by blanks):
//   label=NAME startup_ms=312.4 map_ms=298.0 hwm_kib=41236 maxrss_kib=41236 anon_kib=9120
//   file_kib=31840 size=345x348 title="..."
// startup_ms: process start to the first damage inside the mapped window;
// map_ms: to the MapNotify of that window; hwm_kib: VmHWM of the program,
// read after it has lingered; maxrss_kib: wait4's ru_maxrss, which also
// counts this tool's own pages copied by the fork before the exec;
// anon_kib and file_kib: the anonymous and file-backed parts of the resident
// set at that moment.

#include "ChildProcess.h"
#include "FirstPaintWatcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string label = "program";
    int lingerMs = 300;
    int timeoutMs = 20000;
    bool verbose = false;
    std::vector<std::string> command;
};

[[noreturn]] void usage(const char *problem)
{
    std::fprintf(stderr,
                 "window_timer: %s\n"
                 "usage: window_timer [--label NAME] [--linger-ms N] [--timeout-ms N] [--verbose] -- PROGRAM [ARGS...]\n",
                 problem);
    std::exit(2);
}

int milliseconds(const char *text)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 600000)
        usage("a time must be a whole number of milliseconds, 0 to 600000");
    return int(value);
}

Options parse(int argc, char *argv[])
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--label") == 0 && hasValue)
            options.label = argv[++i];
        else if (std::strcmp(argv[i], "--linger-ms") == 0 && hasValue)
            options.lingerMs = milliseconds(argv[++i]);
        else if (std::strcmp(argv[i], "--timeout-ms") == 0 && hasValue)
            options.timeoutMs = milliseconds(argv[++i]);
        else if (std::strcmp(argv[i], "--verbose") == 0)
            options.verbose = true;
        else
            usage((std::string("unknown or incomplete option ") + argv[i]).c_str());
    }
    for (++i; i < argc; ++i)
        options.command.emplace_back(argv[i]);
    if (options.command.empty())
        usage("no program given after --");
    return options;
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string quoted(const std::string &text)
{
    std::string result = "\"";
    for (char c : text)
        result += (c == '"' || c == '\\') ? std::string{'\\', c} : std::string{c};
    return result + '"';
}

} // namespace

int main(int argc, char *argv[])
{
    const Options options = parse(argc, argv);
    try {
        FirstPaintWatcher watcher;
        watcher.setVerbose(options.verbose);

        const Clock::time_point started = Clock::now();
        ChildProcess child(options.command);
        std::optional<std::string> ending;
        const auto window = watcher.waitForFirstPaint(
            child.pid(), started + std::chrono::milliseconds(options.timeoutMs),
            [&] { return (ending = child.endedEarly()).has_value(); });
        if (!window) {
            if (ending)
                std::fprintf(stderr, "window_timer: %s ended (%s) before painting a window\n",
                             options.command[0].c_str(), ending->c_str());
            else
                std::fprintf(stderr, "window_timer: %s painted no window within %d ms\n", options.command[0].c_str(),
                             options.timeoutMs);
            return 1;
        }

        // Let start-up work that follows the first frame (late layout, a
        // second paint) count towards the peak memory.
        std::this_thread::sleep_for(std::chrono::milliseconds(options.lingerMs));
        const ChildProcess::Memory memory = child.memory();
        const ChildProcess::Ending end = child.terminate(2000);

        std::printf("label=%s startup_ms=%.1f map_ms=%.1f hwm_kib=%ld maxrss_kib=%ld anon_kib=%ld file_kib=%ld "
                    "size=%dx%d title=%s\n",
                    options.label.c_str(), msBetween(started, window->painted), msBetween(started, window->mapped),
                    memory.peakKiB, end.maxResidentKiB, memory.anonymousKiB, memory.fileKiB, window->width,
                    window->height, quoted(window->title).c_str());
        if (!end.endedByTerm)
            std::fprintf(stderr, "window_timer: %s did not end on SIGTERM\n", options.command[0].c_str());
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "window_timer: %s\n", error.what());
        return 1;
    }
}
