// The font table against the fonts installed on this machine, and its
// fallbacks when a package is missing.

#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"
#include "data/ProgramState.h"

#include <QFontDatabase>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using fonttable::FontRole;

// Which installed family each style resolves to once the install script
// has installed its packages.
TEST(FontTable, EveryStyleResolvesToItsInstalledFamily) {
    const struct {
        FontRole role;
        const char* family;
        const char* package;
    } expected[] = {
        {FontRole::Mincho, "Noto Serif CJK JP", "fonts-noto-cjk"},
        {FontRole::Gothic, "Noto Sans CJK JP", "fonts-noto-cjk"},
        {FontRole::Kaisho, "KouzanBrushFont", "fonts-kouzan-mouhitsu"},
        {FontRole::Gyosho, "KouzanBrushFontGyousyo", "fonts-kouzan-mouhitsu"},
        {FontRole::Sosho, "KouzanBrushFontSousyo", "fonts-kouzan-mouhitsu"},
        {FontRole::Hand, "SetoFont", "fonts-seto"},
        {FontRole::StrokeOrder, "KanjiStrokeOrders", "fonts-kanjistrokeorders"},
        {FontRole::LatinSerif, "Liberation Serif", "fonts-liberation2"},
        {FontRole::LatinSans, "Liberation Sans", "fonts-liberation2"},
        {FontRole::LatinUi, "DejaVu Sans", "fonts-dejavu-core"},
    };
    for (const auto& e : expected) {
        const QString role = QString::fromLatin1(fonttable::rowForRole(e.role)->roleName);
        ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(e.family)))
            << "font family \"" << e.family << "\" for the " << role.toStdString()
            << " style is not installed: install the Debian package " << e.package
            << " (scripts/install-deps.sh installs it)";
        EXPECT_EQ(fonttable::resolveRole(e.role), QString::fromLatin1(e.family)) << role.toStdString();
    }
}

TEST(FontTable, JapaneseStylesHaveJapaneseGlyphs) {
    const FontRole japanese[] = {FontRole::Mincho, FontRole::Gothic,      FontRole::Kaisho, FontRole::Gyosho,
                                 FontRole::Sosho,  FontRole::StrokeOrder, FontRole::Hand};
    const QStringList japaneseFamilies = QFontDatabase::families(QFontDatabase::Japanese);
    for (const FontRole role : japanese) {
        const QString family = fonttable::resolveRole(role);
        ASSERT_FALSE(family.isEmpty()) << fonttable::rowForRole(role)->roleName << ": install "
                                       << fonttable::packagesForRole(role).join(QStringLiteral(" or ")).toStdString();
        EXPECT_TRUE(japaneseFamilies.contains(family)) << family.toStdString();
        EXPECT_TRUE(FontHasGlyph(family, U'字')) << family.toStdString();
    }
    // Latin fonts have no kanji of their own: the glyph test must not be
    // fooled by Qt's fallback fonts.
    EXPECT_FALSE(FontHasGlyph(QStringLiteral("DejaVu Sans"), U'字'));
    EXPECT_TRUE(FontHasGlyph(QStringLiteral("DejaVu Sans"), U'A'));
}

TEST(FontTable, FallsBackAlongTheCandidatesWhenPackagesAreMissing) {
    const auto only = [](QStringList installed) {
        return [installed](const QString& f) { return installed.contains(f); };
    };
    EXPECT_EQ(fonttable::resolveRole(FontRole::Mincho, only({QStringLiteral("IPAexMincho")})),
              QStringLiteral("IPAexMincho"));
    EXPECT_EQ(fonttable::resolveRole(FontRole::Sosho, only({QStringLiteral("AoyagiSosekiFont2")})),
              QStringLiteral("AoyagiSosekiFont2"));
    EXPECT_EQ(fonttable::resolveRole(FontRole::StrokeOrder, only({})), QString());
    EXPECT_EQ(fonttable::packagesForRole(FontRole::Gyosho),
              (QStringList{QStringLiteral("fonts-kouzan-mouhitsu"), QStringLiteral("fonts-aoyagi-kouzan-t")}));
    // A known name with nothing installed keeps the first candidate, for Qt's own fallback.
    EXPECT_EQ(fonttable::resolveFontFamily(QStringLiteral("MS Mincho"), only({})), QStringLiteral("Noto Serif CJK JP"));
}

TEST(FontTable, StoredNamesMapToInstalledFamilies) {
    const struct {
        const char* stored;
        const char* drawn;
    } cases[] = {
        {"MS Mincho", "Noto Serif CJK JP"},
        {"ＭＳ 明朝", "Noto Serif CJK JP"},
        {"ms gothic", "Noto Sans CJK JP"},
        {"ＭＳ ゴシック", "Noto Sans CJK JP"},
        {"ackaisyo", "KouzanBrushFont"},
        {"英椎行書", "KouzanBrushFontGyousyo"},
        {"衡山毛筆フォント草書", "KouzanBrushFontSousyo"},
        {"beautiful font", "SetoFont"},
        {"美人の字", "SetoFont"},
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"IPAexGothic", "IPAexGothic"},  // an installed family stays itself
        {"No Such Font", "No Such Font"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fonttable::resolveFontFamily(QString::fromUtf8(c.stored)), QString::fromUtf8(c.drawn)) << c.stored;
}

TEST(FontTable, FontFoundInSystemKnowsTheStoredNames) {
    ResetProgramState();
    FillSystemFontLists();
    SetDefaultKanjiFonts(QStringLiteral("Japanese"));
    for (const QString& family : DefaultKanjiFonts)
        EXPECT_TRUE(FontFoundInSystem(family, true)) << family.toStdString();
    EXPECT_TRUE(FontFoundInSystem(QStringLiteral("Liberation Serif"), false));
    EXPECT_FALSE(FontFoundInSystem(QStringLiteral("Liberation Serif"), true)) << "not a Japanese font";
    EXPECT_TRUE(FontFoundInSystem(QStringLiteral("Arial"), false));
    EXPECT_FALSE(FontFoundInSystem(QStringLiteral("No Such Font"), false));
    EXPECT_FALSE(FontFoundInSystem(QString(), false));
    ResetProgramState();
}

// The installed-family answers come from the font database's list of names
// where it has the name, and from QFontDatabase::hasFamily (which resolves
// aliases) otherwise; either way they are the answers hasFamily gives.
TEST(FontTable, InstalledFamiliesAnswerAsTheFontDatabaseDoes) {
    QStringList names;
    for (const fonttable::FontRow& row : fonttable::rows()) {
        for (const char* n : row.names) names << QString::fromUtf8(n);
        for (const fonttable::Candidate& c : row.candidates) names << QString::fromUtf8(c.family);
    }
    names << QStringLiteral("noto sans cjk jp") << QStringLiteral("DEJAVU SANS") << QStringLiteral("Sans Serif")
          << QStringLiteral("Serif") << QStringLiteral("Monospace") << QStringLiteral("No Such Font") << QString();
    fonttable::forgetInstalledFamilies();
    for (int pass = 0; pass < 2; ++pass)  // the first asks, the second finds the kept answer
        for (const QString& name : names)
            EXPECT_EQ(fonttable::isInstalledInFontDatabase(name), !name.isEmpty() && QFontDatabase::hasFamily(name))
                << name.toStdString() << " pass " << pass;
    fonttable::forgetInstalledFamilies();
}

TEST(FontTable, ListedFamiliesNeedNoAliasLookUp) {
    const QSet<QString> listed = fonttable::foldedFamilyList({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
    const struct {
        const char* family;
        bool databaseSays;  // what the slow path would answer
        bool installed;
        bool asked;
    } cases[] = {
        {"Noto Sans CJK JP", false, true, false},
        {"dejavu sans", false, true, false},  // case does not matter
        {"Sans Serif", true, true, true},     // an alias: the database resolves it
        {"No Such Font", false, false, true},
        {"", true, false, false},
    };
    for (const auto& c : cases) {
        int asked = 0;
        const bool installed = fonttable::installedByList(QString::fromUtf8(c.family), listed, [&](const QString&) {
            ++asked;
            return c.databaseSays;
        });
        EXPECT_EQ(installed, c.installed) << c.family;
        EXPECT_EQ(asked > 0, c.asked) << c.family;
    }
}

TEST(FontTable, RowsAreFoundByAnyOfTheirNames) {
    for (const fonttable::FontRow& row : fonttable::rows())
        for (const char* n : row.names) {
            const QString name = QString::fromUtf8(n);
            EXPECT_EQ(fonttable::rowForName(name), &row) << n;
            EXPECT_EQ(fonttable::rowForName(QStringLiteral("  ") + name.toUpper() + QStringLiteral(" ")), &row) << n;
        }
    EXPECT_EQ(fonttable::rowForName(QStringLiteral("MS Minch")), nullptr);
    EXPECT_EQ(fonttable::rowForName(QString()), nullptr);
}

// Tone marks over Cyrillic letters: a face that puts them outside the line
// is replaced by an installed Latin face that draws them, keeping the size,
// style and the Japanese fallback; Latin pinyin (precomposed where drawn)
// and texts without marks keep their face.
TEST(FontTable, AFaceThatLosesCombiningMarksGivesWayToOneThatDrawsThem) {
    const auto font = [](const char* family, int px) {
        QFont f;
        f.setFamilies({QString::fromUtf8(family), QStringLiteral("Noto Sans CJK JP")});
        f.setPixelSize(px);
        f.setBold(px > 20);
        return f;
    };
    const struct {
        const char* text;
        bool marks;  // the text has combining marks
    } texts[] = {
        {"шу\u030C, шу\u0300", true},
        {"сю\u0301э, чжу\u0304н", true},
        {"shu\u030C, shu\u0300", true},
        {"го, чжун", false},
    };
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "DejaVu Serif"})
        for (const int px : {14, 24})
            for (const auto& t : texts) {
                const QString text = QString::fromUtf8(t.text);
                const QFont own = font(family, px);
                const QFont chosen = fonttable::withFamilyDrawingMarks(own, text);
                const std::string what = std::string(family) + " " + std::to_string(px) + " " + t.text;
                EXPECT_TRUE(fonttable::drawsCombiningMarks(chosen, text)) << what;
                EXPECT_EQ(chosen.pixelSize(), px) << what;
                EXPECT_EQ(chosen.bold(), own.bold()) << what;
                EXPECT_EQ(chosen.families().value(1), QStringLiteral("Noto Sans CJK JP")) << what;
                if (fonttable::drawsCombiningMarks(own, text)) {
                    EXPECT_EQ(chosen, own) << what;
                } else {  // a sans face stays sans
                    EXPECT_EQ(chosen.family(), QStringLiteral("Liberation Sans")) << what;
                }
                if (!t.marks) {
                    EXPECT_EQ(chosen, own) << what;
                }
            }
    // Nothing better installed: the font as it was.
    const QFont ui = font("DejaVu Sans", 14);
    const QString cyrillic = QString::fromUtf8("шу\u030C");
    const auto onlyDejaVu = [](const QString& f) { return f == QStringLiteral("DejaVu Sans"); };
    if (!fonttable::drawsCombiningMarks(ui, cyrillic)) {
        EXPECT_EQ(fonttable::withFamilyDrawingMarks(ui, cyrillic, onlyDejaVu), ui);
    }
}

}  // namespace
