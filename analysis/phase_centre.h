// The phase centre of a feed: the point on its axis from which the co-polar far-field phase is
// flattest over a cone, each direction weighted by what it gives a dish's aperture.
#pragma once

#include "feed_pattern.h"

namespace spirona::analysis {

// Distance in metres along the axis from the feed's origin (ahead of it when positive), over
// the main beam inside the cone from the axis to coneDegrees (up to its first deep null).
double phaseCentre(const FeedPattern& feed, double coneDegrees);

}  // namespace spirona::analysis
