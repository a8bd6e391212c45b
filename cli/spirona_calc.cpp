// spirona-calc: the designer's calculation from the command line, with gain estimates, the
// feed-line match and the pattern beside it, as text, JSON, CSV or a printable report.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "calc_design.h"
#include "calc_options.h"
#include "calc_output.h"
#include "calc_report.h"
#include "calc_simulation.h"
#include "nec_deck.h"
#include "simulation_control.h"
#include "terminal_progress.h"

namespace {

int refuse(const std::string& message) {
    std::cerr << "spirona-calc: " << message << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace spirona::calc;
    const auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<OptionError>(&parsed)) {
        return refuse(error->message);
    }
    const CalcOptions& options = std::get<CalcOptions>(parsed);
    if (options.help) {
        std::cout << usage();
        return 0;
    }

    TerminalProgress progress(std::cerr, TerminalProgress::wanted(options.quiet));
    std::vector<CalcDesign> designs =
        designsFor(options, [&](std::size_t i, std::size_t n) { progress.design(i, n); });
    // The NEC-2 decks, one a design; --nec takes a single design, so its deck is the first.
    std::vector<spirona::nec::NecDeck> decks;
    if (options.necPath || options.simulate) {
        for (CalcDesign& design : designs) {
            progress.design(decks.size(), designs.size());
            decks.push_back(spirona::nec::necDeck(design.record, options.nec));
            // The guidelines a deck breaks are worth knowing before its results.
            for (const std::string& warning : decks.back().warnings) {
                progress.message("spirona-calc: warning: " + design.frequency + " MHz, " +
                                 design.turns + " turns: " + warning);
            }
            if (options.simulate) {
                const SimulationControl control{
                    [&](int done, int total) { progress.sweep(done, total); }, nullptr};
                if (const auto failure = simulate(design, decks.back(), options, control)) {
                    progress.message("spirona-calc: " + *failure);
                    return 3;
                }
            }
        }
    }
    progress.finish();
    std::ostringstream out;
    switch (options.format) {
        case Format::text:
            writeText(designs, options, out);
            break;
        case Format::json:
            writeJson(designs, options, out);
            break;
        case Format::csv:
            writeCsv(designs, options, out);
            break;
    }

    // The files first: if one cannot be written, nothing is.
    std::vector<std::string> written;
    const auto write = [&](const std::string& option, const std::string& path,
                           const std::string& content) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const bool opened = static_cast<bool>(file);
        if (opened && (file << content) && file.flush()) {
            written.push_back(path);
            return true;
        }
        file.close();
        if (opened) {
            written.push_back(path);  // half-written: remove it with the others
        }
        for (const std::string& done : written) {
            std::remove(done.c_str());
        }
        refuse(option + ": cannot write " + path + "; it takes a file in a writable folder");
        return false;
    };
    if (options.necPath && !write("--nec", *options.necPath, decks.front().cards)) {
        return 2;
    }
    if (options.reportPath && !write("--report", *options.reportPath, reportHtml(designs))) {
        return 2;
    }
    std::cout << out.str();
    return std::cout ? 0 : 1;
}
