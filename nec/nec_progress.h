// How far nec2c has got with a deck: the frequencies the deck asks for, and those its report,
// read as nec2c writes it, shows finished.
#pragma once

#include <string>
#include <string_view>

namespace spirona::nec {

// The frequencies a deck solves: the steps of its FR cards.
int deckSolves(std::string_view deck);

// Follows one report as it grows. A frequency counts as finished once the next one's section
// has begun, so the pattern worked out after a solve is part of it; the last is finished when
// nec2c ends. nec2c writes through a buffer, so the count may trail by a frequency or two.
class ReportProgress {
public:
    // Takes what the report has grown by.
    void add(std::string_view more);
    int finished() const { return sections_ > 0 ? sections_ - 1 : 0; }

private:
    int sections_ = 0;
    std::string tail_;  // the end of what came before, in case a heading is cut in two
};

}  // namespace spirona::nec
