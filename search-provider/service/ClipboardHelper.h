// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// The one sorvani-search-clipboard that holds the service's results on the
// clipboard. Every result goes to the same helper, one a line over a socket,
// so the last result run is the last one copied however fast the runs come;
// a new helper starts only when there is none or the one there has lost the
// clipboard to another program. The helper runs on after the service ends
// (it is nobody's child here, in a session of its own) and ends itself once
// another program owns the clipboard and the service has let it go.
class ClipboardHelper : public QObject {
    Q_OBJECT

public:
    explicit ClipboardHelper(QString program, QObject *parent = nullptr);
    ~ClipboardHelper() override;

    // False when no helper could be started.
    bool copy(const QString &text);

private:
    bool start();
    void release();
    void readHelper();

    QString m_program;
    int m_socket = -1;
    QSocketNotifier *m_notifier = nullptr;
};
