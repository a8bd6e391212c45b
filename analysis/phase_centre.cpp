#include "phase_centre.h"

#include <cmath>
#include <numbers>

namespace spirona::analysis {

// The co-polar phase seen from a point d along the axis is psi(theta) - k d cos(theta). A
// straight-line fit of the unwrapped phase against k cos(theta), weighted least squares, gives the
// d that leaves the least weighted phase variance; for small errors that variance is what the
// dish loses in phase efficiency (1 - e_phi), so each direction is weighted as the dish's aperture
// integral weights it, |co(theta)| tan(theta / 2) dtheta. Over the main beam only: the dish's
// phase efficiency then counts what a sidelobe inside the rim costs.
double phaseCentre(const FeedPattern& feed, double coneDegrees) {
    const double k = 2 * std::numbers::pi / feed.wavelength;
    double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const FeedCut& cut : feed.cuts) {
        double previous = 0;
        double unwrapped = 0;
        const double axis = std::norm(cut.co.front());
        for (std::size_t i = 0; i < cut.thetaDegrees.size(); ++i) {
            const double theta = cut.thetaDegrees[i];
            if (theta > coneDegrees + 1e-9) {
                break;
            }
            // The field changes sign through a null, and a sidelobe's phase says nothing of
            // where the main beam comes from: the fit stops at the first deep minimum.
            const double here = std::norm(cut.co[i]);
            if (i > 0 && i + 1 < cut.co.size() && here < 0.1 * axis &&
                here <= std::norm(cut.co[i + 1]) && here < std::norm(cut.co[i - 1])) {
                break;
            }
            const double phase = std::arg(cut.co[i]);
            if (i > 0) {
                unwrapped += std::remainder(phase - previous, 2 * std::numbers::pi);
            } else {
                unwrapped = phase;
            }
            previous = phase;
            // Trapezoid weights over the samples inside the cone.
            const double before = i > 0 ? theta - cut.thetaDegrees[i - 1] : 0;
            const double after = i + 1 < cut.thetaDegrees.size()
                                     ? std::min(cut.thetaDegrees[i + 1], coneDegrees) - theta
                                     : 0;
            const double radians = theta * std::numbers::pi / 180;
            const double w =
                std::abs(cut.co[i]) * std::tan(radians / 2) * std::max(0.0, before + after) / 2;
            const double x = k * std::cos(radians);
            sw += w;
            sx += w * x;
            sy += w * unwrapped;
            sxx += w * x * x;
            sxy += w * x * unwrapped;
        }
    }
    const double spread = sw * sxx - sx * sx;
    if (!(spread > 0)) {
        return 0;  // a cone too narrow to tell
    }
    return (sw * sxy - sx * sy) / spread;
}

}  // namespace spirona::analysis
