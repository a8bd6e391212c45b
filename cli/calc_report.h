// The printable report of spirona-calc: one self-contained HTML page (inline SVG and CSS,
// nothing fetched): for each design its sheet on one A4 page, the simulation on the next, then
// the pages of its 1:1 winding template.
#pragma once

#include <cstddef>
#include <ostream>

#include "calc_design.h"

namespace spirona::calc {

// Writes the report a design at a time, as they are computed.
class ReportWriter {
public:
    ReportWriter(std::ostream& out, const CalcOptions& options);
    void add(const CalcDesign& design);
    void finish();  // closes the page after the last design

    // The A4 pages add writes for a design, its winding template's included.
    static std::size_t pages(const CalcDesign& design, const CalcOptions& options);

private:
    void start();
    std::ostream& out_;
    const CalcOptions& options_;
    bool started_ = false;
};

}  // namespace spirona::calc
