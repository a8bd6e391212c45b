// The report's table of gain estimates.
#include "report_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "calc_output.h"
#include "number_text.h"

namespace spirona::calc::report {

void gainTable(std::ostringstream& html, const CalcDesign& d) {
    html << "<table><tr><th>Estimate</th><th>Gain</th><th>Holds for</th></tr>";
    for (const analysis::GainEstimate& g : d.gains) {
        html << "<tr><td>" << escaped(g.name) << "<div class=\"note\">" << escaped(g.source)
             << "</div></td><td class=\"num\">" << fixed(g.dbi, 2) << " dBi</td><td>"
             << escaped(g.validity);
        if (!g.warning.empty()) {
            html << "<div class=\"" << (g.inRange ? "note" : "warn") << "\">"
                 << (g.inRange ? "" : "Outside: ") << escaped(g.warning) << "</div>";
        } else {
            html << "<div class=\"ok\">this design is inside</div>";
        }
        html << "</td></tr>";
    }
    if (d.simulation) {
        html << "<tr><td>nec2c<div class=\"note\">NEC-2 full-wave simulation of this helix</div>"
             << "</td><td class=\"num\">" << fixed(d.simulation->totalDbi, 2)
             << " dBi</td><td>the helix as wound, along its axis</td></tr>";
    }
    html << "</table>";
}

}  // namespace spirona::calc::report
