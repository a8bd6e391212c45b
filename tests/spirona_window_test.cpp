// The main window on the offscreen platform, driven by real key presses and mouse events.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTimer>

#include <functional>
#include <memory>

#include "main_layout.h"
#include "number_text.h"
#include "qt_test_main.h"
#include "spirona_window.h"

namespace spirona {

class SpironaWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window_.reset(); }

    void opensAtItsPlaceWithEveryControl();
    void captionsFitOnOneLine();
    void startsWithTheStartUpDesign();
    void eachKeyPressRecomputes();
    void clickInAFactorBoxAppliesItsLimits();
    void typingInAFactorBoxWaitsForAClick();
    void draggingTheThumbChangesTheFactor();
    void arrowsAndTrackMoveOnlyTheThumb();
    void tabWalksTheFocusOrder();
    void screenReaderNamesEveryControl();
    void exitEndsTheEventLoop();
    void closingTheWindowEndsTheEventLoop();

private:
    template <typename W = QLineEdit>
    W* control(const char* name) const {
        return namedChild<W>(*window_, name);
    }
    int crunchStarts() const { return window_->designer().crunchStarts(); }
    QRect thumb(QScrollBar* bar) const;
    // Runs the application's event loop with action as its first event; its exit code.
    int runEventLoopWith(const std::function<void()>& action);

    std::unique_ptr<SpironaWindow> window_;
};

void SpironaWindowTest::init() {
    window_ = std::make_unique<SpironaWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void SpironaWindowTest::opensAtItsPlaceWithEveryControl() {
    QCOMPARE(window_->windowTitle(), QString("Spirona Radiator designer"));
    QCOMPARE(window_->pos(), QPoint(1230 / 15, 1650 / 15));
    QCOMPARE(window_->size(), QSize(7830 / 15, 6735 / 15));  // the client area
    for (const ControlSpec& control : mainControls()) {
        const QString name = QString::fromUtf8(control.name.data(), control.name.size());
        auto* widget = window_->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(control.left % 15 == 0 && control.top % 15 == 0 && control.width % 15 == 0 &&
                     control.height % 15 == 0,
                 qPrintable(name));
        QCOMPARE(widget->geometry(), QRect(control.left / 15, control.top / 15, control.width / 15,
                                           control.height / 15));
        // The bottom row included, every control lies inside the client area.
        QVERIFY2(window_->rect().contains(widget->geometry()), qPrintable(name));
        QVERIFY2(widget->isVisible(), qPrintable(name));
    }
    QCOMPARE(control<QLabel>("Label3")->text(), QString("Axial Nength of 1 turn        mm"));
    QCOMPARE(control<QLabel>("Label11")->text(), QString("Beamwidth to first  nulls    Deg"));
    QCOMPARE(control<QScrollBar>("HScroll4")->minimum(), 7500);
    QCOMPARE(control<QScrollBar>("HScroll4")->maximum(), 13300);
    QCOMPARE(control<QScrollBar>("HScroll1")->pageStep(), 1);
}

void SpironaWindowTest::captionsFitOnOneLine() {
    for (QLabel* label : window_->findChildren<QLabel*>()) {
        const QFontMetricsF metrics(label->font());
        const QRectF needed =
            metrics.boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
        QVERIFY2(needed.height() < 1.5 * metrics.height(), qPrintable(label->objectName()));
        QVERIFY2(needed.height() <= label->height(), qPrintable(label->objectName()));
    }
    for (QLineEdit* box : window_->findChildren<QLineEdit*>()) {
        QVERIFY2(box->sizeHint().height() <= box->height() + 1, qPrintable(box->objectName()));
    }
}

void SpironaWindowTest::startsWithTheStartUpDesign() {
    QCOMPARE(control("Txt_Frequency")->text(), QString("2401"));
    QCOMPARE(control("Txt_S_Factor")->text(), QString("0.24"));
    QCOMPARE(control("Txt_g")->text(), QString("0.125"));
    QCOMPARE(control("Txt_Wavelength")->text(), QString("0.124947"));
    QCOMPARE(control("Txt_Gain")->text(), QString("17.36"));
    QCOMPARE(control("Txt_Antenna_Length")->text(), QString("449.8"));
    QCOMPARE(control<QScrollBar>("HScroll1")->value(), 2400);
    QCOMPARE(control<QScrollBar>("HScroll3")->value(), 1250);
    QCOMPARE(crunchStarts(), 3);
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), control("Txt_Frequency"));
}

void SpironaWindowTest::eachKeyPressRecomputes() {
    QLineEdit* frequency = control("Txt_Frequency");
    QSignalSpy wavelengths(control("Txt_Wavelength"), &QLineEdit::textChanged);
    frequency->selectAll();
    QTest::keyClick(frequency, Qt::Key_Backspace);
    QCOMPARE(control("Txt_Wavelength")->text(), QString("0.124947"));  // an empty box stops
    QTest::keyClicks(frequency, "435");
    QCOMPARE(crunchStarts(), 3 + 1 + 3);
    QCOMPARE(wavelengths.size(), 3);
    QCOMPARE(wavelengths.at(0).at(0).toString(), QString("75"));
    QCOMPARE(wavelengths.at(1).at(0).toString(), QString("6.976744"));
    QCOMPARE(wavelengths.at(2).at(0).toString(), QString("0.689655"));
}

void SpironaWindowTest::clickInAFactorBoxAppliesItsLimits() {
    QLineEdit* factor = control("Txt_S_Factor");
    factor->selectAll();
    QTest::keyClicks(factor, "0.3");
    QTest::mouseClick(factor, Qt::LeftButton);
    QCOMPARE(factor->text(), QString("0.2867"));
    QCOMPARE(control<QScrollBar>("HScroll1")->value(), 2867);
    QCOMPARE(control("Txt_Axial_Length")->text(), QString("35.8"));

    QLineEdit* circumference = control("Txt_C_Factor");
    circumference->selectAll();
    QTest::keyClicks(circumference, "0.1");
    QTest::mouseClick(circumference, Qt::LeftButton);
    QCOMPARE(circumference->text(), QString("0.75"));
    QCOMPARE(control<QScrollBar>("HScroll4")->value(), 7500);
    QCOMPARE(control("Txt_Impedance")->text(), QString("105"));
}

void SpironaWindowTest::typingInAFactorBoxWaitsForAClick() {
    QTest::keyClicks(control("Txt_C_Factor"), "5");
    QTest::keyClicks(control("Txt_g"), "5");
    QTest::mouseClick(control("Txt_g"), Qt::LeftButton);
    QCOMPARE(crunchStarts(), 3);
    QCOMPARE(control("Txt_Impedance")->text(), QString("140"));
    QCOMPARE(control<QScrollBar>("HScroll4")->value(), 10000);
}

QRect SpironaWindowTest::thumb(QScrollBar* bar) const {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        bar);
}

void SpironaWindowTest::draggingTheThumbChangesTheFactor() {
    QScrollBar* bar = control<QScrollBar>("HScroll4");
    const QPoint grip = thumb(bar).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(bar, grip + QPoint(6, 0));
    QTest::mouseMove(bar, grip + QPoint(12, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(12, 0));

    const int position = bar->value();
    QVERIFY(position > 10000);
    QCOMPARE(crunchStarts(), 3 + 2);  // once for each position the thumb passed
    QCOMPARE(control("Txt_C_Factor")->text(),
             QString::fromStdString(NumberToText(ToSingle(position / 10000.0))));
    QVERIFY(control("Txt_Impedance")->text() != QString("140"));
}

void SpironaWindowTest::arrowsAndTrackMoveOnlyTheThumb() {
    QScrollBar* bar = control<QScrollBar>("HScroll2");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->value(), 10001);
    const QRect grip = thumb(bar);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      QPoint((grip.right() + bar->width()) / 2 - 4, grip.center().y()));
    QCOMPARE(bar->value(), 10002);
    QCOMPARE(control("Txt_G_Factor")->text(), QString("1"));
    QCOMPARE(control("Txt_Groundplane_Dia")->text(), QString("124.9"));
    QCOMPARE(crunchStarts(), 3);
}

void SpironaWindowTest::tabWalksTheFocusOrder() {
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const auto order = mainFocusOrder();
    QCOMPARE(QApplication::focusWidget()->objectName().toStdString(), order.front());
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName().toStdString(), order[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName().toStdString(), order.front());
}

void SpironaWindowTest::screenReaderNamesEveryControl() {
    const auto spokenName = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    const struct {
        const char* control;
        const char* name;
    } expected[] = {
        {"Txt_Frequency", "Design Frequency, MHz"},
        {"Txt_Turns", "Number of turns, Minimum of 5"},
        {"Txt_Velocity_Factor", "Effective Velocity Factor"},
        {"Txt_Beamwidth", "Beamwidth to first nulls, Deg"},
        {"Txt_Gain", "Gain, dBi"},
        {"Txt_C_Factor", "Circumference factor, 0.75 to 1.33"},
        {"Txt_g", "Gap factor, 0.12 to 0.13"},
        {"HScroll1", "Spacing factor slider, 0.2126 to 0.2867"},
        {"Explanation_button", "Explanation"},
    };
    for (const auto& e : expected) {
        QCOMPARE(spokenName(control<QWidget>(e.control)), QString(e.name));
    }
    const QList<QWidget*> inputs = window_->findChildren<QWidget*>();
    for (QWidget* widget : inputs) {
        if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QScrollBar*>(widget) &&
            !qobject_cast<QPushButton*>(widget)) {
            continue;
        }
        const QString name = spokenName(widget);
        QVERIFY2(!name.isEmpty() && !name.contains("  "), qPrintable(widget->objectName()));
        QVERIFY2(!widget->toolTip().isEmpty() && !widget->toolTip().contains('\n'),
                 qPrintable(widget->objectName()));
    }
    QWidget& explanation = window_->window(Window::Explanation);
    QVERIFY(QAccessible::queryAccessibleInterface(&explanation)
                ->text(QAccessible::Description)
                .startsWith("Photograph"));
    QCOMPARE(spokenName(explanation.findChild<QPushButton*>("Return")), QString("Return"));
}

void SpironaWindowTest::exitEndsTheEventLoop() {
    QTimer::singleShot(0, this,
                       [this] { QTest::mouseClick(control<QPushButton>("Exit"), Qt::LeftButton); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // a safety net only
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window_->running());
}

void SpironaWindowTest::closingTheWindowEndsTheEventLoop() {
    QTimer::singleShot(0, this, [this] { window_->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window_->running());
}

}  // namespace spirona

SPIRONA_QTEST_MAIN(spirona::SpironaWindowTest)
#include "spirona_window_test.moc"
