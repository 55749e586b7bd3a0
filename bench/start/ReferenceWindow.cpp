/*
 * Opens the database named by the first argument read-only, counts its schema entries, and runs
 * the event loop on a window built from that count.
 */
#include "ReferenceWindow.h"

#include "FirstPaintProbe.h"

#include <QApplication>
#include <QMainWindow>

#include <sqlite3.h>

int RunReferenceWindow(int argc, char** argv, const std::function<QWidget*(long long tables)>& content) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
    sqlite3_stmt* st = nullptr;
    // Stays -1 if the query fails; the window is shown all the same.
    long long tables = -1;
    if (sqlite3_prepare_v2(db, "Select count(*) from sqlite_master", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        tables = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    QMainWindow w;
    w.setCentralWidget(content(tables));
    w.resize(640, 480);
    // Installed before show() so the first paint isn't missed.
    WatchFirstPaint(&w);
    w.show();
    const int rc = app.exec();
    sqlite3_close(db);
    return rc;
}
