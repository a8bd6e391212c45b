#include "headless_target.h"

#include <algorithm>

namespace spirona::replay {

namespace {

// The length of the UTF-8 sequence that starts with lead, so that a key press types one whole
// character; a stray byte counts as a character of its own.
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    return lead >= 0xC0 ? 2 : 1;
}

}  // namespace

HeadlessTarget::HeadlessTarget() {
    view_.onChange([this](Box box) { designer_.onChange(box); });
    designer_.load();
}

void HeadlessTarget::type(Box box, const std::string& text) {
    // Typing over the selected text is an edit even when it leaves the same text, as in a real box
    // (where a key press that starts with a control character types nothing).
    const bool typesText =
        !text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F;
    if (view_.text(box) == text && typesText) {
        designer_.onChange(box);
        return;
    }
    view_.setText(box, text);
}

void HeadlessTarget::keys(Box box, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(characterLength(text[i]), text.size() - i);
        // Tab, Enter and the other control keys type nothing into a single-line box.
        const bool control =
            n == 1 && (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F);
        if (!control) {
            view_.setText(box, view_.text(box) + text.substr(i, n));
        }
        i += n;
    }
}

void HeadlessTarget::click(Button button) {
    switch (button) {
        case Button::Exit:
            designer_.onExit();
            break;
        case Button::Explanation_button:
            designer_.onExplanation();
            break;
        case Button::Return:
            designer_.onReturn();
            break;
    }
}

void HeadlessTarget::drag(Slider slider, int position) {
    // A thumb dragged onto the position it already holds passes no position: nothing is raised.
    if (view_.sliderPosition(slider) == position) {
        return;
    }
    view_.setSliderPosition(slider, position);
    designer_.onScroll(slider, position);
}

void HeadlessTarget::close(Window window) {
    if (window == Window::Spirona) {
        designer_.onExit();
    } else {
        designer_.onReturn();
    }
}

DesignerState HeadlessTarget::state() const {
    DesignerState s;
    for (Box box : kAllBoxes) {
        s.texts[static_cast<std::size_t>(box)] = view_.text(box);
    }
    for (Slider slider : kAllSliders) {
        s.positions[static_cast<std::size_t>(slider)] = view_.sliderPosition(slider);
    }
    for (Window window : kAllWindows) {
        s.shown[static_cast<std::size_t>(window)] = view_.windowShown(window);
        s.enabled[static_cast<std::size_t>(window)] = view_.windowEnabled(window);
    }
    s.running = view_.running();
    s.crunchStarts = designer_.crunchStarts();
    return s;
}

}  // namespace spirona::replay
