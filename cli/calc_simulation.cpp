#include "calc_simulation.h"

#include <unistd.h>

#include <cmath>
#include <iostream>

#include "calc_match.h"
#include "calc_output.h"
#include "interrupt_signals.h"
#include "nec_cost.h"
#include "nec_runner.h"
#include "nec_sweep.h"

namespace spirona::calc {

namespace {

std::string megabytes(double bytes) {
    return bytes >= 10.0 * (1 << 30) ? fixed(bytes / (1 << 30), 0) + " GB"
           : bytes >= 1 << 30        ? fixed(bytes / (1 << 30), 1) + " GB"
                                     : fixed(bytes / (1 << 20), 0) + " MB";
}

// The memory nec2c may take: as given, or a part of what the machine has available, leaving the
// rest to everything else that runs.
std::uint64_t memoryBudget(const CalcOptions& options) {
    if (options.necMaxMemory > 0) {
        return static_cast<std::uint64_t>(options.necMaxMemory);
    }
    const std::optional<std::uint64_t> available = nec::availableMemory();
    return available ? *available / 5 * 4 : UINT64_MAX;
}

// A line on the terminal that follows the run, rewritten in place; nothing when standard error
// is not a terminal.
class ProgressLine {
public:
    explicit ProgressLine(const CalcDesign& design)
        : shown_(::isatty(STDERR_FILENO) == 1),
          what_("spirona-calc: simulating " + design.frequency + " MHz, " + design.turns +
                " turns: ") {}
    ~ProgressLine() { finish(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(int done, int total) const {
        if (shown_) {
            std::cerr << '\r' << what_ << done << " of " << total << " frequencies" << std::flush;
        }
    }

    // Takes the line away, leaving the cursor where the line began.
    void finish() {
        if (shown_) {
            std::cerr << "\r\033[K" << std::flush;
            shown_ = false;
        }
    }

private:
    bool shown_;
    std::string what_;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const SimulationFailure& failure) {
    return out << failure.message;
}

std::optional<SimulationFailure> runSimulation(CalcDesign& design, const nec::NecDeck& deck,
                                               const CalcOptions& options) {
    const nec::NecCost cost = nec::necCost(deck);
    const std::uint64_t budget = memoryBudget(options);
    const auto limit = options.necTimeLimit > 0
                           ? std::optional(std::chrono::seconds(options.necTimeLimit))
                           : std::nullopt;
    const auto plan =
        nec::planRun(cost, options.jobs > 0 ? options.jobs : nec::hardwareJobs(), budget, limit);
    if (!plan) {
        return SimulationFailure{
            "--simulate: " + design.frequency + " MHz, " + design.turns + " turns: the model has " +
                std::to_string(cost.segments) + " segments and nec2c would need about " +
                megabytes(cost.bytesPerProcess) + ", more than the " + megabytes(budget) +
                (options.necMaxMemory > 0 ? " of --nec-max-memory"
                                          : " allowed (80 % of the available memory)") +
                "; --nec-max-memory MB allows more",
            2};
    }
    if (!limit && plan->seconds > nec::kMostTimeLimit.count()) {
        return SimulationFailure{"--simulate: " + design.frequency + " MHz, " + design.turns +
                                     " turns: the model has " + std::to_string(cost.segments) +
                                     " segments and nec2c would take about " +
                                     fixed(plan->seconds / 3600, 0) +
                                     " hours; --nec-timeout SECONDS runs it all the same",
                                 2};
    }
    if (limit && plan->seconds > limit->count()) {
        std::cerr << "spirona-calc: warning: " << design.frequency << " MHz, " << design.turns
                  << " turns: nec2c is estimated to take about " << std::ceil(plan->seconds)
                  << " s, more than --nec-timeout's " << limit->count() << " s\n";
    }

    InterruptSignals signals;
    ProgressLine progress(design);
    nec::NecRunControl control;
    control.timeLimit = plan->timeLimit;
    control.jobs = plan->jobs;
    control.memoryLimit = plan->memoryLimit;
    control.cancel = &signals.requested();
    control.onProgress = [&](int done, int total) { progress.show(done, total); };
    auto run = nec::runSweep(deck, control);
    if (const auto* failure = std::get_if<nec::NecFailure>(&run)) {
        if (failure->kind == nec::NecFailure::Kind::cancelled) {
            progress.finish();
            signals.endAsAsked();
        }
        return SimulationFailure{failure->message, 3};
    }
    auto read = nec::readNecReport(std::get<std::string>(run), design.record.Frequency.value,
                                   options.match.lineImpedance);
    if (const auto* what = std::get_if<std::string>(&read)) {
        return SimulationFailure{"the report of nec2c cannot be read: " + *what, 3};
    }
    design.simulation = std::get<nec::NecSimulation>(std::move(read));
    design.simulation->gainUncertaintyDb = deck.gainUncertaintyDb;
    design.simulation->impedanceUncertaintyPercent = deck.impedanceUncertaintyPercent;
    return std::nullopt;
}

std::optional<SimulationFailure> simulate(CalcDesign& design, const nec::NecDeck& deck,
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
        if (auto failure = simulateStrip(design, options)) {
            return SimulationFailure{*failure, 3};
        }
    }
    return std::nullopt;
}

}  // namespace spirona::calc
