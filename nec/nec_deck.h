// The NEC-2 card deck of a design, in metres: the helix as a GH card, the feed wire from the
// reflector to the start of the first turn, the reflector as a wire-grid disc or a perfect
// ground, a frequency sweep around the design frequency and a pattern cut through the axis.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design_record.h"
#include "nec_strip.h"

namespace spirona::nec {

struct NecModel {
    enum class Hand { right, left };
    enum class Ground { disc, perfect };
    Hand hand = Hand::right;
    Ground ground = Ground::disc;
    double wireDiameter = 0;   // m; 0 for the default, 1 % of the free-space wavelength
    double sweepPercent = 15;  // the sweep runs from -percent to +percent of the design frequency
    int sweepSteps = 12;       // intervals of the sweep (frequencies = steps + 1)
    std::optional<StripFeed> strip;  // the matching strip, fed at its end, for the feed wire
};

struct NecDeck {
    std::string geometry;       // comments, geometry, excitation: all but what to solve
    double designMhz;           // where the pattern is taken
    std::vector<double> sweep;  // MHz, lowest first
    std::string patternCards;   // the RP cards of the pattern at the design frequency
    std::string cards;          // the whole deck, ready for nec2c: the sweep and the pattern
    std::vector<std::string> warnings;  // NEC-2 segmentation guidelines the model breaks
    double wireRadius;                  // m
    int helixSegments;
    int feedSegments;
    int groundSegments;      // 0 over a perfect ground
    double lowestFrequency;  // MHz
    double highestFrequency;
};

// Segments a turn of the helix: NEC-2 models a helix well with 20 to 30.
inline constexpr int kSegmentsPerTurn = 24;

NecDeck necDeck(const DesignRecord& design, const NecModel& model);

// A deck that solves some of the sweep's frequencies (lowest first), and with the pattern the
// design frequency too; runs of these can share a sweep between several nec2c processes.
std::string runCards(const NecDeck& deck, const std::vector<double>& frequencies, bool withPattern);

}  // namespace spirona::nec
