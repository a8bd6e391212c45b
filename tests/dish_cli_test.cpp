#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "calc_options.h"
#include "design_writer.h"
#include "dish_feed.h"
#include "study.h"

namespace spirona::calc {

using namespace study;
using namespace report;
namespace {

std::variant<CalcOptions, OptionError> parse(std::vector<std::string> dish) {
    std::vector<std::string> arguments = {"--frequency", "2400", "--turns", "5"};
    arguments.insert(arguments.end(), dish.begin(), dish.end());
    return parseOptions(arguments);
}

TEST(DishOptions, FocalLengthOrFd) {
    const auto byFd = std::get<CalcOptions>(parse({"--dish-diameter", "1000", "--dish-fd", "0.4"}));
    const auto byLength = std::get<CalcOptions>(
        parse({"--dish-diameter=1000", "--dish-focal-length=400", "--dish-turns-scan=2-12"}));
    ASSERT_TRUE(byFd.dish && byLength.dish);
    EXPECT_DOUBLE_EQ(byFd.dish->focalLength, 0.4);
    EXPECT_DOUBLE_EQ(byLength.dish->fd(), 0.4);
    EXPECT_TRUE(byFd.dishFdGiven);
    EXPECT_FALSE(byLength.dishFdGiven);
    EXPECT_EQ(byLength.dishTurnsScan, (std::pair{2, 12}));
    EXPECT_FALSE(std::get<CalcOptions>(parse({})).dish);
}

TEST(DishOptions, Refused) {
    const std::string scan = "it takes whole turns N-M from 1 to 40, at most 16 of them";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--dish-fd", "0.4"},
         "--dish-diameter: is required with a dish's focal length or f/D; it takes a length in mm "
         "above 0 and up to 100000"},
        {{"--dish-diameter", "1000"},
         "--dish-focal-length, --dish-fd: give one of them with --dish-diameter"},
        {{"--dish-diameter", "1000", "--dish-fd", "0.4", "--dish-focal-length", "400"},
         "--dish-focal-length, --dish-fd: give one of them with --dish-diameter"},
        {{"--dish-diameter", "1000", "--dish-fd", "0.1"},
         "--dish-fd: 0.1 is outside its range; it takes an f/D from 0.2 to 3"},
        {{"--dish-diameter", "1000", "--dish-focal-length", "100"},
         "--dish-focal-length: gives an f/D of 0.1; it takes a focal length from 0.2 to 3 times "
         "the diameter"},
        {{"--dish-diameter", "-5", "--dish-fd", "0.4"},
         "--dish-diameter: -5 is outside its range; it takes a length in mm above 0 and up to "
         "100000"},
        {{"--dish-turns-scan", "2-12"},
         "--dish-turns-scan: needs a dish; give --dish-diameter and --dish-focal-length or "
         "--dish-fd"},
        {{"--dish-diameter", "1000", "--dish-fd", "0.4", "--dish-turns-scan", "2.5-6"},
         "--dish-turns-scan: '2.5-6' is not a range of turns; " + scan},
        {{"--dish-diameter", "1000", "--dish-fd", "0.4", "--dish-turns-scan", "many"},
         "--dish-turns-scan: 'many' is not a range of turns; " + scan},
        {{"--dish-diameter", "1000", "--dish-fd", "0.4", "--dish-turns-scan", "2-30"},
         "--dish-turns-scan: 2-30 is outside its range; " + scan},
        {{"--dish-diameter", "1000", "--dish-fd", "0.4", "--dish-turns-scan", "12-2"},
         "--dish-turns-scan: 12-2 is outside its range; " + scan},
        {{"--dish-diameter", "1000", "--dish-fd", "0.4", "--dish-turns-scan", "0-3"},
         "--dish-turns-scan: 0-3 is outside its range; " + scan},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<OptionError>(result)) << message;
        EXPECT_EQ(std::get<OptionError>(result).message, message);
    }
}

// Without --simulate: the array factor, a scan best first that holds the design itself, and
// the figures in every format.
TEST(DishDesign, ScanBestFirstInEveryFormat) {
    const auto options = std::get<CalcOptions>(
        parse({"--dish-diameter", "600", "--dish-fd", "0.6", "--dish-turns-scan", "3-7"}));
    DesignStudy design = designFor(options, "2400", "5");
    ASSERT_FALSE(addDish(design, options));
    ASSERT_TRUE(design.dish);
    const DishStudy& dish = *design.dish;
    EXPECT_FALSE(dish.simulated);
    EXPECT_EQ(dish.windingSense, analysis::Circular::right);
    EXPECT_EQ(dish.dishSense, analysis::Circular::left);
    ASSERT_EQ(dish.scan.size(), 5u);
    for (std::size_t i = 1; i < dish.scan.size(); ++i) {
        EXPECT_GE(dish.scan[i - 1].figures.aperture, dish.scan[i].figures.aperture);
    }
    const auto own = std::find_if(dish.scan.begin(), dish.scan.end(),
                                  [](const DishFeed& f) { return f.turns == "5"; });
    ASSERT_NE(own, dish.scan.end());
    EXPECT_DOUBLE_EQ(own->figures.aperture, dish.feed.figures.aperture);
    EXPECT_DOUBLE_EQ(dish.feed.plateFromVertex, 0.36 + dish.feed.figures.phaseCentre);
    // (pi 0.6 m / 0.12491 m)^2 = 227.7, 23.57 dBi uniformly lit.
    EXPECT_NEAR(dish.feed.figures.uniformGainDbi, 23.5738, 0.0001);

    std::ostringstream text, json, csv;
    for (auto [format, out] : {std::pair{Format::text, &text}, std::pair{Format::json, &json},
                               std::pair{Format::csv, &csv}}) {
        DesignWriter writer(format, options, *out);
        writer.add(design);
        writer.finish();
    }
    EXPECT_NE(text.str().find("the array factor (the rougher estimate"), std::string::npos);
    EXPECT_NE(text.str().find("wind the feed for the opposite sense"), std::string::npos);
    EXPECT_NE(json.str().find("\"dish_sense\": \"left\""), std::string::npos);
    EXPECT_NE(json.str().find("\"turns_scan\": [\n          {\n            \"turns\": "),
              std::string::npos);
    std::istringstream lines(csv.str());
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_NE(header.find(",dish_aperture_efficiency,"), std::string::npos);
    EXPECT_EQ(std::count(header.begin(), header.end(), ','),
              std::count(row.begin(), row.end(), ','));
}

// nec2c's cuts as the report reader gives them, each point with its azimuth and its field;
// a reader without phases gives nothing, and the array factor stands in.
struct PointWithField {
    double theta;
    double phi;
    std::complex<double> eTheta, ePhi;
};
struct PointWithoutField {
    double theta;
    double totalDbi;
};

TEST(DishDesign, SimulatedCutsBecomeTheFeed) {
    const double k = 2 * std::numbers::pi;
    std::vector<PointWithField> points;
    for (const double phi : {0.0, 90.0}) {
        for (int degrees = -180; degrees <= 180; degrees += 2) {
            const double c = std::cos(degrees * std::numbers::pi / 180);
            const std::complex<double> j(0, 1);
            // Left-hand, cos(theta) ahead, from 0.3 wavelengths along the axis.
            const auto field =
                (c > 0 ? c : 0.0) * std::exp(j * (k * 0.3 * c)) * std::exp(j * (phi * k / 360));
            points.push_back({double(degrees), phi, field, j * field});
        }
    }
    const auto feed = simulatedFeed(points, 1.0);
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->sense, analysis::Circular::left);
    EXPECT_EQ(feed->cuts.size(), 4u);
    const auto d = analysis::dishIlluminationAtPhaseCentre(*feed, {10, 0.5});
    EXPECT_NEAR(d.phaseCentre, 0.3, 0.01);
    EXPECT_LT(1 - d.crossPolar, 1e-12);
    EXPECT_FALSE(simulatedFeed(std::vector<PointWithoutField>{{0, 10}}, 1.0));

    // A simulation that holds its cuts apart gives the same feed from all of them.
    struct Cut {
        std::vector<PointWithField> points;
    };
    struct Simulation {
        std::vector<Cut> cuts;
    };
    const std::size_t half = points.size() / 2;
    const Simulation simulation{
        {Cut{{points.begin(), points.begin() + half}}, Cut{{points.begin() + half, points.end()}}}};
    const auto fromCuts = simulatedFeedOf(simulation, 1.0);
    ASSERT_TRUE(fromCuts);
    EXPECT_EQ(fromCuts->cuts.size(), 4u);
    EXPECT_NEAR(analysis::dishIlluminationAtPhaseCentre(*fromCuts, {10, 0.5}).aperture, d.aperture,
                1e-12);
}

}  // namespace
}  // namespace spirona::calc
