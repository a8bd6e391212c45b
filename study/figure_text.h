// A figure as text with a fixed number of decimals, for the study's messages and the writers.
#pragma once

#include <string>

namespace spirona::study {

// "-" for one that is not finite.
std::string fixed(double x, int decimals);

}  // namespace spirona::study
