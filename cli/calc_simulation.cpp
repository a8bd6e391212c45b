#include "calc_simulation.h"

#include "calc_match.h"
#include "calc_output.h"
#include "nec_runner.h"

namespace spirona::calc {

std::optional<std::string> runSimulation(CalcDesign& design, const nec::NecDeck& deck,
                                         const CalcOptions& options) {
    auto run = nec::runNec(deck.cards, std::chrono::seconds(options.necTimeLimit));
    if (const auto* failure = std::get_if<nec::NecFailure>(&run)) {
        return failure->message;
    }
    auto read = nec::readNecReport(std::get<std::string>(run), design.record.Frequency.value,
                                   options.match.lineImpedance);
    if (const auto* what = std::get_if<std::string>(&read)) {
        return "the report of nec2c cannot be read: " + *what;
    }
    design.simulation = std::get<nec::NecSimulation>(std::move(read));
    return std::nullopt;
}

std::optional<std::string> simulate(CalcDesign& design, const nec::NecDeck& deck,
                                    const CalcOptions& options) {
    if (auto failure = runSimulation(design, deck, options)) {
        return failure;
    }
    const bool disc = options.nec.ground == nec::NecModel::Ground::disc;
    design.simulatedModel =
        std::string(options.nec.hand == nec::NecModel::Hand::right ? "right" : "left") +
        "-handed, wire " + fixed(2000 * deck.wireRadius, 1) + " mm, " +
        (disc ? "in free space over a wire-grid disc of the ground-plane diameter"
              : "over a perfect ground");
    matchSimulated(design, options);
    if (options.matchKind == CalcOptions::MatchKind::strip) {
        return simulateStrip(design, options);
    }
    return std::nullopt;
}

}  // namespace spirona::calc
