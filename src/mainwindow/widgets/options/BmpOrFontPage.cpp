#include "mainwindow/widgets/options/BmpOrFontPage.h"

#include "data/ProgramState.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sheet size per context: 48 for the large entry kanji, 16 for the small
// ones and the links, 24 elsewhere.
int sheetSize(int context) { return context == 0 ? 48 : (context == 1 || context == 6 || context == 9) ? 16 : 24; }

QPixmap renderSample(int context, int kanji, char32_t kana, bool bitmap) {
    const int s = sheetSize(context);
    const int box = s + 2;
    ImageSurface img(box, box);
    img.Bitmap = QImage(box, box, QImage::Format_ARGB32_Premultiplied);
    img.Bitmap.fill(Qt::white);
    if (context == 9) {
        // The kana sample: a text path in the kana font, or the small bitmap face.
        SceneGuard g(img);
        if (QPainter* p = g.painter()) {
            QFont f(bitmap ? QStringLiteral("IPAexGothic") : QStringLiteral("Noto Sans CJK JP"));
            f.setPixelSize(s);
            f.setStyleStrategy(bitmap ? QFont::NoAntialias : QFont::PreferAntialias);
            p->setFont(f);
            p->setPen(Qt::black);
            p->drawText(QRect(0, 0, box, box), Qt::AlignCenter, QString::fromUcs4(&kana, 1));
        }
    } else if (s == 48) {
        img.Font = QFont(QStringLiteral("Noto Serif CJK JP"));
        img.Font.setPixelSize(48);
        DrawGlyph48(img, kanji, 1, 1, 0xFF000000, bitmap ? BmpOrFontBitmap : BmpOrFontTrueType);
    } else {
        // The 24-pixel drawer takes its font from the current font record.
        const TFontAndColor saved = CurrentFontAndColor;
        CurrentFontAndColor.Font.Family = QStringLiteral("Noto Sans CJK JP");
        CurrentFontAndColor.Font.Size = s * 0.75;
        DrawGlyph24(img, kanji, 1, 1, 0xFF000000, bitmap ? BmpOrFontBitmap : BmpOrFontTrueType);
        CurrentFontAndColor = saved;
        if (s == 16) img.Bitmap = img.Bitmap.scaled(box, box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
        TheLabel[size_t(i)]->setMaximumWidth(220);
        // Narrower, the longest captions wrap to more lines than a row of glyphs is high.
        TheLabel[size_t(i)]->setMinimumWidth(140);
        BmpGlyph[size_t(i)] = new QLabel(this);
        TTGlyph[size_t(i)] = new QLabel(this);
        for (QLabel* g : {BmpGlyph[size_t(i)], TTGlyph[size_t(i)]}) {
            g->setAlignment(Qt::AlignCenter);
            g->setMinimumSize(58, 54);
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
    for (QPushButton* b : {DefaultButton, OKButton, CancelButton}) buttons->addWidget(b);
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
    const QString on = QStringLiteral("border: 2px solid #c00000; background: white;");
    const QString off = QStringLiteral("border: 2px solid transparent;");
    for (int i = 0; i < BmpOrFontContextCount; ++i) {
        const bool bmp = BoF[size_t(i)] == BmpOrFontBitmap;
        BmpGlyph[size_t(i)]->setStyleSheet(bmp ? on : off);
        TTGlyph[size_t(i)]->setStyleSheet(bmp ? off : on);
    }
    const bool actual = BoFToString() == BmpOrFontSettings::FromString(*stored_).ToString();
    OKButton->setEnabled(!actual);
    CancelButton->setEnabled(!actual);
    DefaultButton->setEnabled(BoFToString() != BmpOrFontSettings::DefaultString());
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
