// SPDX-License-Identifier: MIT
#include "OnDemandTranslator.h"

OnDemandTranslator::OnDemandTranslator(const QLocale &locale, const QString &fileName, const QString &prefix,
                                       const QString &directory, QObject *parent)
    : QTranslator(parent), m_locale(locale), m_fileName(fileName), m_prefix(prefix), m_directory(directory)
{
}

void OnDemandTranslator::read() const
{
    // Qt may translate on more than one thread.
    std::call_once(m_readOnce, [this] {
        (void)m_texts.load(m_locale, m_fileName, m_prefix, m_directory);
        // Set only after load() returns, whatever its result, so isEmpty() on another thread never
        // looks into m_texts while it is being loaded.
        m_read = true;
    });
}

QString OnDemandTranslator::translate(const char *context, const char *sourceText, const char *disambiguation,
                                      int n) const
{
    // Threads that arrive during the first load wait here until it ends; a file that was not found
    // is not looked for again.
    read();
    return m_texts.translate(context, sourceText, disambiguation, n);
}

bool OnDemandTranslator::isEmpty() const
{
    return !m_read || m_texts.isEmpty();
}
