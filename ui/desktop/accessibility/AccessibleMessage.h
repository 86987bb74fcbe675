// SPDX-License-Identifier: MIT
#pragma once

class QMessageBox;

namespace AccessibleMessage {

// Lets a screen reader read a message box's text exactly once as the box
// opens, as its description after its title ("alert Sorvani 1.2.
// Gleitkommaüberlauf."). Without a description, Orca reads the labels
// inside an alert that label nothing else: Orca 43 every one of them,
// Orca 48 only those of three words or more, so that the one-word
// overflow message went unheard there. With a description, Orca 43 would
// read the text twice, once more from the label; so the label names the
// box as what it labels, as a label with a buddy does, and no Orca reads it
// a second time. The label stays in the tree for reading word by word.
void describeByItsText(QMessageBox *box);

} // namespace AccessibleMessage
