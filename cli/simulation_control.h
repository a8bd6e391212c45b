// A full-wave check that can be watched and stopped from outside: progress as the sweep's
// frequencies finish, and a flag that stops nec2c at once and leaves nothing behind.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "calc_design.h"
#include "nec_deck.h"

namespace spirona::calc {

struct SimulationControl {
    std::function<void(int done, int total)> onProgress;  // may be called from other threads
    const std::atomic<bool>* cancel = nullptr;
};

// simulate() under a control; the reason when there is no simulation, cancelling included.
std::optional<std::string> simulate(CalcDesign& design, const nec::NecDeck& deck,
                                    const CalcOptions& options, const SimulationControl& control);

// Whether a cancel stops nec2c at once; until the runner can, it takes effect between runs.
inline constexpr bool kCancelStopsNec2c = false;

// The message a cancelled simulation ends with.
inline constexpr const char* kSimulationCancelled = "the simulation was cancelled";

}  // namespace spirona::calc
