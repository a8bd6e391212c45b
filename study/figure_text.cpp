#include "figure_text.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace spirona::study {

std::string fixed(double x, int decimals) {
    if (!std::isfinite(x)) {
        return "-";
    }
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << x;
    return out.str();
}

}  // namespace spirona::study
