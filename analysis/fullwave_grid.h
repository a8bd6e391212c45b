// The project's own full-wave results over a grid of helices as wound (studies/validity_grid.sh
// makes them, analysis/data/fullwave_grid.csv holds them): what the gain estimates are checked
// against.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace spirona::analysis {

struct FullWavePoint {
    double turns;
    double circumference;  // in free-space wavelengths
    double pitch;          // degrees
    bool perfectGround;    // else the wire-grid disc
    double gainDbi;        // along the axis
};

// The grid, read once from the data compiled in.
const std::vector<FullWavePoint>& fullWaveGrid();

// The grid's points around a helix (both grounds), at the grid values either side of it on each
// axis, or the one it lies on; empty outside the grid.
std::vector<FullWavePoint> fullWaveCell(double turns, double circumference, double pitch);

// "5 to 30 turns, circumference 0.80 to 1.20 wavelengths, pitch 12.0 to 16.0 degrees".
std::string fullWaveGridExtent();

}  // namespace spirona::analysis
