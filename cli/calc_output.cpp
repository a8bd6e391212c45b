/*
 * Turns computed helix designs into text, JSON or CSV on an output stream. DesignWriter passes a
 * design to the writer for its format, along with the number written before it; that number
 * decides the opening, the separators and the CSV header. JSON and CSV are built largely from
 * shared lists of named figures, whose order fixes the CSV columns, while the text form lays out
 * its own lines and tables. A JSON document is complete after finish() has closed what the first
 * add() opened.
 */
#include "calc_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <iomanip>
#include <numbers>
#include <sstream>

#include "calc_match.h"
#include "nec_deck.h"
#include "number_text.h"
#include "wound_helix.h"

namespace spirona::calc {

// Rounds to the given number of decimals for the text report: fixed(3.14159, 2) gives "3.14". NaN
// and the infinities become "-", so a table cell is filled even when its figure could not be
// worked out.
std::string fixed(double x, int decimals) {
    if (!std::isfinite(x)) {
        return "-";
    }
    // A stream of its own keeps the fixed format and the precision away from the caller's stream,
    // and the returned string can then be padded as one piece with setw.
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << x;
    return out.str();
}

// The factor is picked by member pointer, so factorText(d, &DesignRecord::g) reads d.record.g. It
// goes through NumberToText rather than number(), as the input figures for JSON and CSV do, so the
// formats show the same digits.
std::string factorText(const CalcDesign& design, DesignValue DesignRecord::*factor) {
    return NumberToText(design.record.*factor);
}

namespace {

// A figure for JSON and CSV: the shortest text that reads back as the double; null when it
// is not finite.
std::string number(double x) {
    // to_chars would write "nan" or "inf", which JSON does not accept as numbers.
    if (!std::isfinite(x)) {
        return "null";
    }
    // The shortest form of a double takes at most 24 characters, as in -1.2345678901234567e-308,
    // so 32 leave room to spare. to_chars writes no terminating zero, which is why the string is
    // cut at end.
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    return std::string(buffer.data(), end);
}

// A window text as a JSON or CSV number: it already is one, unless it says "out of range".
std::string windowNumber(const std::string& text) {
    // The text is passed on without being parsed or reformatted, so the output keeps the digits
    // shown in the window. An empty text has no number in it and becomes null too.
    return text == kOutOfRangeText || text.empty() ? "null" : text;
}

// Returns the text with its surrounding quotes, ready to be written as a JSON value or name. Bytes
// from 0x80 up are copied unchanged, so UTF-8 text stays as it is.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The backslash goes in first and the character after it, so a quote becomes \" and a
            // backslash becomes two.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
            out += escaped.data();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The text is written into JSON as it stands, so it must already be valid there: a word carries
// its own quotes, and true and false go without. The CSV writer takes quotes off where it wants
// bare words.
struct Figure {
    std::string name;
    std::string text;  // a JSON number, or null
};

// The inputs and the second opinion as named figures, in one order for JSON and CSV.
std::vector<Figure> inputFigures(const CalcDesign& d, const CalcOptions& o) {
    // As the window shows them: a slider's single-precision factor reads "0.9", not its
    // widened double.
    const DesignRecord& r = d.record;
    // The header and the rows of the CSV both walk this list, so a figure added or moved here
    // changes both together. The line impedance comes from the options, the others from the
    // design's record.
    return {{"frequency_mhz", NumberToText(r.Frequency)},
            {"turns", NumberToText(r.turns)},
            {"velocity_factor", NumberToText(r.Velocity_Factor)},
            {"circumference_factor", NumberToText(r.C_Factor)},
            {"spacing_factor", NumberToText(r.S_Factor)},
            {"groundplane_factor", NumberToText(r.G_Factor)},
            {"gap_factor", NumberToText(r.g)},
            {"line_impedance_ohm", number(o.match.lineImpedance)}};
}

// The helix as wound, over the free-space wavelength: what the second opinion works on.
std::vector<Figure> woundFigures(const DesignRecord& r) {
    // Worked out afresh from the record at each call, so the header, the rows and the JSON object
    // agree without the helix being stored in the design.
    const analysis::WoundHelix h = analysis::woundHelix(r);
    return {{"free_space_wavelength_m", number(h.wavelength)},
            {"circumference_wl", number(h.circumferenceWl())},
            {"spacing_wl", number(h.spacingWl())},
            {"axial_length_wl", number(h.lengthWl())},
            {"pitch_deg", number(h.pitchDegrees())}};
}

std::string boolean(bool b) {
    return b ? "true" : "false";
}

// A band as from, to and width in MHz (null when there is none), and whether it runs to the
// sweep's end, where it may go on.
void bandFigures(std::vector<Figure>& into, const std::string& prefix, const analysis::Band& band) {
    // Joins the band's prefix to the figure's own ending: "bare_swr_under_2" and "_from_mhz" make
    // "bare_swr_under_2_from_mhz".
    const auto add = [&](const std::string& name, std::string text) {
        into.push_back({prefix + name, std::move(text)});
    };
    // An empty band still adds its four figures, with null for the frequencies and the width.
    // Leaving them out would shift the later CSV columns of that design against the header.
    add("_from_mhz", band.empty ? "null" : number(band.lowMhz));
    add("_to_mhz", band.empty ? "null" : number(band.highMhz));
    add("_width_mhz", band.empty ? "null" : number(band.widthMhz()));
    // One flag covers both ends: it is true when the band meets either the lower or the upper
    // limit of the sweep, and the width is then that of the part seen.
    add("_open", boolean(band.lowOpen || band.highOpen));
}

std::vector<Figure> matchFigures(const CalcDesign& d) {
    const analysis::QuarterWaveMatch& m = d.match;
    // Lengths are held in metres and multiplied by 1000 for the names that end in _mm: a
    // coaxLength of 0.0205 is given as 20.5. The strip's simulated SWR is null without a strip
    // simulation, so the list keeps its length either way.
    std::vector<Figure> figures = {
        {"basis", m.simulated ? "\"simulated\"" : "\"window\""},
        {"load_real_ohm", number(m.load.real())},
        {"load_imag_ohm", number(m.load.imag())},
        {"exact", boolean(m.exact)},
        {"transformer_impedance_ohm", number(m.transformerImpedance)},
        {"section_length_wavelengths", number(m.lengthWavelengths())},
        {"swr", number(m.swrAtDesign)},
        {"bare_swr", number(m.bareSwrAtDesign)},
        {"free_space_wavelength_m", number(m.freeSpaceWavelength)},
        {"cable_velocity_factor", number(m.coaxVelocityFactor)},
        {"coax_length_mm", number(m.coaxLength * 1000)},
        {"strip_height_mm", number(m.stripHeight * 1000)},
        {"strip_permittivity", number(m.stripPermittivity)},
        {"strip_width_mm", number(m.stripWidth * 1000)},
        {"strip_effective_permittivity", number(m.stripEffectivePermittivity)},
        {"strip_length_mm", number(m.stripLength * 1000)},
        {"strip_height_tolerance_mm", number(m.stripTolerance.heightTolerance * 1000)},
        {"strip_swr_lower", number(m.stripTolerance.swrLower)},
        {"strip_swr_higher", number(m.stripTolerance.swrHigher)},
        {"strip_length_tolerance_mm", number(m.stripTolerance.lengthTolerance * 1000)},
        {"strip_swr_shorter", number(m.stripTolerance.swrShorter)},
        {"strip_swr_longer", number(m.stripTolerance.swrLonger)},
        {"strip_nec_swr", d.stripSimulation ? number(d.stripSimulation->atDesign.swr) : "null"}};
    bandFigures(figures, "matched_swr_under_1_5", m.matchedUnder15);
    bandFigures(figures, "matched_swr_under_2", m.matchedUnder2);
    bandFigures(figures, "bare_swr_under_2", m.bareUnder2);
    // The stock lines in one order, whatever order they rank in.
    std::vector<analysis::StockSection> stock = m.stock;
    // The copy is sorted by falling impedance and m.stock keeps its ranking for the JSON list. CSV
    // needs the fixed order: the header is named after the first design, and a later design may
    // rank the same lines differently, which would put its figures under the wrong names.
    std::sort(stock.begin(), stock.end(),
              [](const auto& a, const auto& b) { return a.line.impedance > b.line.impedance; });
    for (const analysis::StockSection& s : stock) {
        // The line's id is part of the name, so the designs of one CSV table must offer the same
        // stock lines as the first.
        figures.push_back({"stock_" + s.id + "_length_mm", number(s.coaxLength * 1000)});
        figures.push_back({"stock_" + s.id + "_swr", number(s.swrAtDesign)});
        bandFigures(figures, "stock_" + s.id + "_swr_under_2", s.under2);
    }
    return figures;
}

// Holds the widths and the phase velocity, not the sampled curve. The JSON writer adds the samples
// as "pattern_db"; the CSV has no columns for them.
std::vector<Figure> patternFigures(const analysis::HelixPattern& p) {
    return {{"half_power_beamwidth_deg", number(p.halfPowerBeamwidth)},
            {"ten_db_beamwidth_deg", number(p.tenDbBeamwidth)},
            {"first_null_beamwidth_deg", number(p.firstNullBeamwidth)},
            {"relative_phase_velocity", number(p.relativePhaseVelocity)}};
}

// The -3 dB width of the cut at phi, NaN without one.
double cutWidth(const nec::NecSimulation& s, double phi) {
    for (const nec::NecCut& cut : s.cuts) {
        // The angles are doubles, so they are compared within a millionth of a degree instead of
        // for equality. A cut that is missing ends in NaN, which number() turns into null.
        if (std::fabs(cut.phi - phi) < 1e-6) {
            return cut.halfPowerBeamwidth;
        }
    }
    return NAN;
}

// "phi 0: 40.1 Deg, phi 90: 40.3 Deg".
std::string cutWidths(const nec::NecSimulation& s) {
    std::string text;
    for (const nec::NecCut& cut : s.cuts) {
        // The separator goes before a cut once there is text, so none trails at the end. The
        // std::string around "phi " is needed because two plain literals cannot be added.
        text += (text.empty() ? "" : ", ") + std::string("phi ") + fixed(cut.phi, 0) + ": " +
                fixed(cut.halfPowerBeamwidth, 1) + " Deg";
    }
    return text;
}

// The build figures: lengths in the chosen units, named with them; the conductor in mm and AWG.
std::vector<Figure> buildFigureList(const BuildFigures& b, Units units) {
    const auto word = [](const std::string& w) { return jsonString(w); };
    // The words are quoted for JSON, and the CSV writer strips them with csvCell. Handedness
    // appears twice from the same value: right is also "rhcp", and left is "lhcp".
    std::vector<Figure> figures = {
        {"hand", word(b.hand == nec::NecModel::Hand::right ? "right" : "left")},
        {"polarisation", word(b.hand == nec::NecModel::Hand::right ? "rhcp" : "lhcp")},
        {"turns_from_behind", word(senseFromBehind(b.hand))},
        {"units", word(units == Units::mm ? "mm" : "inch")}};
    for (const BuildLength& length : buildLengths(b)) {
        // The unit is part of the name, so the JSON keys and CSV columns change with the chosen
        // units. Header and rows must therefore be given the same units.
        figures.push_back({length.name + std::string("_") + unitName(units),
                           number(inUnits(length.metres, units))});
    }
    const std::string awg = awgText(b.conductorDiameter);
    figures.push_back({"conductor_diameter_mm", number(b.conductorDiameter * 1000)});
    // An empty text from awgText becomes null rather than an empty string, so a reader can tell
    // that there is no gauge to give.
    figures.push_back({"conductor_awg", awg.empty() ? "null" : word(awg)});
    figures.push_back({"conductor_max_diameter_mm", number(b.conductorMaxDiameter * 1000)});
    figures.push_back({"conductor_given", b.conductorGiven ? "true" : "false"});
    return figures;
}

// A JSON figure in a CSV cell: strings lose their quotes (none of them holds a comma).
std::string csvCell(const std::string& text) {
    // Takes off the first and last characters without undoing escapes: "rhcp" in quotes becomes
    // rhcp, while null and numbers pass through. The size test keeps a lone quote from giving a
    // negative length.
    return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
}

// The flat list behind the CSV header and rows. The JSON writer lays out its simulation object by
// hand, so a new figure has to be added in both places. The sense is a bare word here, which
// jsonObject would write as invalid JSON.
std::vector<Figure> simulationFigures(const nec::NecSimulation& s) {
    return {{"impedance_real_ohm", number(s.atDesign.ohms.real())},
            {"impedance_imag_ohm", number(s.atDesign.ohms.imag())},
            {"swr", number(s.atDesign.swr)},
            {"gain_dbi", number(s.totalDbi)},
            {"right_hand_dbic", number(s.rightDbi)},
            {"left_hand_dbic", number(s.leftDbi)},
            {"axial_ratio_db", number(s.axialRatioDb)},
            {"sense", s.sense == "RIGHT"  ? "right"
                      : s.sense == "LEFT" ? "left"
                                          : "linear"},
            {"half_power_beamwidth_deg", number(s.halfPowerBeamwidth)},
            {"half_power_beamwidth_phi0_deg", number(cutWidth(s, 0))},
            {"half_power_beamwidth_phi90_deg", number(cutWidth(s, 90))},
            {"average_gain", number(s.averageGain)},
            {"gain_uncertainty_db", number(s.gainUncertaintyDb)},
            {"impedance_uncertainty_percent", number(s.impedanceUncertaintyPercent)},
            {"impedance_at", "\"the connector on the plate\""},
            {"feed_gap_mm", number(s.feedGap * 1000)}};
}

// One feed in a dish: the figures that change with the feed.
std::vector<Figure> dishFeedFigures(const DishFeed& f) {
    // Used for the chosen feed and again for the turns in the scan, so both carry the same names
    // in the JSON. Efficiencies stay fractions, where the text report shows most of them in
    // percent.
    const analysis::DishIllumination& e = f.figures;
    return {{"feed_taper_db", number(e.feedTaperDb)},
            {"space_attenuation_db", number(e.spaceAttenuationDb)},
            {"edge_taper_db", number(e.edgeTaperDb)},
            {"spillover_efficiency", number(e.spillover)},
            {"illumination_efficiency", number(e.illumination)},
            {"cross_polar_efficiency", number(e.crossPolar)},
            {"phase_efficiency", number(e.phase)},
            {"aperture_efficiency", number(e.aperture)},
            {"gain_dbi", number(e.gainDbi)},
            {"phase_centre_mm", number(e.phaseCentre * 1000)},
            {"focus_behind_mm", number(e.focusBehind * 1000)},
            {"focus_ahead_mm", number(e.focusAhead * 1000)},
            {"plate_from_vertex_mm", number(f.plateFromVertex * 1000)}};
}

std::vector<Figure> dishFigures(const CalcDish& d) {
    // What belongs to the dish and the sense comes first, and the feed's own figures are appended
    // after it. The sense names get their quotes here because the JSON writer puts the text out
    // unchanged.
    std::vector<Figure> figures = {
        {"diameter_mm", number(d.dish.diameter * 1000)},
        {"focal_length_mm", number(d.dish.focalLength * 1000)},
        {"fd", number(d.dish.fd())},
        {"rim_half_angle_deg", number(d.feed.figures.rimHalfAngle)},
        {"uniform_gain_dbi", number(d.feed.figures.uniformGainDbi)},
        {"pattern", d.simulated ? "\"simulated\"" : "\"array_factor\""},
        {"winding", std::string("\"") + senseName(d.windingSense) + "\""},
        {"feed_sense", std::string("\"") + senseName(d.feedSense) + "\""},
        {"dish_sense", std::string("\"") + senseName(d.dishSense) + "\""}};
    for (Figure& f : dishFeedFigures(d.feed)) {
        figures.push_back(std::move(f));
    }
    return figures;
}

void writeDishText(const CalcDish& d, std::ostream& out) {
    const analysis::DishIllumination& e = d.feed.figures;
    // Turns a fraction into percent with one decimal: 0.625 reads "62.5 %".
    const auto percent = [](double x) { return fixed(100 * x, 1) + " %"; };
    out << "\nAs a dish feed: dish " << fixed(d.dish.diameter * 1000, 0) << " mm across, f/D "
        << fixed(d.dish.fd(), 3) << ", focal length " << fixed(d.dish.focalLength * 1000, 1)
        << " mm\n"
        << "  pattern from         " << d.source << "\n"
        << "  rim                  " << fixed(e.rimHalfAngle, 1) << " Deg from the axis\n"
        << "  edge taper           " << fixed(e.edgeTaperDb, 1) << " dB (feed "
        << fixed(e.feedTaperDb, 1) << " dB, space " << fixed(e.spaceAttenuationDb, 1) << " dB)\n"
        << "  spillover            " << percent(e.spillover) << "\n"
        << "  illumination         " << percent(e.illumination) << "\n"
        << "  cross-polar          " << percent(e.crossPolar) << "\n"
        << "  phase                " << percent(e.phase) << "\n"
        << "  aperture efficiency  " << percent(e.aperture) << "\n"
        << "  dish gain            " << fixed(e.gainDbi, 2) << " dBi ("
        << fixed(e.uniformGainDbi, 2) << " dBi uniformly lit)\n"
        << "  phase centre         " << fixed(std::fabs(e.phaseCentre) * 1000, 1)
        << (e.phaseCentre >= 0 ? " mm ahead of" : " mm behind") << " the reflector plate; "
        << "the focus may lie from " << fixed(e.focusBehind * 1000, 1) << " mm behind it to "
        << fixed(e.focusAhead * 1000, 1) << " mm ahead for at most 0.1 dB\n"
        << "  mount the plate      " << fixed(d.feed.plateFromVertex * 1000, 1)
        << " mm from the dish's vertex, the phase centre at the focus\n"
        << "  winding              " << senseName(d.windingSense) << "-handed: the feed radiates "
        << senseName(d.feedSense) << "-hand circular, and the dish, after its one reflection,\n"
        << "                       " << senseName(d.dishSense)
        << "-hand: wind the feed for the opposite sense to the one wanted\n";
    // The scan table is left out when no other turns were tried. Its rows are printed in the order
    // they are held, so the ranking must be done beforehand.
    if (!d.scan.empty()) {
        out << "  turns, best first    aperture  edge taper  spill  illum  x-pol  phase   gain"
               "  phase centre  plate from vertex\n";
        for (const DishFeed& f : d.scan) {
            const analysis::DishIllumination& s = f.figures;
            // setw holds for the next item alone, so it is repeated for each column, and units
            // written after a padded number add to the column's width. The edge taper, for one,
            // takes 9 characters and then 3 for " dB".
            out << "  " << std::setw(6) << f.turns << std::setw(21) << percent(s.aperture)
                << std::setw(9) << fixed(s.edgeTaperDb, 1) << " dB" << std::setw(7)
                << fixed(s.spillover, 3) << std::setw(7) << fixed(s.illumination, 3) << std::setw(7)
                << fixed(s.crossPolar, 3) << std::setw(7) << fixed(s.phase, 3) << std::setw(7)
                << fixed(s.gainDbi, 2) << std::setw(11) << fixed(s.phaseCentre * 1000, 1) << " mm"
                << std::setw(16) << fixed(f.plateFromVertex * 1000, 1) << " mm\n";
        }
    }
}

// Declared ahead because writeMatchJson calls it before its definition.
void jsonObject(std::ostream& out, const std::vector<Figure>& figures, const char* indent);

// The match's stock lines, best first, and its SWR across the sweep, beside its figures.
void writeMatchJson(std::ostream& out, const CalcDesign& d) {
    // Starts with a comma, since it continues the design's object straight after the closed
    // "match" object. Called anywhere else, it would leave the JSON malformed.
    const analysis::QuarterWaveMatch& m = d.match;
    out << ",\n      \"match_stock\": [";
    for (std::size_t i = 0; i < m.stock.size(); ++i) {
        const analysis::StockSection& s = m.stock[i];
        std::vector<Figure> figures = {
            {"line", jsonString(s.id)},
            {"impedance_ohm", number(s.line.impedance)},
            {"length_wavelengths", number(s.line.theta / (2 * std::numbers::pi))},
            {"coax_length_mm", number(s.coaxLength * 1000)},
            {"swr", number(s.swrAtDesign)}};
        bandFigures(figures, "swr_under_2", s.under2);
        out << (i ? "," : "") << "\n        ";
        jsonObject(out, figures, "        ");
    }
    out << "\n      ],\n      \"match_sweep\": [";
    for (std::size_t i = 0; i < m.sweep.size(); ++i) {
        // The strip's simulated sweep is paired with the match's by position, not by frequency, so
        // both must step through the same frequencies. Where it is missing or shorter, the SWR is
        // null.
        const bool strip = d.stripSimulation && i < d.stripSimulation->sweep.size();
        out << (i ? "," : "") << "\n        {\"mhz\": " << number(m.sweep[i].mhz)
            << ", \"bare_swr\": " << number(m.sweep[i].bare)
            << ", \"matched_swr\": " << number(m.sweep[i].matched)
            << ", \"strip_nec_swr\": " << (strip ? number(d.stripSimulation->sweep[i].swr) : "null")
            << "}";
    }
    out << (m.sweep.empty() ? "]" : "\n      ]");
}

// Names are quoted and escaped, texts are written untouched. The opening brace goes on the current
// line and the closing one at the given indent with no line break after it, so the caller can add
// a comma.
void jsonObject(std::ostream& out, const std::vector<Figure>& figures, const char* indent) {
    out << "{";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        out << (i ? "," : "") << "\n"
            << indent << "  " << jsonString(figures[i].name) << ": " << figures[i].text;
    }
    out << "\n" << indent << "}";
}

}  // namespace

void writeSimulationText(const nec::NecSimulation& sim, const std::string& model,
                         const CalcOptions& options, std::ostream& out) {
    // Writes the sign apart from the size, in the engineer's form: 140 with -22.5 reads "140.0 -
    // j22.5". Printing the signed part directly would give "+ j-22.5".
    const auto impedance = [](std::complex<double> z) {
        return fixed(z.real(), 1) + (z.imag() < 0 ? " - j" : " + j") +
               fixed(std::fabs(z.imag()), 1);
    };
    out << "\nFull-wave simulation with nec2c: " << model << "\n"
        << "  input impedance      " << impedance(sim.atDesign.ohms) << " ohms, SWR "
        << fixed(sim.atDesign.swr, 2) << " against " << fixed(options.match.lineImpedance, 1)
        << " ohms\n"
        << "                       at the connector on the plate, +/- "
        << fixed(sim.impedanceUncertaintyPercent, 0) << " % with the feed gap ("
        << fixed(sim.feedGap * 1000, 1) << " mm, the wire's diameter)\n"
        << "  gain along the axis  " << fixed(sim.totalDbi, 2) << " dBi +/- "
        << fixed(sim.gainUncertaintyDb, 2) << " (model); right-hand " << fixed(sim.rightDbi, 2)
        << " dBic, left-hand " << fixed(sim.leftDbi, 2) << " dBic\n"
        << "  axial ratio          " << fixed(sim.axialRatioDb, 2) << " dB, "
        << (sim.sense == "RIGHT"  ? "right-hand"
            : sim.sense == "LEFT" ? "left-hand"
                                  : "linear")
        << "\n"
        << "  -3 dB beamwidth      " << fixed(sim.halfPowerBeamwidth, 1) << " Deg; "
        << cutWidths(sim) << "\n";
    // The line is dropped when there is no finite average, as a "-" beside the explanation would
    // say nothing.
    if (std::isfinite(sim.averageGain)) {
        out << "  average gain         " << fixed(sim.averageGain, 3)
            << " over the sphere (NEC's check; 1 for a sound model)\n";
    }
    out << "  sweep     MHz         impedance, ohms    SWR\n";
    for (const nec::NecImpedance& z : sim.sweep) {
        out << "        " << std::setw(9) << fixed(z.mhz, 2) << "   " << std::setw(20)
            << impedance(z.ohms) << "  " << std::setw(6) << fixed(z.swr, 2) << "\n";
    }
}

// n is the number of designs already written. A blank line goes before all but the first, so the
// output neither starts nor ends with a separator.
void writeText(const CalcDesign& d, const CalcOptions& options, std::size_t n, std::ostream& out) {
    const DesignRecord& r = d.record;
    if (n > 0) {
        out << "\n";
    }
    out << "Helix for " << d.frequency << " MHz, " << d.turns << " turns, velocity factor "
        << NumberToText(r.Velocity_Factor) << "\n"
        << "Factors: circumference " << factorText(d, &DesignRecord::C_Factor) << ", spacing "
        << factorText(d, &DesignRecord::S_Factor) << ", ground plane "
        << factorText(d, &DesignRecord::G_Factor) << ", gap " << factorText(d, &DesignRecord::g)
        << "\n\n";
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
        // Results and field descriptions are matched by index, so both must keep the same order.
        // The alignment stays on the stream, unlike the width: it is set back to right after the
        // label because the tables further down rely on it.
        out << "  " << std::left << std::setw(28) << kResultFields[i].label << std::right
            << std::setw(12) << d.results[i] << "  " << kResultFields[i].unit << "\n";
    }

    const analysis::WoundHelix h = analysis::woundHelix(r);
    // With a factor of 1 the window's wavelength is the free-space one, and the two sets of
    // figures need no explaining.
    if (r.Velocity_Factor.value != 1) {
        out << "\nThe window's figures above take the wavelength times the velocity factor "
            << NumberToText(r.Velocity_Factor) << ".\n";
    }
    out << "\nThe helix as wound, over the free-space wavelength of " << fixed(h.wavelength, 6)
        << " m: " << fixed(h.circumferenceWl(), 3) << " wavelengths round, "
        << fixed(h.lengthWl(), 3) << " long, pitch " << fixed(h.pitchDegrees(), 2)
        << " Deg. The estimates, the pattern and the simulation below work on it.\n";
    const BuildFigures& b = d.build;
    out << "\nTo build: " << senseSentence(b) << "\n";
    if (!b.senseNote.empty()) {
        out << "  " << b.senseNote << "\n";
    }
    for (const BuildLength& length : buildLengths(b)) {
        out << "  " << std::left << std::setw(40) << length.label << std::right << std::setw(9)
            << lengthText(length.metres, options.units) << "  " << unitName(options.units) << "\n";
    }
    out << "  Conductor: " << conductorSentence(b) << "\n";
    out << "\nGain estimates                 dBi   against full-wave\n";
    for (const analysis::GainEstimate& g : d.gains) {
        out << "  " << std::left << std::setw(24) << g.name << std::right << std::setw(9)
            << fixed(g.dbi, 2) << "   " << g.validity << "\n";
        if (!g.warning.empty()) {
            // The 38 spaces put the remark under the validity column: 2 of indent, 24 for the
            // name, 9 for the gain and 3 before the text. A change to those widths has to be made
            // here too.
            out << std::string(38, ' ') << (g.inRange ? "note: " : "warning: ") << g.warning
                << "\n";
        }
    }

    writeMatchText(d, out);

    const analysis::HelixPattern& p = d.pattern;
    // The window's beamwidths come from the scaled wavelength and those beside them from the helix
    // as wound, so the two are marked as different when the factor is not 1.
    const char* windowScaled =
        r.Velocity_Factor.value != 1 ? " (velocity-factor-scaled helix)" : "";
    out << "\nPattern from the array factor (Hansen-Woodyard, p = "
        << fixed(p.relativePhaseVelocity, 3) << ")\n"
        << "  -3 dB beamwidth      " << std::setw(6) << fixed(p.halfPowerBeamwidth, 1)
        << " Deg   window formula " << resultText(d, Box::Txt_HPBW) << windowScaled << "\n"
        << "  -10 dB beamwidth     " << std::setw(6) << fixed(p.tenDbBeamwidth, 1) << " Deg\n"
        << "  first nulls          " << std::setw(6) << fixed(p.firstNullBeamwidth, 1)
        << " Deg   window formula " << resultText(d, Box::Txt_Beamwidth) << windowScaled << "\n";
    if (d.simulation) {
        writeSimulationText(*d.simulation, d.simulatedModel, options, out);
    }
    if (d.dish) {
        writeDishText(*d.dish, out);
    }
}

void writeJson(const CalcDesign& d, const CalcOptions& options, std::size_t n, std::ostream& out) {
    // The first design opens the document and its array, and later ones put a comma before
    // themselves. The array is left open, as the writer cannot know whether more will come;
    // finish() closes it.
    out << (n ? "," : "{\n  \"designs\": [") << "\n    {\n      \"inputs\": ";
    jsonObject(out, inputFigures(d, options), "      ");
    out << ",\n      \"results\": {";
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
        out << (i ? "," : "") << "\n        " << jsonString(kResultFields[i].name) << ": "
            << windowNumber(d.results[i]);
    }
    out << "\n      },\n      \"helix_as_wound\": ";
    jsonObject(out, woundFigures(d.record), "      ");
    out << ",\n      \"build\": ";
    jsonObject(out, buildFigureList(d.build, options.units), "      ");
    out << ",\n      \"gain_estimates\": [";
    for (std::size_t i = 0; i < d.gains.size(); ++i) {
        const analysis::GainEstimate& g = d.gains[i];
        out << (i ? "," : "") << "\n        {\"model\": " << jsonString(g.id)
            << ", \"gain_dbi\": " << number(g.dbi) << ", \"source\": " << jsonString(g.source)
            << ", \"valid_for\": " << jsonString(g.validity)
            << ", \"in_range\": " << (g.inRange ? "true" : "false")
            << ", \"checked_against_full_wave\": " << (g.checked ? "true" : "false")
            << ", \"error_low_db\": " << (g.checked ? number(g.errorLowDb) : "null")
            << ", \"error_high_db\": " << (g.checked ? number(g.errorHighDb) : "null")
            << ", \"warning\": " << jsonString(g.warning) << "}";
    }
    out << "\n      ],\n      \"match\": ";
    jsonObject(out, matchFigures(d), "      ");
    writeMatchJson(out, d);
    out << ",\n      \"pattern\": ";
    std::vector<Figure> pattern = patternFigures(d.pattern);
    jsonObject(out, pattern, "      ");
    out << ",\n      \"pattern_db\": [";
    for (std::size_t i = 0; i < d.pattern.db.size(); ++i) {
        // Rounded to hundredths of a dB to keep the long list compact: -3.14159 becomes -314 and
        // then -3.14. A sample that is not finite, such as the level of a perfect null, becomes
        // null.
        out << (i ? ", " : "") << number(std::round(d.pattern.db[i] * 100) / 100);
    }
    out << "]";
    if (d.simulation) {
        const nec::NecSimulation& sim = *d.simulation;
        out << ",\n      \"simulation\": {\n        \"impedance_ohm\": {\"real\": "
            << number(sim.atDesign.ohms.real())
            << ", \"imag\": " << number(sim.atDesign.ohms.imag())
            << "},\n        \"swr\": " << number(sim.atDesign.swr)
            << ",\n        \"gain_dbi\": " << number(sim.totalDbi)
            << ",\n        \"right_hand_dbic\": " << number(sim.rightDbi)
            << ",\n        \"left_hand_dbic\": " << number(sim.leftDbi)
            << ",\n        \"axial_ratio_db\": " << number(sim.axialRatioDb)
            << ",\n        \"sense\": " << jsonString(sim.sense)
            << ",\n        \"half_power_beamwidth_deg\": " << number(sim.halfPowerBeamwidth)
            << ",\n        \"half_power_beamwidth_phi0_deg\": " << number(cutWidth(sim, 0))
            << ",\n        \"half_power_beamwidth_phi90_deg\": " << number(cutWidth(sim, 90))
            << ",\n        \"average_gain\": " << number(sim.averageGain)
            << ",\n        \"gain_uncertainty_db\": " << number(sim.gainUncertaintyDb)
            << ",\n        \"impedance_uncertainty_percent\": "
            << number(sim.impedanceUncertaintyPercent)
            << ",\n        \"impedance_at\": \"the connector on the plate\""
            << ",\n        \"feed_gap_mm\": " << number(sim.feedGap * 1000)
            << ",\n        \"sweep\": [";
        for (std::size_t i = 0; i < sim.sweep.size(); ++i) {
            const nec::NecImpedance& z = sim.sweep[i];
            out << (i ? "," : "") << "\n          {\"mhz\": " << number(z.mhz)
                << ", \"real\": " << number(z.ohms.real())
                << ", \"imag\": " << number(z.ohms.imag()) << ", \"swr\": " << number(z.swr) << "}";
        }
        out << "\n        ],\n        \"pattern\": [";
        for (std::size_t i = 0; i < sim.cut.size(); ++i) {
            out << (i ? ", " : "") << "{\"theta\": " << number(sim.cut[i].theta)
                << ", \"dbi\": " << number(sim.cut[i].totalDbi) << "}";
        }
        out << "]";
        if (sim.cuts.size() > 1) {
            // Taken by position, where cutWidth searches by angle, so the second cut must be the
            // one at phi 90. With a single cut the key is left out.
            out << ",\n        \"pattern_phi90\": [";
            const auto& points = sim.cuts[1].points;
            for (std::size_t i = 0; i < points.size(); ++i) {
                out << (i ? ", " : "") << "{\"theta\": " << number(points[i].theta)
                    << ", \"dbi\": " << number(points[i].totalDbi) << "}";
            }
            out << "]";
        }
        out << "\n      }";
    }
    if (d.dish) {
        out << ",\n      \"dish\": {";
        for (const Figure& f : dishFigures(*d.dish)) {
            // Each figure can end in a comma because "turns_scan" follows even when the scan is
            // empty. That is also why jsonObject, which closes its brace, is not used here.
            out << "\n        " << jsonString(f.name) << ": " << f.text << ",";
        }
        out << "\n        \"turns_scan\": [";
        for (std::size_t i = 0; i < d.dish->scan.size(); ++i) {
            out << (i ? "," : "")
                << "\n          {\"turns\": " << windowNumber(d.dish->scan[i].turns);
            for (const Figure& f : dishFeedFigures(d.dish->scan[i])) {
                out << ", " << jsonString(f.name) << ": " << f.text;
            }
            out << "}";
        }
        // An empty scan closes on the same line as "[]"; otherwise the bracket goes on a line of
        // its own.
        out << (d.dish->scan.empty() ? "" : "\n        ") << "]\n      }";
    }
    out << "\n    }";
}

// The CSV header, named after the figures of the first design.
void writeCsvHeader(const CalcDesign& first, const CalcOptions& options, std::ostream& out) {
    // Must add its names in the same order as writeCsv adds its cells, as nothing else ties a cell
    // to its column. Prefixes such as "match_" and "pattern_" keep apart figures that share a name
    // between groups.
    std::vector<std::string> header;
    for (const Figure& f : inputFigures(first, options)) {
        header.push_back(f.name);
    }
    for (const ResultField& f : kResultFields) {
        header.push_back(f.name);
    }
    for (const Figure& f : woundFigures(first.record)) {
        header.push_back(std::string("as_wound_") + f.name);
    }
    for (const Figure& f : buildFigureList(first.build, options.units)) {
        header.push_back("build_" + f.name);
    }
    for (const analysis::GainEstimate& g : first.gains) {
        header.push_back(g.id + "_gain_dbi");
        header.push_back(g.id + "_in_range");
        header.push_back(g.id + "_error_low_db");
        header.push_back(g.id + "_error_high_db");
    }
    for (const Figure& f : matchFigures(first)) {
        header.push_back("match_" + f.name);
    }
    for (const Figure& f : patternFigures(first.pattern)) {
        header.push_back("pattern_" + f.name);
    }
    // The simulation and dish columns exist when the first design has those parts. All the designs
    // of one table must then have them or lack them alike, or the rows differ in length.
    if (first.simulation) {
        for (const Figure& f : simulationFigures(*first.simulation)) {
            header.push_back("simulated_" + f.name);
        }
    }
    if (first.dish) {
        for (const Figure& f : dishFigures(*first.dish)) {
            header.push_back(std::string("dish_") + f.name);
        }
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        out << (i ? "," : "") << header[i];
    }
    out << "\n";
}

void writeCsv(const CalcDesign& d, const CalcOptions& options, std::size_t n, std::ostream& out) {
    if (n == 0) {
        // The header needs a design to take its names from, so it is written with the first row,
        // and a run without designs gets none.
        writeCsvHeader(d, options, out);
    }
    std::vector<std::string> row;
    for (const Figure& f : inputFigures(d, options)) {
        row.push_back(f.text);
    }
    for (const std::string& text : d.results) {
        // A value out of range leaves its cell empty where JSON says null. The cell itself is
        // still added, so the columns after it stay in place.
        row.push_back(windowNumber(text) == "null" ? "" : text);
    }
    for (const Figure& f : woundFigures(d.record)) {
        row.push_back(f.text);
    }
    for (const Figure& f : buildFigureList(d.build, options.units)) {
        row.push_back(csvCell(f.text));
    }
    for (const analysis::GainEstimate& g : d.gains) {
        row.push_back(number(g.dbi));
        row.push_back(g.inRange ? "true" : "false");
        // A model that was not checked has empty error cells, so the four columns of an estimate
        // are there in either case.
        row.push_back(g.checked ? number(g.errorLowDb) : "");
        row.push_back(g.checked ? number(g.errorHighDb) : "");
    }
    for (const Figure& f : matchFigures(d)) {
        row.push_back(f.text == "null" ? "" : f.text);
    }
    for (const Figure& f : patternFigures(d.pattern)) {
        row.push_back(f.text);
    }
    if (d.simulation) {
        for (const Figure& f : simulationFigures(*d.simulation)) {
            row.push_back(f.text);
        }
    }
    if (d.dish) {
        for (const Figure& f : dishFigures(*d.dish)) {
            row.push_back(f.text.front() == '"' ? f.text.substr(1, f.text.size() - 2) : f.text);
        }
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The cells are joined as they stand, with no quoting added, so a figure's text must hold
        // no comma.
        out << (i ? "," : "") << row[i];
    }
    out << "\n";
}

// Writes nothing yet: the JSON opening and the CSV header come with the first design.
DesignWriter::DesignWriter(Format format, const CalcOptions& options, std::ostream& out)
    : format_(format), options_(options), out_(out) {}

// The stream gets the design at once and the design itself is not kept, so a long run shows its
// results as they are made.
void DesignWriter::add(const CalcDesign& design) {
    switch (format_) {
        case Format::text:
            writeText(design, options_, count_, out_);
            break;
        case Format::json:
            writeJson(design, options_, count_, out_);
            break;
        case Format::csv:
            writeCsv(design, options_, count_, out_);
            break;
    }
    // Raised after the write, so the first design is written with 0, which the writers take as the
    // sign to open the document or write the header.
    ++count_;
}

void DesignWriter::finish() {
    if (format_ == Format::json) {
        // Without designs the opening was never written, so it is added here and the result is
        // still a valid document with an empty array. Call it once, after the last add(): a second
        // call would close the document twice. Text and CSV need no ending.
        out_ << (count_ ? "" : "{\n  \"designs\": [") << "\n  ]\n}\n";
    }
}

}  // namespace spirona::calc
