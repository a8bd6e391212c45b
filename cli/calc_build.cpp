#include "calc_build.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc_output.h"
#include "wound_helix.h"

namespace spirona::calc {

BuildFigures buildFigures(const DesignRecord& design, const nec::NecModel& model,
                          const analysis::QuarterWaveMatch& match) {
    const analysis::WoundHelix h = analysis::woundHelix(design);
    BuildFigures b{};
    b.hand = model.hand;
    b.helixLength = h.length();
    b.feedStub = h.gap;
    b.reflectorToTip = h.gap + h.length();
    b.spacing = h.spacing;
    // The conductor the model is made with: 1 % of the wavelength unless one is given.
    b.conductorGiven = model.wireDiameter > 0;
    b.conductorDiameter = b.conductorGiven ? model.wireDiameter : h.wavelength / 100;
    // The thin-wire rules the deck is checked against: segments (kSegmentsPerTurn a turn) at
    // least 4 radii long, and a wire circumference under 0.2 wavelengths at the top of the sweep.
    const double turnWire = std::hypot(h.circumference(), h.spacing);
    const double shortest = h.wavelength / (1 + model.sweepPercent / 100);
    b.conductorMaxDiameter =
        std::min(turnWire / nec::kSegmentsPerTurn / 2, 0.2 * shortest / std::numbers::pi);
    b.formerDiameter = h.diameter - b.conductorDiameter;
    b.wrapLength = std::numbers::pi * b.formerDiameter;
    b.windingWire = h.turns * turnWire;
    b.stripLength = match.stripLength;
    // Where no strip can be made (a height that gives no such impedance), none is cut.
    b.wireToCut = b.windingWire + b.feedStub + (std::isfinite(b.stripLength) ? b.stripLength : 0);
    return b;
}

std::vector<BuildLength> buildLengths(const BuildFigures& b) {
    return {{"helix_length", "Helix length", b.helixLength},
            {"reflector_to_tip", "Reflector to tip, gap included", b.reflectorToTip},
            {"feed_stub", "Feed stub, reflector to first turn", b.feedStub},
            {"spacing_to_mark", "Turn spacing to mark", b.spacing},
            {"former_diameter", "Former outer diameter", b.formerDiameter},
            {"former_wrap", "Once round the former", b.wrapLength},
            {"winding_wire", "Wire in the turns", b.windingWire},
            {"strip_length", "Matching strip", b.stripLength},
            {"wire_to_cut", "Wire to cut, with stub and strip", b.wireToCut}};
}

std::string handWords(nec::NecModel::Hand hand) {
    return hand == nec::NecModel::Hand::right ? "right-hand" : "left-hand";
}

std::string polarisationWords(nec::NecModel::Hand hand) {
    return hand == nec::NecModel::Hand::right ? "RHCP" : "LHCP";
}

std::string senseFromBehind(nec::NecModel::Hand hand) {
    // A right-hand helix turns clockwise as it runs away from an eye behind its reflector.
    return hand == nec::NecModel::Hand::right ? "clockwise" : "anticlockwise";
}

nec::NecModel::Hand finalSense(const BuildFigures& b) {
    using Hand = nec::NecModel::Hand;
    return !b.throughDish ? b.hand : b.hand == Hand::right ? Hand::left : Hand::right;
}

std::string senseSentence(const BuildFigures& b) {
    return "wind it " + handWords(b.hand) +
           (b.throughDish ? ": the dish turns it into " : " for ") +
           polarisationWords(finalSense(b)) + (b.throughDish ? "; " : ": ") +
           "seen from behind the reflector, the wire turns " + senseFromBehind(b.hand) +
           " as it runs away from you";
}

std::string conductorSentence(const BuildFigures& b) {
    const std::string awg = awgText(b.conductorDiameter);
    std::string s =
        fixed(b.conductorDiameter * 1000, 2) + " mm" + (awg.empty() ? "" : " (" + awg + ")");
    s += b.conductorGiven ? " as given" : ", 1 % of the wavelength";
    s += b.conductorDiameter <= b.conductorMaxDiameter ? "; the model holds up to "
                                                       : "; thicker than the model holds, up to ";
    return s + fixed(b.conductorMaxDiameter * 1000, 2) + " mm";
}

const char* unitName(Units units) {
    return units == Units::mm ? "mm" : "in";
}

double inUnits(double metres, Units units) {
    return units == Units::mm ? metres * 1000 : metres / 0.0254;
}

std::string lengthText(double metres, Units units) {
    // Cut, never rounded up, as the window shows its lengths; the nudge keeps 1655.1 from
    // reading 1655.0 when its double lies a hair below.
    const int decimals = units == Units::mm ? 1 : 2;
    const double scale = std::pow(10.0, decimals);
    return fixed(std::trunc(inUnits(metres, units) * scale * (1 + 1e-12)) / scale, decimals);
}

std::string awgText(double metres) {
    // AWG n is 0.127 mm x 92^((36 - n) / 39); 0 to 4/0 count down as -1 to -3.
    const double mm = metres * 1000;
    if (!(mm > 0)) {
        return "";
    }
    const int gauge =
        static_cast<int>(std::lround(36 - 39 * std::log(mm / 0.127) / std::log(92.0)));
    if (gauge < -3 || gauge > 40) {
        return "";
    }
    return gauge > 0 ? "AWG " + std::to_string(gauge) : "AWG " + std::to_string(1 - gauge) + "/0";
}

}  // namespace spirona::calc
