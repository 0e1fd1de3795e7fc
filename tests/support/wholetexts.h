#pragma once

// Whether every text of a window shows whole, each measured in its control's font against the box
// the style lays it out in: a button's caption within the style's contents area, clear of the
// frame by the margin the style keeps round a caption; a check box's or a level button's, ink and
// all, in the room the style gives it beside its indicator; a frame's caption within the frame and
// clear of the controls standing on it; each entry of a list within its field; a label's text
// within the label, up to a button standing in front of it, a tally at its widest, 999; the menu
// bar's titles within their places. And whether the font is no smaller than it need be: the
// system's, or at one point more something would be cut.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include "ui/fittingfont.h"

namespace wholetexts {

inline QString describe(const QWidget *control, const QString &text, QSize needed, QRect room)
{
    return QStringLiteral("%1: \"%2\" in %3 pt needs %4 x %5, has %6 x %7")
        .arg(control->objectName(), text)
        .arg(control->font().pointSizeF())
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

inline bool holds(QRect room, QSize needed)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

inline void checkButton(const QPushButton *button, QStringList &cut)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
    const QRect room = button->style()
                           ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                           .adjusted(margin, margin, -margin, -margin);
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!holds(room, needed))
        cut << describe(button, button->text(), needed, room);
}

// The text within the room the style gives it beside the indicator, at the control's size; the
// focus frame drawn round the text may lose its outer line at the control's edge, which cuts
// nothing of the text.
inline void checkIndicatorButton(const QAbstractButton *button, QStyle::SubElement contents, QStringList &cut)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QSize needed = textExtent(button->fontMetrics(), button->text());
    if (!holds(room, needed))
        cut << describe(button, button->text(), needed, room);
}

inline void checkFrame(const QGroupBox *frame, QStringList &cut)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = frame->alignment();
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    const QSize needed = textExtent(frame->fontMetrics(), frame->title());
    if (!holds(label, needed) || !frame->rect().contains(label))
        cut << describe(frame, frame->title(), needed, label.intersected(frame->rect()));
    // The controls that stand on the frame, in front of it or within it, stay clear of its caption.
    const QRect caption(frame->mapTo(frame->window(), label.topLeft()), label.size());
    for (const QWidget *other : frame->window()->findChildren<QWidget *>()) {
        if (other == frame || !other->isVisible() || other->isWindow() || other->isAncestorOf(frame))
            continue;
        const QRect place(other->mapTo(frame->window(), QPoint()), other->size());
        if (frame->isAncestorOf(other) || QRect(frame->mapTo(frame->window(), QPoint()), frame->size()).contains(place))
            if (place.intersects(caption))
                cut << QStringLiteral("%1's caption runs into %2").arg(frame->objectName(), other->objectName());
    }
}

inline void checkList(const QComboBox *list, QStringList &cut)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    for (int entry = 0; entry < list->count(); ++entry) {
        const QSize needed = list->fontMetrics().size(Qt::TextSingleLine, list->itemText(entry));
        if (!holds(field, needed))
            cut << describe(list, list->itemText(entry), needed, field);
    }
}

inline void checkLabel(const QLabel *label, QStringList &cut)
{
    if (label->text().isEmpty())
        return;
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            cut << QStringLiteral("%1: the text needs %2 of height, has %3")
                       .arg(label->objectName())
                       .arg(label->heightForWidth(label->width()))
                       .arg(label->height());
        return;
    }
    // A tally shows at its widest, 999.
    static const QRegularExpression count(QStringLiteral("^(.*: )\\d+$"));
    QString text = label->text();
    if (const QRegularExpressionMatch tally = count.match(text); tally.hasMatch())
        text = tally.captured(1) + QStringLiteral("999");
    // The room ends where a button stands in front of the label.
    QRect room = label->rect();
    const QWidget *window = label->window();
    for (const QPushButton *button : window->findChildren<QPushButton *>()) {
        if (!button->isVisible() || button->window() != window)
            continue;
        const QRect covered(label->mapFrom(window, button->mapTo(window, QPoint())), button->size());
        if (covered.intersects(room))
            room.setRight(std::min(room.right(), covered.left() - 1));
    }
    const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, text);
    if (!holds(room, needed))
        cut << describe(label, text, needed, room);
}

inline void checkMenuBar(const QMenuBar *bar, QStringList &cut)
{
    for (QAction *menu : bar->actions()) {
        const QRect place = bar->actionGeometry(menu);
        const QSize needed = bar->fontMetrics().size(Qt::TextShowMnemonic, menu->text());
        if (!holds(place, needed) || !bar->rect().contains(place))
            cut << describe(bar, menu->text(), needed, place);
    }
}

} // namespace wholetexts

// What is cut of the window's shown texts, one line for each; nothing when every one is whole.
inline QStringList cutTexts(const QWidget *window)
{
    using namespace wholetexts;
    QStringList cut;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible() || control->window() != window)
            continue;
        if (const auto *button = qobject_cast<const QPushButton *>(control))
            checkButton(button, cut);
        else if (const auto *box = qobject_cast<const QCheckBox *>(control))
            checkIndicatorButton(box, QStyle::SE_CheckBoxContents, cut);
        else if (const auto *level = qobject_cast<const QRadioButton *>(control))
            checkIndicatorButton(level, QStyle::SE_RadioButtonContents, cut);
        else if (const auto *frame = qobject_cast<const QGroupBox *>(control))
            checkFrame(frame, cut);
        else if (const auto *list = qobject_cast<const QComboBox *>(control))
            checkList(list, cut);
        else if (const auto *label = qobject_cast<const QLabel *>(control))
            checkLabel(label, cut);
        else if (const auto *bar = qobject_cast<const QMenuBar *>(control))
            checkMenuBar(bar, cut);
    }
    return cut;
}

// Controls that share a font: either their font is the system's, or at one point more some text
// would be cut, as `anythingCut` finds, which may look at every state the texts can show; never is
// it larger than the system's, as it would stay if a shrunk font were not taken back to the
// system's before fitting. Empty when so; otherwise why not.
template <typename AnythingCut> QString needlesslySmall(const QList<QWidget *> &sharing, AnythingCut anythingCut)
{
    const QFont saved = sharing.front()->font();
    const qreal system = QApplication::font(sharing.front()).pointSizeF();
    for (const QWidget *control : sharing)
        if (control->font().pointSizeF() > system)
            return QStringLiteral("%1 is in %2 pt, larger than the system's %3 pt")
                .arg(control->objectName())
                .arg(control->font().pointSizeF())
                .arg(system);
    if (saved.pointSizeF() >= system)
        return {};
    QFont larger = saved;
    larger.setPointSizeF(std::min(system, saved.pointSizeF() + 1));
    std::vector<QFont> fonts;
    for (QWidget *control : sharing) {
        fonts.push_back(control->font());
        control->setFont(larger);
    }
    const bool wouldCut = anythingCut();
    for (std::size_t at = 0; at < fonts.size(); ++at)
        sharing[qsizetype(at)]->setFont(fonts[at]);
    if (wouldCut)
        return {};
    return QStringLiteral("%1 is in %2 pt where the system's is %3 pt, yet every text would be whole in %4 pt")
        .arg(sharing.front()->objectName())
        .arg(saved.pointSizeF())
        .arg(system)
        .arg(larger.pointSizeF());
}

// The same for the controls of one window, as it shows now.
inline QString needlesslySmall(const QWidget *window, const QList<QWidget *> &sharing)
{
    return needlesslySmall(sharing, [window] { return !cutTexts(window).isEmpty(); });
}

// The three windows, each open: every text whole in one mode and the other, and no font smaller
// than it need be, the main window's three commands, Reset, and the tallies with their frame each
// sharing one, and each dialog one of its own. One line for each fault.
inline QStringList windowTextFaults(QWidget *main, QWidget *options, QWidget *about)
{
    auto *player1or2 = main->findChild<QPushButton *>(QStringLiteral("player1or2"));
    auto anythingCut = [&](QStringList *cut) {
        bool found = false;
        for (int mode = 0; mode < 2; ++mode) {
            for (const QWidget *window : {main, options, about}) {
                const QStringList faults = cutTexts(window);
                found = found || !faults.isEmpty();
                if (cut)
                    *cut << faults;
            }
            player1or2->click();
        }
        return found;
    };
    QStringList faults;
    anythingCut(&faults);
    if (!faults.isEmpty())
        return faults;
    auto controls = [main](std::initializer_list<const char *> names) {
        QList<QWidget *> found;
        for (const char *name : names)
            found << main->findChild<QWidget *>(QLatin1String(name));
        return found;
    };
    for (const QList<QWidget *> &sharing : {controls({"newgame", "player1or2", "exitbttn"}), controls({"reset"}),
                                            controls({"totalwins", "yellow_", "red_", "player_", "comp_", "draw_"}),
                                            QList<QWidget *>{options}, QList<QWidget *>{about}})
        if (const QString small = needlesslySmall(sharing, [&] { return anythingCut(nullptr); }); !small.isEmpty())
            faults << small;
    return faults;
}
