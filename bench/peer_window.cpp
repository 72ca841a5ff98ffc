// The start-up peer: a bare Qt Widgets window holding one QTableWidget, the
// least a window of the calculator's kind costs to show. bench/startup.sh
// times it beside the calculator.

#include <QApplication>
#include <QTableWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTableWidget table(10, 10);
    table.setWindowTitle("Orvalen start-up peer");
    table.show();
    return application.exec();
}
