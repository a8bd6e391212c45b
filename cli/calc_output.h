// What spirona-calc prints: a readable table, JSON or CSV.
#pragma once

#include <ostream>
#include <vector>

#include "calc_design.h"

namespace spirona::calc {

// Writes designs to a stream one at a time, as they are computed, so that memory does not grow
// with their number: a readable table, JSON or CSV (its header named after the first design).
class DesignWriter {
public:
    DesignWriter(Format format, const CalcOptions& options, std::ostream& out);
    void add(const CalcDesign& design);
    void finish();  // what closes the output after the last design

private:
    Format format_;
    const CalcOptions& options_;
    std::ostream& out_;
    std::size_t count_ = 0;
};

// A figure with a fixed number of decimals; "-" for one that is not finite.
std::string fixed(double x, int decimals);

// Factor texts as the window shows them.
std::string factorText(const CalcDesign& design, DesignValue DesignRecord::*factor);

}  // namespace spirona::calc
