// The one place where the Qt tests are set up: the offscreen platform, whatever the machine's
// display, and Qt's test mode so that nothing of the user's own settings or data is touched.
#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

// A named child of a window; a test without it cannot go on.
template <typename W>
W* namedChild(const QObject& parent, const char* name) {
    W* widget = parent.findChild<W*>(name);
    if (!widget) {
        qFatal("no control %s", name);
    }
    return widget;
}

#define SPIRONA_QTEST_MAIN(TestClass)             \
    int main(int argc, char** argv) {             \
        qputenv("QT_QPA_PLATFORM", "offscreen");  \
        QStandardPaths::setTestModeEnabled(true); \
        QApplication app(argc, argv);             \
        TestClass test;                           \
        return QTest::qExec(&test, argc, argv);   \
    }
