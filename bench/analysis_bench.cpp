// spirona-calc's work: one design analysed in full, and a band table of 1,000 designs in CSV.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "calc_design.h"
#include "calc_output.h"
#include "calc_simulation.h"

namespace spirona::calc {
namespace {

void BM_OneDesign(benchmark::State& state) {
    CalcOptions options;
    for (auto _ : state) {
        benchmark::DoNotOptimize(designFor(options, "435", "10"));
    }
}
BENCHMARK(BM_OneDesign)->Unit(benchmark::kMicrosecond);

// 100 frequencies by 10 numbers of turns, computed and written as CSV.
void BM_BandTable1000(benchmark::State& state) {
    CalcOptions options;
    for (int f = 0; f < 100; ++f) {
        options.frequencies.push_back(std::to_string(144 + 12 * f));
    }
    for (int n = 5; n < 15; ++n) {
        options.turns.push_back(std::to_string(n));
    }
    for (auto _ : state) {
        std::ostringstream csv;
        DesignWriter writer(Format::csv, options, csv);
        forEachDesign(options, [&](CalcDesign& design) {
            writer.add(design);
            return true;
        });
        writer.finish();
        benchmark::DoNotOptimize(csv.str());
    }
}
BENCHMARK(BM_BandTable1000)->Unit(benchmark::kMillisecond);

// The full-wave check of a 20-turn design over its wire-grid disc, swept in 16 steps: the deck,
// a real nec2c run and the reading of its report.
void BM_Simulate20Turns16Steps(benchmark::State& state) {
    CalcOptions options;
    options.nec.sweepSteps = 16;
    CalcDesign design = designFor(options, "435", "20");
    nec::NecDeck deck = nec::necDeck(design.record, options.nec);
    for (auto _ : state) {
        if (const auto failure = simulate(design, deck, options)) {
            state.SkipWithError(failure->c_str());
            break;
        }
    }
}
BENCHMARK(BM_Simulate20Turns16Steps)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace spirona::calc
