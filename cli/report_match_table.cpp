// The report's match to the feed line.
#include "report_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "calc_output.h"
#include "number_text.h"

namespace spirona::calc::report {

// Appends the quarter-wave match to the report as one sentence, a table and a closing note, all
// taken from d.match. The match must already be worked out, because only units change here:
// lengths held in metres are multiplied by 1000, so 0.0583 prints as 58.3 mm. The strip's width
// row quotes the permittivity of its material, while its length row quotes the effective one. Each
// element opened is closed again, so other sections can follow on the same stream.
void matchTable(std::ostringstream& html, const CalcDesign& d) {
    const analysis::QuarterWaveMatch& m = d.match;
    html << "<p>A quarter-wave transformer of " << fixed(m.transformerImpedance, 1)
         << " \u03a9 matches the helix's " << fixed(m.helixImpedance, 1) << " \u03a9 to a "
         << fixed(m.lineImpedance, 1) << " \u03a9 line.</p><table>"
         << "<tr><td>As coax, velocity factor " << fixed(m.coaxVelocityFactor, 2)
         << "</td><td class=\"num\">" << fixed(m.coaxLength * 1000, 1)
         << "</td><td class=\"unit\">mm long</td></tr>"
         << "<tr><td>As a strip " << fixed(m.stripHeight * 1000, 1)
         << " mm over the ground plane, permittivity " << fixed(m.stripPermittivity, 2)
         << "</td><td class=\"num\">" << fixed(m.stripWidth * 1000, 1)
         << "</td><td class=\"unit\">mm wide</td></tr>"
         << "<tr><td>\u2026 its length (effective permittivity "
         << fixed(m.stripEffectivePermittivity, 3) << ")</td><td class=\"num\">"
         << fixed(m.stripLength * 1000, 1) << "</td><td class=\"unit\">mm</td></tr></table>"
         << "<p class=\"note\">The strip is the usual match along the first quarter turn; its "
            "width is from the Hammerstad\u2013Jensen microstrip formulas.</p>";
}

}  // namespace spirona::calc::report
