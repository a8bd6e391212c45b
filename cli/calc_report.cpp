#include "calc_report.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "calc_output.h"
#include "number_text.h"
#include "report_parts.h"

namespace spirona::calc {

ReportWriter::ReportWriter(std::ostream& out) : out_(out) {}

void ReportWriter::start() {
    out_ << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         << "<title>Spirona helix design</title><style>" << report::kStyle
         << "</style></head><body>\n";
    started_ = true;
}

void ReportWriter::add(const CalcDesign& d) {
    using namespace report;
    if (!started_) {
        start();
    }
    // The sections write to a string stream; a design's page goes out whole.
    std::ostringstream html;
    {
        html << "<section><h1>Helix for " << escaped(d.frequency) << " MHz, " << escaped(d.turns)
             << " turns</h1><p class=\"sub\">Axial-mode helix over a ground-plane reflector: the "
                "designer's dimensions and figures, with a second opinion on them.</p>"
             << "<div class=\"row\"><div>";
        designTable(html, d);
        html << "</div><div><h2 class=\"first\">Side view, to scale</h2>" << sideView(d)
             << "<p class=\"note\">D " << escaped(resultText(d, Box::Txt_Spirona_Diameter))
             << " mm; conductor " << escaped(resultText(d, Box::Txt_Total_Conductor_Length))
             << " mm in all, " << escaped(resultText(d, Box::Txt_Conductor_Length))
             << " mm a turn; pitch angle " << escaped(resultText(d, Box::Txt_Pitch_angle))
             << "\u00b0.</p><h2>Matching to the feed line</h2>";
        matchTable(html, d);
        html << "</div></div><div class=\"row\"><div class=\"pattern\"><h2>Pattern</h2>"
             << polarPattern(d)
             << "<p class=\"note\">Array factor, Hansen\u2013Woodyard phase velocity (p = "
             << fixed(d.pattern.relativePhaseVelocity, 3)
             << "), cos \u03b8 elements. The window's formulas: "
             << escaped(resultText(d, Box::Txt_HPBW)) << "\u00b0 at half power, "
             << escaped(resultText(d, Box::Txt_Beamwidth)) << "\u00b0 between nulls.</p>"
             << "</div><div class=\"gains\"><h2>Gain estimates</h2>";
        gainTable(html, d);
        html << "</div></div>";
        if (d.simulation) {
            simulationSection(html, d);
        }
        html << "<footer>King, H. E. and Wong, J. L., \u201cCharacteristics of 1 to 8 wavelength "
                "uniform helical antennas\u201d, IEEE Trans. Antennas Propag. AP-28, 1980. "
                "Emerson, D. T., \u201cThe gain of the axial-mode helix antenna\u201d, ARRL "
                "Antenna Compendium vol. 4, 1995. Kraus, J. D., Antennas, McGraw-Hill. "
                "Made by spirona-calc.</footer></section>\n";
    }
    out_ << html.str();
}

void ReportWriter::finish() {
    if (!started_) {
        start();
    }
    out_ << "</body></html>\n";
}

}  // namespace spirona::calc