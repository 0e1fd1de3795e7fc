#pragma once

#include <QPixmap>
#include <QWidget>

// An image control: shows its picture at the picture's own size and reports clicks. It draws the
// picture the same whether enabled or not, so the disabled frame bars keep their colours.
class ImageControl final : public QWidget
{
    Q_OBJECT

public:
    explicit ImageControl(const QString &name, QWidget *parent);

    // The picture object itself is shared, so two controls showing the same store compare equal.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return shown; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap shown;
    bool pressed = false;
};
