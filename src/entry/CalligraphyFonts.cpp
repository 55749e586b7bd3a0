/*
 * Turns the saved strings of a calligraphy view into cells and back, finds an installed font for
 * each cell and supplies the texts shown about it. CellsFromSettings() pairs each font with its
 * default, and FormFontArray() then checks the cells against the installed fonts, putting a
 * one-character flag before a substituted or missing name. FontListSetting() takes such flags off
 * again when the list is written. StyleOf() sorts a family into a style, which selects the wording
 * in StyleHint() and StyleComment(). View settings, grid lines and the picture's file name are
 * worked out independently of the cells.
 */
#include "entry/CalligraphyFonts.h"

#include "data/CodedColumns.h"
#include "settings/FontTable.h"
#include "toolkit/TextHelpers.h"

namespace calligraphy {

// Takes off one leading flag at most. A flagged entry also loses its outer blanks, while an entry
// without a flag comes back exactly as given.
QString FlagsRemoved(const QString& entry) {
    const QString t = entry.trimmed();
    if (t.startsWith(SubstitutedFlag) || t.startsWith(MissingFlag)) return t.mid(1);
    return entry;
}

bool IsMissing(const QString& entry) { return entry.trimmed().startsWith(MissingFlag); }
bool IsSubstituted(const QString& entry) { return entry.trimmed().startsWith(SubstitutedFlag); }

QStringList SplitFontList(const QString& list) {
    // An entry ends before a blank followed by "/"; the next begins three
    // characters later.
    QStringList out;
    if (list.isEmpty()) return out;
    int start = 0;
    for (int i = 0; i + 1 < list.size(); ++i) {
        if (list[i] == u' ' && list[i + 1] == u'/') {
            out << list.mid(start, i - start);
            start = i + 3;
            // The loop's own increment then lands on the first character of the next entry. For "A
            // / B" the match is at 1, "A" is stored, and start becomes 4, where "B" begins.
            i = start - 1;
        }
    }
    // A list ending in a full separator yields a last empty entry, since start then equals the
    // size. If the text stops right after the slash, start lies past the end and nothing is added.
    if (start <= list.size()) out << list.mid(start);
    return out;
}

// The separator must stay three characters long with the slash second, because SplitFontList()
// steps over exactly that much.
QString JoinFontList(const QStringList& entries) { return entries.join(QStringLiteral(" / ")); }

QStringList DefaultClgrFonts() {
    return {QStringLiteral("MS Mincho"), QStringLiteral("MS Gothic"), QStringLiteral("ackaisyo"),
            QStringLiteral("acgyosyo"), QStringLiteral("KouzanBrushFontSousyo"), QStringLiteral("beautiful font"),
            QStringLiteral("KanjiStrokeOrders")};
}

std::vector<Cell> CellsFromSettings(const QString& ff, const QString& fd) {
    std::vector<Cell> cells;
    QStringList defaults = SplitFontList(fd);
    QStringList fonts = SplitFontList(ff);
    // With too few fonts the whole saved list is dropped, defaults included, and the built-in
    // fonts are used, each as its own default.
    if (fonts.isEmpty() || fonts.size() < MinCells) {
        for (const QString& f : DefaultClgrFonts()) cells.push_back({f, f});
        return cells;
    }
    if (fonts.size() > MaxCells) fonts = fonts.mid(0, MaxCells);
    for (int i = 0; i < fonts.size(); ++i) {
        // The two lists are matched by position. A shorter default list leaves the remaining cells
        // without a default, and "0" is the written form of having none.
        QString d = i < defaults.size() ? defaults[i] : QString();
        if (d == QLatin1String("0")) d.clear();
        cells.push_back({fonts[i], d});
    }
    return cells;
}

QString FontListSetting(const std::vector<Cell>& cells) {
    QStringList l;
    for (const Cell& c : cells)
        l << (IsSubstituted(c.font) && !c.defaultFont.isEmpty() ? c.defaultFont : FlagsRemoved(c.font));
    return JoinFontList(l);
}

QString DefaultFontListSetting(const std::vector<Cell>& cells) {
    QStringList l;
    // The "0" keeps every cell's place in the list, and CellsFromSettings() turns it back into an
    // empty default.
    for (const Cell& c : cells) l << (c.defaultFont.isEmpty() ? QStringLiteral("0") : FlagsRemoved(c.defaultFont));
    return JoinFontList(l);
}

namespace {

// The word must be in lower case, as it is compared with the lowered family name. Names starting
// with "@" are the variants for vertical text and are passed over. The shortest match tends to be
// the plain family: "MS Mincho" wins over "MS PMincho". On equal length the earlier one stays, and
// no match gives an empty string.
QString shortestContaining(const QStringList& families, const QString& word) {
    QString best;
    for (const QString& f : families) {
        if (f.startsWith(u'@') || !f.toLower().contains(word)) continue;
        if (best.isEmpty() || f.size() < best.size()) best = f;
    }
    return best;
}

bool isMincho(const QString& e) { return e.toLower().contains(QLatin1String("mincho")) || e.contains(QStringLiteral("明朝")); }
bool isGothic(const QString& e) { return e.toLower().contains(QLatin1String("gothic")) || e.contains(QStringLiteral("ゴシック")); }

}  // namespace

// Settles each cell in place by the first rule that succeeds: the font itself, the preferred
// Mincho, the font table, a family name search for Mincho and Gothic, and last the cell's default.
// The order matters, as each later rule is a looser match for what was asked.
void FormFontArray(std::vector<Cell>& cells, const InstalledPredicate& installed,
                   const QStringList& japaneseFamilies, bool japaneseLocale) {
    // A Japanese system names its families in Japanese.
    const QString minchoWord = japaneseLocale ? QStringLiteral("明朝") : QStringLiteral("mincho");
    const QString gothicWord = japaneseLocale ? QStringLiteral("ゴシック") : QStringLiteral("gothic");
    const QString preferredMincho = japaneseLocale ? QStringLiteral("小塚明朝 Pro M") : QStringLiteral("Kozuka Mincho Pro M");
    for (Cell& c : cells) {
        const QString plain = FlagsRemoved(c.font);
        // An installed font is stored without a flag, so a mark left from an earlier check
        // disappears.
        if (installed(plain)) {
            c.font = plain;
            continue;
        }
        if (isMincho(plain) && installed(preferredMincho)) {
            c.font = SubstitutedFlag + preferredMincho;
            continue;
        }
        // The families the settings name (Windows and older names) have
        // their installed stand-ins in the font table.
        if (fonttable::rowForName(plain)) {
            const QString stand = fonttable::resolveRole(fonttable::rowForName(plain)->role, installed);
            if (!stand.isEmpty()) {
                c.font = SubstitutedFlag + stand;
                continue;
            }
        }
        // Mincho and Gothic names end here whether or not the search succeeds, so the default font
        // below is tried only for other families.
        if (isMincho(plain) || isGothic(plain)) {
            const QString found =
                shortestContaining(japaneseFamilies, isMincho(plain) ? minchoWord : gothicWord);
            c.font = found.isEmpty() ? MissingFlag + plain : SubstitutedFlag + found;
            continue;
        }
        // The default is taken over without a flag, so the cell counts as neither substituted nor
        // missing afterwards.
        if (!c.defaultFont.isEmpty() && installed(c.defaultFont)) c.font = c.defaultFont;
        else c.font = MissingFlag + plain;
    }
}

// Tests the name itself first and looks in the font table only when no name rule fits. From the
// built-in list, "acgyosyo" gives Gyosho, "KouzanBrushFontSousyo" gives Sosho and "beautiful font"
// gives BallPen. A name that matches nothing is Other.
FontStyle StyleOf(const QString& family) {
    const QString e = FlagsRemoved(family).trimmed();
    const QString l = e.toLower();
    if (isMincho(e)) return FontStyle::Ming;
    if (isGothic(e)) return FontStyle::Gothic;
    if (l.contains(QLatin1String("kaisyo")) || l.contains(QLatin1String("kaisho")) || e.contains(QStringLiteral("楷書")))
        return FontStyle::Kaisho;
    if (l.contains(QLatin1String("gyosyo")) || l.contains(QLatin1String("gyosho")) || e.contains(QStringLiteral("行書")))
        return FontStyle::Gyosho;
    if (l.contains(QLatin1String("sousyo")) || l.contains(QLatin1String("sousho")) || e.contains(QStringLiteral("草書")))
        return FontStyle::Sosho;
    if (l == QLatin1String("beautiful font") || l == QLatin1String("maki_maruhand") || e == QStringLiteral("美人の字"))
        return FontStyle::BallPen;
    if (l == QLatin1String("kanjistrokeorders")) return FontStyle::StrokeOrder;
    // The installed stand-ins of the font table have the style of their row.
    for (const fonttable::FontRow& row : fonttable::rows()) {
        for (const fonttable::Candidate& c : row.candidates) {
            // Candidates must match as a whole name, ignoring case, unlike the substring tests
            // above.
            if (e.compare(QString::fromUtf8(c.family), Qt::CaseInsensitive) != 0) continue;
            switch (row.role) {
            case fonttable::FontRole::Mincho: return FontStyle::Ming;
            case fonttable::FontRole::Gothic: return FontStyle::Gothic;
            case fonttable::FontRole::Kaisho: return FontStyle::Kaisho;
            case fonttable::FontRole::Gyosho: return FontStyle::Gyosho;
            case fonttable::FontRole::Sosho: return FontStyle::Sosho;
            case fonttable::FontRole::Hand: return FontStyle::BallPen;
            case fonttable::FontRole::StrokeOrder: return FontStyle::StrokeOrder;
            // This leaves only the switch, so a role without a style lets the search go on through
            // the remaining candidates.
            default: break;
            }
        }
    }
    return FontStyle::Other;
}

namespace {
const QString qo = QStringLiteral("«"), qc = QStringLiteral("»");
}

// Language 2 selects Russian and any other value English. Some hints hold a line break tag, so
// they need a display that reads rich text. Style Other has no wording of its own and falls
// through to the caller's word followed by the family name in guillemets.
QString StyleHint(FontStyle style, const QString& family, int language, const QString& fontWord) {
    const bool ru = language == 2;
    switch (style) {
    case FontStyle::Ming: return ru ? QStringLiteral("Гарнитура ") + qo + QStringLiteral("Мин") + qc : QStringLiteral("Ming typeface");
    case FontStyle::Gothic:
        return ru ? QStringLiteral("Восточноазиатский<br>готический шрифт") : QStringLiteral("East Asian<br>Gothic typeface");
    case FontStyle::Kaisho:
        return ru ? QStringLiteral("Каллиграфический<br>стиль ") + qo + QStringLiteral("Кайсё̄") + qc
                  : QStringLiteral("\"Kaisho\" calligraphy style");
    case FontStyle::Gyosho: return ru ? QStringLiteral("Полускоропись") : QStringLiteral("Semicursive");
    case FontStyle::Sosho: return ru ? QStringLiteral("Скоропись") : QStringLiteral("Cursive");
    case FontStyle::BallPen: return ru ? QStringLiteral("Шариковая ручка") : QStringLiteral("Ball pen");
    case FontStyle::StrokeOrder:
        return ru ? QStringLiteral("Шрифт с указанием<br>порядка штрихов") : QStringLiteral("Stroke-order font");
    case FontStyle::Other: break;
    }
    return fontWord + qo + FlagsRemoved(family) + qc;
}

QString StyleComment(FontStyle style, int language) {
    const bool ru = language == 2;
    QString c;
    switch (style) {
    case FontStyle::Ming:
        c = ru ? QStringLiteral("Гарнитура ") + qo + QStringLiteral("Мин") + qc + QStringLiteral(" (яп. 明朝体, ") + qo + QStringLiteral("минтё̄-тай") + qc +
                     QStringLiteral("). Самый распространенный стиль шрифта для японских текстов на бумаге. Штрихи разной "
                     "толщины, с имитирующими движение кисти засечками.")
               : QStringLiteral("Ming typeface (Jap. 明朝体, \"minchō-tai\"). The most common font style for Japanese "
                                "texts on paper. It uses strokes of varying thickness, with serifs imitating the "
                                "movement of the brush.");
        break;
    case FontStyle::Gothic:
        c = ru ? QStringLiteral("Восточноазиатский готический шрифт (яп. ゴシック体, ") + qo + QStringLiteral("госикку-тай") + qc +
                     QStringLiteral("). Самый распространенный стиль шрифта для японских текстов на электронных носителях. "
                     "Штрихи одинаковой толщины, без засечек.")
               : QStringLiteral("East Asian Gothic typeface (Jap. ゴシック体, \"goshikku-tai\"). The most common font "
                                "style for Japanese texts on electronic devices. All strokes are of the same "
                                "thickness. No serifs.");
        break;
    case FontStyle::Kaisho:
        c = ru ? QStringLiteral("楷書 ") + qo + QStringLiteral("кайсё") + qc +
                     QStringLiteral(" — каллиграфический стиль, наиболее близкий к печатному шрифту.")
               : QStringLiteral("楷書 \"kaisho\" calligraphy style, the most similar to a printed font.");
        break;
    case FontStyle::Gyosho:
        c = ru ? QStringLiteral("行書 ") + qo + QStringLiteral("гё̄сё") + qc + QStringLiteral(" — полускорописный каллиграфический стиль.")
               : QStringLiteral("行書 \"gyōsho\" — semicursive calligraphy style.");
        break;
    case FontStyle::Sosho:
        c = ru ? QStringLiteral("草書 ") + qo + QStringLiteral("со̄сё") + qc + QStringLiteral(" — скорописный каллиграфический стиль.")
               : QStringLiteral("草書 \"sōsho\" — cursive calligraphy style.");
        break;
    case FontStyle::BallPen:
        c = ru ? QStringLiteral("Стилизация под написание шариковой ручкой или фломастером.")
               : QStringLiteral("Ball pen or felt pen stylization.");
        break;
    case FontStyle::StrokeOrder:
        c = ru ? QStringLiteral("Альтернатива анимированным диаграммам начертания. Рядом с каждым штрихом указан "
                                "его правильный порядковый номер.")
               : QStringLiteral("An alternative to animated stroke-order diagrams. Next to each stroke, its correct "
                                "number is shown.");
        break;
    case FontStyle::Other: break;
    }
    // The leading blank lets the comment be appended straight to other text. Style Other leaves it
    // empty, and then no stray blank is returned.
    return c.isEmpty() ? c : u' ' + c;
}

// Language 2 gives the Russian sentence, 3 the Italian one and any other value the English one.
// The package advice is added only for a default font that has a row in the font table.
QString MissingFontNote(const QString& family, bool isDefaultFont, int cellIndex, int language) {
    QString s;
    if (language == 2) s = QStringLiteral("На компьютере не найден шрифт ") + qo + family + qc + u'.';
    else if (language == 3) s = QStringLiteral("Carattere ") + qo + family + qc + QStringLiteral(" non trovato.");
    else s = QStringLiteral("Font ") + qo + family + qc + QStringLiteral(" was not found on your computer.");
    if (!isDefaultFont) return s;
    // The advice names the package that brings the font here: these fonts
    // come from the system's packages, not from another system's vendor or
    // from a reinstall of this program.
    QStringList packages;
    // Several candidates can come from one package, so each package name is listed once, in the
    // order of the row.
    if (const fonttable::FontRow* row = fonttable::rowForName(family))
        for (const fonttable::Candidate& c : row->candidates)
            if (!packages.contains(QString::fromUtf8(c.package))) packages << QString::fromUtf8(c.package);
    (void)cellIndex;
    if (packages.isEmpty()) return s;
    if (language == 2)
        return s + QStringLiteral("\nЕго устанавливает пакет ") + packages.join(QStringLiteral(" или ")) + u'.';
    return s + QStringLiteral("\nIt is installed by the package ") + packages.join(QStringLiteral(" or ")) + u'.';
}

// Reads by position: one digit for the grid, three on/off characters, then the cell index, which
// may have several digits. "31012" means 8 squares, meaning shown, font name hidden, box with
// comments on, and cell 2. A string of four characters or fewer has no index and gives the default
// settings.
ViewSettings ParseViewSettings(const QString& cx, int cellCount) {
    ViewSettings s;
    if (cx.size() <= 4) return s;
    static const int grids[] = {0, 2, 4, 8, 16, 32};
    const int g = cx[0].unicode() - u'0';
    // Any character other than 1 to 5 means no grid, and the range test also keeps the table index
    // within bounds.
    s.gridCount = (g >= 1 && g <= 5) ? grids[g] : 0;
    s.showKanjiMeaning = cx[1] == u'1';
    s.showFontName = cx[2] == u'1';
    s.boxWithComments = cx[3] == u'1';
    bool ok = false;
    const int cell = cx.mid(4).toInt(&ok);
    // An index that isn't a number or lies outside the current cells falls back to the first cell,
    // as the list may have become shorter since it was saved.
    s.currentCell = ok && cell >= 0 && cell < cellCount ? cell : 0;
    return s;
}

// The inverse of ParseViewSettings(): 8 squares, true, false, true and cell 2 give "31012". The
// first four fields must stay one character each, and the index must come last because its length
// varies. A grid count outside the list is written as 0.
QString FormViewSettings(const ViewSettings& s) {
    int digit = 0;
    switch (s.gridCount) {
    case 2: digit = 1; break;
    case 4: digit = 2; break;
    case 8: digit = 3; break;
    case 16: digit = 4; break;
    case 32: digit = 5; break;
    default: digit = 0;
    }
    return QString::number(digit) + (s.showKanjiMeaning ? u'1' : u'0') + (s.showFontName ? u'1' : u'0') +
           (s.boxWithComments ? u'1' : u'0') + QString::number(s.currentCell);
}

// Gives the n - 1 inner lines for n squares along a side; the outer edges are not included. With n
// = 16 and side 160 the lines lie 10 apart, and those at 40, 80 and 120 are dark. With n = 8 only
// the middle one is dark, and with n = 4 all three are.
std::vector<GridLine> GridLines(int n, double side) {
    std::vector<GridLine> lines;
    if (n < 2) return lines;
    for (int i = 1; i < n; ++i) {
        // Few squares: every line dark; more: the middle, and from 16 on the quarters too.
        const bool dark = n < 8 || (n > 4 && 2 * i == n) || (n > 8 && (i == n / 4 || i == n - n / 4));
        lines.push_back({side * i / n, dark});
    }
    return lines;
}

QString SaveFileName(const QString& nick, bool russianEdition) {
    // The conversion has to see the nick before the next line removes every double quote that is
    // left.
    QString name = russianEdition ? ConvertDoubledQuotes(nick, true) : nick;
    name.remove(QLatin1Char('"'));
    // Stops before the first character is accessed, which an empty name doesn't have. The caller
    // gets an empty string and not a bare extension.
    if (name.isEmpty()) return name;
    // The Russian edition's nick is capitalised as Russian whatever data
    // flag the rest of the program has.
    name[0] = UpperCaseCyrChar(name[0], russianEdition);
    return name + QStringLiteral(".bmp");
}

}  // namespace calligraphy
