// The matching strip in the model: the first part of the first turn flattened into a strip low
// over the reflector, fed at its far end, as a wire of the strip's equivalent radius.
#pragma once

#include <ostream>

namespace spirona::nec {

struct StripFeed {
    double height;     // m, of the strip over the reflector
    double length;     // m, along the strip
    double impedance;  // ohms, of the strip as a line over the ground plane, in air
};

// The radius of a wire at the strip's height that makes a line of the strip's impedance over
// the ground plane: Z = 60 acosh(h / r).
double stripWireRadius(const StripFeed& strip);

// How far round (degrees, counter-clockwise seen from the tip) the helix turns to make room for
// the strip ahead of its first turn.
double stripTurnDegrees(const StripFeed& strip, double helixRadius, bool rightHanded);

// The feed of a helix with the strip, as GW cards of tag 2 whose first segment is the source:
// a pin from the reflector up to the strip at the old feed point, the strip along the helix's
// circle in the winding's sense, and a riser up to the turned helix's first turn at the gap.
// startAngle is where the helix would start without the strip (radians); the riser is of the
// helix's wire. Returns the segments.
int writeStripFeed(std::ostream& out, const StripFeed& strip, double helixRadius, double startAngle,
                   bool rightHanded, double gap, double wireRadius, double maxSegment);

}  // namespace spirona::nec
