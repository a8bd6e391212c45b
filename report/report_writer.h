// The printable report of spirona-calc: one self-contained HTML page (inline SVG and CSS,
// nothing fetched): for each design its sheet on one A4 page, the simulation on the next, the
// measurement beside the prediction when there is one, then the pages of its 1:1 winding
// template.
#pragma once

#include <cstddef>
#include <ostream>

#include "study.h"

namespace spirona::report {

// Writes the report a design at a time, as they are computed.
class ReportWriter {
public:
    ReportWriter(std::ostream& out, const study::StudyRequest& request);
    void add(const study::DesignStudy& design);
    void finish();  // closes the page after the last design

    // The A4 pages add writes for a design, its winding template's included.
    static std::size_t pages(const study::DesignStudy& design, const study::StudyRequest& request);

private:
    void start();
    std::ostream& out_;
    const study::StudyRequest& request_;
    bool started_ = false;
};

}  // namespace spirona::report
