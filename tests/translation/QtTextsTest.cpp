// SPDX-License-Identifier: MIT
#include "MainWindowCase.h"
#include "OnDemandTranslator.h"
#include "Unit3.h"
#include "WidgetTestMain.h"

#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTranslator>

// Qt's own texts (context menus, message box buttons) in German, read from
// Qt's translations only when the first of them is asked for.

namespace {

// What asks for one of Qt's own texts, and the German texts it gets.
enum class QtTextUser { AmountContextMenu, MemoContextMenu, MessageBoxButtons };

// Checks that Qt's own texts come out in German and that their translation file is read only on
// demand. qtTexts() builds one kind of Qt widget and collects its texts. The data-driven test
// replaces the application's translators with a new one, calls qtTexts(), puts the old ones back
// and only then judges what it saw.
QStringList qtTexts(QtTextUser user, THaldovik *window, QLineEdit *amount)
{
    QStringList texts;
    switch (user) {
    case QtTextUser::AmountContextMenu:
    case QtTextUser::MemoContextMenu: {
        // Declared before the menu so that the menu is deleted first. The menu is a child of the
        // memo, so destroying the help window first would delete it a second time through the
        // unique_ptr.
        THilfe help(window);
        std::unique_ptr<QMenu> menu(user == QtTextUser::AmountContextMenu
                                        ? amount->createStandardContextMenu()
                                        : help.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))
                                              ->createStandardContextMenu());
        // Qt may append the shortcut after a tab: "&Kopieren\tCtrl+C" is collected as "&Kopieren".
        for (QAction *action : menu->actions())
            texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
        break;
    }
    case QtTextUser::MessageBoxButtons: {
        // The box is never shown; its standard buttons and their texts exist once it is
        // constructed.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window);
        for (QAbstractButton *button : box.buttons())
            texts << button->text();
        break;
    }
    }
    return texts;
}

} // namespace

// The base's init() and cleanup() run around each data row too, so every row has its own window.
class QtTextsTest : public MainWindowCase {
    Q_OBJECT

private Q_SLOTS:
    void contextMenuIsGerman();
    void qtTextsAreReadAtTheFirstRequest_data();
    void qtTextsAreReadAtTheFirstRequest();
};

void QtTextsTest::contextMenuIsGerman()
{
    // createStandardContextMenu() leaves deleting the menu to the caller. This test uses the
    // application's own translators.
    std::unique_ptr<QMenu> menu(w->eBetrag->createStandardContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    QVERIFY2(texts.contains(QStringLiteral("&Rückgängig")), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(QStringLiteral("Einf&ügen")), qPrintable(texts.join('|')));
}

void QtTextsTest::qtTextsAreReadAtTheFirstRequest_data()
{
    QTest::addColumn<QtTextUser>("user");
    // The expected texts are a selection: the test looks for each of them and accepts further
    // entries.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("amount field's context menu")
        << QtTextUser::AmountContextMenu << QStringList{"&Rückgängig", "Einf&ügen", "Alles auswählen"};
    QTest::newRow("memo's context menu") << QtTextUser::MemoContextMenu
                                         << QStringList{"&Kopieren", "Alles auswählen"};
    QTest::newRow("message box buttons") << QtTextUser::MessageBoxButtons
                                         << QStringList{"&Ja", "&Nein", "Abbrechen"};
}

void QtTextsTest::qtTextsAreReadAtTheFirstRequest()
{
    QFETCH(QtTextUser, user);
    QFETCH(QStringList, expected);
    // A translator of its own, alone while the test runs: the application's
    // may have read its file for an earlier test.
    const QList<QTranslator *> installed = qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
    // Removing a translator does not delete it; it remains a child of the application and can be
    // installed again below.
    for (QTranslator *translator : installed)
        QCoreApplication::removeTranslator(translator);
    // QLocale() is the default locale, so the German texts expected here depend on that default
    // being German.
    OnDemandTranslator translator(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(&translator);
    // Noted before any text is requested, but judged only after the translators are restored. A
    // QVERIFY failing in between would return and leave later tests without them.
    const bool readBefore = translator.hasRead();
    const QStringList texts = qtTexts(user, window.get(), w->eBetrag);
    QCoreApplication::removeTranslator(&translator);
    // Qt asks the most recently installed translator first, so the order of this loop sets their
    // priority.
    for (QTranslator *translator : installed)
        QCoreApplication::installTranslator(translator);

    QVERIFY2(!readBefore, "installing the translator read its file");
    QVERIFY(translator.hasRead());
    for (const QString &text : expected)
        QVERIFY2(texts.contains(text), qPrintable(texts.join('|')));
}

SORVANI_WIDGET_TEST(QtTextsTest)

#include "QtTextsTest.moc"
