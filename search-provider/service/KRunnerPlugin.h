// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

class SearchService;

// One answer as KRunner reads it: (id, text, icon name, type, relevance, properties).
struct RemoteMatch {
    QString id;
    QString text;
    QString iconName;
    int type = 0;
    double relevance = 0;
    QVariantMap properties;
};

// An extra action on a match: (id, text, icon name). This runner has none.
struct RemoteAction {
    QString id;
    QString text;
    QString iconName;
};

QDBusArgument &operator<<(QDBusArgument &argument, const RemoteMatch &match);
const QDBusArgument &operator>>(const QDBusArgument &argument, RemoteMatch &match);
QDBusArgument &operator<<(QDBusArgument &argument, const RemoteAction &action);
const QDBusArgument &operator>>(const QDBusArgument &argument, RemoteAction &action);

Q_DECLARE_METATYPE(RemoteMatch)
Q_DECLARE_METATYPE(RemoteAction)

// KRunner's org.kde.krunner1. KRunner sends the whole query as one text and
// calls Run with the chosen match's id; Run puts the result on the clipboard.
class KRunnerPlugin : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    explicit KRunnerPlugin(SearchService *service);

public Q_SLOTS:
    QList<RemoteAction> Actions();
    QList<RemoteMatch> Match(const QString &query, const QDBusMessage &message);
    void Run(const QString &matchId, const QString &actionId, const QDBusMessage &message);
    void Teardown();

private:
    SearchService *m_service;
};
