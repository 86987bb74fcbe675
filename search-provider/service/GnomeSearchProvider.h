// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class SearchService;

// GNOME Shell's org.gnome.Shell.SearchProvider2. The Shell sends the words
// of the search field, shows each answer's name, description and icon, and
// on activation copies the answer's clipboardText itself: the Shell owns the
// clipboard on Wayland as well as on X11, so activating needs nothing more
// from this side.
class GnomeSearchProvider : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    explicit GnomeSearchProvider(SearchService *service);

public Q_SLOTS:
    QStringList GetInitialResultSet(const QStringList &terms, const QDBusMessage &message);
    QStringList GetSubsearchResultSet(const QStringList &previous_results, const QStringList &terms,
                                      const QDBusMessage &message);
    QList<QVariantMap> GetResultMetas(const QStringList &identifiers, const QDBusMessage &message);
    void ActivateResult(const QString &identifier, const QStringList &terms, uint timestamp,
                        const QDBusMessage &message);
    void LaunchSearch(const QStringList &terms, uint timestamp);
    void Cancel();

private:
    SearchService *m_service;
};
