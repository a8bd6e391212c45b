#include "simulation_control.h"

#include "calc_simulation.h"

namespace spirona::calc {

// Until the runner reports its frequencies one by one, the sweep counts as one step and a
// cancel takes effect between runs only.
std::optional<std::string> simulate(CalcDesign& design, const nec::NecDeck& deck,
                                    const CalcOptions& options, const SimulationControl& control) {
    const auto cancelled = [&] { return control.cancel && control.cancel->load(); };
    const int total = options.nec.sweepSteps + 1;
    if (control.onProgress) {
        control.onProgress(0, total);
    }
    if (cancelled()) {
        return kSimulationCancelled;
    }
    auto failure = simulate(design, deck, options);
    if (cancelled()) {
        design.simulation.reset();
        return kSimulationCancelled;
    }
    if (!failure && control.onProgress) {
        control.onProgress(total, total);
    }
    return failure;
}

}  // namespace spirona::calc
