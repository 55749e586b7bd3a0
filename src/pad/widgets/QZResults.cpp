// What the pad frame shows of a result: the candidates' cells and pictures,
// the kana cell and kana words, the radical cells, the kanji label's clicks.
#include "pad/widgets/QZ.h"
#include "pad/widgets/QZFrameShared.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/widgets/GradePicture.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecogniserState.h"
#include "pad/KanaCellText.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>

namespace pad {

namespace {

// The outline of a shape's character. The sheets' font (with the fonts Qt
// merges in) lacks some rare characters of CJK extension B; those are taken
// from any installed font that has them, and as a last resort the cell
// shows the geta mark for a missing character.
QPainterPath shapePath(const QString& text, int pixels)
{
    QPainterPath path = GlyphSheetPath(text, pixels);
    if (!path.boundingRect().isEmpty() || text.isEmpty())
        return path;
    path = QPainterPath();
    static const std::vector<QString> families = [] {
        std::vector<QString> v;
        for (const QString& f : QFontDatabase::families())
            v.push_back(f);
        return v;
    }();
    static std::vector<QRawFont> fonts;
    if (fonts.empty())
        for (const QString& f : families) {
            QFont font(f);
            font.setPixelSize(48);
            fonts.push_back(QRawFont::fromFont(font));
        }
    static QHash<QString, QString> familyOf;
    auto it = familyOf.find(text);
    if (it == familyOf.end()) {
        const char32_t c = text.toUcs4().value(0);
        QString found;
        // A font may list the character yet hold an empty outline for it.
        for (size_t i = 0; i < fonts.size() && found.isEmpty(); ++i)
            if (fonts[i].isValid() && fonts[i].supportsCharacter(c)
                && !fonts[i].pathForGlyph(fonts[i].glyphIndexesForString(text).value(0)).boundingRect().isEmpty())
                found = families[i];
        it = familyOf.insert(text, found);
    }
    QFont font(it->isEmpty() ? GlyphSheetFamily() : *it);
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    path.addText(0, 0, font, it->isEmpty() ? QStringLiteral("〓") : text);
    return path;
}

bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

}  // namespace

void TQZ::colourAllCells()
{
    const int n = int(Session.Result().radicals.size());
    for (int i = 0; i < n; ++i)
        Session.HighlightRadicalInFreeGroup(i);
    updateOptionsMenuItems();
}

QString TQZ::KanjiText(int kanji)
{
    if (kanji >= 1 && kanji <= KanjiArrayCapacity && KanjiCodePoints[size_t(kanji)] > 0) {
        const char32_t c = char32_t(KanjiCodePoints[size_t(kanji)]);
        return QString::fromUcs4(&c, 1);
    }
    return {};
}

QString TQZ::KanaCodeText(int code)
{
    // Hiragana 6001.., katakana 7001..: the kana sheets' cells counted down
    // each column of five (a i u e o), a column per consonant of the
    // notation. 7000 and 7051 are kana strokes, not kana.
    const int c = std::abs(code);
    const bool katakana = c >= 7001 && c <= 7999 && c != 7051;
    if (!katakana && !(c >= 6001 && c <= 6999))
        return {};
    const int a = c - (katakana ? 7000 : 6000);
    if (a > KanaSheetColumns * KanaSheetRows)
        return {};
    return KanaSheetText(katakana, (a - 1) % KanaSheetRows * KanaSheetColumns + (a - 1) / KanaSheetRows);
}

QString TQZ::RadicalText(int code)
{
    const int c = std::abs(code);
    if (const QString kana = KanaCodeText(c); !kana.isEmpty())
        return kana;
    // The shape the rules build the code from, as the code book's census
    // evidence has it; the database's kanji for a code the book does not know.
    if (const QString shown = ShippedCodeBook().shownShape(c); !shown.isEmpty())
        return shown;
    const QString t = KanjiText(recogniser::RadicalKanjiNumber(c));
    return t.isEmpty() ? QString::number(c) : t;
}

QImage TQZ::RadicalPicture(int code, int side, QRgb colour)
{
    const int c = std::abs(code);
    if (c == 0 || side <= 0)
        return {};
    ImageSurface image(side, side);
    PrepareImageBitmap(image, 0x00000000, 0);
    // The picture of the shape shown (RadicalText): the line of the drawn
    // shape where the code is shown as one; a drawn shape the book has no
    // line for is drawn from its character.
    const int shown = c < 6000 ? ShippedCodeBook().shownCode(c) : c;
    const CodeBookEntry* e = ShippedCodeBook().byCode(shown);
    const bool lineShown = !e || e->shape == RadicalText(c);
    int glyph = c < 6000 && e && lineShown ? e->glyph : 0;
    if (c < 6000 && glyph <= 0 && lineShown)
        glyph = recogniser::RadicalKanjiNumber(shown);
    if (glyph >= FirstElementGlyph && glyph <= LastElementPicture && ElementGlyphShape(glyph).isEmpty()) {
        // The element pictures take their shapes from the code book; the
        // main window fills them at start, a pad on its own does it here.
        FillElementGlyphShapes(ShippedCodeBook());
    }
    // A kanji past the JIS range needs the database's code point; without
    // it (and for kana and marks) the shape's own character is drawn.
    if (glyph > 0 && !GlyphText(glyph).isEmpty())
        DrawGlyph48FromAtlas(image, glyph, 0, 0, colour, side);
    if (!hasInk(image.Bitmap)) {
        const QString text = RadicalText(c);
        const int pixels = std::max(6, side * 5 / 6);
        const QPainterPath path = shapePath(text, pixels);
        const QRectF b = path.boundingRect();
        SceneGuard scene(image);
        if (QPainter* p = scene.painter(); p && !b.isEmpty()) {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor::fromRgba(colour));
            // Centred, and never larger than the cell.
            const double scale = std::min(1.0, (side - 2) / std::max(b.width(), b.height()));
            QTransform t;
            t.translate(side / 2.0, side / 2.0);
            t.scale(scale, scale);
            t.translate(-b.center().x(), -b.center().y());
            p->drawPath(t.map(path));
        }
    }
    image.endScene();
    return image.Bitmap;
}

QRgb TQZ::KanaInk(int code, int kanaWordScripts)
{
    // Katakana blue, hiragana brown; two marks keep their black. The kana-stroke
    // marks 7000 and 7051 go with hiragana unless the word is all katakana.
    if (code == 6047 || code == 8029)
        return 0xFF000000;
    const bool katakana =
        (code > 7000 && code < 8000 && code != 7051) || code == 8028 || kanaWordScripts == 2;
    return katakana ? 0xFF0000CD : 0xFFCD853F;
}

QRgb TQZ::radicalColour(int cell) const
{
    const PadResult& r = Session.Result();
    const int code = cell < int(r.radicalCodes.size()) ? std::abs(r.radicalCodes[size_t(cell)]) : 0;
    if (code >= 6000)
        return KanaInk(code, r.kanaWordScripts);
    const int lit = Session.RadicalHighlight(cell);
    return lit > 0 ? TGamen::HighlightColour(lit).rgba() : RadKanjiColor;
}

void TQZ::refreshRadicalPictures()
{
    for (size_t i = 0; i < RadCells.size(); ++i) {
        TPadCell* c = RadCells[i];
        c->SetPicture(c->Code() > 0 ? RadicalPicture(c->Code(), c->width() - 8, radicalColour(int(i))) : QImage());
    }
}

void TQZ::showLayers()
{
    if (!Session.Layers().empty() && Gamen->ShowCaption) {
        Gamen->ShowCaption = false;
        showRadicalLetters();
    }
    // A highlight changed the colour of the strokes and of their cells.
    refreshRadicalPictures();
    updateButtons();
    Gamen->update();
}

void TQZ::showResult()
{
    const PadResult& r = Session.Result();
    // A result of strokes fills the cells: the letters go until Clear.
    if (!Session.Layers().empty() && m_radicalLetters) {
        m_radicalLetters = false;
        showRadicalLetters();
    }
    const bool hide = Session.Settings().RadCellSize == 2;
    for (size_t i = 0; i < RadCells.size(); ++i) {
        const int code = hide || i >= r.radicalCodes.size() ? 0 : std::abs(r.radicalCodes[i]);
        RadCells[i]->SetCode(code, code > 0 ? RadicalText(code) : QString());
        if (code > 0 && int(i) >= m_radCellN)
            m_radCellN = int(i) + 1;   // the layout shows it where it fits
    }
    if (!Session.Busy() && m_colourAfterSplit) {
        // "Highlight radicals by colors" after its split.
        m_colourAfterSplit = false;
        m_autoColouredSerial = r.serial;
        colourAllCells();
    } else if (!Session.Busy() && r.serial != m_autoColouredSerial) {
        // "Automatically highlight by color" with two radicals or more, once
        // a result: the same result shown again (a settings change, a new
        // layout) keeps the colours it has.
        m_autoColouredSerial = r.serial;
        if (Session.Settings().Colour && r.radicals.size() >= 2)
            for (int i = 0; i < int(r.radicals.size()); ++i)
                Session.HighlightRadicalInFreeGroup(i);
    }
    QuilloSetSizes();
    updateOptionsMenuItems();
    if (m_drillMode) {
        // The drill's answer plate shows what was recognised, not the pad.
        for (TPadCell* c : TwinKanjiImage)
            c->hide();
        QuilloOrLabel->hide();
        KanaImage->hide();
        QuilloKanaLabel->hide();
        QuilloKanaLabel2->hide();
        // A kana answer; otherwise the kanji, or within a word drawn by
        // characters a kana when no kanji was found.
        HideKanaWordLayout();
        if (!Session.Busy() && m_wantsKana && !r.kanaWord.isEmpty()) {
            // A kana word is the drill's answer as it stands.
            if (r.kanaWord != m_reportedWord) {
                m_reportedWord = r.kanaWord;
                if (DrillResult)
                    DrillResult(KanaWordText(r.kanaWord), 0);
            }
        } else if (!Session.Busy()) {
            QString text;
            int kanji = 0;
            if (m_wantsKana || (m_byCharacters && r.bestKanji <= 0)) {
                if (!r.kana.isEmpty() && r.kana != m_reportedKana)
                    text = KanaText(r.kana);
            } else if (r.bestKanji > 0 && r.bestKanji != m_reportedKanji) {
                text = KanjiText(r.bestKanji);
                kanji = r.bestKanji;
            }
            if (!text.isEmpty()) {
                m_reportedKana = r.kana;
                m_reportedKanji = r.bestKanji;
                if (m_byCharacters)
                    DrawNextKanjiButton->setEnabled(true);
                if (DrillResult)
                    DrillResult(text, kanji);
            }
        }
        if (r.kanaWord.isEmpty())
            m_reportedWord.clear();
        if (r.bestKanji <= 0 && r.kana.isEmpty()) {
            m_reportedKanji = 0;
            m_reportedKana.clear();
            DrawNextKanjiButton->setEnabled(false);
        }
        updateButtons();
        return;
    }
    // "Recognize and show kana characters": the kana cell, and only with it.
    if (Session.Settings().Kana && !r.kana.isEmpty())
        drawKanaCell(r.kana);
    else
        clearKanaCell();
    const bool changed = KanjiImage->Code() != r.bestKanji;
    KanjiImage->SetCode(r.bestKanji, KanjiText(r.bestKanji), KanjiMeaning ? KanjiMeaning(r.bestKanji) : QString());
    KanjiImage->SetPicture(pictureMode() && r.bestKanji > 0 ? kanjiPicture(r.bestKanji, KanjiImage->width() - 2)
                                                               : QImage());
    showNickLabels(r.bestKanji);
    placeUnderKanjiCell();
    for (size_t i = 0; i < 4; ++i) {
        const int k = r.twinKanji[i];
        // Further candidates hint with the basic meaning only.
        TwinKanjiImage[i]->SetCode(k, KanjiText(k),
                                   k > 0 ? WithEnglishMark(ConvertDoubledQuotes(KanjiArray[size_t(k)].Nick, false)) : QString());
        TwinKanjiImage[i]->SetPicture(pictureMode() && k > 0 ? kanjiPicture(k, TwinKanjiImage[i]->width() - 6) : QImage());
        TwinKanjiImage[i]->setVisible(k > 0);
    }
    // The hint beside the kanji cell: counted once per kanji drawn there.
    if (r.bestKanji <= 0) {
        QuilloStopClickOnKanjiLabel();
    } else if (r.serial != m_countedSerial && !Session.Busy()) {
        m_countedSerial = r.serial;
        ++QuilloNumberOrDrawnCharacters;
        QuilloStartClickOnKanjiLabel();
    }
    QuilloOrLabel->setVisible(r.twinKanji[0] > 0);
    // The further candidates just shown may reach down over the check boxes.
    QuilloAdjustCheckBoxesAndMenuItems();
    if (r.kanaWord.isEmpty())
        HideKanaWordLayout();
    else
        DrawKanaWord(r.kanaWord, r.kanaWordScripts);
    if (changed && r.bestKanji > 0 && Session.Settings().ShowEntries && InsertEntry)
        InsertEntry(r.bestKanji);
    // The kanji holding the radicals drawn: asked for by Search, or after
    // every run with "Instantly search for kanji by radicals".
    if (r.partialSearched && (r.searchRequested || Session.Settings().PartialSearch) && ShowKanjiList
        && r.serial != m_partialShownFor) {
        m_partialShownFor = r.serial;   // once per run, however often the cells are redrawn
        ShowKanjiList(r.partialKanji);
    }
    updateButtons();
}

void TQZ::ClearAll()
{
    QuilloStopClickOnKanjiLabel();
    Session.Clear();
    m_radicalLetters = true;
    showRadicalLetters();
    if (Gamen->StrokesHidden) {
        Gamen->StrokesHidden = false;
        Gamen->InvalidatePicture();
    }
    NextClickAdvancesDrill = false;
}

bool TQZ::pictureMode() const
{
    // Without the cells' font, or with bitmap glyphs chosen for the program.
    return KanaFontMissing || (LinuxMode && BoF[0] != GlyphSourceFont);
}

QImage TQZ::kanjiPicture(int kanji, int side) const
{
    if (kanji <= 0 || side <= 0)
        return {};
    ImageSurface image(side, side);
    PrepareImageBitmap(image, 0x00000000, 0);
    DrawGlyph48FromAtlas(image, kanji, 0, 0, 0xFF000000, side);
    image.endScene();
    return image.Bitmap;
}

void TQZ::drawKanaCell(const QString& syllable)
{
    const KanaCellText t = KanaCellTextFor(syllable, InterfaceLanguage == 2);
    KanaImage->TextColour = QColor::fromRgba(t.colour);
    KanaImage->SetCode(1, KanaText(syllable));
    if (pictureMode()) {
        // The kana pictures; the marks that have none leave the cell empty.
        const int side = KanaImage->width() - 2;
        ImageSurface image(side, side);
        PrepareImageBitmap(image, 0x00000000, 0);
        if (!t.noPicture) {
            const double size = CurrentTextSize;
            const bool bitmap = DrawThisAsBitmap;
            const bool section = KatakanaSection;
            CurrentTextSize = 48;
            DrawThisAsBitmap = true;
            KatakanaSection = false;
            int x = int(std::lround((side - 48) / 2.0));
            {
                SceneGuard scene(image);
                DrawKanaReading(GlyphSourceSheets, image, x, std::max(0, (side - 48) / 2), syllable, t.colour);
            }
            CurrentTextSize = size;
            DrawThisAsBitmap = bitmap;
            KatakanaSection = section;
        }
        image.endScene();
        KanaImage->SetPicture(image.Bitmap);
    } else {
        KanaImage->SetPicture(QImage());
    }
    const QString style = QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(t.colour).name());
    QuilloKanaLabel->setStyleSheet(style);
    QuilloKanaLabel2->setStyleSheet(style);
    QuilloKanaLabel->setText(t.reading);
    QuilloKanaLabel2->setText(t.name);
    QuilloKanaLabel->adjustSize();
    QuilloKanaLabel2->adjustSize();
    const QRect cell = KanaImage->geometry();
    QuilloKanaLabel->move(cell.center().x() + 1 - QuilloKanaLabel->width() / 2, cell.bottom() + 1 + 6);
    const int gap = QuilloKanaLabel2->width() > 130 ? 10 : 3;
    QuilloKanaLabel2->move(std::max(0, cell.center().x() + 1 - QuilloKanaLabel2->width() / 2),
                           QuilloKanaLabel->geometry().bottom() + 1 + gap);
    const bool shown = m_shownWord.isEmpty() && !m_drillMode;
    QuilloKanaLabel->setVisible(shown && !t.reading.isEmpty());
    QuilloKanaLabel2->setVisible(shown);
    QuilloKanaLabel->raise();
    QuilloKanaLabel2->raise();
    QuilloAdjustCheckBoxesAndMenuItems();
}

void TQZ::clearKanaCell()
{
    KanaImage->TextColour = Qt::black;
    KanaImage->SetCode(0, QString());
    KanaImage->SetPicture(QImage());
    QuilloKanaLabel->hide();
    QuilloKanaLabel2->hide();
}

void TQZ::showRadicalLetters()
{
    // Before the first result, and after Clear, the empty radical cells spell "radicals".
    const int l = InterfaceLanguage;
    const QString word = tr3(l, "radicals", "радикалы", "radicali");
    const bool shown = m_radicalLetters && Session.Settings().RadCellSize != 2;
    const bool big = Session.Settings().RadCellSize == 0;
    const int pixels = big && RadicalButtonSize == 48 ? 34 : big ? 28 : 20;
    const int raise = big && RadicalButtonSize == 48 ? 5 : big ? 4 : 2;
    for (size_t i = 0; i < RadCells.size(); ++i) {
        TPadCell* c = RadCells[i];
        c->Letter = shown && i < 8 && i < size_t(word.size()) ? QString(word[qsizetype(i)]) : QString();
        c->LetterPixels = pixels;
        c->LetterRaise = raise;
        c->update();
    }
}

void TQZ::radicalHover(int cell)
{
    if (cell < 0 || cell >= int(RadCells.size()))
        return;
    // Kana and marks have no radical page to hint at.
    const TPadCell* c = RadCells[size_t(cell)];
    const int code = c->Code();
    if (code <= 0 || code >= 6000 || !ShowRadicalHint)
        return;
    // A pen hovers while it aims at a cell: the hint would only cover the pad.
    if (IsTabletPC())
        return;
    // The hint names the shape the cell shows.
    ShowRadicalHint(ShippedCodeBook().shownCode(code), c->mapToGlobal(QPoint(-5, c->height() + 5)));
}

void TQZ::QuilloStartClickOnKanjiLabel()
{
    if (!m_neverClicked || Session.Settings().ShowEntries || QuilloNumberOrDrawnCharacters < 5 || m_drillMode)
        return;
    const QRect kanji = KanjiImage->geometry();
    // Not over the meaning under the cell nor over the kana's reading.
    if (NickLabel[0]->isVisible() && NickLabel[0]->x() + NickLabel[0]->width() + 4 >= kanji.x() + kanji.width())
        return;
    if (NickLabel[1]->isVisible() || QuilloKanaLabel->isVisible())
        return;
    ClickOnKanjiLabel->setText(InterfaceLanguage == 2 ? QStringLiteral(" Статья открывается по щелчку")
                                                      : QStringLiteral(" Click on kanji to see its entry"));
    ClickOnKanjiLabel->adjustSize();
    ClickOnKanjiShape->setGeometry(kanji.right() + 1 - 8, kanji.bottom() + 1 - 40 / 3, ClickOnKanjiLabel->width() + 9, 40);
    ClickOnKanjiLabel->move(ClickOnKanjiShape->x() + 7,
                            ClickOnKanjiShape->geometry().bottom() + 1 - ClickOnKanjiLabel->height() - 1);
    ClickOnKanjiTag = -3;
    QuilloNumberOrDrawnCharacters = 0;
    QuilloTimer.start();
}

void TQZ::QuilloStopClickOnKanjiLabel()
{
    if (ClickOnKanjiTag < -3)
        return;
    ClickOnKanjiTag = -4;
    ClickOnKanjiLabel->hide();
    ClickOnKanjiShape->hide();
    if (!m_strokeBlinking)
        QuilloTimer.stop();
}

void TQZ::QuilloTimerTick()
{
    // One timer serves both: while the hint under the kanji cell runs, the
    // red stroke waits, its count of ticks standing still.
    if (m_strokeBlinking && ClickOnKanjiTag < -3) {
        ++m_blinkTicks;
        const int blinking = Session.Settings().Blinking;
        if ((blinking == 0 && m_blinkTicks > 6) || (blinking == 1 && m_blinkTicks > 10) || blinking > 1) {
            m_strokeBlinking = false;
            Gamen->BlinkHidden = false;
            Session.DropUnrecognisedStroke();
        } else {
            Gamen->BlinkHidden = blinking == 1 && m_blinkTicks % 2 == 1;
            Gamen->update();
        }
    }
    if (ClickOnKanjiTag >= -3) {
        // A 0.8 s pause, two blinks, then it stays until six seconds are up.
        ++ClickOnKanjiTag;
        if (ClickOnKanjiTag > 0) {
            if (ClickOnKanjiTag % 30 == 0) {
                QuilloStopClickOnKanjiLabel();
            } else {
                const bool visible = ClickOnKanjiTag != 6 && ClickOnKanjiTag != 12;
                ClickOnKanjiShape->setVisible(visible);
                ClickOnKanjiLabel->setVisible(visible);
                ClickOnKanjiShape->raise();
                ClickOnKanjiLabel->raise();
            }
        }
    }
    if (!m_strokeBlinking && ClickOnKanjiTag < -3)
        QuilloTimer.stop();
}

QString TQZ::KanaWordText(const QString& word)
{
    QString text;
    for (qsizetype i = 0; i < word.size();) {
        const bool katakana = word[i] == u'^';
        if (katakana)
            ++i;
        if (i + 2 > word.size())
            break;
        const QString code = word.mid(i, 2);
        i += 2;
        const int cp = NotationToKana(katakana ? QStringLiteral("^") + code : code);
        if (cp > 0)
            text += QChar(cp);
    }
    return text;
}

QString TQZ::KanaWordReading(const QString& word)
{
    // Syllable by syllable without the script marks; the long-vowel bar is ":".
    QString codes;
    for (qsizetype i = 0; i < word.size();) {
        if (word[i] == u'^') {
            ++i;
            continue;
        }
        const QString code = word.mid(i, 2);
        i += 2;
        codes += code == QStringLiteral("qu") ? QStringLiteral(":") : code;
    }
    return NormalizeNotation(codes);
}

void TQZ::DrawKanaWord(const QString& word, int scripts)
{
    m_shownWord = word;
    m_shownScripts = scripts;
    if (word.isEmpty() || m_drillMode) {
        HideKanaWordLayout();
        return;
    }
    KanjiImage->hide();
    KanaImage->hide();
    QuilloKanaLabel->hide();
    QuilloKanaLabel2->hide();
    setNickLabelsShown(false);
    const int width = m_canvasFrame->width();
    KanaWordLayout->setGeometry(m_canvasFrame->x(), KanjiImage->y() - 4, width, 109);

    QFont kanaFont = KanaWordLabel->font();
    if (!Kanji48Font.Font.Family.isEmpty())
        kanaFont.setFamily(Kanji48Font.Font.Family);
    const QString kana = KanaWordText(word);
    int size = std::max(8, (KanjiImage->height() + 1) / 2);
    kanaFont.setPixelSize(size);
    while (size > 6 && QFontMetrics(kanaFont).horizontalAdvance(kana) > width - 4)
        kanaFont.setPixelSize(--size);
    KanaWordLabel->setFont(kanaFont);
    KanaWordLabel->setText(kana);
    KanaWordLabel->adjustSize();

    const TFontAndColor& tf = PhonTranscriptionFont;
    QFont trFont = KanaWordTranscriptionLabel->font();
    if (!tf.Font.Family.isEmpty())
        trFont = tf.Font.toQFont();
    // Shown with the user's long-vowel mark; the word search takes the
    // reading with the notation's ":", which no mark style makes ambiguous
    // (the "ou" style would read ロー as ろう).
    m_kanaWordReading = TranscribeReading(KanaWordReading(word), 0);
    const QString reading = ApplyLongVowelMarks(m_kanaWordReading);
    KanaWordTranscriptionLabel->setFont(trFont);
    KanaWordTranscriptionLabel->setStyleSheet(QStringLiteral("color: %1").arg(QColor::fromRgba(tf.Color).name()));
    KanaWordTranscriptionLabel->setToolTip(reading);
    KanaWordTranscriptionLabel->setText(QStringLiteral("[") + reading + QStringLiteral("]"));
    KanaWordTranscriptionLabel->adjustSize();
    const TranscriptionSettings& ts = CurrentTranscriptionSettings;
    const bool showReading = !(ts.B_hiragana() && !ts.B_katakana());
    KanaWordTranscriptionLabel->setVisible(showReading);

    QFont typeFont = KanaTypeLabel->font();
    typeFont.setPixelSize(std::max(8, int(std::lround(tf.Font.Size))));
    KanaTypeLabel->setFont(typeFont);
    const bool russian = InterfaceLanguage == 2;
    QString type;
    QRgb colour;
    if (scripts == 1) {
        type = russian ? QStringLiteral("Хирагана") : QStringLiteral("Hiragana");
        colour = 0xFFA52A2A;
    } else if (scripts == 2) {
        type = russian ? QStringLiteral("Катакана") : QStringLiteral("Katakana");
        colour = 0xFF0000CD;
    } else {
        type = russian ? QStringLiteral("Смешанная кана") : QStringLiteral("Mixed kana");
        colour = 0xFF008000;
    }
    KanaTypeLabel->setText(type);
    KanaTypeLabel->setStyleSheet(QStringLiteral("color: %1").arg(QColor::fromRgba(colour).name()));
    KanaTypeLabel->adjustSize();
    KanaTypeLabel->move(0, 0);

    KanaWordSearchButton->adjustSize();
    KanaWordSearchButton->resize(std::min(KanaWordSearchButton->width(), width), KanaWordSearchButton->height());
    // The kana go under the script label when they would run into it.
    const int kanaX = (width - KanaWordLabel->width()) / 2;
    const int kanaY = KanaTypeLabel->geometry().right() + 10 > kanaX ? KanaTypeLabel->geometry().bottom() + 1 : 0;
    KanaWordLabel->move(kanaX, kanaY);
    const int kanaBottom = KanaWordLabel->geometry().bottom() + 1;
    KanaWordTranscriptionLabel->move((width - KanaWordTranscriptionLabel->width()) / 2, kanaBottom);
    const int buttonY = showReading
                            ? KanaWordTranscriptionLabel->geometry().bottom() + 1 + KanaWordTranscriptionLabel->height() / 2
                            : kanaBottom + KanaWordLabel->height() / 4;
    KanaWordSearchButton->move((width - KanaWordSearchButton->width()) / 2, buttonY);
    KanaWordLayout->resize(width, KanaWordSearchButton->geometry().bottom() + 1);
    KanaWordLayout->raise();
    KanaWordLayout->show();
}

void TQZ::HideKanaWordLayout()
{
    m_shownWord.clear();
    m_shownScripts = 0;
    m_kanaWordReading.clear();
    KanaWordLayout->hide();
    if (m_drillMode)
        return;
    KanjiImage->show();
    setNickLabelsShown(true);
    KanaImage->setVisible(Session.Settings().Kana);
}

void TQZ::KanaWordSearchButtonClick()
{
    if (!KanaWordLayout->isVisible() || m_kanaWordReading.isEmpty() || !SearchKanaWord)
        return;
    SearchKanaWord(m_kanaWordReading);
}

void TQZ::kanjiClicked(int kanji, Qt::KeyboardModifiers mods)
{
    mods &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QuilloStopClickOnKanjiLabel();
    if (mods == Qt::NoModifier) {
        m_neverClicked = false;
        if (InsertEntry)
            InsertEntry(kanji);
    } else if (mods == Qt::ShiftModifier) {
        if (SendToWordsBox)
            SendToWordsBox(kanji);
    } else if (mods == Qt::AltModifier) {
        if (AddToFlashcards)
            AddToFlashcards(kanji);
    } else if (mods == Qt::ControlModifier) {
        if (OpenInExtraEntry)
            OpenInExtraEntry(kanji, 1);
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (OpenInExtraEntry)
            OpenInExtraEntry(kanji, 2);
    }
}

void TQZ::updateButtons()
{
    const bool any = Session.ShownStrokeCount() > 0;
    QuilloUndoButton->setEnabled(any);
    // With every stroke erased there is nothing to clear: the next stroke drops them.
    QuilloClearButton->setEnabled(any);
    QuilloSaveButton->setEnabled(any);
    QuilloSearchButton->setEnabled(any && (m_drillMode ? Session.Result().bestKanji > 0 : !Session.Result().radicalCodes.empty()));
    QuilloRedoButton->setEnabled(Session.CanRestore());
}

}  // namespace pad
