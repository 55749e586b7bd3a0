// The reference for the start benchmark: a plain Qt Widgets window that
// opens the same database and shows one figure read from it.
#include "ReferenceWindow.h"

#include <QLabel>

int main(int argc, char** argv) {
    return RunReferenceWindow(argc, argv, [](long long tables) {
        return new QLabel(QStringLiteral("%1 tables").arg(tables));
    });
}
