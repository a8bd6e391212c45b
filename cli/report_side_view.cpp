// The side view of the report, drawn to scale.
#include "report_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "calc_output.h"
#include "number_text.h"

namespace spirona::calc::report {

// Draws the helix and its reflector as one SVG string, using a single scale for both directions so
// that proportions stay true. Sizes in metres from the design record become drawing units through
// scale and the x helper, while heights are measured from axisY. Shapes are added from back to
// front, since SVG paints later elements over earlier ones, and the dimensions come last. Both the
// total length and the larger of reflector and helix diameter are divisors, so they must be above
// zero.
std::string sideView(const CalcDesign& d) {
    const DesignRecord& r = d.record;
    const double turns = r.turns.value;
    const double spacing = r.Axial_Length.value;
    const double diameter = r.Circumference.value / std::numbers::pi;
    const double gap = r.gap.value;
    const double reflector = r.Groundplane_Diameter.value;
    const double length = gap + turns * spacing;

    const double width = 440, height = 200;
    const double left = 40, right = 30, top = 24, bottom = 40;
    // The tighter direction decides the scale. A 1 m helix over a 0.5 m reflector has 370 units of
    // width and 136 of height to fill: 370 per metre against 272, so 272 is taken.
    const double scale = std::min((width - left - right) / length,
                                  (height - top - bottom) / std::max(reflector, diameter));
    const double axisY = top + (height - top - bottom) / 2;
    const double x0 = left;
    const auto x = [&](double metres) { return x0 + metres * scale; };

    std::ostringstream svg;
    svg << "<svg viewBox=\"0 0 " << width << ' ' << height
        << "\" role=\"img\" aria-label=\"Side view of the helix over its reflector, to scale\">"
        << "<defs><marker id=\"arrow\" viewBox=\"0 0 8 8\" refX=\"4\" refY=\"4\" markerWidth=\"6\" "
           "markerHeight=\"6\" orient=\"auto-start-reverse\"><path d=\"M0,0 L8,4 L0,8 z\" "
           "fill=\"#5b6570\"/></marker></defs>";
    // Axis and reflector.
    svg << "<line x1=\"" << px(x0) << "\" y1=\"" << px(axisY) << "\" x2=\"" << px(x(length) + 8)
        << "\" y2=\"" << px(axisY) << "\" stroke=\"#c9d0d8\" stroke-dasharray=\"4 3\"/>";
    // The plate's 5 units of thickness lie left of x0, which leaves its front face exactly where
    // distances along the axis start.
    svg << "<rect x=\"" << px(x0 - 5) << "\" y=\"" << px(axisY - reflector * scale / 2)
        << "\" width=\"5\" height=\"" << px(reflector * scale)
        << "\" fill=\"#9aa3ad\" stroke=\"#6b747e\"/>";
    // The winding: the far half of each turn pale, the near half in copper.
    const int steps = static_cast<int>(std::clamp(turns * 36, 36.0, 4000.0));
    std::ostringstream back, front;
    for (int pass = 0; pass < 2; ++pass) {
        std::ostringstream& path = pass == 0 ? back : front;
        bool drawing = false;
        for (int i = 0; i <= steps; ++i) {
            const double t = 2 * std::numbers::pi * turns * i / steps;
            // The winding starts level with the axis, reaches its top a quarter turn later and
            // then passes behind until three quarters of a turn.
            const bool near = std::cos(t) >= 0;
            const double px_ = x(gap + spacing * t / (2 * std::numbers::pi));
            const double py = axisY - diameter * scale / 2 * std::sin(t);
            // Each pass keeps only its own half. A point of the other half clears drawing, so the
            // next kept point starts a new subpath with M instead of a line across the gap.
            if (near == (pass == 1)) {
                path << (drawing ? " L" : " M") << px(px_) << ',' << px(py);
                drawing = true;
            } else {
                drawing = false;
            }
        }
    }
    svg << "<path d=\"" << back.str()
        << "\" fill=\"none\" stroke=\"#e2b08c\" stroke-width=\"1.6\"/>";
    // The straight lead from the plate ends at x(gap) on the axis, the winding's first point. It
    // is painted after the far half and before the near one.
    svg << "<path d=\"M" << px(x0) << ',' << px(axisY) << " L" << px(x(gap)) << ',' << px(axisY)
        << "\" stroke=\"var(--copper)\" stroke-width=\"2\"/>";
    svg << "<path d=\"" << front.str()
        << "\" fill=\"none\" stroke=\"#b5652b\" stroke-width=\"2.2\" stroke-linecap=\"round\"/>";

    // Dimensions.
    const auto dimension = [&](double x1, double y1, double x2, double y2, const std::string& label,
                               double lx, double ly, const char* anchor) {
        svg << "<line x1=\"" << px(x1) << "\" y1=\"" << px(y1) << "\" x2=\"" << px(x2) << "\" y2=\""
            << px(y2)
            << "\" stroke=\"#5b6570\" stroke-width=\"0.8\" marker-start=\"url(#arrow)\" "
               "marker-end=\"url(#arrow)\"/>"
            << "<text x=\"" << px(lx) << "\" y=\"" << px(ly)
            << "\" font-size=\"10\" fill=\"#1d232b\" "
            << "text-anchor=\"" << anchor << "\">" << escaped(label) << "</text>";
    };
    const double baseY = height - 14;
    dimension(x0, baseY, x(length), baseY, "ground plane to tip " + fixed(length * 1000, 1) + " mm",
              (x0 + x(length)) / 2, baseY - 4, "middle");
    const double helixBottom = axisY + diameter * scale / 2;
    dimension(x0, helixBottom + 10, x(gap), helixBottom + 10, "gap " + resultText(d, Box::Txt_Gap),
              x(gap) + 4, helixBottom + 14, "start");
    // The spacing is marked between two neighbouring crests, which lie a quarter turn into each
    // turn. With 6.5 turns, turnStart is 4 spacings past the gap, so the arrows run from 4.25 to
    // 5.25 turns.
    const double turnStart = gap + spacing * std::max(0.0, std::floor(turns) - 2);
    dimension(x(turnStart + spacing / 4), top - 8, x(turnStart + spacing * 1.25), top - 8,
              "S " + resultText(d, Box::Txt_Axial_Length), x(turnStart + spacing * 1.25) + 4,
              top - 4, "start");
    dimension(x(length) + 14, axisY - diameter * scale / 2, x(length) + 14,
              axisY + diameter * scale / 2, "", 0, 0, "start");
    svg << "<text x=\"" << px(x(length) + 18) << "\" y=\"" << px(axisY + 4)
        << "\" font-size=\"10\">D</text>";
    // This label does not go through dimension, which escapes its text itself, so it is escaped
    // here.
    svg << "<text x=\"" << px(x0 - 8) << "\" y=\"" << px(axisY - reflector * scale / 2 - 5)
        << "\" font-size=\"10\">reflector " << escaped(resultText(d, Box::Txt_Groundplane_Dia))
        << " mm</text>";
    svg << "</svg>";
    return svg.str();
}

}  // namespace spirona::calc::report
