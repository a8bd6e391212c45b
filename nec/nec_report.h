// What spirona-calc reads from nec2c's report: the input impedance at every swept frequency and
// the pattern cut at the design frequency, summed up against the feed line.
#pragma once

#include <complex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace spirona::nec {

struct NecImpedance {
    double mhz;
    std::complex<double> ohms;
    double swr;  // against the feed line
};

struct NecPatternPoint {
    double theta;  // degrees from the axis; negative on the far side of the cut
    double totalDbi;
    double axialRatio;  // minor / major, 0 to 1, as NEC-2 gives it
    std::string sense;  // RIGHT, LEFT or LINEAR
};

struct NecSimulation {
    std::vector<NecImpedance> sweep;
    NecImpedance atDesign;
    std::vector<NecPatternPoint> cut;
    // Along the axis:
    double totalDbi;
    double rightDbi;  // right-hand circular component
    double leftDbi;
    double axialRatioDb;  // major over minor, in dB (0 for perfect circular)
    std::string sense;
    double halfPowerBeamwidth;  // degrees, from the cut
};

// Reads a report; a message saying what is missing when it cannot.
std::variant<NecSimulation, std::string> readNecReport(std::string_view report, double designMhz,
                                                       double lineOhms);

double swrOf(std::complex<double> load, double lineOhms);

}  // namespace spirona::nec
