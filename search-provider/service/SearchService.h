// SPDX-License-Identifier: MIT
#pragma once

#include "SearchQuery.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <chrono>

class ClipboardHelper;

// The object behind both desktops' interfaces (GnomeSearchProvider and
// KRunnerPlugin adapt it): it answers queries through the conversion core,
// names the icon of each answer, carries out activations, and ends the
// process once nobody has asked anything for a while. Nothing is kept from
// one call to the next (an answer's id holds the whole conversion) but the
// clipboard helper that holds the last result run.
class SearchService : public QObject {
    Q_OBJECT

public:
    SearchService(QDBusConnection bus, std::chrono::milliseconds idleTime, QObject *parent = nullptr);

    // Registers the object and takes the bus name; false if either fails
    // (another instance owns the name).
    bool start();

    // Each call from a desktop starts the idle time anew.
    void noteCall();

    // A flag PNG installed beside the program, or the program's themed icon.
    const QString &iconFor(sorvani::CurrencyIndex currency) const { return m_icons[currency]; }

    // Puts a result text on the clipboard through the helper program, which
    // needs a display and serves the text on its own, also after the
    // service ended.
    void copyToClipboard(const QString &text);
    // Opens the program's window.
    void openWindow();

    // Answers a call with an InvalidArgs error instead of its reply.
    void refuse(const QDBusMessage &call, const QString &why);
    // Notes a search call; refuses it and returns false when its request is
    // beyond anything a search field sends (see isOversized in QueryText.h).
    bool admitSearch(const QDBusMessage &call, bool oversized);

private:
    void endWhenIdle();

    QDBusConnection m_bus;
    QTimer m_idleTimer;
    std::array<QString, sorvani::CurrencyCount> m_icons;
    ClipboardHelper *m_clipboard;
};
