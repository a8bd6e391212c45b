// Why a simulation gave no result, with the exit status spirona-calc ends with for it.
#pragma once

#include <ostream>
#include <string>

namespace spirona::study {

struct SimulationFailure {
    std::string message;  // one line
    int exitStatus;       // 2 refused before it started, 3 failed
};

std::ostream& operator<<(std::ostream& out, const SimulationFailure& failure);

}  // namespace spirona::study
