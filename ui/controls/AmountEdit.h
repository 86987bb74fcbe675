// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// The amount field, a single-line edit that takes input as the classic one:
//
// - Text with a line break keeps only its part before the first break,
//   however it gets in (typed, pasted by key or menu, the middle button's
//   selection paste): "100\r\n" from a spreadsheet cell -> "100".
//   The length limit still holds.
// - One level of undo: Ctrl+Z (or the context menu's "Rückgängig") takes
//   back the last edit, a run of typed characters counting as one; a second
//   undo brings the edit back. Setting the text from the program forgets it.
//   QLineEdit's own history grows by every keystroke and is never bounded,
//   so it is emptied after every edit.
// - It takes no drops.
// - Characters its font lacks show as the font's empty box, as in the classic
//   edit, instead of pulling in a fallback font for each new script (which
//   stay loaded: typing all of Unicode would grow the program by megabytes).
class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget *parent = nullptr);

    bool canUndoLastEdit() const { return m_undoAvailable; }
    // Swaps the text with the one before the last edit.
    void undoLastEdit();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void noteEdit(const QString &before, int cursorBefore, bool typing);
    void noteProgramText();
    void forgetLineEditHistory();

    int m_eventDepth = 0;
    bool m_undoAvailable = false;
    QString m_undoText;
    // A run of typed characters is one edit as long as the cursor only
    // follows it.
    bool m_typingRun = false;
    int m_runCursor = -1;
};
