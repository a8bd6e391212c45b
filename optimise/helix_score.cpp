#include "helix_score.h"

#include <algorithm>
#include <cmath>

#include "quarter_wave_match.h"

namespace spirona::optimise {

const FrequencyScore& HelixScore::design() const {
    return *std::min_element(at.begin(), at.end(), [&](const auto& a, const auto& b) {
        return std::fabs(a.mhz - designMhz) < std::fabs(b.mhz - designMhz);
    });
}

double HelixScore::leastGainDbi() const {
    double least = INFINITY;
    for (const FrequencyScore& f : at) {
        least = std::min(least, f.gainDbi);
    }
    return least;
}

double HelixScore::worstAxialRatioDb() const {
    double worst = 0;
    for (const FrequencyScore& f : at) {
        worst = std::max(worst, f.axialRatioDb);
    }
    return worst;
}

double HelixScore::worstSwr() const {
    double worst = 1;
    for (const FrequencyScore& f : at) {
        worst = std::max(worst, f.swr);
    }
    return worst;
}

nec::NecDeck shapeDeck(const HelixShape& shape, double mhz, const ModelChoice& model) {
    nec::NecModel m;
    m.hand = model.hand;
    m.ground = model.ground;
    m.wireDiameter = shape.wireDiameter;
    m.sweepSteps = 0;
    m.density = model.density;
    return nec::necDeck(designRecordAt(shape, mhz), m);
}

std::variant<HelixScore, nec::NecFailure> scoreHelix(const HelixShape& shape,
                                                     const std::vector<double>& frequencies,
                                                     const ModelChoice& model, SolveCache& cache) {
    std::vector<nec::NecDeck> decks;
    for (const double mhz : frequencies) {
        decks.push_back(shapeDeck(shape, mhz, model));
    }
    auto solved = cache.solve(decks);
    if (const auto* failure = std::get_if<nec::NecFailure>(&solved)) {
        return *failure;
    }
    const auto& sims = std::get<std::vector<nec::NecSimulation>>(solved);
    HelixScore score;
    score.designMhz = shape.mhz;
    std::vector<analysis::LoadSample> loads;
    analysis::Impedance atDesign{};
    for (std::size_t k = 0; k < sims.size(); ++k) {
        loads.push_back({frequencies[k], sims[k].atDesign.ohms});
        if (std::fabs(frequencies[k] - shape.mhz) <= 1e-9 * shape.mhz) {
            atDesign = sims[k].atDesign.ohms;
        }
    }
    analysis::MatchOptions options;
    options.lineImpedance = model.lineOhms;
    const analysis::QuarterWaveMatch match =
        analysis::quarterWaveMatch(designRecord(shape), options, loads, atDesign);
    for (std::size_t k = 0; k < sims.size(); ++k) {
        score.at.push_back(
            {frequencies[k], sims[k].totalDbi, sims[k].axialRatioDb, match.sweep[k].matched});
    }
    return score;
}

}  // namespace spirona::optimise
