// The settings menu's fonts and colours, the entry and the other files.

#include "drills/widgets/DrillForm.h"
#include "drills/widgets/DrillFormStyle.h"

#include "drills/GroupFile.h"
#include "drills/GroupWords.h"
#include "drills/AnswerCheck.h"
#include "entry/EntryImages.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/GradePicture.h"
#include "settings/TranscriptionSettings.h"

#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "settings/FontsAndColours.h"
#include "toolkit/DictionaryLabels.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"

#include <cmath>

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace drills;
using namespace drillform;

// ------------------------------------------------------------------ fonts and colours

QRgb TDrillForm::kanjiColour() const {
    // A colour with zero alpha counts as not set, so an unset record still gives a visible dark
    // grey. KanjiColorDefaultClick stores that same grey.
    const QRgb c = FlashcardKanjiFont.Color;
    return qAlpha(c) ? c : 0xFF404040;
}

// The picker and the font check both ask here, so an empty setting is handled in one place and
// both judge the face the card would really use.
QString TDrillForm::kanjiFamily() const {
    const QString f = FlashcardKanjiFont.Font.Family;
    return f.isEmpty() ? QStringLiteral("Noto Sans CJK JP") : f;
}

// Renders the card off screen and hands back a pixmap. The drawing routines take their mode and
// text size from shared variables, so both are switched for this picture and put back before
// returning; leaving either changed would alter whatever is drawn next.
QPixmap TDrillForm::GlyphPicture(const CardData& c, QRgb colour) const {
    // A kana at text size 24, a kanji as its 48-pixel glyph, both from the sheets.
    const int size = c.kind == 2 ? 24 : 48;
    // The width grows with the kana count: two characters give 24 * 2 + 4 = 52 by 28 pixels, while
    // a kanji takes 48 by 52. The lower bound of one character keeps the width above the bare
    // margin for an empty glyph.
    ImageSurface img(c.kind == 2 ? 24 * std::max<qsizetype>(1, c.glyph.size()) + 4 : 48, size + 4);
    PrepareImageBitmap(img, 0x00FFFFFF, 0);
    const bool saved = DrawThisAsBitmap;
    DrawThisAsBitmap = true;
    if (c.kind == 2) {
        const double savedSize = CurrentTextSize;
        CurrentTextSize = 24;
        int x = 0;
        // The reading alone does not tell the two scripts apart, so the first character of the
        // glyph decides: from U+30A0 on it is katakana, below that, or with an empty glyph,
        // hiragana.
        const bool katakana = !c.glyph.isEmpty() && c.glyph.at(0).unicode() >= 0x30A0;
        DrawReadingAsKana(GlyphSourceForceSheets, img, x, 0, c.reading.toLower(), katakana, colour);
        CurrentTextSize = savedSize;
    } else {
        DrawKanji48(img, c.kanji, 0, 0, colour, GlyphSourceForceSheets);
    }
    DrawThisAsBitmap = saved;
    EndImageScene(img);
    return QPixmap::fromImage(img.Bitmap);
}

namespace {

// Installed, and (for a family installed under its own name rather than a
// mapped Windows name) holding kanji: a Latin face would only show blanks.
bool faceDrawsKanji(const QString& family) {
    if (SystemFonts.isEmpty()) FillSystemFontLists();  // not read yet at the first check
    if (family.isEmpty() || !FontFoundInSystem(family, false)) return false;
    // A name that passed the test above but is unknown to Qt as a family is accepted without
    // looking for the glyph; only a family Qt lists under that very name has to prove that it
    // holds U+6F22.
    return !QFontDatabase::hasFamily(family) || FontHasGlyph(family, U'\u6F22');
}

}  // namespace

void TDrillForm::CheckTheSettingsFont() {
    // A face that is not installed gives way to the default.
    if (SystemFonts.isEmpty()) FillSystemFontLists();
    // An empty family is left empty on purpose of the test: it means no choice was made, and
    // kanjiFamily supplies the face for it.
    if (!FlashcardKanjiFont.Font.Family.isEmpty() && !FontFoundInSystem(FlashcardKanjiFont.Font.Family, false))
        FlashcardKanjiFont.Font.Family = DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family;
}

void TDrillForm::CheckTheFont() {
    // With neither the face nor the default, the card draws glyph pictures.
    CheckTheSettingsFont();
    // Judged only after the replacement above, so the flag speaks of the family now in the
    // settings and not of the one just given up.
    KanjiFontIsAbsent = !faceDrawsKanji(kanjiFamily());
}

// Zero picks the kanji font with its style and size, any other value the cursive face, of which
// only the family is kept. The settings stay untouched until the picker reports success.
void TDrillForm::FontMenuItemClick(int which) {
    if (!PickFont) return;
    QFont now(which == 0 ? kanjiFamily() : (CursiveFontFamily.isEmpty() ? kanjiFamily() : CursiveFontFamily));
    // The picker's size box starts at the size the user chose last.
    now.setPointSize(std::max(1, int(std::lround(FlashcardKanjiFont.Font.Size > 0 ? FlashcardKanjiFont.Font.Size : 48))));
    now.setBold(which == 0 && FlashcardKanjiFont.Font.Bold);
    now.setItalic(which == 0 && FlashcardKanjiFont.Font.Italic);
    bool ok = false;
    const QFont chosen = PickFont(which, now, &ok);
    if (!ok) return;
    if (which == 0) {
        FlashcardKanjiFont.Font.Family = chosen.family();
        FlashcardKanjiFont.Font.Bold = chosen.bold();
        FlashcardKanjiFont.Font.Italic = chosen.italic();
        // QFont reports a point size of -1 when its size was set in pixels, so the pixel size is
        // the second choice. A size that is still not positive leaves the stored one as it was.
        if (const double size = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pixelSize(); size > 0)
            FlashcardKanjiFont.Font.Size = size;
        HideNoFontLabel = false;
        KanjiFontIsAbsent = !faceDrawsKanji(chosen.family());
    } else {
        CursiveFontFamily = chosen.family();
        if (CursiveFontChanged) CursiveFontChanged(CursiveFontFamily);
    }
    RefreshColours();
}

// Indexes from 1000 up mean the kanji colour, which lives in the font record; a lower index is
// used directly as a position in the colour table and has to be valid there.
void TDrillForm::ColorMenuItemClick(int index) {
    if (!PickColor) return;
    const bool kanji = index >= 1000;
    const QColor now = QColor::fromRgba(kanji ? kanjiColour() : drillColor(index));
    const QColor chosen = PickColor(now);
    // QColorDialog reports a cancelled choice as an invalid colour; leaving here keeps the old
    // colour and skips the repaint.
    if (!chosen.isValid()) return;
    if (kanji) FlashcardKanjiFont.Color = chosen.rgba();
    else DisplayFontsAndColors.Colors[size_t(index)] = chosen.rgba();
    RefreshColours();
}

void TDrillForm::KanjiFontDefaultClick() {
    FlashcardKanjiFont.Font.Family = DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family;
    FlashcardKanjiFont.Font.Bold = false;
    FlashcardKanjiFont.Font.Italic = false;
    // The size follows the lower of the two panels, so the glyph fits whichever one holds the
    // kanji. With heights of 210 and 180, a scaled margin of 10 and a work scale of 1 this gives
    // 170; a very small form still gets 10.
    FlashcardKanjiFont.Font.Size = std::max(10L, std::lround(WorkScale * (std::min(UpperPanel->height(), LowerPanel->height()) - ScaleInt(10))));
    CursiveFontFamily = DefaultKanjiFonts[5];
    if (CursiveFontChanged) CursiveFontChanged(CursiveFontFamily);
    // The default face may be missing from the system too, so the absence flag is worked out again
    // before the repaint relies on it.
    CheckTheFont();
    RefreshColours();
}

void TDrillForm::KanjiColorDefaultClick() {
    // The entry colour is copied as it is now; a later change of it does not reach the flashcard
    // until this reset is used again.
    DisplayFontsAndColors.Colors[dcFlashcardBackgroundColor] = drillColor(dcEntryColor);
    FlashcardKanjiFont.Color = 0xFF404040;
    DisplayFontsAndColors.Colors[dcFlashcardDifficultKanjiColor] = 0xFFFF0000;
    DisplayFontsAndColors.Colors[dcFlashcardEasyKanjiColor] = 0xFF808080;
    RefreshColours();
}

void TDrillForm::DataColorDefaultClick() {
    DisplayFontsAndColors.Colors[dcFlashcardDataBackgroundColor] = drillColor(dcEntryColor);
    const QRgb nick = DefaultFonts.Records[ddDefaultNickFont].Color;
    const QRgb transcription = DefaultFonts.Records[ddDefaultTranscriptionFont].Color;
    // A font record whose colour has zero alpha carries no colour of its own, and the table's
    // default steps in. The kun colour below is chosen in the same way.
    DisplayFontsAndColors.Colors[dcFlashcardMeaningColor] = qAlpha(nick) ? nick : DisplayColorDefault(dcFlashcardMeaningColor);
    DisplayFontsAndColors.Colors[dcFlashcardOnColor] = 0xFF008080;
    DisplayFontsAndColors.Colors[dcFlashcardKunColor] = qAlpha(transcription) ? transcription : DisplayColorDefault(dcFlashcardKunColor);
    RefreshColours();
}

void TDrillForm::MChColorDefaultClick() {
    DisplayFontsAndColors.Colors[dcFlashcardChoiceOptionColor] = 0xFFF5F5DC;
    DisplayFontsAndColors.Colors[dcFlashcardHighlightedOptionColor] = 0xFFE6E6FA;
    DisplayFontsAndColors.Colors[dcFlashcardCorrectAnswerColor] = 0xFFB0E0E6;
    DisplayFontsAndColors.Colors[dcFlashcardWrongAnswerColor] = 0xFFFFB090;
    RefreshColours();
}

// Repaints the form after a change of font or colour. With no test running only the two panels are
// filled; during a test the card, the answer area and the data are redrawn from the current node.
// The direction comes from the session while it runs, since the buttons describe only the next
// test.
void TDrillForm::RefreshColours() {
    // Each panel in the colour of what it holds: Data -> Kanji shows the data
    // above and the kanji below.
    const bool dataAbove = (Session.running() ? Session.S.direction : m_direction->checkedId()) == 1;
    const QRgb kanjiFill = drillColor(dcFlashcardBackgroundColor), dataFill = drillColor(dcFlashcardDataBackgroundColor);
    // The object name in the selector keeps the fill and border from spreading to the widgets
    // inside the panel.
    UpperPanel->setStyleSheet(QStringLiteral("QFrame#UpperPanel { background: %1; border: 1px solid #C0C0C0; }")
                                  .arg(QColor::fromRgba(dataAbove ? dataFill : kanjiFill).name()));
    if (!Session.running()) {
        fillPanel(dataAbove ? kanjiFill : dataFill);
        return;
    }
    const RunNode& n = Session.Run.node();
    const CardData c = Session.Card(n.Nomer);
    // A label reading "?" marks a kanji still hidden. The state is read from the label and passed
    // on, so a change of colour keeps the card as open or closed as it was.
    drawKanjiSide(c, KanjiLabel->text() != QStringLiteral("?"));
    // The order of the branches matters: a drawn answer also runs in manual input mode, so it has
    // to be caught before the typed case. An open drawn question keeps its lower panel as it is.
    if (Session.S.mode == ModeMultipleChoice) {
        showPlates();
    } else if (AnswerIsDrawn()) {
        if (n.Chosen >= 0) ShowQuilloAnswerAgain();
    } else if (Session.S.mode == ModeManualInput && n.Chosen >= 0) {
        showManualInput();
    } else {
        fillPanel(dataAbove ? kanjiFill : dataFill);
    }
    showData();
}

// ------------------------------------------------------------------ entry and other files

bool TDrillForm::EntryAvailable() const {
    // The running test comes first because the current node is read further down. A kana, an item
    // without a kanji number and a kanji still hidden behind "?" have no entry to open.
    if (!Session.running() || Session.S.scope == ScopeKana) return false;
    const int k = Session.kanjiOf(Session.Run.node().Nomer);
    return k > 0 && KanjiLabel->text() != QStringLiteral("?");
}

void TDrillForm::EntryButtonClick() {
    if (!EntryAvailable() || !OpenEntryTab) return;
    OpenEntryTab(Session.kanjiOf(Session.Run.node().Nomer));
    HideQuillo();  // the entry takes the eye; a button brings the pad back
}

void TDrillForm::DrillImageMouseUp(Qt::KeyboardModifiers modifiers, QPoint at) {
    // A word is written on the card as text: a click on the text opens its
    // word card whatever the keys; elsewhere on a word's card nothing happens
    // (the entry is for kanji only).
    if (Session.running() && Session.wordNumberOf(Session.Run.node().Nomer) > 0) {
        if (!KanjiLabel->text().isEmpty() && KanjiLabel->text() != QStringLiteral("?") &&
            (at.x() < 0 || WordTextRect().contains(at)))
            openCardItem();
        return;
    }
    if (!EntryAvailable() || !OpenEntry) return;
    const int k = Session.kanjiOf(Session.Run.node().Nomer);
    // Only these four keys are compared, so a keypad flag does not spoil the match. The comparison
    // is exact: Ctrl with Alt, or Shift alone, opens nothing.
    const Qt::KeyboardModifiers m = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (m == Qt::NoModifier) {
        OpenEntry(k, 0);
        HideQuillo();
    } else if (m == Qt::ControlModifier) {
        OpenEntry(k, 1);
    } else if (m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        OpenEntry(k, 2);
    }
}

QRect TDrillForm::WordTextRect() const {
    // The rectangle is measured with the label's own alignment and wrapping, so it lies where the
    // text is painted. It is in the label's coordinates, and the point tested against it has to be
    // as well.
    const int flags = int(KanjiLabel->alignment()) | (KanjiLabel->wordWrap() ? int(Qt::TextWordWrap) : 0);
    return QFontMetrics(KanjiLabel->font()).boundingRect(KanjiLabel->contentsRect(), flags, KanjiLabel->text());
}

// Every label is hidden before anything is decided, so names from an earlier, longer listing
// cannot linger when the new one is shorter or not shown at all.
void TDrillForm::ShowOtherFiles() {
    OtherFilesLabel->hide();
    for (size_t i = 0; i < FileLabels.size(); ++i) {
        FileLabels[i]->hide();
        FileNotes[i]->hide();
    }
    if (Session.running() || m_scope->checkedId() != ScopeGroup || !GroupFileListing) return;
    const QStringList files = OtherGroupFiles(GroupFileListing(), CurrentGroupFileName ? CurrentGroupFileName() : QString());
    if (files.isEmpty()) return;
    OtherFilesLabel->setText(Tr3(QStringLiteral("Другие файлы:"), QStringLiteral("Other files:"), QStringLiteral("Other files:")));
    OtherFilesLabel->setGeometry(10, 10, LowerPanel->width() - 20, 22);
    OtherFilesLabel->show();
    // The first row starts at 47: the heading's top at 10, its height of 22 and a gap of 15.
    int y = 10 + 22 + 15;
    // The labels are a fixed set; file names beyond their number are left out.
    for (int i = 0; i < files.size() && i < int(FileLabels.size()); ++i) {
        QLabel* file = FileLabels[size_t(i)];
        file->setText(files[i]);
        file->adjustSize();
        file->move(10, y);
        file->show();
        // The comparison ignores case, so "JLPT" and "jlpt" get the same note. A name not listed
        // here gets an empty note, and its label stays hidden.
        const QString lower = files[i].toLower();
        const QString note = lower == QStringLiteral("samples") ? Tr3(QStringLiteral("(кандзи по темам)"), QStringLiteral("(kanji by topics)"), QStringLiteral("(kanji by topics)"))
                             : lower == QStringLiteral("kotoba") ? Tr3(QStringLiteral("(японские слова)"), QStringLiteral("(Japanese words)"), QStringLiteral("(Japanese words)"))
                             : lower == QStringLiteral("jlpt")   ? Tr3(QStringLiteral("(кандзи по уровням JLPT)"), QStringLiteral("(kanji by JLPT levels)"), QStringLiteral("(kanji by JLPT levels)"))
                                                                 : QString();
        QLabel* n = FileNotes[size_t(i)];
        n->setText(note);
        n->adjustSize();
        n->move(file->x() + file->width() + 6, y);
        n->setVisible(!note.isEmpty());
        y += file->height() + 6;
    }
}

// Files change only between tests. When the switch fails the form keeps its present groups; when
// it succeeds both boxes are refilled from the new file before the form is cleared.
void TDrillForm::OtherFileClick(const QString& name) {
    if (Session.running() || !SwitchGroupFile) return;
    if (!SwitchGroupFile(name)) return;
    FillGroupsBox();
    fillUtilityBox();
    ClearAll(true);
}
