// The command line of spirona-calc, read strictly: every value must be a number inside its
// range, and anything else is refused with a message naming the option.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc_build.h"
#include "dish_efficiency.h"
#include "nec_deck.h"
#include "quarter_wave_match.h"

namespace spirona::calc {

enum class Format { text, json, csv };

// The most designs one run computes: a band table of a few hundred frequencies by a few hundred
// turns, about a minute's work; anything larger is refused before work starts.
inline constexpr std::size_t kMostDesigns = 100000;
// A report's page takes a hundred times a table row's work: 1000 pages take about ten seconds.
inline constexpr std::size_t kMostReportPages = 1000;

struct CalcOptions {
    // Texts as they would be typed into the window's boxes; one design per combination.
    std::vector<std::string> frequencies;
    std::vector<std::string> turns;
    std::string velocityFactor = "1";
    // Typed into their boxes and clicked, as the window takes them; unset keeps the start-up value.
    std::optional<std::string> circumferenceFactor;
    std::optional<std::string> spacingFactor;
    // Set in the window only by their sliders: a slider position, factor x 10000.
    std::optional<int> groundplanePosition;
    std::optional<int> gapPosition;
    analysis::MatchOptions match;
    // The section the NEC-2 model carries: none for coax (the helix alone, the section
    // predicted beside it), or the strip at the feed.
    enum class MatchKind { coax, strip };
    MatchKind matchKind = MatchKind::coax;
    // The full-wave check with nec2c.
    nec::NecModel nec;  // its hand is the winding sense, from --hand or --polarisation
    bool handGiven = false;
    // The circular polarisation wanted (--polarisation), when given: off the dish with one.
    std::optional<nec::NecModel::Hand> polarisation;
    bool simulate = false;
    std::optional<std::string> necPath;  // where to write the deck
    int necTimeLimit = 0;                // seconds; 0 scales with the estimated run time
    int jobs = 0;                        // nec2c processes at a time; 0 for every processor
    double necMaxMemory = 0;             // bytes for nec2c; 0 for 80 % of the available memory
    // The helix as a dish feed: the dish when one is given, and the turns to scan for it.
    std::optional<analysis::Dish> dish;
    bool dishFdGiven = false;                          // said as f/D rather than as a focal length
    double lnbDiameter = 0;                            // m, an LNB behind the feed's plate
    std::optional<std::pair<int, int>> dishTurnsScan;  // first and last, whole turns
    Format format = Format::text;
    Units units = Units::mm;  // of the build figures; the window's texts stay in millimetres
    std::optional<std::string> reportPath;
    bool quiet = false;  // no progress line on a terminal
    bool help = false;
    bool version = false;
};

struct OptionError {
    std::string message;  // one line, naming the option and what it allows
};

std::variant<CalcOptions, OptionError> parseOptions(const std::vector<std::string>& arguments);

// What --help prints.
std::string usage();

}  // namespace spirona::calc
