// SPDX-License-Identifier: MIT
#pragma once

#include <QListWidget>

// The main window's form names its lists CurrencyListBox; the floor window
// gives it a plain list, without the program's selection handling.
class CurrencyListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
};
