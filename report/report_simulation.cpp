// The report's full-wave section: nec2c's figures and the SWR across the sweep.
#include "report_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <tuple>

#include "figure_text.h"
#include "number_text.h"

namespace spirona::report {

std::string swrPlot(const DesignStudy& d) {
    const nec::NecSimulation& sim = *d.simulation;
    const analysis::QuarterWaveMatch& m = d.match;
    const double designMhz = d.record.Frequency.value;
    const double width = 330, height = 190, left = 38, right = 12, top = 10, bottom = 50;
    const double lowest = sim.sweep.front().mhz, highest = sim.sweep.back().mhz;
    double worst = 2;
    for (const auto& z : sim.sweep) {
        worst = std::max(worst, std::min(z.swr, 10.0));
    }
    const double top_swr = std::ceil(worst);
    const auto x = [&](double mhz) {
        return left + (width - left - right) *
                          (highest > lowest ? (mhz - lowest) / (highest - lowest) : 0.5);
    };
    const auto y = [&](double swr) {
        return top + (height - top - bottom) * (1 - (std::min(swr, top_swr) - 1) / (top_swr - 1));
    };
    std::ostringstream svg;
    svg << "<svg viewBox=\"0 0 " << width << ' ' << height
        << "\" role=\"img\" aria-label=\"SWR across the sweep, bare and matched\">";
    // The matched bands behind the curves, each shaded only up to its own limit: the box of
    // frequencies and SWRs where the match holds under 2, and under 1.5.
    for (const auto& [band, limit, shade] : {std::tuple{m.matchedUnder2, 2.0, "#e6f1e7"},
                                             std::tuple{m.matchedUnder15, 1.5, "#c7e3ca"}}) {
        if (!band.empty) {
            svg << "<rect x=\"" << px(x(band.lowMhz)) << "\" y=\"" << px(y(limit)) << "\" width=\""
                << px(x(band.highMhz) - x(band.lowMhz)) << "\" height=\"" << px(y(1) - y(limit))
                << "\" fill=\"" << shade << "\"/>";
        }
    }
    for (int swr = 1; swr <= top_swr; ++swr) {
        svg << "<line x1=\"" << left << "\" y1=\"" << px(y(swr)) << "\" x2=\"" << width - right
            << "\" y2=\"" << px(y(swr)) << "\" stroke=\"#e3e7eb\"/><text x=\"" << left - 5
            << "\" y=\"" << px(y(swr) + 3) << "\" font-size=\"8\" text-anchor=\"end\">" << swr
            << "</text>";
    }
    svg << "<line x1=\"" << left << "\" y1=\"" << px(y(1.5)) << "\" x2=\"" << width - right
        << "\" y2=\"" << px(y(1.5)) << "\" stroke=\"#c9d0d8\" stroke-dasharray=\"2 2\"/>";
    for (const double mhz : {lowest, designMhz, highest}) {
        svg << "<text x=\"" << px(x(mhz)) << "\" y=\"" << height - bottom + 11
            << "\" font-size=\"8\" text-anchor=\"middle\">" << fixed(mhz, 1) << "</text>";
    }
    svg << "<line x1=\"" << px(x(designMhz)) << "\" y1=\"" << top << "\" x2=\"" << px(x(designMhz))
        << "\" y2=\"" << height - bottom << "\" stroke=\"#8a949e\" stroke-dasharray=\"3 3\"/>"
        << "<text x=\"" << px((left + width - right) / 2) << "\" y=\"" << height - bottom + 21
        << "\" font-size=\"8.5\" text-anchor=\"middle\">MHz</text>";
    const auto curve = [&](const auto& points, const char* colour, const char* dash) {
        svg << "<polyline points=\"";
        for (const auto& [mhz, swr] : points) {
            svg << px(x(mhz)) << ',' << px(y(swr)) << ' ';
        }
        svg << "\" class=\"curve\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.6\""
            << " stroke-dasharray=\"" << dash << "\"/>";
    };
    std::vector<std::pair<double, double>> bare, matched, strip;
    for (const auto& z : sim.sweep) {
        bare.emplace_back(z.mhz, z.swr);
    }
    for (const auto& s : m.sweep) {
        matched.emplace_back(s.mhz, s.matched);
    }
    curve(bare, "#1f5fa8", "none");
    curve(matched, "#b5652b", "none");
    if (d.stripSimulation) {
        for (const auto& z : d.stripSimulation->sweep) {
            strip.emplace_back(z.mhz, z.swr);
        }
        curve(strip, "#2f7d32", "4 2");
    }
    svg << "<text x=\"" << left << "\" y=\"" << height - 14 << "\" font-size=\"8\">"
        << "<tspan fill=\"#1f5fa8\">\u2014 bare</tspan>  <tspan fill=\"#b5652b\">\u2014 through "
           "the "
        << fixed(m.transformerImpedance, 1) << " \u03a9 section</tspan>"
        << (d.stripSimulation ? "  <tspan fill=\"#2f7d32\">- - the strip in NEC-2</tspan>" : "")
        << "</text><text x=\"" << left << "\" y=\"" << height - 4
        << "\" font-size=\"8\">shaded: where the matched SWR is under 2, and under "
           "1.5</text></svg>";
    return svg.str();
}

void simulationSection(std::ostringstream& html, const DesignStudy& d) {
    const nec::NecSimulation& sim = *d.simulation;
    const auto z = sim.atDesign.ohms;
    html << "<h2>Full-wave check with nec2c</h2><div class=\"row\"><div><table>"
         << "<tr><td>Input impedance at the connector on the plate, " << escaped(d.frequency)
         << " MHz</td><td class=\"num\">" << fixed(z.real(), 1)
         << (z.imag() < 0 ? " \u2212 j" : " + j") << fixed(std::fabs(z.imag()), 1) << " \u00b1 "
         << fixed(sim.impedanceUncertaintyPercent, 0)
         << " %</td><td class=\"unit\">\u03a9</td></tr>"
         << "<tr><td>SWR against " << fixed(d.match.lineImpedance, 1)
         << " \u03a9, unmatched</td><td class=\"num\">" << fixed(sim.atDesign.swr, 2)
         << "</td><td></td></tr><tr><td>Gain along the axis</td><td class=\"num\">"
         << fixed(sim.totalDbi, 2) << " \u00b1 " << fixed(sim.gainUncertaintyDb, 2)
         << "</td><td class=\"unit\">dBi</td></tr>"
         << "<tr><td>\u2026 right-hand circular</td><td class=\"num\">" << fixed(sim.rightDbi, 2)
         << "</td><td class=\"unit\">dBic</td></tr><tr><td>\u2026 left-hand circular</td>"
         << "<td class=\"num\">" << fixed(sim.leftDbi, 2)
         << "</td><td class=\"unit\">dBic</td></tr><tr><td>Axial ratio ("
         << (sim.sense == "RIGHT"  ? "right-hand"
             : sim.sense == "LEFT" ? "left-hand"
                                   : "linear")
         << ")</td><td class=\"num\">" << fixed(sim.axialRatioDb, 2)
         << "</td><td class=\"unit\">dB</td></tr>";
    for (const nec::NecCut& cut : sim.cuts) {
        html << "<tr><td>Half-power beamwidth, \u03c6 = " << fixed(cut.phi, 0)
             << "\u00b0</td><td class=\"num\">" << fixed(cut.halfPowerBeamwidth, 1)
             << "</td><td class=\"unit\">\u00b0</td></tr>";
    }
    if (std::isfinite(sim.averageGain)) {
        html << "<tr><td>NEC's average gain (1 when sound)</td><td class=\"num\">"
             << fixed(sim.averageGain, 3) << "</td><td></td></tr>";
    }
    html
        << "</table>"
        << "<p class=\"note\">The helix as wound, in free space over its wire-grid reflector or "
           "over a perfect ground, simulated by NEC-2; its two principal cuts are the green curves "
           "above. The impedance depends on the length of the feed gap, which a model cannot "
           "know.</p>"
        << "</div><div><p class=\"note\" style=\"margin-top:0\">SWR across the sweep</p>"
        << swrPlot(d) << "</div></div>";
}

}  // namespace spirona::report
