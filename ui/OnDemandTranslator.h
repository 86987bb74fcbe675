// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <atomic>
#include <mutex>

// A translator that reads its file the first time it is asked for a text.
// Installed for Qt's own texts (the edit fields' and scroll bars' context
// menus, the message box buttons), which no window needs before the user
// opens one of those: start-up and the first frame read no translation file.
//
// Arguments as for QTranslator::load(const QLocale &, ...). A file that is
// not found leaves every text untranslated, as if no translator were
// installed.
class OnDemandTranslator : public QTranslator {
public:
    OnDemandTranslator(const QLocale &locale, const QString &fileName, const QString &prefix,
                       const QString &directory, QObject *parent = nullptr);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    // True until the file has been read, so that installing the translator
    // does not read it: QCoreApplication::installTranslator announces a
    // non-empty translator with a LanguageChange event, and the application
    // answers that by asking for a text (its layout direction). No window
    // exists before the translator is installed, so none misses the event.
    bool isEmpty() const override;

    // Whether the file has been read (found or not).
    bool hasRead() const { return m_read; }

private:
    void read() const;

    QLocale m_locale;
    QString m_fileName;
    QString m_prefix;
    QString m_directory;
    mutable std::once_flag m_readOnce;
    mutable std::atomic<bool> m_read{false};
    mutable QTranslator m_texts; // not installed: this translator asks it
};
