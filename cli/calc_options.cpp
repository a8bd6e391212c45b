#include "calc_options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <type_traits>

namespace spirona::calc {

namespace {

// A whole-text decimal number, or nothing: no blanks, units or trailing characters.
std::optional<double> strictNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const char* begin = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

struct Range {
    double lowest;
    double highest;
    bool lowestIncluded;
    std::string allowed;  // said in the error
};

// Checks one number against its range; the error names the option.
std::optional<std::string> outOfRange(const std::string& option, const std::string& text,
                                      const Range& range, double& value) {
    const std::optional<double> number = strictNumber(text);
    if (!number) {
        return option + ": '" + text + "' is not a number; it takes " + range.allowed;
    }
    value = *number;
    const bool aboveLowest = range.lowestIncluded ? value >= range.lowest : value > range.lowest;
    if (!aboveLowest || value > range.highest) {
        return option + ": " + text + " is outside its range; it takes " + range.allowed;
    }
    return std::nullopt;
}

const Range kFrequency = {0, 100000, false, "a frequency in MHz above 0 and up to 100000"};
const Range kTurns = {0, 1000, false, "a number of turns above 0 and up to 1000"};
const Range kVelocity = {0, 1, false, "a velocity factor above 0 and up to 1"};
const Range kCircumference = {0.75, 1.33, true, "a factor from 0.75 to 1.33"};
const Range kSpacing = {0.2126, 0.2867, true, "a factor from 0.2126 to 0.2867"};
const Range kGroundplane = {0.8, 1.1, true, "a factor from 0.8 to 1.1 in steps of 0.0001"};
const Range kGap = {0.12, 0.13, true, "a factor from 0.12 to 0.13 in steps of 0.0001"};
const Range kLine = {0, 1000, false, "an impedance in ohms above 0 and up to 1000"};
const Range kCable = {0, 1, false, "a velocity factor above 0 and up to 1"};
const Range kStripHeight = {0, 1000, false, "a height in mm above 0 and up to 1000"};
const Range kPermittivity = {1, 100, true, "a relative permittivity from 1 to 100"};
const Range kWire = {0, 100, false, "a diameter in mm above 0 and up to 100"};
const Range kSweep = {0, 50, false, "a percentage above 0 and up to 50"};
const Range kSweepSteps = {0, 100, true, "a whole number of steps from 0 to 100"};
const Range kDensity = {1, 4, true, "a density from 1 to 4"};
const Range kFeedSegments = {1, 20, true, "a whole number of segments from 1 to 20"};
const Range kTimeLimit = {1, 86400, true, "whole seconds from 1 to 86400"};
const Range kJobs = {1, 256, true, "a whole number of processes from 1 to 256"};
const Range kMaxMemory = {1, 1e9, true, "megabytes from 1 to 1000000000"};
const Range kDishSize = {0, 100000, false, "a length in mm above 0 and up to 100000"};
const Range kDishFd = {0.2, 3, true, "an f/D from 0.2 to 3"};
// A scan re-designs (and with --simulate re-simulates) every whole number of turns in it.
constexpr int kScanMostTurns = 40;
constexpr int kScanMostDesigns = 16;

const std::string kScanAllowed = "whole turns N-M from 1 to " + std::to_string(kScanMostTurns) +
                                 ", at most " + std::to_string(kScanMostDesigns) + " of them";

std::optional<std::string> turnsScan(const std::string& option, const std::string& value,
                                     std::optional<std::pair<int, int>>& into) {
    const std::size_t dash = value.find('-', 1);
    const auto first = strictNumber(value.substr(0, dash));
    const auto last = dash == std::string::npos ? first : strictNumber(value.substr(dash + 1));
    if (!first || !last || *first != std::floor(*first) || *last != std::floor(*last)) {
        return option + ": '" + value + "' is not a range of turns; it takes " + kScanAllowed;
    }
    if (*first < 1 || *last > kScanMostTurns || *last < *first ||
        *last - *first + 1 > kScanMostDesigns) {
        return option + ": " + value + " is outside its range; it takes " + kScanAllowed;
    }
    into = std::pair{static_cast<int>(*first), static_cast<int>(*last)};
    return std::nullopt;
}

// The dish from its diameter and one of its focal length or f/D.
std::optional<std::string> resolveDish(CalcOptions& options, double diameter, double focalLength,
                                       double fd) {
    if (diameter == 0 && focalLength == 0 && fd == 0) {
        if (options.dishTurnsScan) {
            return "--dish-turns-scan: needs a dish; give --dish-diameter and "
                   "--dish-focal-length or --dish-fd";
        }
        return std::nullopt;
    }
    if (diameter == 0) {
        return "--dish-diameter: is required with a dish's focal length or f/D; it takes " +
               kDishSize.allowed;
    }
    if ((focalLength > 0) == (fd > 0)) {
        return "--dish-focal-length, --dish-fd: give one of them with --dish-diameter";
    }
    options.dishFdGiven = fd > 0;
    options.dish = analysis::Dish{diameter, fd > 0 ? fd * diameter : focalLength};
    if (options.dish->fd() < kDishFd.lowest || options.dish->fd() > kDishFd.highest) {
        std::array<char, 32> fdText{};
        std::snprintf(fdText.data(), fdText.size(), "%.3g", options.dish->fd());
        return "--dish-focal-length: gives an f/D of " + std::string(fdText.data()) +
               "; it takes a focal length from 0.2 to 3 times the diameter";
    }
    return std::nullopt;
}

}  // namespace

std::string usage() {
    return R"(Usage: spirona-calc --frequency MHZ[,MHZ...] --turns N[,N...] [options]

Designs an axial-mode helix as the Spirona window does, and adds a second opinion: gain
estimates with their ranges, the quarter-wave match to the feed line, and the pattern.
One design for every combination of the listed frequencies and turns.

  --frequency MHZ[,...]       design frequency, above 0 and up to 100000 MHz (required)
  --turns N[,...]             number of turns, above 0 and up to 1000 (required)
  --velocity-factor V         of the winding, above 0 and up to 1 (default 1)
  --circumference-factor C    circumference in wavelengths, 0.75 to 1.33 (default 1)
  --spacing-factor S          turn spacing / circumference, 0.2126 to 0.2867 (default 0.24)
  --groundplane-factor G      ground-plane diameter in wavelengths, 0.8 to 1.1 (default 1)
  --gap-factor G              ground plane to first turn in wavelengths, 0.12 to 0.13
                              (default 0.125); these two in steps of 0.0001, as their sliders
  --line-impedance OHMS       the feed line to match, above 0 and up to 1000 (default 50)
  --cable-velocity-factor V   of the coax for a transformer, above 0 and up to 1 (default 0.66)
  --strip-height MM           of a strip transformer over the ground plane (default: a
                              thickness one can buy near 0.0075 wavelengths)
  --strip-permittivity E      of what fills the gap under the strip, 1 to 100 (default 1, air)
  --match coax|strip          the section in the NEC-2 model: coax (default) models the helix
                              alone and predicts the section through it; strip models the
                              strip as NEC-2's TL card from the connector to the helix's
                              feed (with --simulate or --nec; air only)
  --simulate                  also simulate the design with nec2c (Debian's nec2c package)
  --nec FILE.nec              write the NEC-2 card deck of the design (one design only)
  --hand right|left           winding sense of the helix, built and modelled (default right)
  --polarisation rhcp|lhcp    the circular polarisation wanted, in place of --hand: a
                              right-hand helix radiates RHCP
  --ground disc|perfect       reflector: a wire-grid disc of the ground-plane diameter, or a
                              perfect infinite ground (default disc)
  --wire-diameter MM          of the conductor (default 1 % of the free-space wavelength)
  --sweep PERCENT             simulate from -PERCENT to +PERCENT of the frequency (default 15)
  --sweep-steps N             in N steps, 0 to 100 (default 12; 0 for the design frequency)
  --average-gain              also NEC's average gain over the sphere (disc only; slower)
  --model-density D           1 to 4 times the model's segments and mesh, to check that the
                              figures have converged (default 1, the converged model)
  --feed-segments N           a feed gap of the gap to the first turn over N, 1 to 20
                              (default: the wire's diameter); the source at the plate is that
                              long, and the impedance depends on it
  --jobs N                    nec2c processes at a time, 1 to 256 (default: one for every
                              processor); the sweep's frequencies are shared out among them
  --nec-timeout SECONDS       stop nec2c after this long, 1 to 86400 (default: three times
                              the estimated run time, at least 120 and at most 86400; a run
                              estimated at more than a day is refused unless this is given)
  --nec-max-memory MB         memory nec2c may take, all its processes together (default 80 %
                              of the memory the machine has available); a model estimated to
                              need more is refused before nec2c starts
  --dish-diameter MM          the helix as a feed for a parabolic dish this wide: its rim
                              angle, edge taper, efficiencies, gain and where to mount it
  --dish-focal-length MM      the dish's focal length, or
  --dish-fd F/D               its focal length over its diameter, 0.2 to 3
  --dish-turns-scan N-M       also every whole number of turns from N to M (at most 16 of
                              them, up to 40 turns) at each frequency, best first
  --units mm|inch             of the build figures (default mm); the conductor is also
                              given as the nearest AWG, the window's results stay in mm
  --format text|json|csv      what is printed (default text)
  --report FILE.html          also write a printable report: the design sheet on one A4
                              page, the simulation on the next, then the 1:1 winding template
  --quiet, -q                 no progress line on standard error (it is shown only on a
                              terminal, while a simulation or a long band table runs)
  --help                      this text
  --version                   the program's version

The fifteen results are the very texts the window shows for the same typed values.
)" + std::to_string(kMostDesigns) +
           " designs at most in one run, and " + std::to_string(kMostReportPages) + R"( in a report.

Before nec2c starts, its memory and time are estimated from the model's segment count: about
16 N^2 bytes a process, and a time that grows as N^3 a frequency. Ctrl-C, SIGTERM or SIGHUP
during a simulation stop every nec2c process and remove its temporary folder first.

Files are replaced whole or not at all: each is written beside its target and renamed over it
once complete, so a failed run leaves every file as it was. A symbolic link is written through
to the file it names; a folder or a device is refused.

Exit status: 0 done, 2 an option refused (or a simulation too large for the memory or time
allowed), 3 the simulation (or the strip in it) failed, 4 a file or standard output could not
be written.
)";
}

std::variant<CalcOptions, OptionError> parseOptions(const std::vector<std::string>& arguments) {
    CalcOptions options;
    double number = 0;
    double dishDiameter = 0, dishFocalLength = 0, dishFd = 0;

    // Each option's reader: takes the value's text, returns an error or nothing.
    using Reader =
        std::function<std::optional<std::string>(const std::string&, const std::string&)>;
    const auto list = [&](std::vector<std::string>& into, const Range& range) -> Reader {
        return [&into, &range, &number](const std::string& option, const std::string& value) {
            into.clear();
            for (const std::string& item : splitList(value)) {
                if (auto error = outOfRange(option, item, range, number)) {
                    return error;
                }
                into.push_back(item);
            }
            return std::optional<std::string>();
        };
    };
    const auto typed = [&](std::optional<std::string>& into, const Range& range) -> Reader {
        return [&into, &range, &number](const std::string& option, const std::string& value) {
            auto error = outOfRange(option, value, range, number);
            if (!error) {
                into = value;
            }
            return error;
        };
    };
    const auto slider = [&](std::optional<int>& into, const Range& range) -> Reader {
        return [&into, &range, &number](const std::string& option,
                                        const std::string& value) -> std::optional<std::string> {
            if (auto error = outOfRange(option, value, range, number)) {
                return error;
            }
            const double position = std::round(number * 10000);
            if (std::fabs(number * 10000 - position) > 1e-6) {
                return option + ": " + value + " is not a slider step; it takes " + range.allowed;
            }
            into = static_cast<int>(position);
            return std::nullopt;
        };
    };
    const auto real = [&](double& into, const Range& range, double scale) -> Reader {
        return
            [&into, &range, &number, scale](const std::string& option, const std::string& value) {
                auto error = outOfRange(option, value, range, number);
                into = number * scale;
                return error;
            };
    };
    const auto whole = [&](int& into, const Range& range) -> Reader {
        return [&into, &range, &number](const std::string& option,
                                        const std::string& value) -> std::optional<std::string> {
            if (auto error = outOfRange(option, value, range, number)) {
                return error;
            }
            if (number != std::floor(number)) {
                return option + ": " + value + " is not a whole number; it takes " + range.allowed;
            }
            into = static_cast<int>(number);
            return std::nullopt;
        };
    };
    // One of a few words, each standing for a value.
    const auto choice = [](auto& into,
                           std::map<std::string, std::decay_t<decltype(into)>> words) -> Reader {
        return [&into, words](const std::string& option,
                              const std::string& value) -> std::optional<std::string> {
            const auto it = words.find(value);
            if (it == words.end()) {
                std::string allowed;
                std::size_t left = words.size();
                for (const auto& [word, meaning] : words) {
                    allowed += word + (--left > 1 ? ", " : left == 1 ? " or " : "");
                }
                return option + ": '" + value + "' is not allowed; it takes " + allowed;
            }
            into = it->second;
            return std::nullopt;
        };
    };
    const auto path = [](std::optional<std::string>& into, const std::string& what) -> Reader {
        return [&into, what](const std::string& option,
                             const std::string& value) -> std::optional<std::string> {
            if (value.empty()) {
                return option + ": takes the path of " + what + " to write";
            }
            into = value;
            return std::nullopt;
        };
    };
    const std::map<std::string, Reader> readers = {
        {"--frequency", list(options.frequencies, kFrequency)},
        {"--turns", list(options.turns, kTurns)},
        {"--velocity-factor",
         [&](const std::string& option, const std::string& value) {
             auto error = outOfRange(option, value, kVelocity, number);
             options.velocityFactor = value;
             return error;
         }},
        {"--circumference-factor", typed(options.circumferenceFactor, kCircumference)},
        {"--spacing-factor", typed(options.spacingFactor, kSpacing)},
        {"--groundplane-factor", slider(options.groundplanePosition, kGroundplane)},
        {"--gap-factor", slider(options.gapPosition, kGap)},
        {"--line-impedance", real(options.match.lineImpedance, kLine, 1)},
        {"--cable-velocity-factor", real(options.match.cableVelocityFactor, kCable, 1)},
        {"--strip-height", real(options.match.stripHeight, kStripHeight, 0.001)},
        {"--strip-permittivity", real(options.match.stripPermittivity, kPermittivity, 1)},
        {"--match", choice(options.matchKind, {{"coax", CalcOptions::MatchKind::coax},
                                               {"strip", CalcOptions::MatchKind::strip}})},
        {"--nec", path(options.necPath, "the NEC-2 deck")},
        {"--hand",
         [&, read = choice(options.nec.hand, {{"right", nec::NecModel::Hand::right},
                                              {"left", nec::NecModel::Hand::left}})](
             const std::string& option, const std::string& value) {
             options.handGiven = true;
             return read(option, value);
         }},
        {"--polarisation", choice(options.polarisation, {{"rhcp", nec::NecModel::Hand::right},
                                                         {"lhcp", nec::NecModel::Hand::left}})},
        {"--units", choice(options.units, {{"mm", Units::mm}, {"inch", Units::inch}})},
        {"--ground", choice(options.nec.ground, {{"disc", nec::NecModel::Ground::disc},
                                                 {"perfect", nec::NecModel::Ground::perfect}})},
        {"--wire-diameter", real(options.nec.wireDiameter, kWire, 0.001)},
        {"--sweep", real(options.nec.sweepPercent, kSweep, 1)},
        {"--sweep-steps", whole(options.nec.sweepSteps, kSweepSteps)},
        {"--nec-timeout", whole(options.necTimeLimit, kTimeLimit)},
        {"--jobs", whole(options.jobs, kJobs)},
        {"--nec-max-memory", real(options.necMaxMemory, kMaxMemory, 1 << 20)},
        {"--model-density", real(options.nec.density, kDensity, 1)},
        {"--feed-segments", whole(options.nec.feedSegments, kFeedSegments)},
        {"--format",
         choice(options.format,
                {{"text", Format::text}, {"json", Format::json}, {"csv", Format::csv}})},
        {"--report", path(options.reportPath, "the HTML file")},
        {"--dish-diameter", real(dishDiameter, kDishSize, 0.001)},
        {"--dish-focal-length", real(dishFocalLength, kDishSize, 0.001)},
        {"--dish-fd", real(dishFd, kDishFd, 1)},
        {"--dish-turns-scan",
         [&](const std::string& option, const std::string& value) {
             return turnsScan(option, value, options.dishTurnsScan);
         }},
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            return options;
        }
        if (option == "--version") {
            options.version = true;
            return options;
        }
        if (option == "--simulate") {
            options.simulate = true;
            continue;
        }
        if (option == "--average-gain") {
            options.nec.averageGain = true;
            continue;
        }
        if (option == "--quiet" || option == "-q") {
            options.quiet = true;
            continue;
        }
        std::optional<std::string> value;
        if (const std::size_t equals = option.find('='); equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        const auto reader = readers.find(option);
        if (reader == readers.end()) {
            return OptionError{option + ": unknown option; see spirona-calc --help"};
        }
        if (!value) {
            if (i + 1 == arguments.size()) {
                return OptionError{option + ": needs a value; see spirona-calc --help"};
            }
            value = arguments[++i];
        }
        if (auto error = reader->second(option, *value)) {
            return OptionError{*error};
        }
    }
    if (options.frequencies.empty()) {
        return OptionError{"--frequency: is required; it takes " + kFrequency.allowed};
    }
    if (options.turns.empty()) {
        return OptionError{"--turns: is required; it takes " + kTurns.allowed};
    }
    if (options.polarisation) {
        if (options.handGiven && options.nec.hand != *options.polarisation) {
            return OptionError{"--polarisation: " + polarisationWords(*options.polarisation) +
                               " is radiated by a " + handWords(*options.polarisation) +
                               " helix, but --hand " +
                               (options.nec.hand == nec::NecModel::Hand::right ? "right" : "left") +
                               " was given; give one of the two"};
        }
        options.nec.hand = *options.polarisation;
    }
    // Each list is bounded by the length of a command line, so the product cannot overflow.
    const std::size_t designs = options.frequencies.size() * options.turns.size();
    if (designs > kMostDesigns) {
        return OptionError{"--frequency, --turns: " + std::to_string(options.frequencies.size()) +
                           " frequencies by " + std::to_string(options.turns.size()) +
                           " numbers of turns make " + std::to_string(designs) +
                           " designs; one run computes at most " + std::to_string(kMostDesigns)};
    }
    if (options.reportPath && designs > kMostReportPages) {
        return OptionError{"--report: " + std::to_string(designs) +
                           " designs make a report of as many design sheets; it takes at most " +
                           std::to_string(kMostReportPages)};
    }
    if (options.necPath && designs > 1) {
        return OptionError{
            "--nec: writes the deck of one design; give one frequency and one "
            "number of turns"};
    }
    if (options.matchKind == CalcOptions::MatchKind::strip) {
        if (!options.simulate && !options.necPath) {
            return OptionError{
                "--match: strip puts the strip in the NEC-2 model; give --simulate "
                "or --nec too"};
        }
        if (options.match.stripPermittivity != 1) {
            return OptionError{
                "--match: strip models the strip in air only; leave "
                "--strip-permittivity at 1"};
        }
    }
    if (auto error = resolveDish(options, dishDiameter, dishFocalLength, dishFd)) {
        return OptionError{*error};
    }
    return options;
}

}  // namespace spirona::calc
