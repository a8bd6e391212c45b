// Runs nec2c on a card deck: found on the PATH, started with an argument list (never through a
// shell), in a private temporary folder that is removed afterwards, and stopped if it runs
// longer than its time limit.
#pragma once

#include <chrono>
#include <string>
#include <variant>

namespace spirona::nec {

struct NecFailure {
    std::string message;  // one line
};

// nec2c's report, or why there is none.
std::variant<std::string, NecFailure> runNec(const std::string& deck,
                                             std::chrono::seconds timeLimit);

}  // namespace spirona::nec
