// Runs nec2c on card decks: found on the PATH, started with an argument list (never through a
// shell), each process in a process group of its own, all in one private temporary folder that
// is removed afterwards; stopped, with everything they started, at the time limit or when
// cancelled.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace spirona::nec {

struct NecFailure {
    enum class Kind { failed, timedOut, cancelled };
    std::string message;  // one line
    Kind kind = Kind::failed;
};

// How a run is carried out and followed; the window's progress dialog and the terminal's
// progress line both drive a run through this.
struct NecRunControl {
    std::chrono::seconds timeLimit{120};  // for the whole run, from its start
    int jobs = 1;                         // nec2c processes at a time
    // Called on the calling thread with the frequencies solved and the decks' total: once with 0
    // at the start, then as the reports show more (now and then a few at once).
    std::function<void(int done, int total)> onProgress;
    // Set from any thread (or a signal handler) to stop every process at once; the run then
    // fails with Kind::cancelled.
    const std::atomic<bool>* cancel = nullptr;
    std::uint64_t memoryLimit = 0;  // bytes of address space for each process; 0 for no limit
};

// The largest report read from nec2c (and the most it may write); far above any real report.
inline constexpr std::uintmax_t kReportCap = 64u << 20;

// Takes one report (with its deck's index); a failure ends the run.
using NecReportSink =
    std::function<std::optional<NecFailure>(std::size_t index, std::string report)>;

// Runs every deck in its own nec2c process, at most control.jobs at a time, and hands each
// report to onReport on the calling thread, in the order they finish. It returns only once
// every process has ended; a process also ends if the thread that started it does.
std::optional<NecFailure> runNecDecks(const std::vector<std::string>& decks,
                                      const NecRunControl& control, const NecReportSink& onReport);

// nec2c's report of one whole deck, or why there is none.
std::variant<std::string, NecFailure> runNec(const std::string& deck,
                                             std::chrono::seconds timeLimit);

}  // namespace spirona::nec
