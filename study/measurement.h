// An analyser's measurement of the built helix as the study takes it (the file read, its name
// as given), and what the study makes of it: the measured figures on the feed line beside the
// same figures of the prediction at the connector.
#pragma once

#include <string>

#include "one_port_sweep.h"
#include "reflection.h"

namespace spirona::study {

struct MeasuredFile {
    std::string name;  // as given, for the outputs
    measure::OnePortSweep sweep;
};

struct Measurement {
    std::string file;
    double fileReferenceOhms;        // what the analyser was calibrated to
    measure::SweepFigures measured;  // on the match's feed line
    // What the prediction stands on: the simulated helix through the designed section, the
    // strip as NEC-2 modelled it, or the window's estimate (a real load, one point).
    enum class Basis { simulated, strip, estimate };
    Basis basis;
    measure::SweepFigures predicted;  // on the same line, at the connector, through the match
};

}  // namespace spirona::study
