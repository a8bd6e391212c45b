// The printable report of spirona-calc: one self-contained HTML page (inline SVG and CSS,
// nothing fetched) with a section a design, laid out for A4.
#pragma once

#include <ostream>

#include "calc_design.h"

namespace spirona::calc {

// Writes the report a design at a time, as they are computed.
class ReportWriter {
public:
    explicit ReportWriter(std::ostream& out);
    void add(const CalcDesign& design);
    void finish();  // closes the page after the last design

private:
    void start();
    std::ostream& out_;
    bool started_ = false;
};

}  // namespace spirona::calc
