#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What assistive tools are told about the drop-down lists and option buttons of the dialogs, beyond
// what Qt tells of them. Each stands in a frame, which Qt reports as its group and its label. An
// option button reads its own caption and is pressed as well as toggled; a drop-down list shows its
// current entry as text, and a list's entry chosen through an assistive tool's action is chosen as
// a click chooses it.
//
// The factory part of installAccessibility(); returns nullptr for any other class.
QAccessibleInterface *framedControlAccessible(const QString &className, QObject *object);
