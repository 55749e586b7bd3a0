/*
 * Bulk updates that can be run independently of each other on the master database, with no state
 * kept between calls. The passes over Tango and Kanji open their own transaction and commit at the
 * end, so the caller must not expect partial results. The usage pass gathers its classes in memory
 * first and writes afterwards; the others work directly in SQL.
 */
#include "editor/WordMaintenance.h"

#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"

#include <QHash>

namespace editor {

namespace {

constexpr int kJisX0208Count = 6355;

// Word numbers of a Compounds text: each meaning-group label, ":" and a run
// of digits; ":" followed by "/" or "{" starts no entry.
QList<qint64> compoundWordNumbers(const QString& compounds) {
    QList<qint64> out;
    if (compounds.startsWith(QLatin1Char('='))) return out;
    const qsizetype n = compounds.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (compounds[i] != QLatin1Char(':') || i + 1 >= n) continue;
        const QChar next = compounds[i + 1];
        if (next == QLatin1Char('/') || next == QLatin1Char('{')) continue;
        qsizetype j = i + 1;
        // At most nine digits are read, which keeps the value well inside qint64; a tenth digit is
        // left out of the number.
        qint64 v = 0;
        while (j < n && IsDigitChar(compounds[j]) && j - i <= 9) v = v * 10 + (compounds[j++].unicode() - '0');
        if (j > i + 1) out << v;
    }
    return out;
}

}  // namespace

int UsagePass(db::Connection& master) {
    // Highest class per word, in memory; one UPDATE per word that has one.
    QHash<qint64, int> used;
    {
        db::Statement st(master, QStringLiteral("Select Utility, Compounds from Kanji where Nomer<=? order by Nomer"));
        st.bind(1, kJisX0208Count);
        while (st.step()) {
            const int u = st.columnInt(0);
            for (const qint64 w : compoundWordNumbers(st.columnText(1))) {
                // A new entry starts at 0 and a class only rises, so the order of the kanji does
                // not matter. A word met under Utility 8 gets 2, under Utility 3 it goes to 3, and
                // a later Utility 40 leaves it there.
                int& cls = used[w];
                if (cls <= 2 && u <= 6) cls = 3;
                else if (cls <= 1 && u <= 10) cls = 2;
                else if (cls == 0) cls = 1;
            }
        }
    }
    db::Transaction tx(master);
    // Cleared first, so a word that no kanji lists any more falls back to 0.
    master.exec(QStringLiteral("Update Tango set Used = 0"));
    db::Statement upd(master, QStringLiteral("Update Tango set Used=? where Nomer=?"));
    int marked = 0;
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        upd.reset();
        upd.bind(1, it.value());
        upd.bind(2, it.key());
        upd.run();
        // A Compounds text may name a number that Tango does not have; such an update changes no
        // row and is not counted.
        marked += master.changes() > 0 ? 1 : 0;
    }
    tx.commit();
    return marked;
}

int MarkFreshChanges(db::Connection& master, int value) {
    db::Transaction tx(master);
    db::Statement upd(master, QStringLiteral("Update Kanji set FreshChanges=? where Utility<60 and FreshChanges=-1"));
    upd.bind(1, value);
    upd.run();
    // Read right after the UPDATE, before another statement can replace the count.
    const int n = master.changes();
    tx.commit();
    return n;
}

void AddBlankRecords(db::Connection& master, int count) {
    db::Transaction tx(master);
    db::Statement ins(master, QStringLiteral("Insert into Tango (K1,K2,K3,K4,Kana,Reading,Meaning,Russian,Quality) "
                                             "values (0,0,0,0,'0a','a','X','X',-1)"));
    // A second statement is needed because the number is known only after the insert. It relies on
    // Nomer being the table's rowid, which is what lastInsertRowId returns.
    db::Statement key(master, QStringLiteral("Update Tango set MurmurHash=Nomer where Nomer=?"));
    for (int i = 0; i < count; ++i) {
        ins.reset();
        ins.run();
        key.reset();
        key.bind(1, master.lastInsertRowId());
        key.run();
    }
    tx.commit();
}

void ClearJWords(db::Connection& master) {
    // The rows go but the table stays; without the table there is nothing to do.
    if (master.tableExists(QStringLiteral("JWords"))) master.exec(QStringLiteral("Delete from JWords"));
}

}  // namespace editor
