#include "window_design.h"

#include <QScrollBar>

#include "box_edit.h"
#include "number_text.h"
#include "spirona_window.h"

namespace spirona {

namespace {

BoxEdit* namedBox(SpironaWindow& window, Box box) {
    return window.findChild<BoxEdit*>(QString::fromUtf8(boxName(box).data(), boxName(box).size()));
}

}  // namespace

std::variant<study::DesignStudy, QString> designShown(const SpironaWindow& window,
                                                      const study::StudyRequest& request) {
    // The inputs in the order the calculation reads them; the first that holds no positive
    // number leaves the window without a design, whatever results it still shows.
    struct Input {
        Box box;
        const char* caption;
    };
    static constexpr Input kInputs[] = {{Box::Txt_Turns, "Number of turns"},
                                        {Box::Txt_Frequency, "Design Frequency"},
                                        {Box::Txt_Velocity_Factor, "Effective Velocity Factor"}};
    for (const Input& input : kInputs) {
        if (!(TextToNumber(window.text(input.box)) > 0)) {
            return QString(
                       "There is no design to report: the %1 box holds no positive number. "
                       "Type one, and the report will follow the window.")
                .arg(input.caption);
        }
    }
    study::DesignStudy design =
        study::designFor(request, window.text(Box::Txt_Frequency), window.text(Box::Txt_Turns),
                         window.text(Box::Txt_Velocity_Factor), window.designer().record());
    if (!study::withinTheDoubleRange(design.record)) {
        return QString(
            "There is no design to report: at this frequency the helix's dimensions "
            "are beyond the range of numbers (the window shows \u201cout of "
            "range\u201d).");
    }
    return design;
}

void putIntoDesigner(SpironaWindow& window, const CarriedInputs& carried) {
    const auto typeAndClick = [&window](Box box, const std::string& text) {
        window.setText(box, text);
        auto* edit = namedBox(window, box);
        emit edit->clicked();
    };
    const auto drag = [&window](Slider slider, int position) {
        auto* bar = window.findChild<QScrollBar*>(
            QString::fromUtf8(sliderName(slider).data(), sliderName(slider).size()));
        bar->setValue(position);
        emit bar->sliderMoved(position);
    };
    typeAndClick(Box::Txt_C_Factor, carried.circumferenceFactor);
    typeAndClick(Box::Txt_S_Factor, carried.spacingFactor);
    if (carried.groundplanePosition) {
        drag(Slider::HScroll2, *carried.groundplanePosition);
    }
    drag(Slider::HScroll3, carried.gapPosition);
    window.setText(Box::Txt_Velocity_Factor, carried.velocityFactor);
    window.setText(Box::Txt_Frequency, carried.frequency);
    window.setText(Box::Txt_Turns, carried.turns);
}

QString designTitle(const study::DesignStudy& design) {
    return QString("%1 MHz, %2 turns")
        .arg(QString::fromStdString(NumberToText(design.record.Frequency)),
             QString::fromStdString(NumberToText(design.record.turns)));
}

}  // namespace spirona
