// Where a parabolic dish lies as its focus sees it: the rims' angles from the axis, the angle to
// aim the feed at and the cone the dish fills, for a dish centred on its axis or cut off it (an
// offset dish); and an offset dish from the way its maker or a builder describes it.
#pragma once

#include <optional>

namespace spirona::analysis {

struct Dish {
    double diameter;     // m, of the aperture projected on the plane across the axis
    double focalLength;  // m
    // m, from the axis to the near edge of the projected aperture; 0 for a dish centred on it.
    double offset = 0;
    double fd() const { return focalLength / diameter; }
};

// Angles from the focus, in degrees from the axis towards the vertex, the side the offset lies
// on counted positive.
struct DishGeometry {
    double nearRim;         // the rim nearest the axis (negative for a centred dish)
    double farRim;          // the rim furthest from it
    double tilt;            // the feed's axis: the bisector of the two rim rays
    double halfAngle;       // the cone about it that the rim fills
    double equivalentFd;    // of the centred dish that fills the same cone
    double centreDistance;  // m, focus to the dish along the feed's axis
};

// A ray leaving the focus at theta from the axis meets the dish rho = 2 f tan(theta / 2) from it.
DishGeometry dishGeometry(const Dish& dish);

// An offset TV dish from its outline: width across (the projected aperture), height along the
// slant and depth below the rim's plane at the deepest point, all in m; nothing when no
// paraboloid has that outline with its axis clear of the aperture.
std::optional<Dish> dishFromOutline(double width, double height, double depth);

// An offset dish from its projected aperture, focal length and the maker's offset angle (the
// rim's plane against the axis, degrees); nothing when the axis would cross the aperture.
std::optional<Dish> dishFromOffsetAngle(double diameter, double focalLength, double degrees);

}  // namespace spirona::analysis
