// SPDX-License-Identifier: MIT
#include "desktop/windows/WaylandOutputs.h"
#include "desktop/windows/X11ScreenSize.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Runs the probes with WAYLAND_DISPLAY and XDG_RUNTIME_DIR in a folder of
// the test's own, so that no compositor of the machine answers.
class DisplayProbesTest : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/display-probes.XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        runtimeDir = folder;
        setenv("XDG_RUNTIME_DIR", folder, 1);
        setenv("WAYLAND_DISPLAY", "wayland-probe", 1);
        unsetenv("WAYLAND_SOCKET");
    }
    void TearDown() override
    {
        if (listening >= 0)
            close(listening);
        std::filesystem::remove_all(runtimeDir);
    }

    // A socket where a compositor would be, which takes connections into its
    // queue and never answers.
    void listenWithoutAnswering()
    {
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listening, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = runtimeDir + "/wayland-probe";
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listening, 4), 0);
    }

    std::string runtimeDir;
    int listening = -1;
};

TEST_F(DisplayProbesTest, noCompositorAtTheNamedSocketIsNoAnswer)
{
    EXPECT_FALSE(readWaylandOutputs(5s).has_value());
}

// Without the limit this test would wait until ctest ends it.
TEST_F(DisplayProbesTest, aCompositorThatDoesNotAnswerIsNoAnswerAfterTheLimit)
{
    listenWithoutAnswering();
    EXPECT_FALSE(readWaylandOutputs(200ms).has_value());
}

TEST_F(DisplayProbesTest, aSocketHandedToQtIsLeftAlone)
{
    listenWithoutAnswering();
    setenv("WAYLAND_SOCKET", "1000", 1);
    EXPECT_FALSE(readWaylandOutputs(5s).has_value());
    EXPECT_STREQ(std::getenv("WAYLAND_SOCKET"), "1000");
}

TEST_F(DisplayProbesTest, aDisplayNameThatNamesNoXServerIsNoAnswer)
{
    setenv("DISPLAY", ":not-a-display", 1);
    EXPECT_FALSE(readX11ScreenSize().has_value());
}

} // namespace
