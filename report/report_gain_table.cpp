// The report's table of gain estimates.
#include "report_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "figure_text.h"
#include "number_text.h"

namespace spirona::report {

void gainTable(std::ostringstream& html, const DesignStudy& d) {
    html << "<table class=\"gains\"><tr><th>Estimate</th><th>Gain</th><th>Against "
            "full-wave</th></tr>";
    for (const analysis::GainEstimate& g : d.gains) {
        html << "<tr><td>" << escaped(g.name) << "<div class=\"note\">" << escaped(g.source)
             << "</div></td><td class=\"num\">" << fixed(g.dbi, 2) << " dBi</td><td>"
             << escaped(g.validity);
        if (!g.warning.empty()) {
            html << "<div class=\"warn\">" << escaped(g.warning) << "</div>";
        } else if (g.inRange) {
            html << "<div class=\"ok\">holds for this design</div>";
        }
        html << "</td></tr>";
    }
    if (d.simulation) {
        html << "<tr><td>nec2c<div class=\"note\">NEC-2 full-wave simulation of this helix</div>"
             << "</td><td class=\"num\">" << fixed(d.simulation->totalDbi, 2)
             << " dBi</td><td>the helix as wound, along its axis, \u00b1 "
             << fixed(d.simulation->gainUncertaintyDb, 2) << " dB</td></tr>";
    }
    html << "</table>";
}

}  // namespace spirona::report
