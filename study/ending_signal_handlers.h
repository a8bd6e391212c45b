// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP) and what handled them before
// a handler of ours: ours set unless the program was started ignoring the signal (nohup, a
// background job), the earlier ones put back.
#pragma once

#include <array>
#include <csignal>
#include <cstddef>

namespace spirona::study {

class EndingSignalHandlers {
public:
    void install(void (*handler)(int), int flags) {
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = flags;
        ::sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            struct sigaction now {};
            ::sigaction(kSignals[i], nullptr, &now);
            if (now.sa_handler != SIG_IGN) {
                installed_[i] = ::sigaction(kSignals[i], &action, &previous_[i]) == 0;
            }
        }
    }

    void restore() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            if (installed_[i]) {
                ::sigaction(kSignals[i], &previous_[i], nullptr);
                installed_[i] = false;
            }
        }
    }

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
};

}  // namespace spirona::study
