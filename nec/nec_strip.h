// The matching strip in the model: a line of the strip's impedance and electrical length
// between the connector and the helix's feed, as NEC-2's TL card (a line that does not radiate).
#pragma once

namespace spirona::nec {

struct StripFeed {
    double height;     // m, of the strip over the reflector
    double length;     // m, along the strip
    double impedance;  // ohms, of the strip as a line over the ground plane
    double effectivePermittivity = 1;
};

// The radius of a wire at the strip's height that makes a line of the strip's impedance over
// the ground plane: Z = 60 acosh(h / r). A strip whose wire would be thinner than a hundredth of
// its height is too narrow to build.
double stripWireRadius(const StripFeed& strip);

// The strip's length as NEC-2's TL card takes it, at the speed of light: its electrical length.
double stripElectricalLength(const StripFeed& strip);

}  // namespace spirona::nec
