// The entry's header: the On readings, the Mandarin readings, the names
// beside the kanji, and the badges.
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

// ------------------------------------------------------------------ header

void TEntry::showHeader(const Row& row, bool showOnyomiToo) {
    // Utility is text, and toInt gives 0 for anything that is not a number. showBadges parses it
    // the same way, so the caption and the badges go by one grade.
    const int grade = row.Utility.toInt();
    ShowGradePicture(GradeImage, grade);
    ApplyEntryFont(StrokesLabel, EntryHeaderFont(dfStrokesNumberFont));
    StrokesLabel->setText(QString::number(row.Str));
    StrokesLabel->adjustSize();
    StrokesLabel->show();
    // These marks are cleared before anything is written. showChineseReading takes a shown
    // KokujiLabel as a reason to stay silent, so a mark left from the previous kanji would
    // suppress the Mandarin reading of this one.
    KokujiLabel->hide();
    ChineseLabel->hide();
    ChineseLabelRus->hide();
    for (QLabel* l : OnLabel) l->hide();
    if (showOnyomiToo) {
        // The order matters: writeOn decides whether the kokuji mark is shown, and
        // showChineseReading then tests that mark.
        writeOn(row.Onyomi);
        showChineseReading(row);
    }
}

// Splits the On readings into items and gives them a label apiece, brackets and commas included.
// Nothing is positioned here: the sizes and the "gap" properties set below are what placeOnLabels
// later uses to lay the labels out in a row.
void TEntry::writeOn(const QString& onyomi) {
    // Either syllabary switches the row to the kana fonts. placeOnLabels repeats this test to
    // place the brackets, so the two must agree.
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const OnReadings r = ParseOnReadings(onyomi, kana);
    const EntryFontAndColor common = EntryHeaderFont(kana ? dfOnKanaFont : dfOnyomiFont);
    const EntryFontAndColor pale = EntryHeaderFont(kana ? dfOnKanaPaleFont : dfOnyomiPaleFont);
    // Nothing of the previous kanji stays on the labels: no hint, no reading, the gap after a reading.
    for (QLabel* l : OnLabel) {
        l->hide();
        ApplyEntryFont(l, common);
        l->setToolTip(QString());
        l->setProperty("reading", QString());
        // The gap has to be back at 2 before the items are written, because an opening bracket
        // below changes the gap of the label before its own.
        l->setProperty("gap", 2);
    }
    if (r.Kokuji) {
        if (kana) {
            // The kana font's face and size, in the kokuji label's colour.
            EntryFontAndColor f = EntryHeaderFont(dfOnKanaFont);
            f.Color = EntryHeaderFont(dfKokujiFont).Color;
            ApplyEntryFont(KokujiLabel, f);
        } else {
            ApplyEntryFont(KokujiLabel, EntryHeaderFont(dfKokujiFont));
        }
        // In kana mode the mark is the fixed word in characters; otherwise it goes through the
        // transcription like a reading.
        KokujiLabel->setText(kana ? QStringLiteral("国字") : TranscribeReading(QStringLiteral("<Kokuji>"), 0));
        KokujiLabel->adjustSize();
        KokujiLabel->show();
    }
    // The first reading marked as rare starts the pale run: the hints of the
    // rare readings go from it on (a bracket or comma before it is only pale).
    qsizetype paleFrom = -1;
    // Punctuation is skipped in this search. With a plain reading at 0, a pale "(" at 1 and a pale
    // reading at 2, paleFrom is 2, so the bracket is drawn pale but gets no hint.
    for (qsizetype i = 0; i < r.Items.size(); ++i)
        if (r.Items[i].Pale && !r.Items[i].Punctuation) {
            paleFrom = i;
            break;
        }
    // When the very first item is a rare reading there is no commoner one before it to compare
    // with, hence "rarely used" and not "less commonly used". With paleFrom at -1 the second text
    // is picked too, but no label receives it.
    const QString paleHint = paleFrom == 0 ? Tr3(QStringLiteral("Малоупотребимое онъёми"),
                                                 QStringLiteral("Rarely used <i>on</i> reading"),
                                                 QStringLiteral("Raramente usato <i>on</i> lettura"))
                                           : Tr3(QStringLiteral("Менее употребимое онъёми"),
                                                 QStringLiteral("Less commonly used <i>on</i> reading"),
                                                 QStringLiteral("Meno comunemente usato <i>on</i> lettura"));
    // The mode is on only with kana chosen: over transcribed readings a hint would repeat them.
    const bool transcriptionHints = TFloatingHint::TranscriptionHintMode() > 0;
    // The loop stops at whichever list ends first. Items beyond the available labels are not
    // shown, and labels beyond the items stay hidden from the reset above.
    for (qsizetype i = 0; i < r.Items.size() && i < OnLabel.size(); ++i) {
        const OnItem& item = r.Items[i];
        QLabel* l = OnLabel[i];
        EntryFontAndColor f = item.Pale ? pale : common;
        if (kana && item.Punctuation) {
            // Brackets and commas between kana stand upright and plain.
            f.Font.setBold(false);
            f.Font.setItalic(false);
            f.Font.setUnderline(false);
            f.Font.setStrikeOut(false);
        }
        ApplyEntryFont(l, f);
        l->setText(item.Text);
        // From paleFrom on, punctuation gets the rare-reading hint as well, so a closing bracket
        // answers like the reading inside it. Before that point punctuation has no hint.
        if (paleFrom >= 0 && i >= paleFrom)
            l->setToolTip(paleHint);
        else if (!item.Punctuation)
            l->setToolTip(Tr3(QStringLiteral("Онъёми, китайское<br>чтение иероглифа"),
                              QStringLiteral("On-yomi, <i>on</i> reading,<br>Chinese reading of the character"),
                              QStringLiteral("On-yomi, <i>on</i> lettura,<br>lettura cinese di un carattere")));
        // Punctuation has no reading to transcribe, so in this mode a comma or bracket inside the
        // pale run keeps its text hint.
        if (!item.Punctuation && transcriptionHints) {
            // The kana's own reading, in brackets, under the label instead of the text hint.
            l->setProperty("reading", item.Reading.toLower() + QLatin1Char('/'));
            // The text hint set just above is cleared, otherwise it would appear along with the
            // transcription.
            l->setToolTip(QString());
        }
        if (item.Text == QLatin1String(",") || item.Text == QLatin1String(";")) l->setProperty("gap", 5);
        // The wide gap belongs before the bracket, so it is stored on the previous label. This
        // runs after that label's own turn and wins: a comma followed by "(" ends up with 8, not
        // 5.
        if (item.Text == QLatin1String("(") && i > 0) OnLabel[i - 1]->setProperty("gap", 8);
        // The label must have its final font and text by now, since placeOnLabels adds up these
        // widths.
        l->adjustSize();
        l->show();
    }
}

namespace {
// The Mandarin font, in another face of its kind where its own would lose
// the tone marks over the letters (Cyrillic ones have no precomposed forms).
EntryFontAndColor MandarinLabelFont(const QString& text) {
    EntryFontAndColor f = EntryHeaderFont(dfMandarinFont);
    // The face depends on the text passed in, so labels meant to look alike need one call with
    // their texts joined.
    f.Font = fonttable::withFamilyDrawingMarks(f.Font, text);
    return f;
}
}  // namespace

// Fills the Mandarin label, and in the Russian edition possibly a second one with the Cyrillic
// form. Each early return leaves both labels as showHeader left them, hidden.
void TEntry::showChineseReading(const Row& row) {
    // A kanji with the kokuji mark gets no Mandarin reading. isHidden is asked and not isVisible,
    // which would also be false while a parent widget is not yet on screen.
    if (!CurrentEntryOptions.ChineseBox || row.Pinyin.isEmpty() || !KokujiLabel->isHidden()) return;
    const PinyinForms p = PinyinReading(row.Pinyin);
    const int choice = CurrentEntryOptions.ChineseComboBox;
    // Choice 1 asks for the Cyrillic form and falls back to the Latin one when there is none; the
    // other choices put the Latin form on this label.
    const QString text = choice == 1 && !p.Cyrillic.isEmpty() ? p.Cyrillic : p.Latin;
    if (text.isEmpty()) return;
    // Both forms share one face (the Cyrillic label takes the pinyin's font).
    const bool both = RussianEdition && choice == 2 && !p.Cyrillic.isEmpty();
    // With both labels in use the two texts are joined for the choice of face, so that the one
    // picked suits the marks in either.
    const EntryFontAndColor mandarin = MandarinLabelFont(both ? text + p.Cyrillic : text);
    ApplyEntryFont(ChineseLabel, mandarin);
    ChineseLabel->setText(text);
    const QString suffix = Tr3(QStringLiteral("<k>Чтобы убрать, нажмите Ctrl+Shift+C"),
                               QStringLiteral("<k>Press Ctrl+Shift+C to hide"));
    const QString russianHint = p.Plural ? QStringLiteral("Чтения в современном<br>китайском языке (путунхуа)")
                                         : QStringLiteral("Чтение в современном<br>китайском языке (путунхуа)");
    QString hint = p.Plural ? Tr3(russianHint, QStringLiteral("Readings in Mandarin Chinese") + suffix)
                            : Tr3(russianHint, QStringLiteral("Reading in Mandarin Chinese") + suffix);
    // With choice 0 the label carries the Latin form alone, so the Cyrillic one is offered in the
    // hint.
    if (InterfaceLanguage == 2 && choice == 0 && !p.Cyrillic.isEmpty())
        hint += QStringLiteral(".<br>В русской транскрипции: ") + p.Cyrillic;
    ChineseLabel->setToolTip(hint);
    // The Russian edition may show both forms: the Cyrillic one after the pinyin.
    if (both) {
        // The sentence is built again without the suffix, because the note about the script has to
        // come between the two. These hints replace the one already set on ChineseLabel.
        const QString base = p.Plural ? Tr3(russianHint, QStringLiteral("Readings in Mandarin Chinese"))
                                      : Tr3(russianHint, QStringLiteral("Reading in Mandarin Chinese"));
        ChineseLabelRus->setToolTip(base + QStringLiteral(".<br>Кириллическая транскрипция Палладия.") + suffix);
        ChineseLabel->setToolTip(base + QStringLiteral(".<br>Латинская транскрипция (пиньинь).") + suffix);
        ApplyEntryFont(ChineseLabelRus, mandarin);
        ChineseLabelRus->setText(p.Cyrillic);
        ChineseLabelRus->adjustSize();
        ChineseLabelRus->show();
    }
    ChineseLabel->adjustSize();
    ChineseLabel->show();
}

void TEntry::showNickLabels(int nomer, const Row& row) {
    // The master database holds both nicks; the word dictionary's language chooses.
    QString nick = KanjiArray[nomer].Nick;
    // The condition covers the whole "or" expression. With RussianData set, RusNick is taken even
    // when empty, and the result then falls back to the nick from KanjiArray, not to row.Nick.
    if (MasterDatabaseInUse) {
        const QString master = RussianData || (MasterWordsInUse && !row.RusNick.isEmpty()) ? row.RusNick : row.Nick;
        if (!master.isEmpty()) nick = master;  // a kanji named by the user keeps its "@"
    }
    const NickParts parts = SplitNick(nick, userName(nomer));
    ShowNickLabels(NickLabel, parts);
}

// Nick frames about x 140, right of the kanji panel, kept clear of the list
// badges and of a grade caption wider than the panel.
void TEntry::placeNickLabels() {
    // The frames are sized in a first pass because the common left edge depends on the widest of
    // them.
    int widest = 0;
    for (QLabel* l : NickLabel) {
        if (l->isHidden()) continue;
        // The frame 12 wider and 2 taller than its text.
        const QFontMetrics fm(l->font());
        l->resize(fm.horizontalAdvance(l->text()) + 12, fm.height() + 2);
        widest = std::max(widest, l->width());
    }
    const int panelRight = KanjiPanel->x() + KanjiPanel->width();
    // Despite its name this is a left edge: where the widest frame must start to have its middle
    // at 140. A width of 60 gives 110.
    const int centre = 140 - int(std::lround(widest / 2.0));
    int nx = -1;
    // The badges' positions are read here, so placeBadges has to run first. The first shown badge
    // that comes too close decides: one ending at 90 moves a frame from 110 to 120.
    for (QLabel* badge : {NewJoyoImage, RemovedFromJoyoImage, JimmeiImage}) {
        const int right = badge->x() + badge->width();
        if (!badge->isHidden() && centre < right + 30) {
            nx = right + 30;
            break;
        }
    }
    const int gradeRight = GradeImage->x() + GradeImage->width();
    // The caption counts when it sticks out past the panel and no badge has already decided the
    // place.
    if (nx < 0 && !GradeImage->isHidden() && panelRight < gradeRight && centre < gradeRight + 30) nx = gradeRight + 30;
    // With nothing in the way the frame keeps its centred place, but at least 30 from the panel.
    // With the panel ending at 85, a left edge of 110 becomes 115.
    if (nx < 0) nx = centre >= panelRight + 30 ? centre : panelRight + 30;
    QLabel* prev = nullptr;
    for (QLabel* l : NickLabel) {
        if (l->isHidden()) continue;
        // The flag is read from the previous shown label: it tells whether the next one goes on
        // beside it or starts a new line at nx.
        if (prev && prev->property("sameLine").toBool()) l->move(prev->x() + prev->width() + 10, prev->y());
        else if (prev) l->move(nx, prev->y() + prev->height() + 5);
        else l->move(nx, 2);
        prev = l;
    }
}

// The On labels centred under the kanji panel, each followed by its gap (2
// after a reading, 5 after a comma or semicolon, 8 before a bracket); the
// kokuji mark beside them or, with no reading, under the panel; the
// Mandarin reading after them, their bottoms aligned.
void TEntry::placeOnLabels() {
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const int panelBottom = KanjiPanel->y() + KanjiPanel->height();
    int w = 0;
    QLabel* last = nullptr;
    for (QLabel* l : OnLabel) {
        if (l->isHidden()) continue;
        w += l->width();
        if (l->text() == QLatin1String(",") || l->text() == QLatin1String(";")) w += 5;
        else if (l->text() == QLatin1String("(")) w += 8;
        last = l;
    }
    // A row wider than the panel starts at the panel's left edge. With the panel at 4 and 80 wide,
    // a row of 50 starts at 19 and one of 100 at 4.
    int x = KanjiPanel->width() < w ? KanjiPanel->x() : KanjiPanel->x() + (KanjiPanel->width() - w) / 2;
    QLabel* first = OnLabel[0];
    if (!last) first->move(x, panelBottom + 3);  // its line still sets the header's bottom
    for (QLabel* l : OnLabel) {
        if (l->isHidden()) continue;
        const bool bracket = l->text() == QLatin1String("(") || l->text() == QLatin1String(")");
        // Between transcribed readings a bracket stands one pixel higher than the text; between
        // kana it stays level.
        l->move(x, panelBottom + (bracket && !kana ? 2 : 3));
        x += l->width() + l->property("gap").toInt();
    }
    // Half a line of room is left below: a first label at 90 and 20 high gives 120. This assigns
    // m_onBottom outright while layoutLinks raises it, so running this after layoutLinks would
    // lose the room the links need.
    m_onBottom = int(std::lround(first->y() + first->height() + first->height() / 2.0));
    if (!KokujiLabel->isHidden()) {
        if (last) {
            // Beside readings the mark is centred on the height of the first one, and its left
            // edge is kept at 2 or more.
            KokujiLabel->move(std::max(2, StrokesLabel->x() - 6), first->y() + first->height() / 2 - KokujiLabel->height() / 2);
        } else {
            KokujiLabel->move(std::max(2, KanjiPanel->x() + (KanjiPanel->width() - KokujiLabel->width()) / 2), panelBottom + 5);
            // Without readings the mark itself sets the header's bottom, replacing the value from
            // the empty first label. At 90 and 20 high it gives 126.
            m_onBottom = int(std::lround(KokujiLabel->y() + KokujiLabel->height() + KokujiLabel->height() * 0.8));
        }
    }
    if (!ChineseLabel->isHidden() && !NotInTheDatabase) {
        int cx = StrokesLabel->x() + 1;
        // The reading starts at the stroke count or 14 past the last On label, whichever is
        // further right. With the count at 70 and the last label ending at 80, that is 94 and not
        // 71.
        if (last) cx = std::max(cx, last->x() + last->width() + 14);
        ChineseLabel->move(cx, first->y() + first->height() - ChineseLabel->height());
    }
}


// ------------------------------------------------------------------ badges

namespace {

QPixmap badgePicture(int kanji, QRgb color, int side, bool crossed) {
    QImage image = PaintKanjiGlyph(CodeToText(kanji), side, color, kFill);
    if (crossed) {
        // The painter lives in this block alone, so it has finished with the image before the
        // conversion to a pixmap below.
        QPainter p(&image);
        p.setPen(QPen(QColor(0xFF, 0, 0), 1));
        p.drawLine(0, 0, side - 1, side - 1);
        p.drawLine(side - 1, 0, 0, side - 1);
    }
    return QPixmap::fromImage(image);
}

}  // namespace

// Decides which badges the kanji gets and prepares their pictures and hints. The places come later
// from placeBadges, which needs the sizes set here.
void TEntry::showBadges(const Row& row) {
    for (QLabel* l : {JimmeiImage, NewJoyoImage, RemovedFromJoyoImage}) l->hide();
    // Every badge is a square of the grade caption's font size.
    const int grade = row.Utility.toInt();
    // pixelSize is -1 for a font set in points; the measured height of the font stands in for it
    // then. Under 9 pixels the badge does not shrink further.
    const int side = std::max(9, EntryHeaderFont(dfUtilityGradeFont).Font.pixelSize() > 0
                                     ? EntryHeaderFont(dfUtilityGradeFont).Font.pixelSize()
                                     : QFontMetrics(EntryHeaderFont(dfUtilityGradeFont).Font).height());
    // A single digit counts as an edition. An empty or longer value becomes 0, which the range
    // test below turns into no badge.
    const QString j = NumberFromDict(row.Dicts, QLatin1Char('J'));
    const int edition = j.size() == 1 ? j.toInt() : 0;
    // Without the callback the four marks are on, but ListMark2004SameColour is not, so the later
    // editions are drawn pale.
    const int marks = services.ListMarksShown ? services.ListMarksShown()
                                              : ListMarkClassical | ListMark2004 | ListMarkNewJoyo | ListMarkRemoved;
    // Two switches share this badge: editions 1 to 5 follow ListMarkClassical, 6 to 9 follow
    // ListMark2004.
    const bool jimmeiShown = edition < 6 ? marks & ListMarkClassical : marks & ListMark2004;
    if (grade > 10 && edition >= 1 && edition <= 9 && jimmeiShown) {
        // Lists from the sixth edition on are pale unless the scope page asks for one colour.
        const bool pale = edition >= 6 && !(marks & ListMark2004SameColour);
        JimmeiImage->setPixmap(badgePicture(1455, pale ? 0xFFC0C0C0 : 0xFF505050, side, false));
        JimmeiImage->resize(side, side);
        const QString year = ListYearText(edition);
        JimmeiImage->setToolTip(Tr3(
            QStringLiteral("Знак входит в список \"Дзиммэй-ё кандзи\"<br><i>(\"Иероглифы для имён собственных\")</i><br>с ") +
                year + QStringLiteral(" г."),
            QStringLiteral("The kanji belongs to \"Jinmei-yō kanji\"<br><i>(\"Kanji for personal names\")</i> list<br>since ") +
                year + QStringLiteral("."),
            QStringLiteral("Il kanji appartiene ai \"Jinmei-yō kanji\" (\"Kanji per nomi personali\")  lista del 1981.")));
        JimmeiImage->show();
        JimmeiImage->raise();
    }
    // The flags are looked up by KAI and not by row, so KAI must already be the kanji that row
    // describes. Without the callback neither of the two badges below appears.
    const int flags = services.KanjiListFlags ? services.KanjiListFlags(KAI) : 0;
    auto place = [&](QLabel* l) {
        l->show();
        l->raise();
    };
    const bool newJoyo = flags & KanjiListNewJoyo, kyoiku2020 = flags & KanjiListKyoiku2020;
    // One badge serves both additions, and its hint tells them apart. The grade range excludes the
    // other two badges, which need a grade above 10.
    if (grade >= 1 && grade <= 10 && (newJoyo || kyoiku2020) && (marks & ListMarkNewJoyo)) {
        NewJoyoImage->setPixmap(badgePicture(1433, 0xFF808080, side, false));
        NewJoyoImage->resize(side, side);
        // The double case is tested first, since the test for kyoiku2020 alone would also accept
        // it.
        if (newJoyo && kyoiku2020)
            NewJoyoImage->setToolTip(Tr3(
                QStringLiteral("Иероглиф добавлен к списку<br>«Кёику кандзи» в 2020 году.<br>До 2010 года он даже не<br>входил в «Дзёё кандзи»."),
                QStringLiteral("The kanji was added to<br>\"Kyōiku Kanji\" list in 2020.<br>Until 2010, it wasn't even<br>included in \"Jōyō Kanji\"."),
                QStringLiteral("Il kanji è stato aggiunto ai<br>\"Kyōiku Kanji\" lista del 2020")));
        else if (kyoiku2020)
            NewJoyoImage->setToolTip(Tr3(QStringLiteral("Иероглиф добавлен к списку<br>«Кёику кандзи» в 2020 году."),
                                         QStringLiteral("The kanji was added to<br>\"Kyōiku Kanji\" list in 2020."),
                                         QStringLiteral("Il kanji è stato aggiunto ai<br>\"Kyōiku Kanji\" lista del 2020.")));
        else
            NewJoyoImage->setToolTip(Tr3(QStringLiteral("Иероглиф добавлен к списку<br>«Дзёё кандзи» в 2010 году."),
                                         QStringLiteral("The kanji was added to<br>\"Jōyō Kanji\" list in 2010."),
                                         QStringLiteral("Il kanji è stato aggiunto ai<br>\"Jōyō Kanji\" lista del 2010.")));
        place(NewJoyoImage);
    }
    // This badge can appear together with the jimmei one, as both ask for a grade above 10.
    if (grade > 10 && (flags & KanjiListRemovedJoyo) && (marks & ListMarkRemoved)) {
        RemovedFromJoyoImage->setPixmap(badgePicture(1395, 0xFF808080, side, true));
        RemovedFromJoyoImage->resize(side, side);
        RemovedFromJoyoImage->setToolTip(Tr3(QStringLiteral("Иероглиф исключен из списка<br>«Дзёё кандзи» в 2010 г."),
                                             QStringLiteral("The kanji was removed from<br>\"Joyo Kanji\" list in 2010"),
                                             QStringLiteral("Il kanji è stato rimosso dai<br>\"Joyo Kanji\" lista del 2010")));
        place(RemovedFromJoyoImage);
    }
}

// Beside the grade caption, right-aligned with the kanji panel when the
// caption leaves room there. Placed after the caption itself, whose width
// follows its text and whose place follows its width.
void TEntry::placeBadges() {
    const int panelRight = KanjiPanel->x() + KanjiPanel->width();
    // A hidden caption counts as ending at 0, so its old geometry does not push the badges right.
    const int gradeRight = GradeImage->isHidden() ? 0 : GradeImage->x() + GradeImage->width();
    const int y = std::max(1, GradeImage->y());
    if (!JimmeiImage->isHidden()) {
        // The offset is a fixed 11 whatever the badge's size. With the panel ending at 85 the
        // badge stands at 74, or at 80 if the caption ends at 70.
        int x = panelRight - 11;
        if (x < gradeRight + 10) x = gradeRight + 10;
        JimmeiImage->move(x, y);
    }
    for (QLabel* l : {NewJoyoImage, RemovedFromJoyoImage}) {
        if (l->isHidden()) continue;
        int x = panelRight - l->width();
        // A gap of 6 is accepted, but a badge that has to move takes 10. With the panel ending at
        // 85 and a badge 12 wide, a caption ending at 66 leaves it at 73, while one ending at 68
        // sends it to 78.
        if (gradeRight + 6 > x) x = gradeRight + 10;
        l->move(x, y);
    }
}

// The answer is read back from the labels, so it reflects the last showBadges call. The names are
// the ones badgeHint accepts.
QStringList TEntry::badges() const {
    QStringList s;
    if (!JimmeiImage->isHidden()) s << QStringLiteral("jimmei");
    if (!NewJoyoImage->isHidden()) s << QStringLiteral("newjoyo");
    if (!RemovedFromJoyoImage->isHidden()) s << QStringLiteral("removed");
    return s;
}

// The hint is returned whether or not the badge is shown, and hiding a badge does not clear it;
// badges() tells which ones apply to the current kanji. An unknown name gives an empty string.
QString TEntry::badgeHint(const QString& badge) const {
    if (badge == QLatin1String("jimmei")) return JimmeiImage->toolTip();
    if (badge == QLatin1String("newjoyo")) return NewJoyoImage->toolTip();
    if (badge == QLatin1String("removed")) return RemovedFromJoyoImage->toolTip();
    return QString();
}
