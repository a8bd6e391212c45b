#include "ending_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace spirona {

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// A signal handler reaches only static storage: the socket's writing end, and what the
// handlers replaced. One window per program.
volatile sig_atomic_t writeEnd = -1;
std::array<int, 2> sockets = {-1, -1};
std::array<struct sigaction, kSignals.size()> previous{};
std::array<bool, kSignals.size()> installed{};

extern "C" void onWindowSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (writeEnd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

EndingSignals::EndingSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets.data()) != 0) {
        return;  // the signals keep their default action
    }
    writeEnd = sockets[0];
    notifier_ = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        // Only the first: the program is on its way out.
        if (::read(sockets[1], &byte, 1) == 1) {
            notifier_->setEnabled(false);
            emit received(byte);
        }
    });
    struct sigaction action {};
    action.sa_handler = onWindowSignal;
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // A signal the program was started ignoring (nohup) stays ignored.
        struct sigaction now {};
        ::sigaction(kSignals[i], nullptr, &now);
        if (now.sa_handler != SIG_IGN) {
            installed[i] = ::sigaction(kSignals[i], &action, &previous[i]) == 0;
        }
    }
}

EndingSignals::~EndingSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed[i]) {
            ::sigaction(kSignals[i], &previous[i], nullptr);
            installed[i] = false;
        }
    }
    writeEnd = -1;
    for (int& fd : sockets) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

void EndingSignals::endAs(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);  // not reached: the default action of these signals ends the program
}

}  // namespace spirona
