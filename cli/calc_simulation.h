// The full-wave check of spirona-calc: the design's NEC-2 deck run through nec2c, planned within
// the memory and time it may take, and stopped cleanly when the program is interrupted.
#pragma once

#include <optional>
#include <string>

#include "calc_design.h"
#include "nec_deck.h"

namespace spirona::calc {

struct SimulationFailure {
    std::string message;  // one line
    int exitStatus;       // 2 refused before it started, 3 failed
};

// Simulates the design from its deck and keeps the result in it; why that cannot be done
// otherwise. An interrupting signal ends the program, once nec2c and its files are gone.
std::optional<SimulationFailure> simulate(CalcDesign& design, const nec::NecDeck& deck,
                                          const CalcOptions& options);

}  // namespace spirona::calc
