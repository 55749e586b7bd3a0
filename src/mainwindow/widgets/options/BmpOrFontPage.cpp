#include "mainwindow/widgets/options/BmpOrFontPage.h"

#include "data/ProgramState.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Syllables.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rows are 0-based here: 0 large entry kanji, 1 small entry kanji, 3 the
// unfolded list, 6 the phonetic links, 9 the kana transcriptions.
bool smallRow(int row) { return row == 1 || row == 6 || row == 9; }

// Side of the bitmap preview's box.
int bitmapBox(int row) { return row == 0 ? 50 : smallRow(row) ? 18 : 26; }

// The TrueType font of a row (its default record) and the drawing's size.
TFontAndColor trueTypeFont(int row) {
    const auto& r = DefaultFonts.Records;
    if (row == 0) return r[ddDefaultKanjiFont60];
    if (row == 9) return r[ddDefaultKanaFont12];
    if (smallRow(row)) return r[ddDefaultKanjiFont16];
    TFontAndColor f = r[ddDefaultKanjiFont28];
    // The unfolded list draws halfway between the results' and the entry's size.
    if (row == 3) f.Font.Size = (r[ddDefaultKanjiFont28].Font.Size + r[ddDefaultKanjiFont60].Font.Size) / 2;
    return f;
}

// Side of the TrueType preview: the drawing's box.
int trueTypeBox(int row) { return row == 0 ? 50 : row == 3 ? 38 : smallRow(row) ? 18 : 26; }

// Margin of the frame around a row's previews.
int frameMargin(int row) { return row == 0 ? 10 : (smallRow(row) || row == 3) ? 6 : 5; }

QPixmap renderSample(int row, int kanji, char32_t kana, bool bitmap) {
    const int box = bitmap ? bitmapBox(row) : trueTypeBox(row);
    ImageSurface img(box, box);
    img.Bitmap = QImage(box, box, QImage::Format_ARGB32_Premultiplied);
    img.Bitmap.fill(ImageClearColor);
    const TFontAndColor font = trueTypeFont(row);
    if (row == 9) {
        if (bitmap) {
            // The kana from the sheets, as the kana transcriptions draw it at text size 12.
            const bool savedBitmap = DrawThisAsBitmap;
            const double savedSize = CurrentTextSize;
            DrawThisAsBitmap = true;
            CurrentTextSize = 12;
            int x = 2;
            DrawKanaReading(BmpOrFontBitmap, img, x, 2, NormalizeNotation(KanaToNotation(int(kana))), 0xFF000000);
            DrawThisAsBitmap = savedBitmap;
            CurrentTextSize = savedSize;
        } else {
            // The kana as an outline in the kana font at its own size k, its
            // left edge at (k - width) / 2 and its top at k - height - k / 8.
            SceneGuard g(img);
            QFont f = font.Font.toQFont();
            const double k = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
            f.setPixelSize(std::max(1, int(std::lround(k))));
            QPainterPath path;
            path.addText(0, 0, f, QString::fromUcs4(&kana, 1));
            const QRectF r = path.boundingRect();
            if (QPainter* p = g.painter(); p && !r.isEmpty()) {
                path.translate((k - r.width()) / 2 - r.left(), k - r.height() - k / 8 - r.top());
                p->setRenderHint(QPainter::Antialiasing);
                p->fillPath(path, Qt::black);
            }
        }
    } else if (smallRow(row)) {
        if (bitmap) {
            SceneGuard g(img);
            GlyphSheet* sheet = GlyphSheetFor(SheetGlyphs16);
            const int cell = GlyphSheetCell(SheetGlyphs16, kanji);
            if (QPainter* p = g.painter(); p && sheet && cell >= 0) sheet->drawCell(*p, cell, QRectF(1, 1, 16, 16));
        } else {
            QFont f = font.Font.toQFont();
            f.setPixelSize(16);
            DrawGlyphFromFont(img, KanjiText(kanji), f, 1, 1, 0xFF000000);
        }
    } else if (row == 0 || (row == 3 && !bitmap)) {
        img.Font = font.Font.toQFont();
        img.Font.setPixelSize(row == 3 ? trueTypeBox(3) - 2 : 48);
        DrawGlyph48(img, kanji, row == 3 ? 0 : 1, row == 3 ? 0 : 1, 0xFF000000, bitmap ? BmpOrFontBitmap : BmpOrFontTrueType);
    } else {
        // The 24-pixel drawer takes its font from the current font record.
        const TFontAndColor saved = CurrentFontAndColor;
        CurrentFontAndColor.Font = font.Font;
        DrawGlyph24(img, kanji, 1, 1, 0xFF000000, bitmap ? BmpOrFontBitmap : BmpOrFontTrueType);
        CurrentFontAndColor = saved;
    }
    return QPixmap::fromImage(img.Bitmap);
}

}  // namespace

TBmpOrFontPage::TBmpOrFontPage(QString* stored, QWidget* parent) : QFrame(parent), stored_(stored) {
    setObjectName(QStringLiteral("BoFframe"));
    auto* top = new QVBoxLayout(this);
    // Narrow side margins: the options page's scroll box has its own.
    top->setContentsMargins(2, top->contentsMargins().top(), 2, top->contentsMargins().bottom());
    auto* nav = new QHBoxLayout;
    PreviousButton = new QPushButton(QStringLiteral("◀"), this);
    NextButton = new QPushButton(QStringLiteral("▶"), this);
    changeLabel_ = new QLabel(this);
    changeLabel_->setStyleSheet(QStringLiteral("color: grey"));
    changeLabel_->setAlignment(Qt::AlignCenter);
    for (QPushButton* b : {PreviousButton, NextButton}) b->setFixedWidth(28);
    nav->addWidget(PreviousButton);
    nav->addWidget(changeLabel_);
    nav->addWidget(NextButton);
    nav->addStretch();
    top->addLayout(nav);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    for (int h = 0; h < 2; ++h) {
        // Bold navy captions over the two columns, wrapping in their width.
        headings_[h] = new QLabel(this);
        headings_[h]->setObjectName(QStringLiteral("TheHeading%1").arg(h + 1));
        headings_[h]->setWordWrap(true);
        headings_[h]->setAlignment(Qt::AlignCenter);
        headings_[h]->setFixedWidth(70);
        headings_[h]->setStyleSheet(QStringLiteral("color: navy; font-weight: bold"));
    }
    grid->addWidget(headings_[0], 0, 1, Qt::AlignCenter);
    grid->addWidget(headings_[1], 0, 2, Qt::AlignCenter);
    for (int i = 0; i < BmpOrFontContextCount; ++i) {
        TheLabel[size_t(i)] = new QLabel(this);
        TheLabel[size_t(i)]->setWordWrap(true);
        TheLabel[size_t(i)]->setAlignment(Qt::AlignCenter);
        TheLabel[size_t(i)]->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold"));
        TheLabel[size_t(i)]->setMaximumWidth(220);
        // Narrower, the longest captions wrap to more lines than a row of glyphs is high.
        TheLabel[size_t(i)]->setMinimumWidth(140);
        BmpGlyph[size_t(i)] = new QLabel(this);
        TTGlyph[size_t(i)] = new QLabel(this);
        // Both previews stand in a square as large as the frame that moves
        // between them: the TrueType preview and its margin on each side.
        const int side = trueTypeBox(i) + 2 * frameMargin(i);
        for (QLabel* g : {BmpGlyph[size_t(i)], TTGlyph[size_t(i)]}) {
            g->setAlignment(Qt::AlignCenter);
            g->setFixedSize(side, side);
            g->setCursor(Qt::PointingHandCursor);
            g->installEventFilter(this);
        }
        grid->addWidget(TheLabel[size_t(i)], i + 1, 0);
        grid->addWidget(BmpGlyph[size_t(i)], i + 1, 1);
        grid->addWidget(TTGlyph[size_t(i)], i + 1, 2);
    }
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    DefaultButton = new QPushButton(this);
    OKButton = new QPushButton(this);
    CancelButton = new QPushButton(this);
    for (QPushButton* b : {OKButton, CancelButton, DefaultButton}) buttons->addWidget(b);
    top->addLayout(buttons);
    connect(PreviousButton, &QPushButton::clicked, this, [this] {
        TheKanjiCode = TheKanjiCode > 1 ? TheKanjiCode - 1 : 6355;
        TheKanaCode = PreviousSampleKana(TheKanaCode);
        drawGlyphs();
    });
    connect(NextButton, &QPushButton::clicked, this, [this] {
        TheKanjiCode = TheKanjiCode < 6355 ? TheKanjiCode + 1 : 1;
        TheKanaCode = NextSampleKana(TheKanaCode);
        drawGlyphs();
    });
    connect(DefaultButton, &QPushButton::clicked, this, [this] {
        SetBoFFromString(BmpOrFontSettings::DefaultString());
        showFrames();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        *stored_ = BoFToString();
        showFrames();
        // "Default" changes the choices without a redraw: the views take
        // them now at the latest. (The fonts page reads the stored digits
        // and sizes its pictures each time it opens.)
        if (Changed) Changed();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        SetBoFFromString(*stored_);
        showFrames();
    });
    setMaximumWidth(420);
    SwitchLanguage();
}

void TBmpOrFontPage::ShowEverything() {
    // Choices clicked but not saved are dropped each time the page opens.
    SetBoFFromString(*stored_);
    // The page takes the entry's fill, as the pictures stand in the entry.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(EntryColor));
    setPalette(pal);
    SwitchLanguage();
    drawGlyphs();
}

void TBmpOrFontPage::drawGlyphs() {
    for (int i = 0; i < BmpOrFontContextCount; ++i) {
        BmpGlyph[size_t(i)]->setPixmap(renderSample(i, TheKanjiCode, TheKanaCode, true));
        TTGlyph[size_t(i)]->setPixmap(renderSample(i, TheKanjiCode, TheKanaCode, false));
    }
    showFrames();
}

void TBmpOrFontPage::showFrames() {
    // A maroon frame with round corners, filled as the pictures are cleared.
    const QString on = QStringLiteral("border: 1px solid #800000; border-radius: 4px; background: rgba(%1, %2, %3, %4);")
                           .arg(qRed(ImageClearColor))
                           .arg(qGreen(ImageClearColor))
                           .arg(qBlue(ImageClearColor))
                           .arg(qAlpha(ImageClearColor));
    const QString off = QStringLiteral("border: 1px solid transparent;");
    for (int i = 0; i < BmpOrFontContextCount; ++i) {
        const bool bmp = BoF[size_t(i)] == BmpOrFontBitmap;
        BmpGlyph[size_t(i)]->setStyleSheet(bmp ? on : off);
        TTGlyph[size_t(i)]->setStyleSheet(bmp ? off : on);
    }
    const bool actual = BoFToString() == BmpOrFontSettings::FromString(*stored_).ToString();
    OKButton->setEnabled(!actual);
    CancelButton->setEnabled(!actual);
}

void TBmpOrFontPage::Choose(int context, bool bitmap) {
    if (context < 0 || context >= BmpOrFontContextCount) return;
    BoF[size_t(context)] = bitmap ? BmpOrFontBitmap : BmpOrFontTrueType;
    showFrames();
    if (Changed) Changed();
}

bool TBmpOrFontPage::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < BmpOrFontContextCount; ++i) {
            if (o == BmpGlyph[size_t(i)]) Choose(i, true);
            else if (o == TTGlyph[size_t(i)]) Choose(i, false);
        }
    }
    return QFrame::eventFilter(o, e);
}

void TBmpOrFontPage::SwitchLanguage() {
    for (int i = 0; i < BmpOrFontContextCount; ++i) {
        QString n = BmpOrFontContextName(i, InterfaceLanguage);
        TheLabel[size_t(i)]->setText(n.replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
    headings_[0]->setText(Tr3(QStringLiteral("Растровый шрифт"), QStringLiteral("Bitmap"), QStringLiteral("Bitmap")));
    headings_[1]->setText(Tr3(QStringLiteral("Векторный шрифт"), QStringLiteral("TrueType"), QStringLiteral("TrueType")));
    for (QLabel* h : headings_) {
        // 70 wide, wider only when a word of the heading needs it.
        h->ensurePolished();
        int w = 70;
        for (const QString& word : h->text().split(QLatin1Char(' ')))
            w = std::max(w, h->fontMetrics().horizontalAdvance(word) + 6);
        h->setFixedWidth(w);
    }
    changeLabel_->setText(Tr3(QStringLiteral("Другой иероглиф"), QStringLiteral("Show another character"),
                              QStringLiteral("Mostra un altro carattere")));
    OKButton->setText(Tr3(QStringLiteral("Сохранить"), QStringLiteral("Save"), QStringLiteral("Salva")));
    CancelButton->setText(Tr3(QStringLiteral("Отмена"), QStringLiteral("Cancel"), QStringLiteral("Cancella")));
    DefaultButton->setText(Tr3(QStringLiteral("Стандарт"), QStringLiteral("Default"), QStringLiteral("Predefinito")));
}
