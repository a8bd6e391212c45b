#include "nec_deck.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "wound_helix.h"

namespace spirona::nec {

namespace {

constexpr int kSpokes = 12;  // of the disc; a multiple of 4 puts spokes at 0 and 90 degrees

// A count of segments or rings for x, from least up: NaN counts as least and anything past a
// million (a dimension beyond the double range) as a million, so no conversion leaves int's range.
int boundedCount(double x, int least) {
    constexpr double kMost = 1e6;
    return std::isnan(x) ? least : static_cast<int>(std::clamp(x, double(least), kMost));
}

struct Point {
    double x, y, z;
};

class Cards {
public:
    explicit Cards(std::ostringstream& out) : out_(out) { out_.precision(7); }

    // A straight wire of as many segments as its length needs at maxSegment each.
    int wire(int tag, Point a, Point b, double radius, double maxSegment) {
        const double length = std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
        const int segments = boundedCount(std::ceil(length / maxSegment), 1);
        out_ << "GW " << tag << ' ' << segments << ' ' << a.x << ' ' << a.y << ' ' << a.z << ' '
             << b.x << ' ' << b.y << ' ' << b.z << ' ' << radius << '\n';
        shortestSegment_ = std::min(shortestSegment_, length / segments);
        return segments;
    }

    double shortestSegment() const { return shortestSegment_; }

private:
    std::ostringstream& out_;
    double shortestSegment_ = 1e300;
};

}  // namespace

std::string runCards(const NecDeck& deck, const std::vector<double>& frequencies,
                     bool withPattern) {
    std::ostringstream out;
    out.precision(10);
    out << deck.geometry;
    // The pattern's run also gives the input impedance, so the design frequency is solved once.
    if (withPattern) {
        out << "FR 0 1 0 0 " << deck.designMhz << " 0\n" << deck.patternCards;
    }
    for (const double mhz : frequencies) {
        if (!(withPattern && std::fabs(mhz - deck.designMhz) <= 1e-9 * deck.designMhz)) {
            out << "FR 0 1 0 0 " << mhz << " 0\nXQ\n";
        }
    }
    out << "EN\n";
    return out.str();
}

NecDeck necDeck(const DesignRecord& d, const NecModel& model) {
    NecDeck deck{};
    const analysis::WoundHelix helix = analysis::woundHelix(d);
    const double frequency = helix.frequencyMhz;
    const double freeSpace = helix.wavelength;
    const double radius = helix.diameter / 2;
    const double spacing = helix.spacing;
    const double turns = helix.turns;
    const double gap = helix.gap;
    const double discRadius = helix.reflectorDiameter / 2;
    deck.wireRadius = (model.wireDiameter > 0 ? model.wireDiameter : freeSpace / 100) / 2;
    deck.lowestFrequency = frequency * (1 - model.sweepPercent / 100);
    deck.highestFrequency = frequency * (1 + model.sweepPercent / 100);
    const double shortest =
        analysis::kSpeedOfLight / deck.highestFrequency;  // wavelength at the top
    const double maxSegment = shortest / 20;

    std::ostringstream out;
    out.precision(7);
    out << "CM Axial-mode helix by spirona-calc: " << turns << " turns at " << frequency << " MHz, "
        << (model.hand == NecModel::Hand::right ? "right" : "left") << "-handed, "
        << (model.ground == NecModel::Ground::disc ? "wire-grid disc reflector" : "perfect ground")
        << "\nCM dimensions in metres: diameter " << 2 * radius << ", spacing " << spacing
        << ", gap " << gap << ", wire diameter " << 2 * deck.wireRadius << "\nCE\n";

    // Tag 1, the helix along +z from z = 0, then lifted by the gap. A right-handed GH helix
    // starts at (a, 0); a left-handed one (negative length) at (0, a).
    deck.helixSegments = boundedCount(std::round(turns * kSegmentsPerTurn), 1);
    const double helixLength = turns * spacing;
    out << "GH 1 " << deck.helixSegments << ' ' << spacing << ' '
        << (model.hand == NecModel::Hand::right ? helixLength : -helixLength) << ' ' << radius
        << ' ' << radius << ' ' << radius << ' ' << radius << ' ' << deck.wireRadius << '\n';
    const bool right = model.hand == NecModel::Hand::right;
    out << "GM 0 0 0 0 " << (model.strip ? stripTurnDegrees(*model.strip, radius, right) : 0)
        << " 0 0 " << gap << " 1\n";
    const Point start =
        model.hand == NecModel::Hand::right ? Point{radius, 0, 0} : Point{0, radius, 0};

    Cards cards(out);
    // Tag 2, the feed: straight up from the reflector to the start of the first turn.
    deck.feedSegments =
        model.strip ? writeStripFeed(out, *model.strip, radius, right ? 0 : std::numbers::pi / 2,
                                     right, gap, deck.wireRadius, maxSegment)
                    : cards.wire(2, start, {start.x, start.y, gap}, deck.wireRadius, maxSegment);

    // Tags 3 on, the disc: spokes from the centre to the rim and rings between them, one ring
    // through the feed point so that the feed meets a junction of the grid.
    if (model.ground == NecModel::Ground::disc) {
        std::vector<double> rings = {radius};
        // A mesh of about an eighth of a wavelength reflects as well as a solid plate here.
        const int outer = boundedCount(std::ceil(discRadius / (shortest / 8)), 2);
        for (int k = 1; k <= outer; ++k) {
            const double r = discRadius * k / outer;
            if (std::fabs(r - radius) > 0.2 * discRadius / outer) {
                rings.push_back(r);
            }
        }
        std::sort(rings.begin(), rings.end());
        rings.erase(std::remove_if(rings.begin(), rings.end(),
                                   [&](double r) { return r > discRadius * (1 + 1e-9); }),
                    rings.end());
        const double gridRadius = deck.wireRadius;
        const double gridSegment = shortest / 10;
        int tag = 3;
        for (int s = 0; s < kSpokes; ++s) {
            const double a = 2 * std::numbers::pi * s / kSpokes;
            double inner = 0;
            for (const double r : rings) {
                deck.groundSegments +=
                    cards.wire(tag++, {inner * std::cos(a), inner * std::sin(a), 0},
                               {r * std::cos(a), r * std::sin(a), 0}, gridRadius, gridSegment);
                inner = r;
            }
        }
        for (const double r : rings) {
            for (int s = 0; s < kSpokes; ++s) {
                const double a = 2 * std::numbers::pi * s / kSpokes;
                const double b = 2 * std::numbers::pi * (s + 1) / kSpokes;
                deck.groundSegments +=
                    cards.wire(tag++, {r * std::cos(a), r * std::sin(a), 0},
                               {r * std::cos(b), r * std::sin(b), 0}, gridRadius, gridSegment);
            }
        }
        out << "GE 0\n";
    } else {
        out << "GE 1\nGN 1\n";
    }

    out << "EX 0 2 1 0 1 0\nPT -1 0 0 0\n";
    deck.geometry = out.str();
    deck.designMhz = frequency;
    const double step = (deck.highestFrequency - deck.lowestFrequency) / model.sweepSteps;
    for (int k = 0; k <= model.sweepSteps; ++k) {
        deck.sweep.push_back(deck.lowestFrequency + k * step);
    }
    const bool perfect = model.ground == NecModel::Ground::perfect;
    std::ostringstream pattern;
    pattern.precision(7);
    pattern << "RP 0 " << (perfect ? 91 : 181) << " 1 1000 " << (perfect ? -90 : -180)
            << " 0 2 0\n";
    deck.patternCards = pattern.str();
    deck.cards = runCards(deck, deck.sweep, true);

    // NEC-2's guidelines: segments under a tenth of a wavelength, and longer than the wire
    // is thick.
    const double helixSegment =
        std::hypot(2 * std::numbers::pi * radius, spacing) / kSegmentsPerTurn;
    if (helixSegment > shortest / 10) {
        deck.warnings.push_back("helix segments are " + std::to_string(helixSegment / shortest) +
                                " wavelengths long at the top of the sweep, more than NEC-2's "
                                "0.1");
    }
    const double shortestSegment = std::min(helixSegment, cards.shortestSegment());
    if (shortestSegment < 4 * deck.wireRadius) {
        deck.warnings.push_back(
            "the shortest segment is less than 4 wire radii long; NEC-2's "
            "thin-wire model loses accuracy (use a thinner wire)");
    }
    if (2 * std::numbers::pi * deck.wireRadius / shortest > 0.2) {
        deck.warnings.push_back(
            "the wire is thick for NEC-2's thin-wire model (circumference "
            "over 0.2 wavelengths)");
    }
    return deck;
}

}  // namespace spirona::nec
