// The match of spirona-calc: sized for the simulated impedance once there is one, and the
// strip put into the NEC-2 model with --match strip.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "calc_design.h"
#include "nec_deck.h"

namespace spirona::calc {

// The model of a design: the options', with the strip of the design's match at the feed when
// --match strip asks for it and the match is sized (from the simulation, when there is to be
// one).
nec::NecModel modelFor(const CalcDesign& design, const CalcOptions& options);

// Why the strip of the design's match cannot go into its model, when --match strip asks for it
// there now: no strip of that height has the impedance, or it is too narrow to be a wire.
std::optional<std::string> stripProblem(const CalcDesign& design, const CalcOptions& options);

// Sizes the match again for the simulated impedance.
void matchSimulated(CalcDesign& design, const CalcOptions& options);

// With --match strip: the deck with the strip sized from the simulation, kept in the design
// and run through nec2c. The reason when it cannot be done.
std::optional<std::string> simulateStrip(CalcDesign& design, const CalcOptions& options);

// Texts shared by the table and the report.
std::string impedanceText(analysis::Impedance z);  // "208.6 - j49.3"
std::string bandText(const analysis::Band& band, double designMhz);
std::string matchBasisText(const analysis::QuarterWaveMatch& match);

// The match in the readable table.
void writeMatchText(const CalcDesign& design, std::ostream& out);

}  // namespace spirona::calc
