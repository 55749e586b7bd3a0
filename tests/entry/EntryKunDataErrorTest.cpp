// A kun text or translation with something else where its notation needs
// digits (a word's cell or kanji number, an accent's number): the entry's
// body is not drawn and a message in the interface's language says why; the
// next entry is drawn as usual.
#include "EntryFixture.h"
#include "entry/widgets/Entry.h"

#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

class EntryKunDataError : public entrytest::FreshEntryState {};

bool anySectionShown(const TEntry& entry) {
    for (char section : {'K', 'M'})
        for (int column = 0; column <= 2; ++column) {
            const QScrollArea* box = entry.sectionBox(section, column);
            if (box && box->isVisibleTo(&entry) && box->height() > 0) return true;
        }
    return false;
}

TEST_F(EntryKunDataError, TheBodyStopsWithAMessageInTheInterfacesLanguage) {
    KanjiFixture f;
    const auto row = [&](int nomer, const char* kunyomi, const char* kunTranslation) {
        f.addRow(nomer, {{"Nick", "water*"},
                         {"Onyomi", "*SUI*"},
                         {"Kunyomi", u(kunyomi)},
                         {"Meanings", u(kunTranslation) + u("|water/flood")},
                         {"Str", "4"},
                         {"Utility", "1"},
                         {"Uncd", QString::number(0x6C34)}});
    };
    row(1, "0*mizu*", "water");
    row(2, "00*mizu*mi$1x012*", "water/a word");  // a letter in the kanji number
    row(3, "0*mizu*", "wa(!x)ter");                // no accent number
    row(4, "0*mizu$a0012*", "water");              // a letter for the cell

    struct Case {
        int nomer;
        int language;
        const char* message;  // the start of the message; "" for none
        const char* fault;
    };
    const Case cases[] = {
        {1, LangEnglish, "", ""},
        {2, LangEnglish, "Data error: a kun reading holds", "mi$1x012"},
        {3, LangRussian, "Ошибка в данных", "(!x)"},
        {4, LangItalian, "Errore nei dati", "mizu$a0012"},
        {1, LangItalian, "", ""},  // the next entry is drawn again
    };
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.resize(800, 600);
    auto* label = entry.findChild<QLabel*>(QStringLiteral("DataErrorLabel"));
    ASSERT_NE(label, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nomer);
        InterfaceLanguage = c.language;
        entry.InsertEntry(c.nomer);
        if (!*c.message) {
            EXPECT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
            EXPECT_FALSE(label->isVisibleTo(&entry));
            EXPECT_TRUE(anySectionShown(entry));
            continue;
        }
        EXPECT_TRUE(entry.LastError.startsWith(u(c.message))) << entry.LastError.toStdString();
        EXPECT_TRUE(entry.LastError.contains(u(c.fault))) << entry.LastError.toStdString();
        EXPECT_TRUE(label->isVisibleTo(&entry));
        EXPECT_EQ(label->text(), entry.LastError);
        EXPECT_GT(label->height(), 0);
        EXPECT_LE(label->x() + label->width(), entry.width());
        EXPECT_FALSE(anySectionShown(entry)) << "no kuns, no compounds";
    }
}

}  // namespace
