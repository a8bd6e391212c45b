#include "calc_match.h"

#include <cmath>

#include "calc_simulation.h"

namespace spirona::calc {

nec::NecModel modelFor(const CalcDesign& design, const CalcOptions& options) {
    nec::NecModel model = options.nec;
    const analysis::QuarterWaveMatch& m = design.match;
    if (options.matchKind == CalcOptions::MatchKind::strip &&
        (design.simulation || !options.simulate)) {
        model.strip = nec::StripFeed{m.stripHeight, m.stripLength, m.transformerImpedance};
    }
    return model;
}

void matchSimulated(CalcDesign& design, const CalcOptions& options) {
    std::vector<analysis::LoadSample> sweep;
    for (const nec::NecImpedance& z : design.simulation->sweep) {
        sweep.push_back({z.mhz, z.ohms});
    }
    design.match = analysis::quarterWaveMatch(design.record, options.match, sweep,
                                              design.simulation->atDesign.ohms);
}

std::optional<std::string> simulateStrip(CalcDesign& design, nec::NecDeck& deck,
                                         const CalcOptions& options) {
    const analysis::QuarterWaveMatch& m = design.match;
    if (!std::isfinite(m.stripWidth)) {
        return "--match strip: no strip " + std::to_string(m.stripHeight * 1000) +
               " mm over the ground plane has the " + std::to_string(m.transformerImpedance) +
               " ohms the match needs; change --strip-height";
    }
    if (nec::stripWireRadius({m.stripHeight, m.stripLength, m.transformerImpedance}) <
        m.stripHeight / 100) {
        return "--match strip: the strip is too narrow for its height to be modelled as a wire; "
               "lower --strip-height";
    }
    deck = nec::necDeck(design.record, modelFor(design, options));
    CalcDesign strip = design;
    if (auto failure = runSimulation(strip, deck, options)) {
        return failure;
    }
    design.stripSimulation = std::move(strip.simulation);
    if (options.nec.ground == nec::NecModel::Ground::disc) {
        design.stripModelNote =
            "over the wire-grid disc the strip lies over a few grid wires, not a plane, so NEC-2's "
            "figure is not a check of the line; --ground perfect checks it";
    }
    return std::nullopt;
}

}  // namespace spirona::calc
