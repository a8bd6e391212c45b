#include "calc_report.h"

#include <functional>
#include <initializer_list>
#include <sstream>

#include "calc_output.h"
#include "report_parts.h"

namespace spirona::calc {

namespace {

using Part = std::function<void()>;

// A printed A4 page of its own.
void page(std::ostringstream& html, const char* kind, const Part& body) {
    html << "<section class=\"page " << kind << "\">";
    body();
    html << "</section>\n";
}

// Parts side by side.
void row(std::ostringstream& html, std::initializer_list<Part> columns) {
    html << "<div class=\"row\">";
    for (const Part& column : columns) {
        html << "<div>";
        column();
        html << "</div>";
    }
    html << "</div>";
}

}  // namespace

std::string reportHtml(const std::vector<CalcDesign>& designs, const CalcOptions& options) {
    using namespace report;
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         << "<title>Spirona helix design</title><style>" << kStyle << "</style></head><body>\n";
    for (const CalcDesign& d : designs) {
        // The design sheet: one A4 page whatever else is asked for.
        page(html, "sheet", [&] {
            sheetHeading(html, d);
            row(html, {[&] {
                           designTable(html, d);
                           matchSection(html, d);
                       },
                       [&] {
                           sideViewSection(html, d, options.units);
                           buildSection(html, d, options.units);
                       }});
            row(html, {[&] { patternSection(html, d); }, [&] { gainSection(html, d); }});
            references(html);
        });
        if (d.simulation) {
            page(html, "simulation", [&] { simulationSection(html, d); });
        }
        for (const TemplateTile& tile : templateTiles(d.build)) {
            page(html, "template", [&] { templatePage(html, d, options.units, tile); });
        }
    }
    html << "</body></html>\n";
    return html.str();
}

}  // namespace spirona::calc
