// How well a feed illuminates a parabolic dish: the rim's half-angle, the edge taper, and the
// aperture efficiency as the product of spillover, illumination, cross-polar and phase
// efficiencies, with the dish gain that follows.
#pragma once

#include "feed_pattern.h"

namespace spirona::analysis {

struct Dish {
    double diameter;     // m
    double focalLength;  // m
    double fd() const { return focalLength / diameter; }
};

// The half-angle the rim subtends at the focus, in degrees: tan(theta0 / 2) = D / 4f.
double rimHalfAngleDegrees(double fd);

struct DishIllumination {
    double rimHalfAngle;  // degrees
    double phaseCentre;   // m from the feed's origin along its axis, as the figures use it
    // How far the focus may be behind and ahead of it for a loss of 0.1 dB at most, m (with
    // dishIlluminationAtPhaseCentre).
    double focusBehind = 0;
    double focusAhead = 0;
    double feedTaperDb;         // the feed's co-polar power at the rim over that on its axis
    double spaceAttenuationDb;  // the rim being further from the focus than the vertex
    double edgeTaperDb;         // the two together
    // Efficiencies, 0 to 1; the aperture efficiency is their product.
    double spillover;
    double illumination;
    double crossPolar;
    double phase;
    double aperture;
    double uniformGainDbi;  // of the dish uniformly lit, (pi D / lambda)^2
    double gainDbi;         // with this feed
};

// The feed's phase centre placed at the focus at phaseCentre metres along its axis.
DishIllumination dishIllumination(const FeedPattern& feed, const Dish& dish, double phaseCentre);

// The phase centre over the dish's cone (phase_centre.h), and the figures with it at the focus.
DishIllumination dishIlluminationAtPhaseCentre(const FeedPattern& feed, const Dish& dish);

}  // namespace spirona::analysis
