// The entry's sections shown and painted, and the entry of a kanji the
// dictionary has not edited yet.
#include "entry/widgets/Entry.h"
#include "entry/widgets/EntryShared.h"
#include "entry/widgets/GradePicture.h"
#include "entry/widgets/SectionPicture.h"
#include "entry/widgets/EntryPrinting.h"

#include "settings/SettingsKeys.h"

#include <algorithm>
#include <climits>

#include "data/DataModule.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryGeometry.h"
#include "entry/EntryImages.h"
#include "entry/EntryLabels.h"
#include "entry/KanjiRenaming.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/EntryWideColumns.h"
#include "platform/db/Database.h"
#include "search/HighlightLayer.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QScrollBar>
#include <memory>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>

namespace {

// Kana of a notation text, for the provisional kun list in kana mode.
QString kanaText(const QString& notation) {
    // In kanaText() the flag alone decides between the two kana scripts. That is enough because
    // showNotEdited() calls it only when one of the two kana settings is on, so a false
    // B_katakana() there means the hiragana setting.
    return ReadingToKanaText(notation, CurrentTranscriptionSettings.B_katakana());
}

}  // namespace

// ------------------------------------------------------------------ panels

void TEntry::showPanels() {
    // Works in stages: fill the contexts, compose text lines into m_kunLines and m_meaningLines,
    // then let paintSections() turn them into pictures. PlainTextLines grows alongside in reading
    // order (links, kuns, meanings, names), so the calls cannot be swapped without reordering the
    // copied text.
    ComposeContext ctx;
    ctx.KanjiCode = KAI;
    ctx.KanaTranscription = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    // Dropping the brackets counts only in kana mode; with a Latin or other transcription NoSqBr
    // stays false whatever the setting says.
    ctx.NoSqBr = ctx.KanaTranscription && CurrentTranscriptionSettings.NoSquareBrackets;
    // When the brackets are dropped, a full-width space stands in for each one, so neighbouring
    // readings stay apart. Outside kana mode both strings keep their defaults.
    if (ctx.KanaTranscription) {
        ctx.KanaBracketOpen = ctx.NoSqBr ? QStringLiteral("\u3000") : QStringLiteral("〘");
        ctx.KanaBracketClose = ctx.NoSqBr ? QStringLiteral("\u3000") : QStringLiteral("〙");
    }
    ctx.RussianData = RussianData;
    ctx.Options = CurrentEntryOptions;
    ctx.ConciseFormat = LastDecodedKanji.ConciseFormat;
    m_kunLines.clear();
    m_meaningLines.clear();

    // Words of table Tango, found by number with one prepared statement per entry.
    db::Connection* conn = m_connection;
    // The entry's own connection goes first and the data module's is the fallback. If neither is
    // there or connected, words stays null and each lookup below simply returns false.
    if (!conn && TheDataModule) conn = &TheDataModule->FDConnection;
    std::unique_ptr<db::Statement> words;
    try {
        if (conn && conn->connected())
            words = std::make_unique<db::Statement>(*conn, QStringLiteral("SELECT * FROM Tango WHERE Nomer = ?1"));
    } catch (const db::Error&) {
        words.reset();  // a database without words: compounds draw nothing
    }
    // Picks the column the meaning is read from. An empty Russian text falls back to "Meaning"
    // only while MasterWordsInUse is set; with RussianData alone it stays empty.
    const bool russianColumn = RussianData || MasterWordsInUse;
    CompoundContext cctx;
    cctx.Base = ctx;
    cctx.RussianEdition = RussianEdition;
    // Keeps the folding state these lines were composed with; paintSections() asks
    // translationsFolded() anew each time it lays them out.
    cctx.Folded = m_composedFolded = translationsFolded();
    // Holds words by reference, so the lookup may not outlive this function. No database, no such
    // number and a database error all give false, and the row is to be used only after true.
    cctx.Lookup = [&words, russianColumn](int nomer, TangoRow& row) {
        if (!words) return false;
        try {
            // One statement serves lookup after lookup, so it has to be reset before the next
            // number is bound.
            words->reset();
            words->bind(1, nomer);
            if (!words->step()) return false;
            row.Nomer = nomer;
            row.K = {columnText(*words, "K1").toInt(), columnText(*words, "K2").toInt(),
                     columnText(*words, "K3").toInt(), columnText(*words, "K4").toInt()};
            row.Kana = columnText(*words, "Kana");
            row.Reading = columnText(*words, "Reading");
            row.Hyphens = columnText(*words, "Hyphens");
            row.Meaning = columnText(*words, russianColumn ? "Russian" : "Meaning");
            if (row.Meaning.isEmpty() && MasterWordsInUse) row.Meaning = columnText(*words, "Meaning");
            row.UC = columnText(*words, "UC");
            row.Yo = columnText(*words, "Yo");
            const QString u = columnText(*words, "Utility");
            // A word without a Utility value counts as 10; text that is not a number becomes 0
            // through toInt().
            row.Utility = u.isEmpty() ? 10 : u.toInt();
            return true;
        } catch (const db::Error&) {
            return false;
        }
    };
    // Works on a copy of the services: hooks already set there are kept, and just the unset ones
    // get the defaults below. The defaults refer to locals such as cctx and ctx, so they must not
    // be stored back into services, where they would dangle after the return.
    ComposeServices compose = services.Compose;
    if (!compose.ShowCompounds)
        compose.ShowCompounds = [&](int slot, QList<EntryLine>& lines, QStringList& plain) {
            ComposeCompoundSlot(slot, LastDecodedKanji, cctx, lines, plain);
        };
    if (!compose.ShowComment)
        compose.ShowComment = [options = ctx.Options, concise = ctx.ConciseFormat](const QString& comment,
                                                                                   EntryLine& line, QString& plain) {
            ComposeComment(comment, line, plain, options, concise);
        };
    if (!compose.ShowKunReferences)
        compose.ShowKunReferences = [&](const QString& kunText, QList<EntryLine>& lines, qsizetype first, QString& plain) {
            ComposeKunReferences(kunText, ctx, cctx.Lookup, lines, first, plain);
        };
    m_links = KanjiLinks(LastDecodedKanji, ctx.Options, KAI);
    PlainTextLines << LinksPlainText(LastDecodedKanji, ctx.Options, KAI);
    showLinks();
    // ComposeKuns() returns an empty string on success, otherwise the offending text for the
    // message. Lines composed before the fault are thrown away so that no half-finished kun list
    // is drawn.
    if (const QString fault = ComposeKuns(LastDecodedKanji, ctx, compose, m_kunLines, PlainTextLines); !fault.isEmpty()) {
        // The drawing of the entry stops: no kuns, no compounds.
        m_kunLines.clear();
        LastError = Tr3(QStringLiteral("Ошибка в данных: в кунном чтении на месте цифры стоит другой знак: %1"),
                        QStringLiteral("Data error: a kun reading holds another character where a digit should be: %1"),
                        QStringLiteral("Errore nei dati: una lettura kun ha un altro carattere al posto di una cifra: %1"))
                        .arg(fault);
        DataErrorLabel->setText(LastError);
        DataErrorLabel->show();
        InCompoundsLabel->hide();
        newCompoundReadingImage(QString());
        // Still needed after a fault: both line lists are empty now, so this call replaces the
        // pictures of the entry shown before with null ones.
        paintSections();
        return;
    }
    QString heading, headingReadings;
    // Meanings and names share m_meaningLines. The names come second and therefore stand below the
    // meanings in the same section.
    ComposeMeanings(LastDecodedKanji, ctx, compose, m_meaningLines, heading, PlainTextLines, &headingReadings);
    ComposeNames(LastDecodedKanji, cctx, m_meaningLines, PlainTextLines);

    // A comment that begins with "!" takes the heading's place.
    for (const QList<EntryLine>* section : {&m_kunLines, &m_meaningLines})
        for (const EntryLine& l : *section)
            if (l.HidesHeading) heading.clear();
    const QString& M1 = LastDecodedKanji.MeaningArray[1];
    // True when there is just one meaning, it starts with "@", and a heading is left. This is
    // tested after the loop above, so a comment that took the heading's place also makes it false.
    m_headingIsNote = LastDecodedKanji.MeaningArray[2].isEmpty() && M1.startsWith(QLatin1Char('@')) && !heading.isEmpty();
    InCompoundsLabel->setText(heading);
    InCompoundsLabel->setVisible(!heading.isEmpty());
    ApplyEntryFont(InCompoundsLabel, MeaningsHeadingFont(LastDecodedKanji));
    // Comes after both the text and the font are set, since the label's size depends on the two.
    InCompoundsLabel->adjustSize();
    newCompoundReadingImage(headingReadings);
    paintSections();
}

// A widened entry draws its sections as wide as in one column (the middle
// panel's width); its columns show parts of them side by side.
int TEntry::basicWidth() const {
    // An entry not yet edited, or one unfolded to level 2 at most, has a single column and uses
    // the whole width.
    if (NotInTheDatabase || UnfoldingLevel <= 2) return width();
    // Narrower when the frame has not the room for its columns at that
    // width (a small window): the last column would run past its edge. The
    // second of two columns starts further right beside a large radical
    // table; measured as beside a small one, its box was cut at the frame's
    // edge and its bar stood over the compounds' line ends.
    const int pitch = RadicalButtonSize >= 48 ? 56 : (RadicalButtonSize >= 24 ? 30 : 20);
    // The offset is worked out for level 3 at the current width. A screen scale of zero or less is
    // replaced by 1.0.
    const int secondColumnOffset = FirstSecondColumnX(3, 0, width(), pitch, ScreenScale > 0 ? ScreenScale : 1.0);
    // The widest section that still leaves room for all columns. With a width of 1000 at level 3,
    // an offset of 48 gives (1000 - 5 - 30) / 2 = 482, while an offset of 18 or less gives 497. At
    // higher levels it is 980 / 3 + 23 = 349.
    const int fits = UnfoldingLevel == 3 ? (width() - 5 - std::max(0, secondColumnOffset - 18)) / 2
                                         : (width() - 20) / 3 + 23;
    // Only the entry with container tag 0 follows BasicWidth, and never beyond what fits. Other
    // entries, or one whose BasicWidth is not set, take a plain half or third: 1000 gives 500 or
    // 333.
    if (BasicWidth > 0 && m_containerTag == 0) return std::min(BasicWidth, fits);
    return width() / (UnfoldingLevel == 3 ? 2 : 3);
}

// A widened entry's middle panel may stand narrow for a moment while the
// window rearranges: its sections keep a width they can be laid out at.
int TEntry::columnWidth() const { return std::max(UnfoldingLevel >= 3 && !NotInTheDatabase ? 200 : 100, basicWidth() - 23); }

// Long translations are cut as the user chose (the option for the main entry,
// the axe for an extra one), except in a full entry with fewer than three
// compounds in its first two meanings and its names, where there is room.
bool TEntry::translationsFolded() const {
    // JustUnfolded overrules the user's choice and shows the translations in full.
    if (JustUnfolded || !(m_containerTag == 0 ? CurrentEntryOptions.ShortenBox : FoldedTranslations)) return false;
    const DecodedKanji& d = LastDecodedKanji;
    // A concise entry is folded however few compounds it has.
    if (d.ConciseFormat) return true;
    // Each compound is counted by its colon. One in the first meaning, one in the second and none
    // in the names make 2, so nothing is folded; a third one turns folding on.
    const qsizetype compounds = d.CompoundArray[1].count(QLatin1Char(':')) + d.CompoundArray[2].count(QLatin1Char(':')) +
                                d.CompoundArray[NamesCompoundSlot].count(QLatin1Char(':'));
    return compounds >= 3;
}

// Both sections at the column width; the layout cuts them into columns.
void TEntry::paintSections() {
    // An entry not yet edited has its box drawn by showNotEdited(); going on here would replace
    // that picture with an empty one.
    if (NotInTheDatabase) return;
    const int width = std::min(columnWidth(), MaxBitmapWidth);
    // Both records are reset first because the layout is skipped for an empty list, and the line
    // positions of an earlier painting would otherwise survive.
    m_kunPaint = PaintedLines();
    m_meaningPaint = PaintedLines();
    const bool folded = translationsFolded();
    m_kunPicture = m_kunLines.isEmpty() ? nullptr : LayoutEntryLines(m_kunLines, width, kFill, &m_kunPaint, KAI, folded);
    // The bottoms of the kuns drawn (a kun block ends before a header or a
    // kun's meaning line) tell whether the compounds will need a scroll bar.
    std::array<int, 33> kunEdges{};
    // Edges are stored from index 1, so kunEdges[0] stays 0, and at most 32 kuns are kept. For a
    // kun line, its meaning line and a last kun line, the bottoms of the first and third go to
    // kunEdges[1] and [2]; the meaning line is passed over, as an ordinary line follows it.
    for (int i = 0, k = 1; i < m_kunPaint.LineBottoms.size() && i < m_kunLines.size() && k <= 32; ++i)
        if (i + 1 == m_kunLines.size() || m_kunLines[i + 1].LineKind == EntryLine::Header ||
            m_kunLines[i + 1].LineKind == EntryLine::MeaningLine)
            kunEdges[k++] = m_kunPaint.LineBottoms[i];
    // A bar already on screen counts as 16 wide, otherwise its width is estimated from the kun
    // edges. This must come after the kun layout, which yields the edges, and before the meaning
    // layout, which takes the result.
    ProbableBarWidth = m_barShown ? 16
                                  : CalculateProbableBarWidth(LastDecodedKanji, kunEdges, height(),
                                                              UnfoldingLevel == 2 && LastDecodedKanji.NumberOfVisibleKuns != 100);
    // A cap of zero or less means no cap; a positive one can only narrow the section, never widen
    // it.
    m_meaningWidth = m_meaningWidthCap > 0 ? std::min(width, m_meaningWidthCap) : width;
    m_meaningPicture = m_meaningLines.isEmpty()
                           ? nullptr
                           : LayoutEntryLines(m_meaningLines, m_meaningWidth, kFill, &m_meaningPaint, KAI, folded,
                                              UnfoldingLevel, ProbableBarWidth);
    // Has to follow the meaning layout, as it takes the cuts from the m_meaningPaint just filled
    // and carries them into the plain text.
    FollowFoldedCuts(m_meaningLines, m_meaningPaint, PlainTextLines);
}

// Empties the entry below its header: hides the widgets, then drops the links, columns, pictures
// and composed lines, so that a later repaint finds nothing of the previous kanji. The scroll
// boxes' widgets let go of their pictures before the entry releases its own. Each box must hold a
// SectionPicture, because the cast result is used directly.
void TEntry::hideBody() {
    for (QLabel* l : LinkImage + LinkLabel) l->hide();
    m_links.clear();
    for (QScrollArea* box : KBoxes + MBoxes) box->hide();
    for (QFrame* line : Partition + Partition2) line->hide();
    PanelSplitter->hide();
    m_columns = ColumnLayout();
    m_kunPaint = PaintedLines();
    m_meaningPaint = PaintedLines();
    InCompoundsLabel->hide();
    InCompoundsBevel1->hide();
    InCompoundsBevel2->hide();
    CompoundReadingImage->hide();
    for (QScrollArea* box : KBoxes + MBoxes) qobject_cast<SectionPicture*>(box->widget())->clearPicture();
    m_kunPicture.reset();
    m_meaningPicture.reset();
    m_kunLines.clear();
    m_meaningLines.clear();
}

// ------------------------------------------------------------------ not yet edited

void TEntry::showNotEdited(const Row& row) {
    // Set before anything else, because basicWidth(), columnWidth() and paintSections() all behave
    // differently for such an entry.
    NotInTheDatabase = true;
    hideBody();
    showHeader(row, false);
    // A trailing "@" in the stored nick decides whether nick labels are shown; without it they are
    // hidden, as they may still show another kanji's.
    const QString stored = KanjiArray[KAI].Nick;
    if (stored.endsWith(QLatin1Char('@'))) showNickLabels(KAI, row);
    else
        for (QLabel* l : NickLabel) l->hide();

    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const bool noSqBr = kana && CurrentTranscriptionSettings.NoSquareBrackets;

    // The notice.
    const NotEditedNotice t = NotEditedTexts(row.Utility.trimmed());
    NotInDBLabel->setText(t.Notice);
    DataTakenLabel->setText(t.Source);
    JIS0212Label->setText(t.Jis0212);
    JIS0213Label->setText(t.Jis0213);
    JIS0212Label->setVisible(!t.Jis0212.isEmpty());
    JIS0213Label->setVisible(!t.Jis0213.isEmpty());
    QFont noticeFont(QStringLiteral("Times New Roman"));
    // Remembered in a member as well as used here: the value "60" gives the notice a 16 pixel
    // font, all others 14.
    m_noticeOfBasicSet = row.Utility.trimmed() == QLatin1String("60");
    noticeFont.setPixelSize(m_noticeOfBasicSet ? 16 : 14);
    NotInDBLabel->setFont(noticeFont);
    NotInDBRectangle->show();

    // The provisional lists.
    const DecodedKanji& d = LastDecodedKanji;
    m_provisional.clear();
    QStringList listText;
    enum class Heading { None, Meanings, Kuns, On };
    // One row of the box. Each row is also written to listText as plain text, so the picture and
    // the copied text are built together and must be kept in step.
    struct ProvLine {
        QList<TextRun> runs;
        Heading heading = Heading::None;
        bool reading = false;
        QString notation;  // a kun reading as DrawReadingsText takes it
    };
    QList<ProvLine> lines;
    // The arrays are filled from index 1 and end at their first empty element, so testing element
    // 1 tells whether there is a list at all. Kun translations and meanings share one heading.
    if (!d.KunTranslationArray[1].isEmpty() || !d.MeaningArray[1].isEmpty()) {
        lines << ProvLine{{TextRun{ProvisionalMeaningsHeading(), true}}, Heading::Meanings, false, QString()};
        listText << ProvisionalMeaningsHeading();
        // Text that yields no runs is skipped in both the picture and the copy, so neither gets a
        // blank row.
        auto addLine = [&](const QString& s) {
            const QList<TextRun> runs = ProvisionalRuns(s);
            if (runs.isEmpty()) return;
            lines << ProvLine{runs, Heading::None, false, QString()};
            QString plain;
            for (const TextRun& r : runs) plain += r.Text;
            listText << plain;
        };
        for (int i = 1; i < MaxKuns && !d.KunTranslationArray[i].isEmpty(); ++i) addLine(d.KunTranslationArray[i]);
        for (int i = 1; i < MaxMeanings && !d.MeaningArray[i].isEmpty(); ++i) addLine(d.MeaningArray[i]);
    }
    if (!d.KunArray[1].isEmpty()) {
        lines << ProvLine{{TextRun{ProvisionalKunsHeading(), true}}, Heading::Kuns, false, QString()};
        listText << ProvisionalKunsHeading();
        for (int i = 1; i <= MaxKuns && !d.KunArray[i].isEmpty(); ++i) {
            QString r = d.KunArray[i];
            r.remove(QLatin1Char('.'));
            // The same reading is kept in two forms: text is what gets copied, and drawn too
            // outside kana mode, while notation stays transcribed because DrawReadingsText() turns
            // it into kana itself. The dots are removed beforehand for both.
            QString text = kana ? kanaText(r) : ApplyLongVowelMarks(TranscribeReading(r, 0));
            QString notation = TranscribeReading(r, 0);
            if (!noSqBr) {
                text = QLatin1Char('[') + text + QLatin1Char(']');
                notation = QLatin1Char('[') + notation + QLatin1Char(']');
            }
            lines << ProvLine{{TextRun{text, false}}, Heading::None, true, notation};
            listText << text;
        }
    }
    QString onText;
    if (!row.Onyomi.isEmpty()) {
        // Only the heading goes into the box. The On readings themselves are drawn into OnImage
        // further down and reach the copy through onText.
        lines << ProvLine{{TextRun{ProvisionalOnHeading(), true}}, Heading::On, false, QString()};
        listText << ProvisionalOnHeading();
        const OnReadings on = ParseOnReadings(row.Onyomi, kana);
        for (const OnItem& item : on.Items) onText += item.Punctuation ? item.PlainText : item.Text;
        // The kokuji mark is set off by a full-width space only if readings precede it; standing
        // alone it starts the text.
        if (on.Kokuji) onText += (onText.isEmpty() ? QString() : QStringLiteral("　")) +
                                 (kana ? QStringLiteral("国字") : TranscribeReading(QStringLiteral("kokuji"), 0));
        listText << onText;
    }
    m_provisional = listText;

    // Draw the meaning box: headings grey, italic and underlined; lines wrapped.
    const int width = std::max(120, this->width() - 23);
    const EntryFontAndColor tf = EntryHeaderFont(dfKunTranslationFont);
    const EntryFontAndColor trf = EntryHeaderFont(dfTranscriptionFont);
    QFont headingFont = tf.Font;
    headingFont.setItalic(true);
    headingFont.setUnderline(true);
    QFont italicFont = tf.Font;
    italicFont.setItalic(true);
    const QFontMetrics fm(tf.Font), fmi(italicFont);
    // Layout pass, then paint.
    struct Piece {
        QString text;
        QFont font;
        QRgb color;
        int x, y;
        bool kana = false;  // a kun reading drawn as kana pictures
    };
    QList<Piece> pieces;
    const EntryFontAndColor kunKana = EntryHeaderFont(dfKunKanaFont);
    // Meanings: heading, lines 20 apart; kun readings and On readings:
    // heading 10 below the list before, readings 27 below their heading.
    int y = 5;
    int onHeadingY = -1;
    // One meaning, one kun and On readings run like this: heading at 5, meaning at 32, kun heading
    // at 62, reading at 89, On heading at 119, and a picture 146 high. Only positions are fixed
    // here, because the surface cannot be created before its height is known.
    for (const ProvLine& line : lines) {
        if (line.heading != Heading::None) {
            if (line.heading != Heading::Meanings) y += 10;
            if (line.heading == Heading::On) onHeadingY = y;
            pieces << Piece{line.runs.first().Text, headingFont, 0xFF808080, 1, y};
            y += line.heading == Heading::Meanings ? 7 + 20 : 27;
            continue;
        }
        // Kana readings take one row each and are never wrapped; they are left to the second
        // drawing pass.
        if (line.reading && kana) {
            pieces << Piece{line.notation, kunKana.Font, trf.Color, 10, y, true};
            y += 20;
            continue;
        }
        // A row starts at 10, its continuations at 20. Runs of one row follow each other on the
        // same x, so an italic run carries on where the plain one ended.
        int x = 10;
        const QRgb color = line.reading ? trf.Color : 0xFF000000;
        const QFont& base = line.reading ? trf.Font : tf.Font;
        for (const TextRun& run : line.runs) {
            const QFont font = run.Italic ? italicFont : base;
            const QFontMetrics& m = run.Italic ? fmi : fm;
            QString rest = run.Text;
            while (!rest.isEmpty()) {
                if (x + m.horizontalAdvance(rest) <= width) {
                    pieces << Piece{rest, font, color, x, y};
                    x += m.horizontalAdvance(rest);
                    break;
                }
                // Break at the last blank, comma or semicolon (or before "(") that fits.
                qsizetype cut = -1;
                // Searches from the right, so the first break found gives the longest piece that
                // fits. Index 0 is left out: a "(" there would give an empty piece and the loop
                // would not advance.
                for (qsizetype i = rest.size() - 1; i > 0; --i) {
                    const QChar c = rest[i];
                    if ((c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char(';') ||
                         c == QLatin1Char('(')) &&
                        x + m.horizontalAdvance(rest.left(i)) <= width) {
                        // A bracket moves to the next line, while a blank, comma or semicolon
                        // stays at the end of this one. "abc def (ghi)" broken at the bracket
                        // gives "abc def " and "(ghi)".
                        cut = c == QLatin1Char('(') ? i : i + 1;
                        break;
                    }
                }
                // Without a usable break the text first gets a fresh continuation line and is
                // tried again. If it already starts at 20 or less, it is drawn whole, even past
                // the edge, which is what ends the loop for an overlong word.
                if (cut <= 0) {
                    if (x > 20) {
                        x = 20;
                        y += 15;
                        continue;
                    }
                    pieces << Piece{rest, font, color, x, y};
                    x += m.horizontalAdvance(rest);
                    break;
                }
                pieces << Piece{rest.left(cut), font, color, x, y};
                rest = rest.mid(cut);
                x = 20;
                y += 15;
            }
        }
        // Comes on top of the 15 for each continuation, so a meaning broken into three lines takes
        // 15 + 15 + 20 = 50.
        y += 20;
    }
    // The picture ends 27 below the On heading, else 20 below the last list.
    ImageSurface surface(width, std::max(1, onHeadingY >= 0 ? onHeadingY + 27 : y + 20));
    PrepareImageBitmap(surface, kFill, 1);
    {
        // The inner block ends this painter before the kana pass draws on the same surface.
        QPainter painter(&surface.Bitmap);
        for (const Piece& p : pieces) {
            if (p.kana) continue;
            painter.setFont(p.font);
            painter.setPen(QColor::fromRgba(p.color));
            // A piece's y is the top of its line, but drawText() expects the baseline, hence the
            // added ascent.
            painter.drawText(QPoint(p.x, p.y + QFontMetrics(p.font).ascent()), p.text);
        }
    }
    {
        // The list already holds the kana as text: nothing drawn here goes
        // into the plain-text copy.
        ReadingPlainCopy* const copy = std::exchange(ReadingCopy, nullptr);
        // A font set in points reports no pixel size, so it is converted at 96 dots per inch: 12
        // points become 16 pixels.
        const double kanaSize =
            kunKana.Font.pixelSize() > 0 ? kunKana.Font.pixelSize() : kunKana.Font.pointSizeF() * 4.0 / 3.0;
        for (const Piece& p : pieces) {
            if (!p.kana) continue;
            int x = p.x;
            DrawReadingsText(surface, x, p.y, p.text, p.color, p.font, kanaSize);
        }
        // The copy target is put back at once, so that later drawing can record its readings
        // again.
        ReadingCopy = copy;
    }
    EndImageScene(surface);
    const QImage image = surface.Bitmap;
    m_meaningPicture = EntryPicture::fromImage(image);
    // The whole picture is handed over, from 0 to its full height, since this box is not cut into
    // columns. Its scroll box was hidden by hideBody() and has to be shown again.
    MPanel->setPicture(m_meaningPicture, 0, image.height());
    MPanel->setProperty("from", 0);
    MPanelScrollBox->show();

    if (!onText.isEmpty()) {
        // The On readings drawn inline into their own image.
        const QFont onFont = EntryHeaderFont(kana ? dfOnKanaFont : dfOnyomiFont).Font;
        // The extra height is three tenths of the font's plus 4: a font 20 high gets 20 * 13 / 10
        // + 4 = 30. The surface is made as wide as the panel allows and trimmed afterwards.
        ImageSurface surface(std::max(60, this->width() - 23), QFontMetrics(onFont).height() * 13 / 10 + 4);
        PrepareImageBitmap(surface, kFill, 1);
        int L = 1;
        ShowOn(row.Onyomi, &surface, L, 0, 1);
        EndImageScene(surface);
        // Cuts the image 4 pixels beyond the pen position L, but never beyond the surface, so the
        // label is no wider than its readings need.
        OnImage->setPixmap(QPixmap::fromImage(surface.Bitmap.copy(0, 0, std::min(L + 4, surface.Bitmap.width()),
                                                                  surface.Bitmap.height())));
        OnImage->adjustSize();
        OnImage->show();
    } else {
        OnImage->hide();
    }
    showChineseReading(row);

    HeaderLineInput in;
    in.KanjiCode = KAI;
    // The nick goes in as stored, with its trailing "@" if it has one.
    in.Nick = stored;
    in.Onyomi = row.Onyomi;
    in.Strokes = row.Str;
    in.Utility = row.Utility.toInt();
    in.Provisional = true;
    in.KanaTranscription = kana;
    in.RussianData = RussianData;
    // Only the entry with container tag 0 contributes to the plain text, with the header line
    // ahead of the lists.
    if (m_containerTag == 0) {
        PlainTextLines << PlainTextHeaderLine(in);
        for (const QString& s : listText) PlainTextLines << s;
    }
}

// Draws the On readings of an edited entry on a surface of generous size, then trims it to the
// width ShowOn() reports in place and sets it 3 pixels below the kanji panel. The returned text is
// for the caller to use; nothing is added to PlainTextLines here.
QString TEntry::drawOnImage(const QString& onyomi) {
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const QFont font = EntryHeaderFont(kana ? dfOnKanaFont : dfOnyomiFont).Font;
    const int height = int(std::lround(QFontMetrics(font).height() * 130 / 100.0));
    ImageSurface surface(std::max(180, width() - 23), height + 4);
    PrepareImageBitmap(surface, kFill, 1);
    OnImagePlacement place;
    // The panel's position and width and the label's height are inputs and must be set before
    // ShowOn(); the remaining fields of place are read as its results afterwards.
    place.PanelX = KanjiPanel->x();
    place.PanelWidth = KanjiPanel->width();
    place.KokujiLabelHeight = KokujiLabel->height();
    int L = 1;
    QString text;
    // The text comes back here; the drawing adds nothing to a copy elsewhere.
    ReadingPlainCopy* const copy = std::exchange(ReadingCopy, nullptr);
    ShowOn(onyomi, &surface, L, 0, 0, &text, &place);
    ReadingCopy = copy;
    EndImageScene(surface);
    // Keeps the cut between one pixel and the surface's own width, so that even an empty result
    // gives a valid pixmap.
    const int w = std::clamp(place.ImageWidth, 1, surface.Bitmap.width());
    OnImage->setPixmap(QPixmap::fromImage(surface.Bitmap.copy(0, 0, w, surface.Bitmap.height())));
    OnImage->setGeometry(place.ImageX, KanjiPanel->y() + KanjiPanel->height() + 3, w, surface.Bitmap.height());
    // OnImage can only be hidden here and KokujiLabel only shown, so the opposite states have to
    // be set outside this method.
    if (place.ImageHidden) OnImage->hide();
    if (place.KokujiLabelShown) {
        KokujiLabel->setText(place.KokujiLabelText);
        KokujiLabel->move(KokujiLabel->x(), place.KokujiLabelY);
        KokujiLabel->show();
    }
    return text;
}
