#include "dish_feed.h"

#include <algorithm>

#include "nec_deck.h"
#include "simulation.h"
#include "study.h"
#include "study_request.h"
#include "wound_helix.h"

namespace spirona::study {

namespace {

using analysis::Circular;

Circular opposite(Circular sense) {
    return sense == Circular::right ? Circular::left : Circular::right;
}

// The pattern of one design, nec2c's where there is one, and in a few words where it came from.
analysis::FeedPattern feedPattern(const DesignStudy& design, const StudyRequest& options,
                                  std::string& source) {
    const analysis::WoundHelix helix = analysis::woundHelix(design.record);
    if (design.simulation) {
        if (auto feed = simulatedFeedOf(*design.simulation, helix.wavelength)) {
            source = "nec2c, both principal cuts with their phases";
            return *std::move(feed);
        }
        source =
            "the array factor (the rougher estimate): nec2c's report was read without "
            "phases";
    } else {
        source = "the array factor (the rougher estimate; --simulate for nec2c's)";
    }
    const Circular wound =
        options.nec.hand == nec::NecModel::Hand::right ? Circular::right : Circular::left;
    return analysis::arrayFactorFeed(helix, wound);
}

DishFeed dishFeed(const DesignStudy& design, const analysis::FeedPattern& pattern,
                  const analysis::Dish& dish) {
    const analysis::WoundHelix helix = analysis::woundHelix(design.record);
    DishFeed feed{design.turns, analysis::dishIlluminationAtPhaseCentre(pattern, dish), 0,
                  helix.gap + helix.length()};
    feed.plateFromVertex = dish.focalLength + feed.figures.phaseCentre;
    return feed;
}

}  // namespace

const char* senseName(Circular sense) {
    return sense == Circular::right ? "right" : "left";
}

std::optional<SimulationFailure> addDish(DesignStudy& design, const StudyRequest& options) {
    if (!options.dish) {
        return std::nullopt;
    }
    DishStudy dish{};
    dish.dish = *options.dish;
    dish.fdGiven = options.dishFdGiven;
    dish.pattern = feedPattern(design, options, dish.source);
    dish.simulated = dish.source.starts_with("nec2c");
    dish.feed = dishFeed(design, dish.pattern, dish.dish);
    dish.windingSense =
        options.nec.hand == nec::NecModel::Hand::right ? Circular::right : Circular::left;
    dish.feedSense = dish.pattern.sense;
    dish.dishSense = opposite(dish.feedSense);

    if (options.dishTurnsScan) {
        for (int turns = options.dishTurnsScan->first; turns <= options.dishTurnsScan->second;
             ++turns) {
            DesignStudy other = designFor(options, design.frequency, std::to_string(turns));
            if (other.record.turns.value == design.record.turns.value) {
                dish.scan.push_back(dish.feed);
                continue;
            }
            if (options.simulate) {
                // The pattern only, one run: the sweep and the match are the design's
                // business, not the scan's.
                nec::NecDeck deck = nec::necDeck(other.record, options.nec);
                deck.sweep = {deck.designMhz};
                deck.cards = nec::runCards(deck, {}, true);
                if (auto failure = runSimulation(other, deck, options)) {
                    return SimulationFailure{
                        std::to_string(turns) + " turns of the scan: " + failure->message,
                        failure->exitStatus};
                }
            }
            std::string source;
            dish.scan.push_back(dishFeed(other, feedPattern(other, options, source), dish.dish));
        }
        std::stable_sort(dish.scan.begin(), dish.scan.end(),
                         [](auto& a, auto& b) { return a.figures.aperture > b.figures.aperture; });
    }
    // A dish reverses the sense: the sheet says which way to wind for the sense wanted there.
    design.build.senseNote = std::string("For the dish: wound ") + senseName(dish.windingSense) +
                             "-hand, it gives " + senseName(dish.dishSense) +
                             "-hand circular after the reflection; for " +
                             senseName(dish.feedSense) + "-hand from the dish, wind it " +
                             senseName(dish.dishSense) + "-hand.";
    design.dish = std::move(dish);
    return std::nullopt;
}

}  // namespace spirona::study
