#include "nec_strip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace spirona::nec {

double stripWireRadius(const StripFeed& strip) {
    return strip.height / std::cosh(strip.impedance / 60);
}

double stripTurnDegrees(const StripFeed& strip, double helixRadius, bool rightHanded) {
    return (rightHanded ? 1 : -1) * strip.length / helixRadius * 180 / std::numbers::pi;
}

int writeStripFeed(std::ostream& out, const StripFeed& strip, double helixRadius, double startAngle,
                   bool rightHanded, double gap, double wireRadius, double maxSegment) {
    const double r = stripWireRadius(strip);
    // The pin is thinner than the strip, as a connector's is, and one segment long.
    const double pin = std::min(r, strip.height / 4);
    const double sweep = stripTurnDegrees(strip, helixRadius, rightHanded) * std::numbers::pi / 180;
    // Straight pieces short enough that their chords follow the circle (at most 6 degrees) and
    // that NEC-2 sees the strip in segments of at most half its usual length.
    const int pieces = std::max({2, static_cast<int>(std::ceil(std::fabs(sweep) / 0.105)),
                                 static_cast<int>(std::ceil(strip.length / (maxSegment / 2)))});
    const auto at = [&](double angle, double z) {
        return std::array<double, 3>{helixRadius * std::cos(angle), helixRadius * std::sin(angle),
                                     z};
    };
    const auto wire = [&](std::array<double, 3> a, std::array<double, 3> b, double radius,
                          int segments) {
        out << "GW 2 " << segments << ' ' << a[0] << ' ' << a[1] << ' ' << a[2] << ' ' << b[0]
            << ' ' << b[1] << ' ' << b[2] << ' ' << radius << '\n';
        return segments;
    };
    const double h = strip.height;
    int segments = wire(at(startAngle, 0), at(startAngle, h), pin, 1);
    for (int i = 0; i < pieces; ++i) {
        segments += wire(at(startAngle + sweep * i / pieces, h),
                         at(startAngle + sweep * (i + 1) / pieces, h), r, 1);
    }
    const double end = startAngle + sweep;
    const int riser = std::max(1, static_cast<int>(std::ceil((gap - h) / maxSegment)));
    segments += wire(at(end, h), at(end, gap), wireRadius, riser);
    return segments;
}

}  // namespace spirona::nec
