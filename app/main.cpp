#include "toolkit/ProgramState.h"

#include <QApplication>

int main(int argc, char** argv) {
    RussianEdition = KD_RUSSIAN_EDITION != 0;
    QApplication app(argc, argv);
    return 0;
}
