#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What assistive tools are told about the drop-down lists and option buttons of the dialogs. Such
// a control stands within the area of a frame (a group box of the same window) without being its
// child, so a screen reader would not know the frame's caption belongs to it; it is told that the
// control is labelled by the frame, as a child of the frame would be. A list's entry chosen through
// an assistive tool's action is chosen as a click chooses it.
//
// The factory part of installAccessibility(); returns nullptr for any other class.
QAccessibleInterface *framedControlAccessible(const QString &className, QObject *object);
