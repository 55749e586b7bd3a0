// The entry's links: the variant forms, "variant of" and the
// cross-references, their pictures, captions and places.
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

// Cells in a row of the kanji results, as the results panel counts them.
int midPanelCells() { return BasicCellCount > 0 ? BasicCellCount : 9; }

// How many links of a kind the kanji's data holds, shown or not: forms hidden
// by the rare-forms box and switched-off references still count towards the
// sizes and places of the links shown.
int linksInData(const std::array<QString, MaxLinksPerKind + 1>& list) {
    int n = 0;
    while (n < MaxLinksPerKind && !list[n + 1].isEmpty()) ++n;
    return n;
}

// Cross-references past maxRight go on in lines starting at lineX, under the
// row whose top is rowTop. Gives each link's line (0 the first), -1 for the
// links of other kinds.
QList<int> wrapReferences(const QList<KanjiLink>& links, const QList<QLabel*>& images, const QList<QLabel*>& labels,
                          int lineX, int rowTop, int maxRight) {
    const int n = int(std::min<qsizetype>(links.size(), images.size()));
    QList<int> lineOf(n, -1);
    int line = 0;
    const auto rightOf = [&](int i, QPoint by) {
        int r = images[i]->geometry().translated(by).right();
        if (!labels[i]->isHidden()) r = std::max(r, labels[i]->geometry().translated(by).right());
        return r;
    };
    QPoint by;               // the move of the links from here on
    bool lineStart = true;   // nothing placed yet on the current line
    int lineBottom = rowTop;
    QChar prev;
    for (int i = 0; i < n; ++i) {
        if (links[i].LinkKind != KanjiLink::Blue) continue;
        QLabel* image = images[i];
        QLabel* label = labels[i];
        const bool opensKind = links[i].Code != prev;
        prev = links[i].Code;
        int need = rightOf(i, by);
        if (opensKind)
            for (int j = i + 1; j < n && links[j].LinkKind == KanjiLink::Blue && links[j].Code == links[i].Code; ++j)
                need = std::max(need, rightOf(j, by));
        if (!lineStart && need > maxRight) {
            const int left = label->isHidden() ? image->x() : std::min(label->x(), image->x());
            by = QPoint(lineX - left, lineBottom + 4 - rowTop);
            int narrower = 0;
            if (opensKind && !label->isHidden() && label->text().startsWith(QLatin1Char(' '))) {
                const int before = label->width();
                label->setProperty("wholeText", label->text());
                label->setText(label->text().trimmed());
                label->adjustSize();
                narrower = before - label->width();
            }
            label->move(label->pos() + by);
            by.rx() -= narrower;
            image->move(image->pos() + by);
            lineBottom = 0;
            ++line;
        } else {
            label->move(label->pos() + by);
            image->move(image->pos() + by);
        }
        lineStart = false;
        lineOf[i] = line;
        lineBottom = std::max(lineBottom, image->y() + image->height());
        if (!label->isHidden()) lineBottom = std::max(lineBottom, label->y() + label->height());
    }
    return lineOf;
}

// Where a link picture has ink: the glyph's bounding box inside the
// picture (the whole picture when it is blank).
QRect inkOf(const QImage& picture, QRgb fill) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != (fill & 0xFFFFFF)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? image.rect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A picture shows only its glyph: the blank margin round it would cover
// whatever a neighbouring picture or caption draws there, so the pictures
// are placed by their ink and the margin is left out of what they paint.
void showInkOnly(QLabel* image, const QImage& picture) {
    const QRect ink = inkOf(picture, kFill);
    image->setProperty("ink", ink);
    image->setMask(QRegion(ink));
}

// What a link's picture or caption draws, in the entry's coordinates.
QRect drawnPart(const QLabel* item) {
    const QRect ink = item->property("ink").toRect();
    return ink.isValid() ? ink.translated(item->pos()) : item->geometry();
}

}  // namespace

QList<QLabel*> TEntry::linkImages() const {
    QList<QLabel*> out;
    for (QLabel* l : LinkImage)
        if (!l->isHidden()) out << l;
    return out;
}

QString TEntry::linkCaption(int i) const {
    return i >= 0 && i < LinkLabel.size() && !LinkLabel[i]->isHidden() ? LinkLabel[i]->text() : QString();
}

// One picture and one caption per link. The pictures are drawn in the
// link-kanji fonts of the fonts page (or from the glyph sheets): variant
// forms and a single large form-of in the silver font, other forms-of in the
// big-blue font, cross-references in the big-blue font in a wide frame and in
// the small-blue one in a narrow frame.
void TEntry::showLinks() {
    for (QLabel* l : LinkImage) l->hide();
    for (QLabel* l : LinkLabel) l->hide();
    const int bigBlue = linksInData(LastDecodedKanji.BigBlueLinks);
    const int silver = linksInData(LastDecodedKanji.SilverLinks);
    const bool wide = wideLinks();
    QChar prevBlue;
    QString prevBigBlueCaption;
    for (int i = 0; i < m_links.size() && i < MaxLinksShown; ++i) {
        const KanjiLink& k = m_links[i];
        if (LinkImage.size() <= i) {
            auto* image = new QLabel(ContainerPanel);
            image->setObjectName(QStringLiteral("LinkImage%1").arg(i + 1));
            image->setCursor(Qt::PointingHandCursor);
            image->installEventFilter(this);
            auto* caption = new QLabel(ContainerPanel);
            caption->setObjectName(QStringLiteral("LinkLabel%1").arg(i + 1));
            LinkImage << image;
            LinkLabel << caption;
        }
        const bool large = k.LinkKind == KanjiLink::BigBlue && QStringLiteral("012456").contains(k.Code) &&
                           silver < 2 && bigBlue < 2;
        const LinkGlyph glyph = k.LinkKind == KanjiLink::Silver ? LinkGlyph::VariantForm
                                : k.LinkKind == KanjiLink::BigBlue ? (large ? LinkGlyph::LargeFormOf : LinkGlyph::FormOf)
                                : wide                             ? LinkGlyph::WideReference
                                                                   : LinkGlyph::Reference;
        const LinkPicture picture = LinkPictureOf(glyph);
        EntryFontAndColor caption =
            EntryHeaderFont(k.LinkKind == KanjiLink::Silver ? dfSilverLinkFont : dfBlueLinkFont);
        if (k.LinkKind == KanjiLink::BigBlue && KAI == FiveFormsKanji)
            caption.Color = EntryHeaderFont(dfSilverLinkFont).Color;
        // Cross-references: the minor references' font in a narrow frame,
        // their colour always; a shared caption's "," stands out beside large kanji.
        bool boldComma = false;
        if (k.LinkKind == KanjiLink::Blue) {
            const EntryFontAndColor ref = EntryHeaderFont(dfRefFont);
            if (!wide) caption.Font = ref.Font;
            caption.Color = ref.Color;
            boldComma = k.Code == prevBlue && picture.GlyphHeight > 25;
            if (boldComma) {
                caption.Font.setBold(true);
                if (caption.Font.pointSizeF() > 0) caption.Font.setPointSizeF(caption.Font.pointSizeF() + 2);
                else caption.Font.setPixelSize(caption.Font.pixelSize() + 2);
            }
        }
        QLabel* image = LinkImage[i];
        image->setProperty("kanji", k.Kanji);
        image->setProperty("large", large);
        image->setProperty("glyphHeight", picture.GlyphHeight);
        image->setProperty("fromSheets", picture.FromSheets);
        image->setProperty("wide", wide);
        const QImage drawn = PaintLinkPicture(glyph, k.Kanji, caption.Color, kFill);
        image->setProperty("picture", drawn);  // kept for a smaller copy when many forms close up
        image->setPixmap(QPixmap::fromImage(drawn));
        image->setFixedSize(picture.Side, picture.Side);
        showInkOnly(image, drawn);
        image->show();
        QLabel* label = LinkLabel[i];
        label->setProperty("boldComma", boldComma);
        label->setFont(caption.Font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgba(caption.Color));
        label->setPalette(pal);
        QString text = k.Caption;
        if (k.LinkKind == KanjiLink::Silver) {
            // Some captions take a second line.
            if (const QString second = SilverLinkSecondLine(k.Code); !second.isEmpty()) text += QLatin1Char('\n') + second;
            label->setAlignment(Qt::AlignHCenter);
        } else if (k.LinkKind == KanjiLink::BigBlue) {
            // The five forms' own caption stays on one line.
            if (RussianData && QStringLiteral("0126").contains(k.Code) && KAI != FiveFormsKanji &&
                text.contains(QLatin1Char(' ')))
                text.replace(text.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n'));
            label->setAlignment(Qt::AlignLeft);
        } else {
            // Two references of one kind share the caption; another kind
            // keeps a few blanks clear of the picture before it.
            if (k.Code == prevBlue) text = QStringLiteral(",");
            else if (!prevBlue.isNull()) text = QStringLiteral("     ") + text;
            else if (text.size() > 19 && (midPanelCells() < 10 || silver > 0 || bigBlue > 0)) {
                // Only at a blank near the middle; a caption without one stays whole.
                if (const int cut = FindMiddleBlank(text, 5); cut > 0) text[cut - 1] = QLatin1Char('\n');
            }
            prevBlue = k.Code;
            label->setAlignment(Qt::AlignLeft);
        }
        label->setText(text);
        label->setProperty("wholeText", QVariant());  // set when a caption opens a line of references
        label->adjustSize();
        // Later forms of the same kind stand under the first caption.
        const bool sharedCaption = k.LinkKind == KanjiLink::BigBlue && text == prevBigBlueCaption;
        if (k.LinkKind == KanjiLink::BigBlue) prevBigBlueCaption = text;
        label->setVisible(!sharedCaption);
    }
    layoutLinks();
}

bool TEntry::wideLinks() const {
    return linksRight() > RadicalTableBaseWidth + 40;
}

int TEntry::linksRight() const {
    // At the widest size level the forms stand over the second column.
    if (UnfoldingLevel > 3) {
        int secondColumnX = SecondColumnX;
        if (secondColumnX <= 0) {
            // No widened layout yet: where the second column starts before boxes push it.
            const int formWidth = window() ? window()->width() : width();
            const int w = int(std::lround(std::max((formWidth - 10) / 3, BasicWidth - 23) / ScreenScale));
            secondColumnX = w + 10;
        }
        return secondColumnX - int(std::lround(MeasuredFontHeight(dfKanjiSilverRefFont))) + 50;
    }
    const int frame = BasicWidth > 0 ? std::min(BasicWidth, width()) : width();
    // A wide frame with few links keeps them near the big kanji rather than
    // at its far edge.
    // A long Cyrillic Mandarin line needs the room the links would leave.
    const bool wideChineseLabel =
        RussianEdition && !ChineseLabelRus->isHidden() && ChineseLabelRus->width() > RadicalTableBaseWidth;
    const DecodedKanji& d = LastDecodedKanji;
    if (frame > 1.3 * RadicalTableBaseWidth && midPanelCells() > 13 && linksInData(d.SilverLinks) < 3 &&
        linksInData(d.BigBlueLinks) == 0 && linksInData(d.BlueLinks) == 0 && !wideChineseLabel)
        return int(std::lround(1.3 * RadicalTableBaseWidth));
    // Otherwise the frame's own width, less what a larger caption font needs.
    return midPanelCells() > 10 ? frame - 6 * EntryFontGrowth(dfSilverLinkFont) : frame;
}

void TEntry::layoutLinks() {
    // Three variant forms in the data move the nick left in a long results
    // row, shown or hidden by the rare-forms box alike.
    const auto nickLeftOfThreeForms = [this] {
        if (linksInData(LastDecodedKanji.SilverLinks) >= 3 && linksInData(LastDecodedKanji.BigBlueLinks) == 0 &&
            midPanelCells() > 9)
            centreNick(nickMiddle() - 15, KanjiPanel->x() + KanjiPanel->width() + 4, INT_MAX);
    };
    if (m_links.isEmpty() || LinkImage.isEmpty()) {
        nickLeftOfThreeForms();
        return;
    }
    const int n = int(std::min<qsizetype>(m_links.size(), LinkImage.size()));
    auto count = [&](KanjiLink::Kind kind) {
        return int(std::count_if(m_links.begin(), m_links.end(), [kind](const KanjiLink& l) { return l.LinkKind == kind; }));
    };
    const int silver = count(KanjiLink::Silver), bigBlue = count(KanjiLink::BigBlue);
    const QRect panel = KanjiPanel->geometry();
    const int panelRight = panel.x() + panel.width();
    const int right = linksRight();
    const bool wide = wideLinks();
    // The link rows stay inside the frame, and left of the second column at
    // levels 3 and 4: it starts beside the header, and the line before it
    // stands up to 40 left of its start (辨's fourth form's caption stood
    // over that line with 30).
    int maxRight = width() - 4;
    if (UnfoldingLevel >= 3) maxRight = std::min(maxRight, firstSecondColumnX() - 45);
    // A frame resized past the wide width draws the references again in the
    // other size.
    for (int i = 0; i < n; ++i)
        if (m_links[i].LinkKind == KanjiLink::Blue && !LinkImage[i]->isHidden() &&
            LinkImage[i]->property("wide").toBool() != wide) {
            showLinks();
            return;
        }
    // Variant forms from the right edge leftwards, captions centred under them.
    const int silverGrowth = EntryFontGrowth(dfSilverLinkFont);
    int step = linksInData(LastDecodedKanji.SilverLinks) >= 3 || midPanelCells() <= 10 ? 90 : 120;
    if (!IsThisAero()) {
        const QFont f = EntryHeaderFont(dfSilverLinkFont).Font;
        step += int(std::lround(f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize()));
    }
    // Never closer than the pictures' own width, however small the caption
    // font or large the kanji font.
    const LinkPicture silverPicture = LinkPictureOf(LinkGlyph::VariantForm);
    // Beside a second column the first form, its caption centred under it,
    // keeps left of that column: from the right edge alone 辨's fourth form
    // and its caption stood over the line between the columns. The forms then
    // close up as they do at a narrow edge.
    int firstFormCap = INT_MAX;  // the first form's x at most
    if (UnfoldingLevel >= 3) {
        int reach = silverPicture.Side;
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == KanjiLink::Silver && !LinkLabel[i]->isHidden())
                reach = std::max(reach, (silverPicture.Side + LinkLabel[i]->width() + 1) / 2);
        firstFormCap = maxRight - reach;
    }
    const auto firstFormX = [&](int stepFromRight) { return std::min(right - stepFromRight, firstFormCap); };
    int spacing = std::max(silverPicture.Side + 8, wide ? silverGrowth * 8 + 90 : 70);
    // More forms than the row holds (five for one kanji) close up, right of the
    // stroke count, their captions broken in two when wider than the step.
    int leftLimit = StrokesLabel->x() + StrokesLabel->width() + 15;
    for (QLabel* l : OnLabel + QList<QLabel*>{ChineseLabel, ChineseLabelRus})
        if (!l->isHidden()) leftLimit = std::max(leftLimit, l->x() + l->width() + 8);
    int formSide = silverPicture.Side;
    bool closedUp = false;
    // Forms that would reach the big kanji (a narrow right edge at level 4)
    // close up too: held off the big kanji, they would pile on each other.
    const bool pastKanji = silver >= 2 && firstFormX(step) - (silver - 1) * spacing < panelRight + 4;
    if ((silver > 3 && bigBlue == 0 && firstFormX(step) - (silver - 1) * spacing < leftLimit) || pastKanji) {
        if (pastKanji && !(silver > 3 && bigBlue == 0)) leftLimit = panelRight + 4;
        // Closed up; when even that leaves less than a picture's width, the
        // pictures are drawn smaller to keep clear of each other.
        spacing = std::max(28, (firstFormX(std::max(60, formSide + 4)) - leftLimit) / (silver - 1));
        formSide = std::min(formSide, spacing - 4);
        step = std::max(60, formSide + 4);
        closedUp = true;
    }
    int captionStagger = 0;  // captions too wide for their step alternate between two rows
    int j = 0;
    for (int i = 0; i < n; ++i) {
        if (m_links[i].LinkKind != KanjiLink::Silver) continue;
        QLabel* image = LinkImage[i];
        QLabel* label = LinkLabel[i];
        if (label->width() > spacing - 4 && !label->text().contains(QLatin1Char('\n'))) {
            QString t = label->text();
            const qsizetype cut = t.lastIndexOf(QLatin1Char(' '));
            if (cut > 0) {
                t[cut] = QLatin1Char('\n');
                label->setText(t);
                label->adjustSize();
            }
        }
        if (image->width() != formSide) {
            const QImage picture = image->property("picture").value<QImage>();
            const QImage shown = formSide == picture.width()
                                     ? picture
                                     : picture.scaled(formSide, formSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            image->setPixmap(QPixmap::fromImage(shown));
            image->setFixedSize(formSide, formSide);
            showInkOnly(image, shown);
        }
        const int x = std::max(panelRight + 4, firstFormX(step) - j * spacing);
        // Sheet pictures have their own fixed row; font pictures stand level
        // with the big kanji, the caption just under the glyph.
        if (image->property("fromSheets").toBool()) {
            image->move(x, 25);
            label->move(x + image->width() / 2 - label->width() / 2, 75);
        } else {
            const int h = std::min(image->property("glyphHeight").toInt(), image->height() - 2);
            const int y = panel.y() + int(panel.height() / 2.0 - image->height() / WorkScale / 2);
            image->move(x, y);
            label->move(x + image->width() / 2 - label->width() / 2, int(h / WorkScale) + y + 1);
        }
        if (closedUp && label->width() > spacing - 4) captionStagger = std::max(captionStagger, label->height());
        ++j;
    }
    if (captionStagger > 0)
        for (int i = 0, seen = 0; i < n; ++i)
            if (m_links[i].LinkKind == KanjiLink::Silver && seen++ % 2 == 1)
                LinkLabel[i]->move(LinkLabel[i]->x(), LinkLabel[i]->y() + captionStagger);
    // With two forms the nick stands midway between the big kanji and them.
    if (silver >= 2) {
        int second = -1, leftmost = INT_MAX;
        for (int i = 0, seen = 0; i < n; ++i)
            if (m_links[i].LinkKind == KanjiLink::Silver) {
                if (++seen == 2) second = i;
                leftmost = std::min(leftmost, LinkImage[i]->x());
            }
        centreNick((LinkImage[second]->x() - 70) / 2 + 73, panelRight + 4, leftmost - 4);
    }
    nickLeftOfThreeForms();
    // Three forms may reach the stroke count: they move right of it.
    if (silver >= 3 && bigBlue == 0) {
        int leftmost = INT_MAX, rightmost = INT_MIN;
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == KanjiLink::Silver) {
                leftmost = std::min(leftmost, LinkImage[i]->x());
                rightmost = std::max(rightmost, LinkImage[i]->x() + LinkImage[i]->width());
                if (!LinkLabel[i]->isHidden()) rightmost = std::max(rightmost, LinkLabel[i]->x() + LinkLabel[i]->width());
            }
        // Not so far that a picture or a caption leaves the frame or reaches
        // the second column.
        const int over = std::min(StrokesLabel->x() + StrokesLabel->width() + 15 - leftmost,
                                  (UnfoldingLevel >= 3 ? maxRight : width()) - rightmost);
        if (over > 0)
            for (int i = 0; i < n; ++i)
                if (m_links[i].LinkKind == KanjiLink::Silver) {
                    LinkImage[i]->move(LinkImage[i]->x() + over, LinkImage[i]->y());
                    LinkLabel[i]->move(LinkLabel[i]->x() + over, LinkLabel[i]->y());
                }
    }
    // Big-blue forms: caption right of the big kanji, picture after it.
    int gap = wide ? 30 : 15;
    // A wide one-column frame leaves them further from the big kanji.
    if (UnfoldingLevel == 2 && width() > 1.2 * RadicalTableBaseWidth) gap += int(std::lround(panel.width() / 2.0));
    const int captionX = (panelRight > 85 ? panelRight : 85) + gap;
    int lastImageRight = -1;
    for (int i = 0; i < n; ++i) {
        if (m_links[i].LinkKind != KanjiLink::BigBlue) continue;
        QLabel* image = LinkImage[i];
        QLabel* label = LinkLabel[i];
        const bool large = image->property("large").toBool();
        const bool fromSheets = image->property("fromSheets").toBool();
        const int h = image->property("glyphHeight").toInt();
        // A large form stands level with the upper part of the big kanji, its
        // caption near the top; a small one has its caption's top at the middle.
        const int mid = int(std::lround(panel.y() + panel.height() / 3.0));
        const int f = large ? int(std::lround(panel.height() / 12.0 + panel.y()))
                            : int(std::lround(panel.height() / 2.0 + panel.y()));
        int captionY = f;
        if (large) captionY += 2 * EntryFontGrowth(dfBlueLinkFont);
        // A caption broken in two keeps its first line about where one line would be.
        const bool twoLines = label->text().contains(QLatin1Char('\n'));
        if (twoLines) captionY -= int(std::lround(label->height() / 4.0));
        if (KAI == FiveFormsKanji) {
            // One caption under the nick for all five forms, the pictures in a row below it.
            QLabel* nick = nullptr;
            for (int r = 0; r < 3 && r < NickLabel.size(); ++r)
                if (!NickLabel[r]->isHidden()) nick = NickLabel[r];
            const int nickX = !NickLabel.isEmpty() && !NickLabel[0]->isHidden() ? NickLabel[0]->x() : captionX;
            if (!label->isHidden()) label->move(nickX, (nick ? nick->y() + nick->height() : panel.y()) + 10);
            QLabel* shared = label;
            for (int c = i; c >= 0 && shared->isHidden(); --c) shared = LinkLabel[c];
            image->move(lastImageRight < 0 ? panel.width() + 60 : lastImageRight + 11, shared->y() + shared->height() + 5);
            lastImageRight = image->x() + image->width();
            continue;
        }
        // Never over the nick, which here stands right of the big kanji too;
        // the picture goes down with its caption.
        int below = 0;
        for (QLabel* nick : NickLabel)
            if (!nick->isHidden() &&
                nick->geometry().intersects(QRect(captionX, captionY + below, label->width(), label->height())))
                below = nick->y() + nick->height() + 2 - captionY;
        captionY += below;
        label->move(captionX, captionY);
        const int lineHeight = twoLines ? label->height() / 2 : label->height();
        const int imageY =
            below + (fromSheets ? (large ? f : f - 5)
                     : large    ? mid - int(std::lround((h - 25) / WorkScale / 2)) - 1
                                : int(std::lround(lineHeight / ScreenScale / 2 + f - h / WorkScale / 2)));
        const int x = lastImageRight < 0 ? label->x() + label->width() + 8
                      : label->isHidden() ? lastImageRight + 11
                                          : std::max(lastImageRight + 11, label->x());
        if (!label->isHidden() && lastImageRight >= 0) {
            // A caption of another kind follows the previous picture.
            label->move(lastImageRight + 11, captionY);
            image->move(label->x() + label->width() + 8, imageY);
        } else {
            image->move(x, imageY);
        }
        lastImageRight = image->x() + image->width();
    }
    // Two or more variant forms make room for the big-blue ones: for each of
    // them they move down, and left (right with three forms).
    if (silver >= 2 && bigBlue > 0) {
        QPoint by((silver >= 3 ? 20 : -48) * bigBlue, 60 * bigBlue);
        // Never past the frame's edges: several form-of links would push the
        // forms out of sight, to the left with two forms, to the right with
        // three or more (a fourth form and its caption were cut); nor into
        // the second column.
        int formsLeft = INT_MAX, formsRight = INT_MIN;
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == KanjiLink::Silver) {
                formsLeft = std::min({formsLeft, LinkImage[i]->x(), LinkLabel[i]->isHidden() ? INT_MAX : LinkLabel[i]->x()});
                formsRight = std::max({formsRight, LinkImage[i]->x() + LinkImage[i]->width(),
                                       LinkLabel[i]->isHidden() ? INT_MIN : LinkLabel[i]->x() + LinkLabel[i]->width()});
            }
        if (by.x() < 0) by.setX(std::max(by.x(), std::min(0, 4 - formsLeft)));
        if (by.x() > 0) by.setX(std::min(by.x(), std::max(0, maxRight - formsRight)));
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == KanjiLink::Silver) {
                LinkImage[i]->move(LinkImage[i]->pos() + by);
                LinkLabel[i]->move(LinkLabel[i]->pos() + by);
            }
    }
    // Cross-references: under the big-blue line, or level with the big kanji.
    const int f = bigBlue > 0 ? panel.y() + panel.height() + 20 : int(std::lround(panel.height() / 2.0 + panel.y()));
    int prevX = -1;
    int firstCaptionHeight = 0;
    for (int i = 0; i < n; ++i) {
        if (m_links[i].LinkKind != KanjiLink::Blue) continue;
        QLabel* image = LinkImage[i];
        QLabel* label = LinkLabel[i];
        // A caption that opened a line below in an earlier layout gets its
        // blanks back.
        if (const QString whole = label->property("wholeText").toString(); !whole.isEmpty()) {
            label->setText(whole);
            label->adjustSize();
            label->setProperty("wholeText", QVariant());
        }
        const int h = image->property("glyphHeight").toInt();
        int x;
        if (prevX < 0) {
            // In a wide frame at level 2 the first reference moves right
            // by a share of the room the variant forms leave.
            int a = 120;
            if (UnfoldingLevel == 2 && width() > RadicalTableBaseWidth && m_links[i].Code != QLatin1Char('8')) {
                int w = width(), d = 4;
                for (int j = linksInData(LastDecodedKanji.SilverLinks); j > 0; --j, d *= 2)
                    w -= int(std::lround(1.5 * MeasuredFontHeight(dfKanjiSilverRefFont)));
                for (int j = linksInData(LastDecodedKanji.BigBlueLinks); j > 0; --j, d *= 2)
                    w -= int(std::lround(1.5 * MeasuredFontHeight(dfKanjiBigBlueRefFont)));
                if (w > RadicalTableBaseWidth) a = int(std::lround(double(w - RadicalTableBaseWidth) / d)) + 120;
            }
            x = std::max(a, panelRight + 15);
            for (QLabel* nick : NickLabel)
                if (!nick->isHidden() && nick->y() + nick->height() > f && nick->x() + nick->width() + 5 > x)
                    x = nick->x() + nick->width() + 5;
            firstCaptionHeight = label->height();
        } else {
            // Just past the previous glyph.
            x = int(h / WorkScale) + prevX + 3;
        }
        // A caption broken in two moves up by a third of its height.
        label->move(x, f - (label->text().contains(QLatin1Char('\n')) ? int(std::lround(label->height() / 3.0)) : 0));
        // The larger bold "," of a shared caption sits a little right and lower.
        if (label->property("boldComma").toBool()) label->move(x + 3, f + 3);
        // Sheet pictures are lifted a little above the caption's top; font
        // pictures are centred on the first caption, larger glyphs a little higher.
        const int imageY = image->property("fromSheets").toBool()
                               ? f - (wide ? 5 : 2)
                               : int(std::lround(firstCaptionHeight / ScreenScale / 2 + f - h / WorkScale / 2 -
                                                 (h - 17) / WorkScale / 5));
        image->move(label->x() + label->width() + 7, imageY);
        // In a nine-cell panel the first variant form and its caption step right,
        // clear of this reference's English caption.
        if (prevX < 0 && m_links[i].Code == QLatin1Char('8') && InterfaceLanguage == LangEnglish && silver > 0 &&
            midPanelCells() == 9) {
            const auto first = std::find_if(m_links.begin(), m_links.begin() + n,
                                            [](const KanjiLink& l) { return l.LinkKind == KanjiLink::Silver; });
            if (first != m_links.begin() + n) {
                const auto s = first - m_links.begin();
                LinkImage[s]->move(LinkImage[s]->x() + 20, LinkImage[s]->y());
                LinkLabel[s]->move(LinkLabel[s]->x() + 20, LinkLabel[s]->y());
            }
        }
        prevX = image->x();
    }
    // The link rows are placed by the big kanji and the frame's edge alone:
    // in a narrow frame, beside three forms or under the big kanji they may
    // meet the On readings, the Mandarin line or each other. A row that meets
    // any of them moves right past them when the frame has the room (left of
    // the second column in a widened entry), else down under them.
    // What meets is judged by what is drawn: a picture by its glyph, whose
    // blank margin paints nothing; pictures whose boxes met by a few pixels
    // with their glyphs apart sent 土's and 水's form-of links under the forms.
    struct Placed {
        QRect drawn;
        bool text;  // a line of the readings: every row keeps 6 from it
    };
    QList<Placed> placed;
    for (QLabel* l : OnLabel + QList<QLabel*>{StrokesLabel, KokujiLabel, ChineseLabel, ChineseLabelRus, OnImage})
        if (l && !l->isHidden()) placed << Placed{l->geometry(), true};
    for (QLabel* l : NickLabel + QList<QLabel*>{KanjiPanel, GradeImage, JimmeiImage, NewJoyoImage, RemovedFromJoyoImage})
        if (l && !l->isHidden()) placed << Placed{l->geometry(), false};
    // The placed items grown by the room a row keeps from them: closer than 6
    // to the readings, a caption after the pinyin read as one word with it
    // ("тя́ньОригинальная") and a picture touched it; from the nick, the big
    // kanji and the rows before, each kind keeps its own spacing.
    const auto keptFrom = [&](int otherGap) {
        QList<QRect> out;
        for (const Placed& p : placed) {
            const int g = p.text ? 6 : otherGap;
            out << p.drawn.adjusted(-g, -g, g, g);
        }
        return out;
    };
    // A row's boxes and what each of its pictures and captions draws: one
    // part meeting a placed item moves the row, not the rectangle round all.
    struct Row {
        QRect box;
        QList<QRect> parts;
    };
    const auto partsOf = [&](const auto& inRow) {
        Row row;
        for (int i = 0; i < n; ++i)
            if (inRow(i))
                for (QLabel* l : {LinkImage[i], LinkLabel[i]})
                    if (!l->isHidden()) {
                        row.box |= l->geometry();
                        row.parts << drawnPart(l);
                    }
        return row;
    };
    const auto rowOf = [&](KanjiLink::Kind kind) {
        return partsOf([&](int i) { return m_links[i].LinkKind == kind; }).box;
    };
    // The move that takes a row's parts clear of the placed items, the row's
    // boxes kept left of maxRight when it moves right.
    const auto clearOf = [&](const Row& row, int otherGap) {
        int partsRight = INT_MIN;
        for (const QRect& p : row.parts) partsRight = std::max(partsRight, p.right());
        return ClearOfHeaderItems(row.parts, keptFrom(otherGap),
                                  std::max(maxRight, row.box.right()) - (row.box.right() - partsRight));
    };
    for (KanjiLink::Kind kind : {KanjiLink::Silver, KanjiLink::BigBlue, KanjiLink::Blue}) {
        QRect row = rowOf(kind);
        if (row.isEmpty()) continue;
        // A row placed from the frame's right edge (or just past the second
        // column's start at level 4) would stand over the second column,
        // which starts beside the header: it moves left of it, as far as the
        // big kanji allows. So does a row of references or forms that runs
        // past the frame's right edge at level 2 (form-of links there take a
        // line each instead).
        if (KAI != FiveFormsKanji && (UnfoldingLevel >= 3 || kind != KanjiLink::BigBlue) && row.right() > maxRight) {
            int leftmost = panelRight + 4;
            // At level 2 only as far as the header items beside it allow
            // (the stroke count under the big kanji's corner).
            if (UnfoldingLevel < 3)
                for (const Placed& p : placed)
                    if (const QRect& r = p.drawn; r.right() < row.left() && r.bottom() >= row.top() && r.top() <= row.bottom())
                        leftmost = std::max(leftmost, r.right() + 3);
            const int dx = std::min(row.right() - maxRight, std::max(0, row.left() - leftmost));
            for (int i = 0; i < n; ++i)
                if (m_links[i].LinkKind == kind)
                    for (QLabel* l : {LinkImage[i], LinkLabel[i]}) l->move(l->x() - dx, l->y());
            row.translate(-dx, 0);
        }
        // Form-of links still too wide for that room (or, at level 2, for the
        // frame) take a line each.
        if (kind == KanjiLink::BigBlue && KAI != FiveFormsKanji && row.right() > maxRight) {
            int lineX = -1, lineBottom = 0;
            for (int i = 0; i < n; ++i) {
                if (m_links[i].LinkKind != kind) continue;
                QLabel* image = LinkImage[i];
                QLabel* label = LinkLabel[i];
                const int left = label->isHidden() ? image->x() : std::min(label->x(), image->x());
                const int top = label->isHidden() ? image->y() : std::min(label->y(), image->y());
                if (lineX < 0) {
                    lineX = left;
                } else {
                    const QPoint by(lineX - left, lineBottom + 4 - top);
                    image->move(image->pos() + by);
                    label->move(label->pos() + by);
                }
                lineBottom = std::max(image->y() + image->height(), label->isHidden() ? 0 : label->y() + label->height());
            }
            row = rowOf(kind);
        }
        // Cross-references still too wide go on in lines below, under the
        // first caption; the references of one kind go down together when
        // they fit on a line, and a caption that opens a line loses the
        // blanks that kept it off the picture before it.
        if (kind == KanjiLink::Blue && row.right() > maxRight) {
            const QList<int> lineOf = wrapReferences(m_links, LinkImage, LinkLabel, row.left(), row.top(), maxRight);
            // Each line keeps clear of the header on its own: a line that
            // meets the readings under the big kanji moves, the lines above
            // it stay; the lines under it go down as far, to keep their order.
            int down = 0;
            for (int line = 0; lineOf.contains(line); ++line) {
                Row r = partsOf([&](int i) { return lineOf.value(i, -1) == line; });
                r.box.translate(0, down);
                for (QRect& p : r.parts) p.translate(0, down);
                // A little more room than a row's: a caption right after the
                // pinyin read as one word with it.
                const QPoint move = QPoint(0, down) + clearOf(r, 6);
                for (int i = 0; i < n; ++i)
                    if (lineOf.value(i, -1) == line)
                        for (QLabel* l : {LinkImage[i], LinkLabel[i]}) l->move(l->pos() + move);
                for (const QRect& p : r.parts) placed << Placed{p.translated(move - QPoint(0, down)), false};
                down = move.y();
            }
            continue;
        }
        // The variant forms come first and the others keep clear of them; the
        // forms too keep off the header (three of them reach the Mandarin line).
        // The forms move only off what they really cover: their spacing
        // from the nick and the big kanji is their own.
        // The five forms under the nick too: their row reaches the Mandarin line.
        // References keep the room a wrapped line keeps from everything.
        const Row drawnRow = partsOf([&](int i) { return m_links[i].LinkKind == kind; });
        const QPoint move = clearOf(drawnRow, kind == KanjiLink::Silver ? 0 : kind == KanjiLink::Blue ? 6 : 2);
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == kind)
                for (QLabel* l : {LinkImage[i], LinkLabel[i]}) l->move(l->pos() + move);
        for (const QRect& p : drawnRow.parts) placed << Placed{p.translated(move), false};
    }
    for (int i = 0; i < n; ++i) {
        LinkImage[i]->raise();
        LinkLabel[i]->raise();
        if (!LinkLabel[i]->isHidden()) m_onBottom = std::max(m_onBottom, LinkLabel[i]->y() + LinkLabel[i]->height());
        m_onBottom = std::max(m_onBottom, LinkImage[i]->y() + LinkImage[i]->height());
    }
}

int TEntry::nickMiddle() const {
    int minX = INT_MAX, maxX = INT_MIN;
    for (QLabel* l : NickLabel)
        if (!l->isHidden()) {
            minX = std::min(minX, l->x());
            maxX = std::max(maxX, l->x() + l->width());
        }
    return minX == INT_MAX ? 0 : (minX + maxX) / 2;
}

// Moves the nick lines so their middle stands at x centre, kept between left
// and right.
void TEntry::centreNick(int centre, int left, int right) {
    int minX = INT_MAX, maxX = INT_MIN;
    for (QLabel* l : NickLabel)
        if (!l->isHidden()) {
            minX = std::min(minX, l->x());
            maxX = std::max(maxX, l->x() + l->width());
        }
    if (minX == INT_MAX) return;
    int dx = centre - (minX + maxX) / 2;
    if (maxX + dx > right) dx = right - maxX;
    if (minX + dx < left) dx = left - minX;
    for (QLabel* l : NickLabel)
        if (!l->isHidden()) l->move(l->x() + dx, l->y());
}

void TEntry::linkClick(int kanji, Qt::KeyboardModifiers modifiers) {
    if (kanji <= 0) return;
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (m == Qt::ShiftModifier) {
        if (services.SendToWordSearch) services.SendToWordSearch(kanji);
    } else if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (services.OpenInExtraEntry) services.OpenInExtraEntry(kanji, m == Qt::ControlModifier ? 1 : 2);
    } else if (m == Qt::AltModifier) {
        if (services.AddKanjiToDrill) services.AddKanjiToDrill(kanji);
    } else {
        InsertEntry(kanji);
    }
}
