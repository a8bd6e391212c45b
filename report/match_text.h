// The match to the feed line in words: texts shared by the readable table and the report.
#pragma once

#include <ostream>
#include <string>

#include "build_text.h"
#include "quarter_wave_match.h"
#include "study.h"

namespace spirona::report {

std::string impedanceText(analysis::Impedance z);  // "208.6 - j49.3"
std::string bandText(const analysis::Band& band, double designMhz);
std::string matchBasisText(const analysis::QuarterWaveMatch& match);

// The match in the readable table.
void writeMatchText(const study::DesignStudy& design, std::ostream& out, Units units);

}  // namespace spirona::report
