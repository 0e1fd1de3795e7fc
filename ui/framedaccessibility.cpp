#include "framedaccessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>

namespace {

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

// The captioned frame the control belongs to: its parent, or a frame of the same window whose
// area holds the control's.
QGroupBox *frameOf(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    if (auto *frame = qobject_cast<QGroupBox *>(parent); frame && !frame->title().isEmpty())
        return frame;
    if (!parent)
        return nullptr;
    for (QObject *sibling : parent->children()) {
        auto *frame = qobject_cast<QGroupBox *>(sibling);
        if (frame && frame != control && !frame->title().isEmpty() && frame->geometry().contains(control->geometry()))
            return frame;
    }
    return nullptr;
}

// The relations Qt gives a control, with the frame that labels it in place of a parent frame's.
Relations withFrameLabel(const QWidget *control, Relations relations, QAccessible::Relation match)
{
    if (!(match & QAccessible::Label))
        return relations;
    QGroupBox *frame = frameOf(control);
    if (!frame)
        return relations;
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(frame);
    for (const auto &relation : std::as_const(relations))
        if (relation.first == label && relation.second == QAccessible::Label)
            return relations;
    relations.append({label, QAccessible::Label});
    return relations;
}

// A caption as it reads: "&&" is an ampersand, a single "&" only marks the access key.
QString withoutAccessMark(const QString &caption)
{
    QString plain;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (caption[at] == QLatin1Char('&')) {
            if (++at == caption.size())
                break;
        }
        plain += caption[at];
    }
    return plain;
}

// A control that its frame labels and that offers, while enabled, an action of its own beside
// Press.
class FramedControlAccessible : public QAccessibleWidget
{
public:
    FramedControlAccessible(QWidget *control, QAccessible::Role role, QString ownAction)
        : QAccessibleWidget(control, role), ownAction(std::move(ownAction))
    {
    }

    Relations relations(QAccessible::Relation match) const override
    {
        return withFrameLabel(widget(), QAccessibleWidget::relations(match), match);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << ownAction << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

protected:
    bool isOwnOrPress(const QString &action) const { return action == ownAction || action == pressAction(); }

private:
    QString ownAction;
};

// An option button: checkable, checked when on, labelled by its frame. Toggle and Press click it.
class OptionButtonAccessible final : public FramedControlAccessible
{
public:
    explicit OptionButtonAccessible(QRadioButton *button)
        : FramedControlAccessible(button, QAccessible::RadioButton, toggleAction())
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutAccessMark(button()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    void doAction(const QString &action) override
    {
        if (!widget()->isEnabled())
            return;
        if (isOwnOrPress(action))
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton *button() const { return static_cast<QRadioButton *>(widget()); }
};

QComboBox *comboOfList(const QObject *view)
{
    // The list lies in the drop-down's own popup container, a child of the drop-down.
    const QObject *container = view->parent();
    return container ? qobject_cast<QComboBox *>(container->parent()) : nullptr;
}

// Chooses the entry as a click on it in the open list does: it becomes the current one, the list
// reports it activated and closes.
void choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
    combo->hidePopup();
}

// A drop-down list: its value is the current entry, its one child the list of entries, and it is
// labelled by its frame. Press opens or closes the list. It shows the current entry as read-only
// text too: a screen reader that finds a label reads the value from the shown text, and Qt offers
// no other way to it here.
class DropDownAccessible final : public FramedControlAccessible, public QAccessibleTextInterface
{
public:
    explicit DropDownAccessible(QComboBox *combo)
        : FramedControlAccessible(combo, QAccessible::ComboBox, showMenuAction())
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The shown text: no selection, no caret to move.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return combo()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(combo()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == combo()->view() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // As Qt tells it on this platform: the name is the current entry, the label comes from the
    // relation.
    QString text(QAccessible::Text t) const override
    {
        if ((t == QAccessible::Name && widget()->accessibleName().isEmpty()) || t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.hasPopup = true;
        return state;
    }

    void doAction(const QString &action) override
    {
        if (!isOwnOrPress(action)) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!widget()->isEnabled())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

// One entry of a drop-down's list. Toggle and Press choose it.
class EntryAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    EntryAccessible(QAbstractItemView *view, QComboBox *combo, int row) : view(view), combo(combo), row(row) {}

    bool isValid() const override { return view && combo && row < combo->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? combo->itemText(row) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid() || !view->isVisible())
            return {};
        const QRect local = view->visualRect(view->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
        return {view->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.selected = combo->currentIndex() == row;
        state.focusable = true;
        state.focused = view->hasFocus() && view->currentIndex().row() == row;
        state.invisible = !view->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return isValid() && combo->isEnabled() ? QStringList{toggleAction(), pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        if (actionNames().contains(action))
            choose(combo, row);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

private:
    QPointer<QAbstractItemView> view;
    QPointer<QComboBox> combo;
    int row;
};

// The list of a drop-down's entries. Its rows are its children, in the order the list view counts
// them when it tells tools which one has the focus.
class EntryListAccessible final : public QAccessibleWidget
{
public:
    EntryListAccessible(QAbstractItemView *view, QComboBox *combo)
        : QAccessibleWidget(view, QAccessible::List), combo(combo)
    {
    }

    ~EntryListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(combo); }
    int childCount() const override { return combo ? combo->count() : 0; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index >= entries.size())
            entries.resize(index + 1, 0);
        if (!entries[index])
            entries[index] = QAccessible::registerAccessibleInterface(new EntryAccessible(view(), combo, index));
        return QAccessible::accessibleInterface(entries[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (qsizetype index = 0; index < entries.size(); ++index)
            if (entries[index] && QAccessible::accessibleInterface(entries[index]) == child)
                return static_cast<int>(index);
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return view()->hasFocus() && view()->currentIndex().isValid() ? child(view()->currentIndex().row()) : nullptr;
    }

private:
    QAbstractItemView *view() const { return static_cast<QAbstractItemView *>(widget()); }

    QPointer<QComboBox> combo;
    mutable QList<QAccessible::Id> entries;
};

} // namespace

QAccessibleInterface *framedControlAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("QRadioButton"))
        return new OptionButtonAccessible(static_cast<QRadioButton *>(object));
    if (className == QLatin1String("QComboBox"))
        return new DropDownAccessible(static_cast<QComboBox *>(object));
    if (className == QLatin1String("QComboBoxListView"))
        if (QComboBox *combo = comboOfList(object))
            return new EntryListAccessible(static_cast<QAbstractItemView *>(object), combo);
    return nullptr;
}
