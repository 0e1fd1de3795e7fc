#pragma once

#include <QPixmap>
#include <QWidget>

// An image control: shows its picture at the picture's own size and reports clicks. It draws the
// picture the same whether enabled or not, so the disabled frame bars keep their colours.
class ImageControl final : public QWidget
{
    Q_OBJECT

public:
    // What the control is to someone using assistive tools: a picture to read, a button to press
    // (a board cell), or a decoration or picture store that is left out of the window's tree.
    enum class Kind { picture, button, decoration };

    explicit ImageControl(const QString &name, QWidget *parent, Kind kind = Kind::picture);

    // The picture object itself is shared, so two controls showing the same store compare equal.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return shown; }

    Kind kind() const { return role; }
    // The key that does the same as a click, shown to assistive tools; empty when there is none.
    void setKey(const QString &key) { shortcut = key; }
    const QString &key() const { return shortcut; }

    // A click by any means: the mouse, or the press action of an assistive tool.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap shown;
    Kind role;
    QString shortcut;
    bool pressed = false;
};
