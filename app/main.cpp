#include <QApplication>

#include "window/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quorvel::window::Form1 form1;
    form1.show();
    return QApplication::exec();
}
