#pragma once
// The start benchmark's reference windows: a plain Qt Widgets main window
// that opens the database the program opens, reads one figure from it (the
// number of its tables) and shows `content` made from that figure, with the
// first paint probe watching it.
#include <QWidget>

#include <functional>

int RunReferenceWindow(int argc, char** argv, const std::function<QWidget*(long long tables)>& content);
