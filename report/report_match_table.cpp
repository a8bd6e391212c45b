// The report's match to the feed line: the ideal section, the stock cables and the strip.
#include "report_parts.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "figure_text.h"
#include "match_text.h"

namespace spirona::report {

namespace {

std::string ohms(analysis::Impedance z) {
    return fixed(z.real(), 1) + (z.imag() < 0 ? " \u2212 j" : " + j") +
           fixed(std::fabs(z.imag()), 1);
}

void row(std::ostringstream& html, const std::string& label, const std::string& value,
         const char* unit) {
    html << "<tr><td>" << label << "</td><td class=\"num\">" << value << "</td><td class=\"unit\">"
         << unit << "</td></tr>";
}

// A band's width, "≥" where it runs past the sweep; and its edges.
std::string bandWidth(const analysis::Band& band) {
    if (band.empty) {
        return "none";
    }
    return (band.lowOpen || band.highOpen ? "≥ " : "") + fixed(band.widthMhz(), 1);
}

std::string bandEdges(const analysis::Band& band) {
    if (band.empty) {
        return "none in the sweep";
    }
    return (band.lowOpen ? "&lt;" : "") + fixed(band.lowMhz, 1) + "–" +
           (band.highOpen ? "&gt;" : "") + fixed(band.highMhz, 1);
}

}  // namespace

void matchTable(std::ostringstream& html, const DesignStudy& d) {
    const analysis::QuarterWaveMatch& m = d.match;
    html << "<p>"
         << (m.exact ? "A single line section of "
                     : "No single section matches; the "
                       "real-part transformer of ")
         << fixed(m.transformerImpedance, 1) << " \u03a9, " << fixed(m.lengthWavelengths(), 4)
         << " \u03bb long, " << (m.exact ? "matches" : "takes") << " the helix's "
         << (m.simulated ? "simulated " + ohms(m.load)
                         : "window figure of " + fixed(m.load.real(), 1))
         << " \u03a9 to a " << fixed(m.lineImpedance, 1) << " \u03a9 line: SWR "
         << fixed(m.swrAtDesign, 2) << " (bare " << fixed(m.bareSwrAtDesign, 2) << ")"
         << (m.simulated ? "." : "; <i>--simulate</i> sizes it for the helix as wound.")
         << "</p><table>";
    row(html, "As coax, velocity factor " + fixed(m.coaxVelocityFactor, 2),
        fixed(m.coaxLength * 1000, 1), "mm long");
    row(html,
        "As a strip " + fixed(m.stripHeight * 1000, 1) +
            " mm over the ground plane, permittivity " + fixed(m.stripPermittivity, 2),
        fixed(m.stripWidth * 1000, 1), "mm wide");
    row(html,
        "\u2026 its length (effective permittivity " + fixed(m.stripEffectivePermittivity, 3) + ")",
        fixed(m.stripLength * 1000, 1), "mm");
    if (!m.sweep.empty()) {
        row(html, "Matched SWR &lt; 1.5, " + bandEdges(m.matchedUnder15),
            bandWidth(m.matchedUnder15), "MHz");
        row(html, "Matched SWR &lt; 2, " + bandEdges(m.matchedUnder2), bandWidth(m.matchedUnder2),
            "MHz");
    }
    if (d.stripSimulation) {
        row(html,
            "The strip in NEC-2: SWR at the connector (the line: " + fixed(m.swrAtDesign, 2) + ")",
            fixed(d.stripSimulation->atDesign.swr, 2), "");
    }
    html << "</table>";
    if (!d.stripModelNote.empty()) {
        // The note is a clause that starts in lower case, as the text output prints it.
        std::string note = escaped(d.stripModelNote);
        note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
        html << "<p class=\"note\">" << note << ".</p>";
    }
    if (const std::string note = analysis::matchNote(m); !note.empty()) {
        html << "<p class=\"warn\">" << escaped(note) << ".</p>";
    }
    html << "<table><tr><th>Stock coax, best first</th><th>length</th><th>SWR</th>"
         << (m.sweep.empty() ? "" : "<th>SWR &lt; 2</th>") << "</tr>";
    for (const analysis::StockSection& s : m.stock) {
        html << "<tr><td>" << escaped(s.name) << "</td><td class=\"num\">"
             << fixed(s.coaxLength * 1000, 1) << " mm</td><td class=\"num\">"
             << fixed(s.swrAtDesign, 2) << "</td>";
        if (!m.sweep.empty()) {
            html << "<td class=\"num\">" << bandWidth(s.under2) << " MHz</td>";
        }
        html << "</tr>";
    }
    html << "</table>" << stripView(d)
         << "<p class=\"note\">The strip runs along the helix's circle from the feed to where it "
            "rises into the first turn, seen from the tip (a left-handed helix's the other way "
            "round); width from the Hammerstad\u2013Jensen microstrip formulas, lengths over the "
            "free-space wavelength.</p>";
}

}  // namespace spirona::report
