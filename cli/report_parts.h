// The sections of spirona-calc's printable report, each in a file of its own, and what they
// share: the style sheet and HTML escaping.
#pragma once

#include <sstream>
#include <string>

#include "calc_design.h"

namespace spirona::calc::report {

extern const char* const kStyle;

// Text made safe inside HTML elements and attribute values.
std::string escaped(const std::string& text);
// An SVG coordinate, to a tenth of a unit.
std::string px(double x);

// The helix seen from the side over its reflector, to scale, with its dimensions.
std::string sideView(const CalcDesign& d);
// The pattern in dB on a polar grid, the axis of the helix upwards, with its beamwidths.
std::string polarPattern(const CalcDesign& d);
// SWR against the feed line across the simulated sweep, bare and through the match.
std::string swrPlot(const CalcDesign& d);
// The matching strip to scale: from above along the first turn, and unrolled from the side.
std::string stripView(const CalcDesign& d);

void simulationSection(std::ostringstream& html, const CalcDesign& d);
void designTable(std::ostringstream& html, const CalcDesign& d);
void gainTable(std::ostringstream& html, const CalcDesign& d);
void matchTable(std::ostringstream& html, const CalcDesign& d);

}  // namespace spirona::calc::report
