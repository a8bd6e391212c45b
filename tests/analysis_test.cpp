#include <gtest/gtest.h>

#include <cmath>

#include "crunch.h"
#include "gain_estimates.h"
#include "helix_pattern.h"
#include "microstrip.h"
#include "quarter_wave_match.h"
#include "stored_box_texts.h"

namespace spirona::analysis {
namespace {

// A design as crunch completes it, from the three input texts and double factors.
DesignRecord designed(const char* frequency, const char* turns, double circumference = 1,
                      double spacing = 0.24) {
    StoredBoxTexts boxes;
    boxes.setText(Box::Txt_Frequency, frequency);
    boxes.setText(Box::Txt_Turns, turns);
    boxes.setText(Box::Txt_Velocity_Factor, "1");
    DesignRecord r;
    r.C_Factor = {circumference, false};
    r.S_Factor = {spacing, false};
    r.G_Factor = {1, false};
    r.g = {0.125, false};
    crunch(r, boxes);
    return r;
}

const GainEstimate& estimate(const std::vector<GainEstimate>& all, const std::string& id) {
    for (const GainEstimate& e : all) {
        if (e.id == id) {
            return e;
        }
    }
    throw std::runtime_error("no estimate " + id);
}

// The start-up design, 15 turns of 1 wavelength at a spacing of 0.24: the window promises
// 17.36 dBi, a full-wave simulation over a perfect ground gives about 12.6 dBi.
TEST(GainEstimates, StartUpDesign) {
    const auto all = gainEstimates(designed("2401", "15"));
    EXPECT_DOUBLE_EQ(estimate(all, "window").dbi, designed("2401", "15").Gain.value);
    EXPECT_FALSE(estimate(all, "window").warning.empty());  // 3.6 wavelengths long

    // By hand: 8.3 * 1 * 3.6^0.8 * (tan 12.5deg / 0.24)^(sqrt(15) / 2) = 19.83, 12.97 dBi.
    const GainEstimate& kingWong = estimate(all, "king_wong");
    EXPECT_NEAR(kingWong.dbi, 12.97, 0.01);
    EXPECT_NEAR(kingWong.dbi, 12.6, 0.5);
    EXPECT_TRUE(kingWong.inRange);

    // By hand: 10.25 + 1.22 * 3.6 - 0.0726 * 3.6^2 = 13.70 dBi.
    const GainEstimate& emerson = estimate(all, "emerson");
    EXPECT_NEAR(emerson.dbi, 13.701, 0.001);
    EXPECT_NEAR(emerson.dbi, 12.6, 1.2);
    EXPECT_TRUE(emerson.inRange);
}

TEST(GainEstimates, WarnOutsideTheirRanges) {
    const auto shortHelix = gainEstimates(designed("435", "4"));  // 0.96 wavelengths long
    EXPECT_FALSE(estimate(shortHelix, "king_wong").inRange);
    EXPECT_FALSE(estimate(shortHelix, "emerson").inRange);
    EXPECT_TRUE(estimate(shortHelix, "window").inRange);

    const auto longHelix = gainEstimates(designed("435", "40"));  // 9.6 wavelengths long
    EXPECT_FALSE(estimate(longHelix, "king_wong").inRange);
    EXPECT_FALSE(estimate(longHelix, "emerson").inRange);

    const auto steep = gainEstimates(designed("435", "10", 1, 0.2867));  // 16 degree pitch
    EXPECT_FALSE(estimate(steep, "window").inRange);
    EXPECT_NE(estimate(steep, "window").warning.find("pitch 16.00"), std::string::npos);
}

// sqrt(140 * 50) = 83.67 ohms; a quarter wave at 2401 MHz is 31.22 mm in free space, 20.60 mm
// in coax of velocity factor 0.66.
TEST(QuarterWaveMatch, HandWorkedStartUpDesign) {
    const QuarterWaveMatch m = quarterWaveMatch(designed("2401", "15"), {50, 0.66, 0.003, 1});
    EXPECT_NEAR(m.transformerImpedance, 83.666, 0.001);
    EXPECT_NEAR(m.coaxLength, 0.0206021, 1e-7);
    EXPECT_NEAR(microstrip(m.stripWidth / m.stripHeight, 1).impedance, 83.666, 0.01);
    EXPECT_DOUBLE_EQ(m.stripEffectivePermittivity, 1);
    EXPECT_NEAR(m.stripLength, 0.0312153, 1e-6);  // air: a free-space quarter wave
}

// Well-known widths: 50 ohms over air at w/h 4.9, over FR-4 (4.4) at w/h 1.91.
TEST(Microstrip, KnownWidths) {
    EXPECT_NEAR(microstripRatioFor(50, 1), 4.91, 0.05);
    EXPECT_NEAR(microstripRatioFor(50, 4.4), 1.91, 0.03);
    EXPECT_NEAR(microstrip(1.91, 4.4).effectivePermittivity, 3.32, 0.03);
}

// For a long helix the array factor's half-power width stays within 20 % of Kraus's
// 52 / (C sqrt(N S)) and its null-to-null width within 3 % of 115 / (C sqrt(N S)).
TEST(HelixPattern, AgreesWithTheFormulasForALongHelix) {
    for (const char* turns : {"12", "20", "30"}) {
        const DesignRecord r = designed("1296", turns, 1, 0.25);
        const HelixPattern p = helixPattern(r);
        EXPECT_NEAR(p.halfPowerBeamwidth, r.HPBW.value, 0.2 * r.HPBW.value) << turns;
        EXPECT_NEAR(p.firstNullBeamwidth, r.Beamwidth.value, 0.03 * r.Beamwidth.value) << turns;
        EXPECT_GT(p.tenDbBeamwidth, p.halfPowerBeamwidth);
        EXPECT_LT(p.tenDbBeamwidth, p.firstNullBeamwidth);
        EXPECT_DOUBLE_EQ(p.db[0], 0);  // the main lobe along the axis
        EXPECT_LE(*std::max_element(p.db.begin(), p.db.end()), 0);
    }
}

}  // namespace
}  // namespace spirona::analysis
