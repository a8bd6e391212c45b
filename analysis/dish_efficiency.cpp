#include "dish_efficiency.h"

#include <cmath>
#include <numbers>
#include <tuple>

#include "phase_centre.h"

namespace spirona::analysis {

namespace {

double db(double ratio) {
    return 10 * std::log10(ratio);
}

}  // namespace

double rimHalfAngleDegrees(double fd) {
    return 2 * std::atan(1 / (4 * fd)) * 180 / std::numbers::pi;
}

// Kildal's factorisation of the aperture efficiency for a feed with co-polar field CO and
// cross-polar XP (each cut a sample of the azimuth, the integrals their mean):
//   e_sp  = int_0^t0 (|CO|^2 + |XP|^2) sin / int_0^pi (|CO|^2 + |XP|^2) sin
//   e_pol = int_0^t0 |CO|^2 sin / int_0^t0 (|CO|^2 + |XP|^2) sin
//   e_ill = 2 cot^2(t0/2) (int_0^t0 |CO| tan(t/2))^2 / int_0^t0 |CO|^2 sin
//   e_phi = |int_0^t0 CO tan(t/2)|^2 / (int_0^t0 |CO| tan(t/2))^2
// whose product is Silver's 2 cot^2(t0/2) |int_0^t0 CO tan(t/2)|^2 / int_0^pi |E|^2 sin.
DishIllumination dishIllumination(const FeedPattern& feed, const Dish& dish, double phaseCentre) {
    DishIllumination out{};
    out.rimHalfAngle = rimHalfAngleDegrees(dish.fd());
    out.phaseCentre = phaseCentre;
    const double t0 = out.rimHalfAngle;

    // int CO tan(t/2), seen from the phase centre
    const std::complex<double> coherent = apertureSum(feed, t0, phaseCentre);
    double amplitude = 0, co = 0, cross = 0, total = 0, rim = 0, axis = 0;
    const double cuts = static_cast<double>(feed.cuts.size());
    for (const FeedCut& cut : feed.cuts) {
        using C = std::complex<double>;
        amplitude +=
            integrateCut(cut, t0, [](double t, C c, C) { return std::abs(c) * std::tan(t / 2); });
        co += integrateCut(cut, t0, [](double t, C c, C) { return std::norm(c) * std::sin(t); });
        cross += integrateCut(cut, t0, [](double t, C, C x) { return std::norm(x) * std::sin(t); });
        total += integrateCut(cut, 180, [](double t, C c, C x) {
            return (std::norm(c) + std::norm(x)) * std::sin(t);
        });
        axis += std::norm(cut.co.front());
        // The co-polar power at the rim, taken linearly between samples.
        for (std::size_t i = 1; i < cut.thetaDegrees.size(); ++i) {
            if (cut.thetaDegrees[i] >= t0) {
                const double a = cut.thetaDegrees[i - 1];
                const double t = (t0 - a) / (cut.thetaDegrees[i] - a);
                rim += std::norm(cut.co[i - 1] + t * (cut.co[i] - cut.co[i - 1]));
                break;
            }
        }
    }
    amplitude /= cuts;
    co /= cuts;
    cross /= cuts;
    total /= cuts;

    const double half = t0 * std::numbers::pi / 360;
    const double cot2 = 1 / (std::tan(half) * std::tan(half));
    out.feedTaperDb = db(rim / axis);
    out.spaceAttenuationDb = 40 * std::log10(std::cos(half));
    out.edgeTaperDb = out.feedTaperDb + out.spaceAttenuationDb;
    out.spillover = (co + cross) / total;
    out.crossPolar = co / (co + cross);
    out.illumination = 2 * cot2 * amplitude * amplitude / co;
    out.phase = std::norm(coherent) / (amplitude * amplitude);
    out.aperture = out.spillover * out.crossPolar * out.illumination * out.phase;
    const double circumference = std::numbers::pi * dish.diameter / feed.wavelength;
    out.uniformGainDbi = db(circumference * circumference);
    out.gainDbi = out.uniformGainDbi + db(out.aperture);
    return out;
}

DishIllumination dishIlluminationAtPhaseCentre(const FeedPattern& feed, const Dish& dish) {
    const double rim = rimHalfAngleDegrees(dish.fd());
    DishIllumination out = dishIllumination(feed, dish, phaseCentre(feed, rim));
    std::tie(out.focusBehind, out.focusAhead) = focusDepth(feed, rim, out.phaseCentre, 0.1);
    return out;
}

}  // namespace spirona::analysis
