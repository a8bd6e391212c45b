// The report's full-wave section: nec2c's figures and the SWR across the sweep.
#include "report_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "calc_output.h"
#include "number_text.h"

namespace spirona::calc::report {

// Turns a finished simulation into the report's table of results with an SWR chart beside it.
// simulationSection writes the figures at the design frequency and along the axis, then calls
// swrPlot for the chart, which returns a self-contained SVG string. The simulation must be present
// before the section is asked for, and its sweep must hold at least one point, because the chart
// takes its frequency range from the first and last. The points are expected in order of
// frequency.
std::string swrPlot(const nec::NecSimulation& sim, double designMhz) {
    const double width = 330, height = 170, left = 38, right = 12, top = 10, bottom = 30;
    const double lowest = sim.sweep.front().mhz, highest = sim.sweep.back().mhz;
    // Starting at 2 and capping each point at 10 keeps the top of the scale between 2 and 10: a
    // worst SWR of 3.4 gives 4, and one of 25 gives 10. It also keeps top_swr - 1, a divisor
    // below, from reaching zero.
    double worst = 2;
    for (const auto& z : sim.sweep) {
        worst = std::max(worst, std::min(z.swr, 10.0));
    }
    const double top_swr = std::ceil(worst);
    // A sweep of one frequency has no width to divide by, so its point goes to the middle, at 178.
    const auto x = [&](double mhz) {
        return left + (width - left - right) *
                          (highest > lowest ? (mhz - lowest) / (highest - lowest) : 0.5);
    };
    // SVG heights grow downwards, hence the 1 minus. With a top of 4, an SWR of 1 lands at 140,
    // 2.5 at 75 and 4 at 10; higher values are held on the top edge.
    const auto y = [&](double swr) {
        return top + (height - top - bottom) * (1 - (std::min(swr, top_swr) - 1) / (top_swr - 1));
    };
    std::ostringstream svg;
    svg << "<svg viewBox=\"0 0 " << width << ' ' << height
        << "\" role=\"img\" aria-label=\"SWR across the sweep\">";
    for (int swr = 1; swr <= top_swr; ++swr) {
        svg << "<line x1=\"" << left << "\" y1=\"" << px(y(swr)) << "\" x2=\"" << width - right
            << "\" y2=\"" << px(y(swr)) << "\" stroke=\"#e3e7eb\"/><text x=\"" << left - 5
            << "\" y=\"" << px(y(swr) + 3) << "\" font-size=\"8\" text-anchor=\"end\">" << swr
            << "</text>";
    }
    for (const double mhz : {lowest, designMhz, highest}) {
        svg << "<text x=\"" << px(x(mhz)) << "\" y=\"" << height - 16
            << "\" font-size=\"8\" text-anchor=\"middle\">" << fixed(mhz, 1) << "</text>";
    }
    svg << "<line x1=\"" << px(x(designMhz)) << "\" y1=\"" << top << "\" x2=\"" << px(x(designMhz))
        << "\" y2=\"" << height - bottom << "\" stroke=\"#8a949e\" stroke-dasharray=\"3 3\"/>"
        << "<text x=\"" << px((left + width - right) / 2) << "\" y=\"" << height - 3
        << "\" font-size=\"8.5\" text-anchor=\"middle\">MHz</text><polyline points=\"";
    // The points attribute was left open by the statement above and is closed just after this
    // loop, so nothing else may be written in between.
    for (const auto& z : sim.sweep) {
        svg << px(x(z.mhz)) << ',' << px(y(z.swr)) << ' ';
    }
    svg << "\" fill=\"none\" stroke=\"#1f5fa8\" stroke-width=\"1.6\"/></svg>";
    return svg.str();
}

void simulationSection(std::ostringstream& html, const CalcDesign& d) {
    const nec::NecSimulation& sim = *d.simulation;
    // The sign of the reactance is printed apart from its size, which is why fabs follows: -12.34
    // becomes a minus sign, j and 12.3.
    const auto z = sim.atDesign.ohms;
    html
        << "<h2>Full-wave check with nec2c</h2><div class=\"row\"><div><table>"
        << "<tr><td>Input impedance at " << escaped(d.frequency) << " MHz</td><td class=\"num\">"
        << fixed(z.real(), 1) << (z.imag() < 0 ? " \u2212 j" : " + j")
        << fixed(std::fabs(z.imag()), 1) << "</td><td class=\"unit\">\u03a9</td></tr>"
        << "<tr><td>SWR against " << fixed(d.match.lineImpedance, 1)
        << " \u03a9, unmatched</td><td class=\"num\">" << fixed(sim.atDesign.swr, 2)
        << "</td><td></td></tr><tr><td>Gain along the axis</td><td class=\"num\">"
        << fixed(sim.totalDbi, 2) << "</td><td class=\"unit\">dBi</td></tr>"
        << "<tr><td>\u2026 right-hand circular</td><td class=\"num\">" << fixed(sim.rightDbi, 2)
        << "</td><td class=\"unit\">dBic</td></tr><tr><td>\u2026 left-hand circular</td>"
        << "<td class=\"num\">" << fixed(sim.leftDbi, 2)
        << "</td><td class=\"unit\">dBic</td></tr><tr><td>Axial ratio ("
        << (sim.sense == "RIGHT"  ? "right-hand"
            : sim.sense == "LEFT" ? "left-hand"
                                  : "linear")
        << ")</td><td class=\"num\">" << fixed(sim.axialRatioDb, 2)
        << "</td><td class=\"unit\">dB</td></tr><tr><td>Half-power beamwidth</td>"
        << "<td class=\"num\">" << fixed(sim.halfPowerBeamwidth, 1)
        << "</td><td class=\"unit\">\u00b0</td></tr></table>"
        << "<p class=\"note\">The helix as wound, in free space over its wire-grid reflector or "
           "over a perfect ground, simulated by NEC-2; its pattern is the green curve on the "
           "design sheet.</p>"
        << "</div><div><p class=\"note\" style=\"margin-top:0\">SWR across the sweep, unmatched</p>"
        << swrPlot(sim, d.record.Frequency.value) << "</div></div>";
}

}  // namespace spirona::calc::report
