// SPDX-License-Identifier: MIT
#include "WidgetTestMain.h"
#include "desktop/windows/WindowPlacement.h"

#include <QTest>

// Where a window goes when its frame would leave the screen: the designed
// place where it fits, else the least move that brings it onto the screen.

class PlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placedOnScreen_data();
    void placedOnScreen();
};

void PlacementTest::placedOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("placed");
    // The main window framed by openbox, at the scales 1, 1.5 and 2 (logical pixels).
    QTest::newRow("fits: designed place kept") << QRect(371, 179, 347, 369) << QRect(0, 0, 1366, 768) << QPoint(371, 179);
    QTest::newRow("too low: up by the overhang") << QRect(371, 179, 347, 361) << QRect(0, 0, 910, 512) << QPoint(371, 151);
    QTest::newRow("off two edges: left and up") << QRect(371, 179, 346, 359) << QRect(0, 0, 640, 512) << QPoint(294, 153);
    QTest::newRow("left of the screen: right") << QRect(-20, 10, 100, 100) << QRect(0, 0, 800, 600) << QPoint(0, 10);
    QTest::newRow("above the screen: down") << QRect(50, -5, 100, 100) << QRect(0, 0, 800, 600) << QPoint(50, 0);
    QTest::newRow("screen not at the origin") << QRect(100, 10, 200, 100) << QRect(1280, 24, 1024, 744)
                                              << QPoint(1280, 24);
    QTest::newRow("exactly the screen's size") << QRect(5, 5, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("wider than the screen: left edge") << QRect(10, 10, 900, 100) << QRect(0, 0, 800, 600)
                                                      << QPoint(0, 10);
    QTest::newRow("taller than the screen: top edge") << QRect(10, 300, 100, 700) << QRect(0, 0, 800, 600)
                                                      << QPoint(10, 0);
}

void PlacementTest::placedOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, screen);
    QFETCH(QPoint, placed);
    QCOMPARE(::placedOnScreen(frame, screen), placed);
}

SORVANI_WIDGET_TEST(PlacementTest)

#include "PlacementTest.moc"
