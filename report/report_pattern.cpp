// The report's polar pattern.
#include "report_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "figure_text.h"
#include "number_text.h"

namespace spirona::report {

std::string polarPattern(const DesignStudy& d) {
    const analysis::HelixPattern& p = d.pattern;
    const double size = 300, cx = 150, cy = 160, radius = 125, floorDb = -40;
    const auto r = [&](double db) { return radius * std::max(0.0, 1 - db / floorDb); };
    // x and y of a point at an angle from the axis (upwards) and a distance from the centre.
    const auto at = [&](double degrees, double distance) {
        const double a = degrees * std::numbers::pi / 180;
        return std::pair{cx + distance * std::sin(a), cy - distance * std::cos(a)};
    };
    const auto ray = [&](double degrees, const std::string& style) {
        const auto [x, y] = at(degrees, radius);
        return "<line x1=\"" + px(cx) + "\" y1=\"" + px(cy) + "\" x2=\"" + px(x) + "\" y2=\"" +
               px(y) + "\" " + style + "/>";
    };

    std::ostringstream svg;
    svg << "<svg viewBox=\"0 0 " << size << ' ' << size + 40
        << "\" role=\"img\" aria-label=\"Radiation pattern in dB\">";
    for (double db : {0.0, -10.0, -20.0, -30.0}) {
        // Ring labels to the side, where the pattern is low.
        const auto [x, y] = at(100, r(db));
        svg << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << px(r(db))
            << "\" fill=\"none\" stroke=\"#d5dbe1\"/>"
            << "<text x=\"" << px(x - 2) << "\" y=\"" << px(y + 10)
            << "\" font-size=\"8\" fill=\"#8a949e\" text-anchor=\"end\">" << static_cast<int>(db)
            << " dB</text>";
    }
    for (int degrees = 0; degrees < 360; degrees += 30) {
        svg << ray(degrees, "stroke=\"#e3e7eb\"");
        if (degrees <= 180) {
            const auto [x, y] = at(degrees, radius + 9);
            svg << "<text x=\"" << px(x) << "\" y=\"" << px(y + 3)
                << "\" font-size=\"8\" fill=\"#8a949e\" text-anchor=\"middle\">" << degrees
                << "\u00b0</text>";
        }
    }
    // The beamwidths as pairs of rays either side of the axis.
    const struct {
        double width;
        const char* colour;
        const char* dash;
        const char* name;
    } marks[] = {{p.halfPowerBeamwidth, "#1f5fa8", "5 3", "-3 dB"},
                 {p.tenDbBeamwidth, "#d08a1e", "5 3", "-10 dB"},
                 {p.firstNullBeamwidth, "#8a949e", "2 3", "first nulls"}};
    for (const auto& m : marks) {
        for (const double side : {-1.0, 1.0}) {
            svg << ray(side * m.width / 2, std::string("stroke=\"") + m.colour +
                                               "\" stroke-dasharray=\"" + m.dash + "\"");
        }
    }
    svg << "<path d=\"";
    for (int degrees = -180; degrees <= 180; ++degrees) {
        const auto [x, y] = at(degrees, r(p.db[std::abs(degrees)]));
        svg << (degrees == -180 ? "M" : " L") << px(x) << ',' << px(y);
    }
    svg << " Z\" fill=\"rgba(181,101,43,.15)\" stroke=\"#b5652b\" stroke-width=\"1.6\"/>";
    if (d.simulation) {
        // The simulated cuts, each side of the axis, relative to their common peak: phi = 0
        // solid, phi = 90 dashed.
        double peak = -1e9;
        for (const auto& cut : d.simulation->cuts) {
            for (const auto& point : cut.points) {
                peak = std::max(peak, point.totalDbi);
            }
        }
        for (std::size_t c = 0; c < d.simulation->cuts.size(); ++c) {
            const auto& points = d.simulation->cuts[c].points;
            svg << "<path d=\"";
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto [x, y] = at(points[i].theta, r(points[i].totalDbi - peak));
                svg << (i ? " L" : "M") << px(x) << ',' << px(y);
            }
            svg << "\" fill=\"none\" stroke=\"#2f7d32\" stroke-width=\"1.4\""
                << (c ? " stroke-dasharray=\"4 2\"" : "") << "/>";
        }
    }
    double y = size + 8;
    if (d.simulation) {
        double legend = y;
        for (std::size_t c = 0; c < d.simulation->cuts.size(); ++c, legend += 12) {
            const nec::NecCut& cut = d.simulation->cuts[c];
            svg << "<line x1=\"150\" y1=\"" << px(legend) << "\" x2=\"174\" y2=\"" << px(legend)
                << "\" stroke=\"#2f7d32\" stroke-width=\"1.4\""
                << (c ? " stroke-dasharray=\"4 2\"" : "") << "/><text x=\"180\" y=\""
                << px(legend + 3) << "\" font-size=\"9\">nec2c \u03c6 " << fixed(cut.phi, 0)
                << "\u00b0: " << fixed(cut.halfPowerBeamwidth, 1) << "\u00b0 at -3 dB</text>";
        }
    }
    for (const auto& m : marks) {
        svg << "<line x1=\"20\" y1=\"" << px(y) << "\" x2=\"44\" y2=\"" << px(y) << "\" stroke=\""
            << m.colour << "\" stroke-dasharray=\"" << m.dash << "\"/><text x=\"50\" y=\""
            << px(y + 3) << "\" font-size=\"9\">" << m.name << ": " << fixed(m.width, 1)
            << "\u00b0</text>";
        y += 12;
    }
    svg << "</svg>";
    return svg.str();
}

}  // namespace spirona::report
