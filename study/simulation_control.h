// A full-wave check that can be watched and stopped from outside: progress as the sweep's
// frequencies finish, and a flag that stops nec2c at once and leaves nothing behind.
#pragma once

#include <atomic>
#include <functional>

namespace spirona::study {

struct SimulationControl {
    std::function<void(int done, int total)> onProgress;  // called on the simulating thread
    // Set from another thread to stop every nec2c at once. Without one, the run stops on
    // SIGINT, SIGTERM or SIGHUP and the program then ends as the signal asks.
    const std::atomic<bool>* cancel = nullptr;
};

// The message a cancelled simulation ends with.
inline constexpr const char* kSimulationCancelled = "the simulation was cancelled";

}  // namespace spirona::study
