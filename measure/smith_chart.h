// A Smith chart as an SVG image: the grid of constant resistance and reactance, and one or more
// named traces of reflection coefficients (what was measured, what was predicted) with a legend.
#pragma once

#include <complex>
#include <span>
#include <string>
#include <vector>

namespace spirona::measure {

struct SmithTrace {
    std::string name;                          // shown in the legend
    std::vector<std::complex<double>> gammas;  // in order of frequency; non-finite ones left out
};

// The chart, its grid labelled in ohms against referenceOhms. The first trace is drawn solid,
// the second dashed in another colour, so that they stay apart in grey print too.
std::string smithChartSvg(std::span<const SmithTrace> traces, double referenceOhms = 50);

}  // namespace spirona::measure
