/*
 * Builds a throwaway Kanji table in a temporary directory and fills it with rows given by column
 * name. The constructor fixes the column names for the fixture's lifetime, so later rows must use
 * the same set.
 */
#include "EntryFixture.h"

#include "platform/db/Database.h"

#include <QStringList>
#include <QVariant>

namespace entrytest {

KanjiFixture::KanjiFixture(bool velmoraNames) {
    m_path = m_dir.filePath(QStringLiteral("entry.db"));
    m_conn = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + m_path});
    m_conn->connect(true);
    // Only two columns differ between the editions: RusNick replaces Nick, and Russian replaces
    // Meanings.
    m_conn->exec(QStringLiteral("Create table Kanji (Nomer integer primary key,") +
                 (velmoraNames ? QStringLiteral("RusNick") : QStringLiteral("Nick")) +
                 QStringLiteral(",Onyomi,Kunyomi,") +
                 (velmoraNames ? QStringLiteral("Russian") : QStringLiteral("Meanings")) +
                 QStringLiteral(",Compounds,Str integer DEFAULT 0,Utility integer DEFAULT 0,KunUtility,Uncd integer,"
                                "FrOfUse integer,Bushu,Pinyin,Dicts,Layout,StrZ integer DEFAULT 0,Concise,Yo,UC,UCN,"
                                "SodZizazur integer DEFAULT 0,SodKakijun,SodWWWJDIC integer DEFAULT 0);"));
    m_conn->exec(QStringLiteral("Create index kanji_k_index on Kanji (Nomer);"));
}

// Members are destroyed in reverse order of declaration, so the connection goes before the
// temporary directory that holds its file.
KanjiFixture::~KanjiFixture() = default;

void KanjiFixture::addRow(int nomer, const KanjiRowValues& values) {
    QStringList names{QStringLiteral("Nomer")};
    QStringList marks{QStringLiteral("?1")};
    // The map must not hold Nomer, which is already the first column.
    for (const auto& [name, value] : values) {
        names << name;
        // The size is read before the append, so the first value gets ?2, after the ?1 of Nomer.
        marks << QStringLiteral("?%1").arg(marks.size() + 1);
    }
    db::Statement st(*m_conn, QStringLiteral("INSERT INTO Kanji (") + names.join(QLatin1Char(',')) +
                                  QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"));
    st.bind(1, nomer);
    // Both loops walk the same sorted map, so Nick and Onyomi become ?2 and ?3 and are bound in
    // that order.
    int i = 2;
    for (const auto& [name, value] : values) st.bind(i++, value);
    st.run();
}

void FreshEntryState::addLongWater(KanjiFixture& f, int meaningCount, bool withCompounds) {
    // Needs a fixture with the Nick and Meanings columns, and no row 1 in it yet.
    QStringList kunTr, meanings;
    for (int i = 1; i <= 10; ++i) kunTr << QStringLiteral("kun translation number %1").arg(i);
    for (int i = 1; i <= meaningCount; ++i) meanings << QStringLiteral("meaning number %1 with a few more words").arg(i);
    KanjiRowValues row{{"Nick", "water*"},
                       {"Onyomi", "*SUI*"},
                       {"Kunyomi", "0000000000*ka*ki*ku*ke*ko*sa*shi*su*se*so*"},
                       {"Meanings", kunTr.join(QLatin1Char('/')) + QLatin1Char('|') + meanings.join(QLatin1Char('/'))},
                       {"Str", "4"},
                       {"Utility", "1"},
                       {"Uncd", QString::number(0x6C34)}};
    // Names word 100, the one addWords inserts.
    if (withCompounds) row["Compounds"] = QStringLiteral("1:100");
    f.addRow(1, row);
}

}  // namespace entrytest
