// The printable report of spirona-calc: one self-contained HTML page (inline SVG and CSS,
// nothing fetched): for each design its sheet on one A4 page, the simulation on the next, then
// the pages of its 1:1 winding template.
#pragma once

#include <string>
#include <vector>

#include "calc_design.h"

namespace spirona::calc {

std::string reportHtml(const std::vector<CalcDesign>& designs, const CalcOptions& options);

}  // namespace spirona::calc
