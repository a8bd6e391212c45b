// A one-port sweep as an analyser measures it: the reflection coefficient at each frequency,
// against the reference impedance the analyser was calibrated to.
#pragma once

#include <complex>
#include <vector>

namespace spirona::measure {

struct ReflectionPoint {
    double mhz;
    std::complex<double> gamma;  // S11 against the sweep's reference impedance
};

struct OnePortSweep {
    double referenceOhms = 50;
    std::vector<ReflectionPoint> points;  // frequencies strictly rising
};

}  // namespace spirona::measure
