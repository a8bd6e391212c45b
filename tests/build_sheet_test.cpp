// The build figures: one set of lengths in the text, JSON, CSV and the report's drawing, the
// winding sense from --hand or --polarisation, units and wire gauges, the template's tiling.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "build_figures.h"
#include "calc_options.h"
#include "design_writer.h"
#include "report_parts.h"
#include "report_writer.h"
#include "study.h"

namespace spirona::calc {

using namespace study;
using namespace report;
namespace {

CalcOptions parsed(std::vector<std::string> arguments) {
    auto result = parseOptions(arguments);
    if (auto* error = std::get_if<OptionError>(&result)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<CalcOptions>(result);
}

DesignStudy first(const CalcOptions& options) {
    return designFor(options, options.frequencies.front(), options.turns.front());
}

void written(const std::vector<DesignStudy>& designs, const CalcOptions& options, Format format,
             std::ostream& out) {
    DesignWriter writer(format, options, out);
    for (const DesignStudy& d : designs) {
        writer.add(d);
    }
    writer.finish();
}

// The number after a label in text, or NaN.
double after(const std::string& text, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern + R"(\s*([-0-9.]+))"))) {
        ADD_FAILURE() << "no '" << pattern << "'";
        return NAN;
    }
    return std::stod(match[1]);
}

class SameLengths : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SameLengths, InTextJsonCsvAndDrawing) {
    const CalcOptions options = parsed(GetParam());
    const std::vector<DesignStudy> designs = {first(options)};
    const DesignStudy& d = designs.front();
    const std::string unit = options.units == Units::mm ? "mm" : "in";
    const double tolerance = options.units == Units::mm ? 0.1 : 0.01;  // the shown decimals

    std::ostringstream text, json, csv, report;
    written(designs, options, Format::text, text);
    written(designs, options, Format::json, json);
    written(designs, options, Format::csv, csv);
    ReportWriter reportWriter(report, options);
    reportWriter.add(d);
    reportWriter.finish();
    const std::string html = report.str();

    // The drawing names the three lengths as the table does.
    const std::vector<std::pair<std::string, std::string>> drawn = {
        {"reflector_to_tip", "reflector to tip, gap included"},
        {"helix_length", "helix length"},
        {"feed_stub", "feed stub"}};
    std::istringstream lines(csv.str());
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    for (const BuildLength& length : buildLengths(d.build)) {
        const std::string name = length.name + std::string("_") + unit;
        const double fromText = after(text.str(), std::string(length.label));
        const double fromJson = after(json.str(), "\"" + name + "\":");
        EXPECT_NEAR(fromText, fromJson, tolerance) << name;
        // The CSV holds the JSON's figure in the column of the same name.
        const auto column =
            std::count(header.begin(), header.begin() + header.find("build_" + name), ',');
        std::istringstream cells(row);
        std::string cell;
        for (long i = 0; i <= column; ++i) {
            std::getline(cells, cell, ',');
        }
        EXPECT_EQ(std::stod(cell), fromJson) << name;
        for (const auto& [id, label] : drawn) {
            if (id == length.name) {
                EXPECT_NEAR(after(html, label), fromJson, tolerance) << label;
            }
        }
    }
    // What the lengths mean: the gap plus the winding, against the window's own figures.
    const double toMm = options.units == Units::mm ? 1 : 25.4;
    const double tip = after(json.str(), "\"reflector_to_tip_" + unit + "\":") * toMm;
    const double helix = after(json.str(), "\"helix_length_" + unit + "\":") * toMm;
    const double stub = after(json.str(), "\"feed_stub_" + unit + "\":") * toMm;
    EXPECT_NEAR(tip, helix + stub, 1e-6);
    EXPECT_NEAR(helix, std::stod(resultText(d, Box::Txt_Antenna_Length)), 0.1);
    EXPECT_NEAR(stub, std::stod(resultText(d, Box::Txt_Gap)), 0.1);
    // The window's texts stay in millimetres under their own labels.
    EXPECT_NE(text.str().find("Groundplane to tip length"), std::string::npos);
    EXPECT_NE(html.find(">Groundplane to tip length<"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, SameLengths,
    testing::Values(std::vector<std::string>{"--frequency", "435", "--turns", "10"},
                    std::vector<std::string>{"--frequency", "2401", "--turns", "15", "--units",
                                             "inch"},
                    std::vector<std::string>{"--frequency", "1296", "--turns", "2.5",
                                             "--gap-factor", "0.1201", "--hand", "left"},
                    std::vector<std::string>{"--frequency", "145.9", "--turns", "6",
                                             "--velocity-factor", "0.9", "--wire-diameter", "8"}));

TEST(WindingSense, FromHandOrPolarisation) {
    struct Case {
        std::vector<std::string> arguments;
        const char* words;
    };
    for (const Case& c : std::vector<Case>{
             {{},
              "wind it right-hand for RHCP: seen from behind the reflector, the wire turns "
              "clockwise"},
             {{"--hand", "left"},
              "left-hand for LHCP: seen from behind the reflector, the wire "
              "turns anticlockwise"},
             {{"--polarisation", "lhcp"}, "left-hand for LHCP"},
             {{"--polarisation", "rhcp", "--hand", "right"}, "right-hand for RHCP"}}) {
        std::vector<std::string> arguments = {"--frequency", "435", "--turns", "10"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CalcOptions options = parsed(arguments);
        std::ostringstream text;
        written({first(options)}, options, Format::text, text);
        EXPECT_NE(text.str().find(c.words), std::string::npos) << text.str();
    }
}

TEST(Conductor, RecommendedGaugeAndTheModelsLimit) {
    EXPECT_EQ(awgText(1.29e-3), "AWG 16");
    EXPECT_EQ(awgText(6.54e-3), "AWG 2");
    EXPECT_EQ(awgText(8.25e-3), "AWG 1/0");
    EXPECT_EQ(awgText(11.68e-3), "AWG 4/0");
    EXPECT_EQ(awgText(0.0799e-3), "AWG 40");
    EXPECT_EQ(awgText(20e-3), "");

    const CalcOptions options = parsed({"--frequency", "2401", "--turns", "15"});
    const BuildFigures b = first(options).build;
    EXPECT_NEAR(b.conductorDiameter, 299.792458 / 2401 / 100, 1e-12);
    EXPECT_FALSE(b.conductorGiven);
    EXPECT_LT(b.conductorDiameter, b.conductorMaxDiameter);
    EXPECT_NEAR(b.formerDiameter + b.conductorDiameter, 0.12495 * 7 / 22, 1e-4);
    EXPECT_NEAR(b.wireToCut, b.windingWire + b.feedStub + b.stripLength, 1e-12);
    // A given wire too thick for the thin-wire model is said to be so.
    const CalcOptions thick =
        parsed({"--frequency", "2401", "--turns", "15", "--wire-diameter", "5"});
    EXPECT_NE(conductorSentence(first(thick).build, Units::mm).find("thicker than the model"),
              std::string::npos);
}

TEST(WindingTemplate, TilesCoverTheHelixOrItsFirstTurns) {
    const auto tiles = [](const char* mhz, const char* turns) {
        const CalcOptions options = parsed({"--frequency", mhz, "--turns", turns});
        return report::templateTiles(first(options).build);
    };
    // 2401 MHz: 121 mm round the former fits one column; 465 mm of axis takes three rows.
    const auto small = tiles("2401", "15");
    ASSERT_EQ(small.size(), 3u);
    EXPECT_EQ(small.back().row, 3);
    EXPECT_EQ(small.back().columns, 1);
    EXPECT_EQ(small.back().turnsCovered, 15);
    // 435 MHz, 10 turns would take 36 pages: the template holds its first turns only.
    const auto large = tiles("435", "10");
    ASSERT_FALSE(large.empty());
    EXPECT_LE(large.size(), 24u);
    EXPECT_EQ(large.front().columns, 4);
    EXPECT_LT(large.front().turnsCovered, 10);
    EXPECT_GE(large.front().turnsCovered, 1);
    // 144 MHz: a former two metres round; no template.
    EXPECT_TRUE(tiles("144", "8").empty());
}

}  // namespace
}  // namespace spirona::calc
