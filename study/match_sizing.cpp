#include "match_sizing.h"

#include <cmath>

#include "figure_text.h"
#include "simulation.h"

namespace spirona::study {

namespace {

// The strip goes into the model once its match is sized for what the model is to check.
bool stripInModel(const DesignStudy& design, const StudyRequest& options) {
    return options.matchKind == StudyRequest::MatchKind::strip &&
           (design.simulation || !options.simulate);
}

}  // namespace

std::optional<std::string> stripProblem(const DesignStudy& design, const StudyRequest& options) {
    const analysis::QuarterWaveMatch& m = design.match;
    if (options.matchKind == StudyRequest::MatchKind::strip &&
        m.stripHeight >= design.record.gap.value) {
        return "--strip-height: the strip, " + fixed(m.stripHeight * 1000, 1) +
               " mm high, does not fit under the first turn, " +
               fixed(design.record.gap.value * 1000, 1) + " mm above the plate";
    }
    if (!stripInModel(design, options)) {
        return std::nullopt;
    }
    if (!std::isfinite(m.stripWidth)) {
        return "--match: no strip of 0.01 to 100 times its height in width has the " +
               fixed(m.transformerImpedance, 1) + " ohms the match needs; use coax";
    }
    if (nec::stripWireRadius({m.stripHeight, m.stripLength, m.transformerImpedance}) <
        m.stripHeight / 100) {
        return "--match: the " + fixed(m.transformerImpedance, 1) +
               " ohm strip is too narrow for its height to be modelled as a wire; use coax";
    }
    return std::nullopt;
}

nec::NecModel modelFor(const DesignStudy& design, const StudyRequest& options) {
    nec::NecModel model = options.nec;
    const analysis::QuarterWaveMatch& m = design.match;
    if (stripInModel(design, options) && !stripProblem(design, options)) {
        model.strip = nec::StripFeed{m.stripHeight, m.stripLength, m.transformerImpedance,
                                     m.stripEffectivePermittivity};
    }
    return model;
}

void matchSimulated(DesignStudy& design, const StudyRequest& options) {
    std::vector<analysis::LoadSample> sweep;
    for (const nec::NecImpedance& z : design.simulation->sweep) {
        sweep.push_back({z.mhz, z.ohms});
    }
    design.match = analysis::quarterWaveMatch(design.record, options.match, sweep,
                                              design.simulation->atDesign.ohms);
    // The strip to cut is the one sized here.
    design.build = buildFigures(design.record, options.nec, design.match);
}

std::optional<std::string> simulateStrip(DesignStudy& design, const StudyRequest& options) {
    if (auto problem = stripProblem(design, options)) {
        return problem;
    }
    const nec::NecModel model = modelFor(design, options);
    if (!model.strip) {
        return std::string("--match: the strip is not sized yet");
    }
    const nec::NecDeck deck = nec::necDeck(design.record, model);
    design.stripDeck = deck.cards;
    DesignStudy strip = design;
    if (auto failure = runSimulation(strip, deck, options)) {
        return failure->message;
    }
    design.stripSimulation = std::move(strip.simulation);
    design.stripModelNote = "the strip in NEC-2 is its line, a TL card of " +
                            fixed(model.strip->impedance, 1) + " ohms and " +
                            fixed(nec::stripElectricalLength(*model.strip) * 1000, 1) +
                            " mm from the connector to the helix's port at the plate";
    return std::nullopt;
}

}  // namespace spirona::study
