// SPDX-License-Identifier: MIT
#include "ClipboardHelper.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace {

// Sends all of `data` without waiting: a helper that does not read what it
// was sent is as good as gone.
bool sendAll(int socket, const QByteArray &data)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(socket, data.constData() + sent, std::size_t(data.size() - sent),
                               MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace

ClipboardHelper::ClipboardHelper(QString program, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
{
}

ClipboardHelper::~ClipboardHelper()
{
    release();
}

bool ClipboardHelper::copy(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray data = line.toUtf8() + '\n';
    if (m_socket >= 0 && sendAll(m_socket, data))
        return true;
    release();
    if (!start())
        return false;
    if (sendAll(m_socket, data))
        return true;
    release();
    return false;
}

bool ClipboardHelper::start()
{
    // Everything the child needs is made before fork: between fork and exec
    // only async-signal-safe calls are allowed.
    QByteArray path = QFile::encodeName(m_program);
    if (access(path.constData(), X_OK) != 0)
        return false;
    char *argv[] = {path.data(), nullptr};
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;

    const pid_t child = fork();
    if (child == 0) {
        // A grandchild, so that the helper is nobody's child here and may
        // outlive the service, in a session of its own.
        const pid_t grandchild = fork();
        if (grandchild != 0)
            _exit(grandchild < 0 ? 1 : 0);
        setsid();
        // The socket is the helper's standard input (texts) and output
        // ("lost"); dup2 leaves the copies open across exec. Standard error
        // stays the service's, which the session's journal keeps.
        if (dup2(fds[1], STDIN_FILENO) < 0 || dup2(fds[1], STDOUT_FILENO) < 0)
            _exit(1);
        close_range(3, ~0U, 0);
        execv(argv[0], argv);
        _exit(127);
    }
    close(fds[1]);
    int status = 0;
    pid_t waited = -1;
    if (child > 0) {
        do
            waited = waitpid(child, &status, 0);
        while (waited < 0 && errno == EINTR);
    }
    if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        close(fds[0]);
        return false;
    }
    m_socket = fds[0];
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ClipboardHelper::readHelper);
    return true;
}

void ClipboardHelper::readHelper()
{
    char buffer[256];
    const ssize_t got = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // The helper ended, or another program took the clipboard over: the next
    // result goes to a new helper. Letting go of this one ends it, unless a
    // result that crossed its "lost" made it the owner again; then it ends
    // when it loses that one.
    release();
}

void ClipboardHelper::release()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
}
