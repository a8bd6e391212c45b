// spirona-calc's JSON: one document of every design, written a design at a time.
#include <cmath>
#include <numbers>

#include "figure_lists.h"

namespace spirona::report {

using namespace study;

namespace {

void jsonObject(std::ostream& out, const std::vector<Figure>& figures, const char* indent) {
    out << "{";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        out << (i ? "," : "") << "\n"
            << indent << "  " << jsonString(figures[i].name) << ": " << figures[i].text;
    }
    out << "\n" << indent << "}";
}

// The match's stock lines, best first, and its SWR across the sweep, beside its figures.
void writeMatchJson(std::ostream& out, const DesignStudy& d) {
    const analysis::QuarterWaveMatch& m = d.match;
    out << ",\n      \"match_stock\": [";
    for (std::size_t i = 0; i < m.stock.size(); ++i) {
        const analysis::StockSection& s = m.stock[i];
        std::vector<Figure> figures = {
            {"line", jsonString(s.id)},
            {"impedance_ohm", number(s.line.impedance)},
            {"length_wavelengths", number(s.line.theta / (2 * std::numbers::pi))},
            {"coax_length_mm", number(s.coaxLength * 1000)},
            {"swr", number(s.swrAtDesign)}};
        bandFigures(figures, "swr_under_2", s.under2);
        out << (i ? "," : "") << "\n        ";
        jsonObject(out, figures, "        ");
    }
    out << "\n      ],\n      \"match_sweep\": [";
    for (std::size_t i = 0; i < m.sweep.size(); ++i) {
        const bool strip = d.stripSimulation && i < d.stripSimulation->sweep.size();
        out << (i ? "," : "") << "\n        {\"mhz\": " << number(m.sweep[i].mhz)
            << ", \"bare_swr\": " << number(m.sweep[i].bare)
            << ", \"matched_swr\": " << number(m.sweep[i].matched)
            << ", \"strip_nec_swr\": " << (strip ? number(d.stripSimulation->sweep[i].swr) : "null")
            << "}";
    }
    out << (m.sweep.empty() ? "]" : "\n      ]");
}

}  // namespace

void writeJson(const DesignStudy& d, const study::StudyRequest& options, std::size_t n,
               std::ostream& out) {
    out << (n ? "," : "{\n  \"designs\": [") << "\n    {\n      \"inputs\": ";
    jsonObject(out, inputFigures(d, options), "      ");
    out << ",\n      \"results\": {";
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
        out << (i ? "," : "") << "\n        " << jsonString(kResultFields[i].name) << ": "
            << windowNumber(d.results[i]);
    }
    out << "\n      },\n      \"helix_as_wound\": ";
    jsonObject(out, woundFigures(d.record), "      ");
    out << ",\n      \"build\": ";
    jsonObject(out, buildFigureList(d.build, options.units), "      ");
    out << ",\n      \"gain_estimates\": [";
    for (std::size_t i = 0; i < d.gains.size(); ++i) {
        const analysis::GainEstimate& g = d.gains[i];
        out << (i ? "," : "") << "\n        {\"model\": " << jsonString(g.id)
            << ", \"gain_dbi\": " << number(g.dbi) << ", \"source\": " << jsonString(g.source)
            << ", \"valid_for\": " << jsonString(g.validity)
            << ", \"in_range\": " << (g.inRange ? "true" : "false")
            << ", \"checked_against_full_wave\": " << (g.checked ? "true" : "false")
            << ", \"error_low_db\": " << (g.checked ? number(g.errorLowDb) : "null")
            << ", \"error_high_db\": " << (g.checked ? number(g.errorHighDb) : "null")
            << ", \"warning\": " << jsonString(g.warning) << "}";
    }
    out << "\n      ],\n      \"match\": ";
    jsonObject(out, matchFigures(d), "      ");
    writeMatchJson(out, d);
    out << ",\n      \"pattern\": ";
    std::vector<Figure> pattern = patternFigures(d.pattern);
    jsonObject(out, pattern, "      ");
    out << ",\n      \"pattern_db\": [";
    for (std::size_t i = 0; i < d.pattern.db.size(); ++i) {
        out << (i ? ", " : "") << number(std::round(d.pattern.db[i] * 100) / 100);
    }
    out << "]";
    if (d.simulation) {
        const nec::NecSimulation& sim = *d.simulation;
        out << ",\n      \"simulation\": {\n        \"impedance_ohm\": {\"real\": "
            << number(sim.atDesign.ohms.real())
            << ", \"imag\": " << number(sim.atDesign.ohms.imag())
            << "},\n        \"swr\": " << number(sim.atDesign.swr)
            << ",\n        \"gain_dbi\": " << number(sim.totalDbi)
            << ",\n        \"right_hand_dbic\": " << number(sim.rightDbi)
            << ",\n        \"left_hand_dbic\": " << number(sim.leftDbi)
            << ",\n        \"axial_ratio_db\": " << number(sim.axialRatioDb)
            << ",\n        \"sense\": " << jsonString(sim.sense)
            << ",\n        \"half_power_beamwidth_deg\": " << number(sim.halfPowerBeamwidth)
            << ",\n        \"half_power_beamwidth_phi0_deg\": " << number(cutWidth(sim, 0))
            << ",\n        \"half_power_beamwidth_phi90_deg\": " << number(cutWidth(sim, 90))
            << ",\n        \"average_gain\": " << number(sim.averageGain)
            << ",\n        \"gain_uncertainty_db\": " << number(sim.gainUncertaintyDb)
            << ",\n        \"impedance_uncertainty_percent\": "
            << number(sim.impedanceUncertaintyPercent) << ",\n        \"sweep\": [";
        for (std::size_t i = 0; i < sim.sweep.size(); ++i) {
            const nec::NecImpedance& z = sim.sweep[i];
            out << (i ? "," : "") << "\n          {\"mhz\": " << number(z.mhz)
                << ", \"real\": " << number(z.ohms.real())
                << ", \"imag\": " << number(z.ohms.imag()) << ", \"swr\": " << number(z.swr) << "}";
        }
        out << "\n        ],\n        \"pattern\": [";
        for (std::size_t i = 0; i < sim.cut.size(); ++i) {
            out << (i ? ", " : "") << "{\"theta\": " << number(sim.cut[i].theta)
                << ", \"dbi\": " << number(sim.cut[i].totalDbi) << "}";
        }
        out << "]";
        if (sim.cuts.size() > 1) {
            out << ",\n        \"pattern_phi90\": [";
            const auto& points = sim.cuts[1].points;
            for (std::size_t i = 0; i < points.size(); ++i) {
                out << (i ? ", " : "") << "{\"theta\": " << number(points[i].theta)
                    << ", \"dbi\": " << number(points[i].totalDbi) << "}";
            }
            out << "]";
        }
        out << "\n      }";
    }
    if (d.dish) {
        out << ",\n      \"dish\": {";
        for (const Figure& f : dishFigures(*d.dish)) {
            out << "\n        " << jsonString(f.name) << ": " << f.text << ",";
        }
        out << "\n        \"turns_scan\": [";
        for (std::size_t i = 0; i < d.dish->scan.size(); ++i) {
            out << (i ? "," : "")
                << "\n          {\"turns\": " << windowNumber(d.dish->scan[i].turns);
            for (const Figure& f : dishFeedFigures(d.dish->scan[i])) {
                out << ", " << jsonString(f.name) << ": " << f.text;
            }
            out << "}";
        }
        out << (d.dish->scan.empty() ? "" : "\n        ") << "]\n      }";
    }
    out << "\n    }";
}

}  // namespace spirona::report
