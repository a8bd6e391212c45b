// A design's sweep split into single-frequency nec2c runs, solved side by side, and merged back
// into one report in order of frequency, as one run of the whole deck would give it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "nec_deck.h"
#include "nec_runner.h"

namespace spirona::nec {

// One nec2c run of a sweep: a frequency, and at the design frequency the pattern too.
struct NecSolve {
    double mhz;
    bool withPattern;
};

// The runs of a deck: the design frequency with the pattern first (the longest run), then the
// rest of the sweep, lowest first; the design frequency is solved once.
std::vector<NecSolve> sweepSolves(const NecDeck& deck);

// The deck's sweep and pattern solved by control.jobs processes at a time; one report.
std::variant<std::string, NecFailure> runSweep(const NecDeck& deck, const NecRunControl& control);

// How many processes this machine runs at once: the processors this program may use.
int hardwareJobs();

}  // namespace spirona::nec
