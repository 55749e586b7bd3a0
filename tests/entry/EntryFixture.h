#pragma once
// Small edition databases for the entry tests: table Kanji as the builders
// create it (the Zorvane or the Velmora column names) and rows given per test.

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace db {
class Connection;
}

namespace entrytest {

// Column values of one Kanji row by column name; the rest stay NULL/default.
using KanjiRowValues = std::map<QString, QString>;

class KanjiFixture {
public:
    explicit KanjiFixture(bool velmoraNames = false);
    ~KanjiFixture();
    void addRow(int nomer, const KanjiRowValues& values);
    db::Connection& connection() { return *m_conn; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<db::Connection> m_conn;
};

}  // namespace entrytest
