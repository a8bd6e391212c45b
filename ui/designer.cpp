#include "designer.h"

#include "crunch.h"
#include "number_text.h"

namespace spirona {

namespace {

constexpr double kPositionsPerUnit = 10000;

// The click limits of a factor box are the ends of its slider's range.
constexpr double lowestFactor(const Factor& f) {
    return f.minimum / kPositionsPerUnit;
}
constexpr double highestFactor(const Factor& f) {
    return f.maximum / kPositionsPerUnit;
}

}  // namespace

void Designer::load() {
    onReturn();  // the main window shown and enabled, the explanation window hidden and disabled

    for (const Factor& f : kFactors) {
        DesignValue& value = record_.*f.value;
        value = {f.startValue, false};
        view_.setText(f.box, NumberToText(value));
        view_.setSliderPosition(f.slider, RoundToWhole(value.value * kPositionsPerUnit));
    }
    // Each of these raises its box's change notification, which recomputes; only the last one
    // finds all three inputs filled.
    const struct {
        DesignValue DesignRecord::*value;
        Box box;
        double start;
    } inputs[] = {{&DesignRecord::turns, Box::Txt_Turns, 15},
                  {&DesignRecord::Frequency, Box::Txt_Frequency, 2401},
                  {&DesignRecord::Velocity_Factor, Box::Txt_Velocity_Factor, 1}};
    for (const auto& input : inputs) {
        record_.*input.value = {input.start, false};
        view_.setText(input.box, NumberToText(record_.*input.value));
    }
}

void Designer::onChange(Box box) {
    DesignValue DesignRecord::*input = nullptr;
    switch (box) {
        case Box::Txt_Turns:
            input = &DesignRecord::turns;
            break;
        case Box::Txt_Frequency:
            input = &DesignRecord::Frequency;
            break;
        case Box::Txt_Velocity_Factor:
            input = &DesignRecord::Velocity_Factor;
            break;
        default:
            return;  // factor boxes act on a click; result boxes are never read
    }
    record_.*input = {view_.number(box), false};
    recompute();
}

void Designer::onClick(Box box) {
    switch (box) {
        case Box::Txt_S_Factor:
            clickFactor(factorOf(Slider::HScroll1));
            break;
        case Box::Txt_C_Factor:
            clickFactor(factorOf(Slider::HScroll4));
            break;
        case Box::Txt_G_Factor:
            // The ground-plane factor is set only by its slider: a click puts its value back.
            view_.setText(box, NumberToText(record_.G_Factor));
            recompute();
            break;
        default:
            break;
    }
}

void Designer::clickFactor(const Factor& f) {
    DesignValue& value = record_.*f.value;
    value = {TextToNumber(view_.text(f.box)), false};
    // A value inside the range keeps its text exactly as typed.
    if (value.value > highestFactor(f)) {
        value = {highestFactor(f), false};
        view_.setText(f.box, NumberToText(value));
    }
    if (value.value < lowestFactor(f)) {
        value = {lowestFactor(f), false};
        view_.setText(f.box, NumberToText(value));
    }
    view_.setSliderPosition(f.slider, RoundToWhole(kPositionsPerUnit * value.value));
    recompute();
}

void Designer::onScroll(Slider slider, int position) {
    const Factor& f = factorOf(slider);
    DesignValue& value = record_.*f.value;
    value = ToSingle(position / kPositionsPerUnit);
    view_.setText(f.box, NumberToText(value));
    recompute();
}

void Designer::onExit() {
    view_.quit();
}

void Designer::onExplanation() {
    setWindowOpen(Window::Spirona, false);
    setWindowOpen(Window::Explanation, true);
}

void Designer::onReturn() {
    setWindowOpen(Window::Spirona, true);
    setWindowOpen(Window::Explanation, false);
}

void Designer::setWindowOpen(Window window, bool open) {
    view_.setWindowShown(window, open);
    view_.setWindowEnabled(window, open);
}

void Designer::recompute() {
    ++crunchStarts_;
    crunch(record_, view_);
}

}  // namespace spirona
