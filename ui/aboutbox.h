#pragma once

#include <QDialog>

// The About box, made afresh at every opening and destroyed by OK. A click anywhere but OK starts
// or stops the icon and the word picture bouncing.
class Form2 final : public QDialog
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);
};
