// The full-wave check of spirona-calc: the design's NEC-2 deck run through nec2c.
#pragma once

#include <optional>
#include <string>

#include "calc_design.h"
#include "nec_deck.h"

namespace spirona::calc {

// Simulates the design from its deck and keeps the result in it, with the match sized again
// for the simulated impedance; with --match strip the strip is simulated too, from a deck of
// its own kept in the design. The reason when that cannot be done.
std::optional<std::string> simulate(CalcDesign& design, const nec::NecDeck& deck,
                                    const CalcOptions& options);

// One run of a deck through nec2c, read back into the design's simulation.
std::optional<std::string> runSimulation(CalcDesign& design, const nec::NecDeck& deck,
                                         const CalcOptions& options);

}  // namespace spirona::calc
