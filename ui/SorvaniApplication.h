#pragma once

#include <QApplication>
#include <QString>

// The application object: German texts for Qt's own widgets, the look the
// windows are designed for, and the error box for anything a handler throws.
class SorvaniApplication : public QApplication {
public:
    SorvaniApplication(int &argc, char **argv);

    // Shown in the error box's caption; the windows show the version too.
    static QString title() { return QStringLiteral("Sorvani 1.2"); }

    // Catches what an event handler throws and shows it in the error box, so
    // that the program goes on with the next event.
    bool notify(QObject *receiver, QEvent *event) override;

    // The error box: stop icon, one OK, the title as caption.
    static void showError(const QString &message);
    // A message gets a full stop unless it is empty or already ends in a
    // character that sorts at or before '.' (such as '.' or '!').
    static QString errorText(const QString &message);
};
