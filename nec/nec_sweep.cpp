#include "nec_sweep.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

namespace spirona::nec {

namespace {

// Where a report's first frequency section begins: its heading line, just above the
// "FREQUENCY :" line. Everything before it (the structure's listing) is the same in every run
// of one deck. The whole report when there is no such section.
std::size_t firstSection(const std::string& report) {
    const std::size_t at = report.find("FREQUENCY :");
    if (at == std::string::npos) {
        return 0;
    }
    const std::size_t line = report.rfind('\n', at);
    if (line == std::string::npos || line == 0) {
        return 0;
    }
    const std::size_t heading = report.rfind('\n', line - 1);
    const std::size_t headingStart = heading == std::string::npos ? 0 : heading + 1;
    return report.find("FREQUENCY", headingStart) < line ? headingStart : line + 1;
}

}  // namespace

std::vector<NecSolve> sweepSolves(const NecDeck& deck) {
    std::vector<NecSolve> solves = {{deck.designMhz, true}};
    for (const double mhz : deck.sweep) {
        // The design frequency comes with the pattern's run (the tolerance of runCards).
        if (std::fabs(mhz - deck.designMhz) > 1e-9 * deck.designMhz) {
            solves.push_back({mhz, false});
        }
    }
    return solves;
}

std::variant<std::string, NecFailure> runSweep(const NecDeck& deck, const NecRunControl& control) {
    const std::vector<NecSolve> solves = sweepSolves(deck);
    std::vector<std::string> decks;
    for (const NecSolve& solve : solves) {
        decks.push_back(solve.withPattern ? runCards(deck, {}, true)
                                          : runCards(deck, {solve.mhz}, false));
    }
    // Only the frequency sections of each report are kept, and the structure's listing once.
    std::string head;
    std::vector<std::string> sections(solves.size());
    std::uintmax_t kept = 0;
    const auto failure = runNecDecks(
        decks, control, [&](std::size_t index, std::string report) -> std::optional<NecFailure> {
            const std::size_t at = firstSection(report);
            if (head.empty()) {
                head = report.substr(0, at);
            }
            sections[index] = report.substr(at);
            kept += sections[index].size();
            if (kept > kReportCap) {
                return NecFailure{"nec2c's reports are larger than " +
                                  std::to_string(kReportCap >> 20) +
                                  " MB together and were not read"};
            }
            return std::nullopt;
        });
    if (failure) {
        return *failure;
    }
    std::vector<std::size_t> order(solves.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return solves[a].mhz < solves[b].mhz; });
    std::string merged = std::move(head);
    for (const std::size_t index : order) {
        merged += sections[index];
    }
    return merged;
}

int hardwareJobs() {
    cpu_set_t cpus;
    if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0) {
        return CPU_COUNT(&cpus);
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace spirona::nec
