// The yardstick for Dropline's start-up: the least a Qt Widgets program of the same shape does.
// A main window with a menu bar, 42 picture labels of 48 x 48 pixels and three buttons, placed
// without layouts at the game's own sizes and shown maximized, as the game's window is.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);

    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    for (const char *caption : {"&New", "&1 Player", "&2 Player", "&Options...", "&Exit"})
        file->addAction(QLatin1String(caption));
    window.menuBar()->addMenu(QStringLiteral("&About"))->addAction(QStringLiteral("&About..."));

    // One picture shared by every label, as the game's cells share theirs.
    QPixmap picture(48, 48);
    picture.fill(QColor(0x0000C0));
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 6; ++row) {
            auto *label = new QLabel(client);
            label->setPixmap(picture);
            label->setGeometry(72 + 48 * column, 72 + 48 * row, 48, 48);
        }
    int top = 264;
    for (const char *caption : {"&New Game", "1 &Player", "&Exit"}) {
        auto *button = new QPushButton(QLatin1String(caption), client);
        button->setGeometry(488, top, 89, 33);
        top += 48;
    }

    // The game's restored window, so both ask for the same place before asking to be maximized.
    window.setGeometry(45, 94, 528, 321 + window.menuBar()->sizeHint().height());
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return QApplication::exec();
}
