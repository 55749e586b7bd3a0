#include "mainwindow/widgets/help/HelpFrame.h"

#include "data/ProgramState.h"
#include "mainwindow/HelpContents.h"
#include "platform/os/Shell.h"
#include "toolkit/ControlGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

#include <map>
#include <utility>

namespace {
QString tr3(int language, const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(language == 2 ? ru : language == 3 ? it : en);
}
}  // namespace

THelpForm::THelpForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("HelpForm"));
    resize(669, 531);
    // Spread over the middle column, the help hides the entry under it.
    setAutoFillBackground(true);
    TheBrowser = new QTextBrowser(this);
    TheBrowser->setObjectName(QStringLiteral("TheBrowser"));
    TheBrowser->setOpenLinks(false);
    TheBrowser->setFocusPolicy(Qt::NoFocus);
    WelcomeCheckBox = new QCheckBox(this);
    WelcomeCheckBox->setChecked(true);
    WelcomeCheckBox->installEventFilter(this);
    HelpComboBox = new QComboBox(this);
    HelpComboBox->setObjectName(QStringLiteral("HelpComboBox"));
    HelpComboBox->setMaxVisibleItems(10);
    GoBackButton = new QToolButton(this);
    GoBackButton->setArrowType(Qt::LeftArrow);
    GoForwardButton = new QToolButton(this);
    GoForwardButton->setArrowType(Qt::RightArrow);
    AboutButton = new QPushButton(this);
    WWWButton = new QPushButton(QStringLiteral("WWW"), this);
    WWWButton->setObjectName(QStringLiteral("WWWButton"));
    FoldDownButton = new QToolButton(this);
    FoldDownButton->setText(QStringLiteral("«"));
    UnfoldButton = new QToolButton(this);
    UnfoldButton->setText(QStringLiteral("»"));
    FoldDownButton->hide();
    UnfoldButton->hide();
    ItalianHelpCheckBox = new QCheckBox(QStringLiteral("Aiuto in italiano"), this);
    ItalianHelpCheckBox->setChecked(true);
    ItalianHelpCheckBox->hide();
    // Their hints stand 11 left of the button's right edge and 27 above its bottom.
    for (QToolButton* b : {GoBackButton, GoForwardButton}) {
        b->setFixedSize(24, 24);
        b->setProperty("hintAt", QPoint(b->width() - 11, b->height() - 27));
    }
    for (QToolButton* b : {FoldDownButton, UnfoldButton}) b->setFixedSize(21, 21);

    // Back and forward load pages too.
    connect(TheBrowser, &QTextBrowser::historyChanged, this, [this] {
        if (TheBrowser->source() != m_handledSource) TheBrowserDidFinishLoad();
    });
    connect(TheBrowser, &QTextBrowser::anchorClicked, this, &THelpForm::linkClicked);
    connect(TheBrowser, &QTextBrowser::backwardAvailable, GoBackButton, &QWidget::setEnabled);
    connect(TheBrowser, &QTextBrowser::forwardAvailable, GoForwardButton, &QWidget::setEnabled);
    // The kanji hint of the page left behind goes before the browser moves on.
    connect(GoBackButton, &QToolButton::clicked, this, [this] {
        if (HideKanjiHint) HideKanjiHint();
        TheBrowser->backward();
    });
    connect(GoForwardButton, &QToolButton::clicked, this, [this] {
        if (HideKanjiHint) HideKanjiHint();
        TheBrowser->forward();
    });
    connect(HelpComboBox, &QComboBox::currentIndexChanged, this, &THelpForm::HelpComboBoxChange);
    connect(WelcomeCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (WelcomeChanged) WelcomeChanged(on);
    });
    connect(ItalianHelpCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        HelpDirectory = help::HelpDirectory(help::LanguageFolder(m_russianEdition, on));
        if (!HelpPageName.isEmpty()) Nav(HelpPageName);  // the same page and anchor from the other folder
    });
    connect(FoldDownButton, &QToolButton::clicked, this, [this] { FoldDown(); });
    connect(UnfoldButton, &QToolButton::clicked, this, [this] {
        IsFolded = false;
        ArrangeHelpFrame(2);
    });
    connect(AboutButton, &QPushButton::clicked, this, [this] {
        if (ShowAbout) ShowAbout();
    });
    connect(WWWButton, &QPushButton::clicked, this, [this] {
        if (PopupWebResources) PopupWebResources(WWWButton->mapToGlobal(QPoint(-20, WWWButton->height() + 1)));
    });
}

void THelpForm::FormCreate(int language, bool russianEdition, bool italianDatabase) {
    m_language = language;
    m_russianEdition = russianEdition;
    ItalianHelpCheckBox->setVisible(italianDatabase);
    HelpDirectory = help::HelpDirectory(help::LanguageFolder(russianEdition, italianDatabase && ItalianHelpCheckBox->isChecked()));
    // The Russian edition's English text names this program, not the other edition.
    WelcomeCheckBox->setText(russianEdition ? tr3(language, "Open this tab every time you start Velmora",
                                                  "Открывать эту вкладку при каждом запуске словаря",
                                                  "Apri questa tab ogni volta che apri Zorvane")
                                            : tr3(language, "Open this tab every time you start Zorvane",
                                                  "Открывать эту вкладку при каждом запуске словаря",
                                                  "Apri questa tab ogni volta che apri Zorvane"));
    fitWelcomeCaption();
    GoBackButton->setToolTip(tr3(language, "Back", "Назад", "Indietro"));
    GoForwardButton->setToolTip(tr3(language, "Forward", "Вперед", "Inoltra"));
    AboutButton->setText(tr3(language, "About", "О программе", "Info su Zorvane"));
    FoldDownButton->setToolTip(tr3(language, "Fold down", "Свернуть", "Comprimi in basso"));
    UnfoldButton->setToolTip(tr3(language, "Unfold", "Развернуть", "Espandi"));

    ComboBoxChangedManually = false;
    HelpComboBox->clear();
    for (const help::ComboItem& c : help::ComboItems())
        if (!help::ComboItemDropped(c.tag, russianEdition, UWPPackage))
            HelpComboBox->addItem(help::Caption(c.english, c.russian, c.italian, help::CaptionLanguage(russianEdition, language)), c.tag);
    // The lines made anew keep the one of what the frame shows: the same
    // page loaded again after a switch of language changes nothing.
    selectComboTag(Tag == 100 ? 0 : Tag);
    if (TheContents) fillContents();
    ComboBoxChangedManually = true;
    IsFolded = false;
}

// The contents tree shows only in the wide shape of the detailed help: it
// is made, and filled in the language in force, the first time that shows.
void THelpForm::makeContents() {
    TheContents = new QTreeWidget(this);
    TheContents->setObjectName(QStringLiteral("TheContents"));
    TheContents->setHeaderHidden(true);
    TheContents->setRootIsDecorated(true);
    setTabOrder(TheBrowser, TheContents);  // where it stood when it was made with the panel
    connect(TheContents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item || !ComboBoxChangedManually) return;
        const QString page = item->data(0, Qt::UserRole).toString();
        if (!page.isEmpty() && page != HelpPageName) Nav(page);
    });
    fillContents();
}

void THelpForm::fillContents() {
    const bool manual = std::exchange(ComboBoxChangedManually, false);
    TheContents->clear();
    std::map<int, QTreeWidgetItem*> lastAtLevel;
    for (const help::ContentsItem& i : help::Contents()) {
        QTreeWidgetItem* parentItem = i.level > 0 ? lastAtLevel[i.level - 1] : nullptr;
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(TheContents);
        item->setText(0, help::Caption(i.english, i.russian, i.italian, help::CaptionLanguage(m_russianEdition, m_language)));
        item->setData(0, Qt::UserRole, QString::fromLatin1(i.page));
        item->setData(0, Qt::UserRole + 1, i.number);
        item->setHidden(help::ItemHidden(i.number, m_russianEdition));
        lastAtLevel[i.level] = item;
    }
    ComboBoxChangedManually = manual;
}

// 200 beside the small table glyphs, 250 beside the larger ones; wider
// where its longest caption needs it (the Russian and Italian ones run
// longer), up to a third of the frame.
int THelpForm::contentsWidth(int frameWidth) const {
    const int designed = RadicalButtonSize <= 16 ? 200 : 250;
    const QFontMetrics fm = TheContents->fontMetrics();
    int need = 0;
    for (QTreeWidgetItemIterator it(TheContents); *it; ++it) {
        if ((*it)->isHidden()) continue;
        int depth = 1;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        need = std::max(need, depth * TheContents->indentation() + fm.horizontalAdvance((*it)->text(0)));
    }
    // The frame, the vertical scroll bar and the item's own margins.
    need += 2 * TheContents->frameWidth() + TheContents->verticalScrollBar()->sizeHint().width() + 12;
    return std::max(designed, std::min(need, frameWidth / 3));
}

QTreeWidgetItem* THelpForm::contentsItem(int number) const {
    if (!TheContents) return nullptr;
    for (QTreeWidgetItemIterator it(TheContents); *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 1).toInt() == number) return *it;
    return nullptr;
}

bool THelpForm::wide() const { return Tag == 100 && !IsFolded; }

void THelpForm::Nav(const QString& page) {
    HelpPageName = page;
    TheBrowser->setSource(QUrl(QStringLiteral("qrc") + HelpDirectory + page));
    if (TheBrowser->source() != m_handledSource) TheBrowserDidFinishLoad();
}

void THelpForm::ShowChapter(const QString& chapterName) {
    if (BeforeChapter) BeforeChapter();
    // A special document (the quick help ...) opens narrow, as from the combo
    // box; a page that is also a chapter (the sponsorship page) is read as one.
    const help::SpecialDocument* d = help::SpecialDocumentOfPage(chapterName);
    if (d && help::ItemOfPage(chapterName.section(QLatin1Char('#'), 0, 0)) < 0) {
        ShowIt(d->index);
        return;
    }
    ComboBoxChangedManually = false;
    Nav(chapterName);
    ShowItBig();
    ComboBoxChangedManually = true;
}

void THelpForm::ShowItBig() {
    TheCaption = tr3(m_language, "Help", "Справка", "Aiuto");
    WelcomeCheckBox->hide();
    Tag = 100;
    const bool manual = ComboBoxChangedManually;
    ComboBoxChangedManually = false;
    HelpComboBox->setCurrentIndex(1);
    ComboBoxChangedManually = manual;
    ArrangeHelpFrame(2);
}

// Lines dropped for the edition shift the ones below them, so a document is
// found by its tag; one the edition does not offer leaves the box as it is.
void THelpForm::selectComboTag(int tag) {
    const int index = HelpComboBox->findData(tag);
    if (index >= 0) HelpComboBox->setCurrentIndex(index);
}

void THelpForm::ShowIt(int documentIndex) {
    const help::SpecialDocument* d = help::SpecialDocumentOf(documentIndex);
    if (!d) return;
    const bool manual = ComboBoxChangedManually;
    ComboBoxChangedManually = false;
    selectComboTag(documentIndex);
    WelcomeCheckBox->setVisible(documentIndex == 1);
    // The frame shows the document before its page loads: a page that is
    // also a chapter (the sponsorship page) then stays the document.
    Tag = documentIndex;
    // The sponsorship page belongs to the Russian edition; elsewhere the
    // item is only selected.
    if (documentIndex != 5 || m_russianEdition) Nav(QString::fromLatin1(d->page));
    ComboBoxChangedManually = manual;
    ArrangeHelpFrame(1);
}

void THelpForm::FoldDown() {
    if (isVisible() && Tag == 100 && !IsFolded) {
        IsFolded = true;
        ArrangeHelpFrame(1);
    }
}

void THelpForm::ArrangeHelpFrame(int theWidth) {
    const bool wideShape = theWidth == 2;
    if (wideShape) IsFolded = false;
    if (wideShape && !TheContents) makeContents();
    if (TheContents) TheContents->setVisible(wideShape);
    FoldDownButton->setVisible(wideShape);
    UnfoldButton->setVisible(!wideShape && Tag == 100 && IsFolded);
    if (ArrangeInWindow) ArrangeInWindow(wideShape);
    show();
    SetSizes();
}

void THelpForm::SetSizes() {
    const int w = width(), h = height();
    const bool wideShape = TheContents && TheContents->isVisible();
    GoBackButton->move(6, 7);
    GoForwardButton->move(34, 7);
    const int x = 66;
    // The chapter box shows its longest item whole (the captions differ a lot
    // between languages), as far as its room allows; where it does not, the
    // box takes a smaller font rather than cut an item.
    const auto longestIn = [this](const QFont& f) {
        int longest = 0;
        const QFontMetrics fm(f);
        for (int i = 0; i < HelpComboBox->count(); ++i)
            longest = std::max(longest, fm.horizontalAdvance(HelpComboBox->itemText(i)));
        return longest;
    };
    const auto smallest = [this] {
        QFont f = font();
        if (f.pointSizeF() > 0) f.setPointSizeF(6);
        else f.setPixelSize(8);
        return f;
    };
    const auto fitBox = [&](int room) {
        QFont boxFont = font();
        if (boxFont.pointSizeF() > 0) {
            while (boxFont.pointSizeF() > 6 && longestIn(boxFont) + 34 > room)
                boxFont.setPointSizeF(boxFont.pointSizeF() - 0.5);
        } else {
            while (boxFont.pixelSize() > 8 && longestIn(boxFont) + 34 > room) boxFont.setPixelSize(boxFont.pixelSize() - 1);
        }
        if (HelpComboBox->font() != boxFont) HelpComboBox->setFont(boxFont);
        return std::min(std::max({120, longestIn(boxFont) + 34, HelpComboBox->minimumSizeHint().width()}), room);
    };
    const int welcome = !WelcomeCheckBox->isHidden() ? 26 : 0;
    const int italian = !ItalianHelpCheckBox->isHidden() ? 26 : 0;
    // Wide: the chapter box and the fold button stand over the contents
    // tree, which widens for them up to a third of the frame; a frame too
    // narrow for that keeps one row across it.
    const int foldWidth = FoldDownButton->width();
    const int rowNeed = x - 6 + longestIn(font()) + 34 + 10 + foldWidth;
    const int rowLeast = x - 6 + longestIn(smallest()) + 34 + 10 + foldWidth;
    const int cw = wideShape ? std::max(contentsWidth(w), std::min(w / 3, rowNeed)) : 0;
    if (wideShape && cw >= rowLeast) {
        // About and WWW under the tree; the page takes the rest from the top.
        const int comboWidth = fitBox(6 + cw - x - foldWidth - 10);
        HelpComboBox->setGeometry(x, 7, comboWidth, 24);
        FoldDownButton->move(x + comboWidth + 10, 9);
        UnfoldButton->move(FoldDownButton->pos());
        const int buttonsY = h - 30 - italian;
        TheContents->setGeometry(6, 38, cw, std::max(50, buttonsY - 10 - 38));
        // They share the tree's width: in Italian About takes what WWW
        // leaves, otherwise the reverse; About keeps its caption whole where
        // that leaves WWW 40 pixels.
        const int shared = cw - 10;
        const bool italianInterface = m_language == LangItalian;
        const int fixedWidth = italianInterface ? WWWButton->sizeHint().width() : AboutButton->sizeHint().width();
        const int aboutWidth = std::max(italianInterface ? shared - fixedWidth : fixedWidth,
                                        std::min(AboutButton->sizeHint().width(), shared - 40));
        AboutButton->setGeometry(6, buttonsY, std::max(40, aboutWidth), 24);
        WWWButton->setGeometry(AboutButton->geometry().right() + 1 + 10, buttonsY,
                               std::max(40, shared - AboutButton->width()), 24);
        TheBrowser->setGeometry(6 + cw + 8, 8, std::max(50, w - cw - 19), std::max(50, h - 8 - 6 - italian));
    } else {
        const int comboWidth = fitBox(std::max(120, w - x - 6));
        HelpComboBox->setGeometry(x, 7, comboWidth, 24);
        int bx = x + comboWidth + 10;
        const int aboutWidth = std::max(80, AboutButton->sizeHint().width());
        const int foldRoom = FoldDownButton->isHidden() && UnfoldButton->isHidden() ? 0 : 8 + foldWidth;
        // About and WWW go under the chapter box where they do not fit beside it.
        int buttonsY = 7, top = 38;
        if (bx + aboutWidth + 10 + 60 + foldRoom > w - 4) {
            bx = 66;
            buttonsY = 35;
            top = 66;
        }
        AboutButton->setGeometry(bx, buttonsY, aboutWidth, 24);
        WWWButton->setGeometry(bx + aboutWidth + 10, buttonsY, 60, 24);
        FoldDownButton->move(bx + aboutWidth + 80, buttonsY + 2);
        UnfoldButton->move(bx + aboutWidth + 80, buttonsY + 2);
        if (wideShape) {
            const int tree = contentsWidth(w);
            TheContents->setGeometry(6, top, tree, std::max(50, h - top - 10 - italian));
            TheBrowser->setGeometry(6 + tree + 8, top, std::max(50, w - tree - 19), std::max(50, h - top - 6 - italian));
        } else {
            TheBrowser->setGeometry(5, top, std::max(50, w - 10), std::max(50, h - top - 6 - welcome - italian));
        }
    }
    WelcomeCheckBox->setGeometry(5, h - 26 - italian, w - 10, 22);
    ItalianHelpCheckBox->setGeometry(5, h - 26, w - 10, 22);
    fitWelcomeCaption();
}

void THelpForm::fitWelcomeCaption() {
    // Fitted only where it shows: every size tried loads a font, and a hidden
    // panel's widths are not final yet. A hidden caption is fitted on showing.
    if (!WelcomeCheckBox->isVisible()) {
        m_fitCaptionWhenShown = true;
        return;
    }
    m_fitCaptionWhenShown = false;
    // A long caption in a narrow panel takes a smaller font rather than lose its end.
    QFont f = font();
    const int room = WelcomeCheckBox->width() - WelcomeCheckBox->iconSize().width() - 12;
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(WelcomeCheckBox->text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    WelcomeCheckBox->setFont(f);
}

bool THelpForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == WelcomeCheckBox && e->type() == QEvent::Show && m_fitCaptionWhenShown) fitWelcomeCaption();
    return QFrame::eventFilter(watched, e);
}

void THelpForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    SetSizes();
}

void THelpForm::TheBrowserDidFinishLoad() {
    const QUrl source = TheBrowser->source();
    m_handledSource = source;
    QString page = help::PageNameOf(source.path());
    if (source.hasFragment()) page += QLatin1Char('#') + source.fragment();
    HelpPageName = page;
    const int number = help::ItemOfPage(page) >= 0 ? help::ItemOfPage(page) : help::ItemOfPage(page.section(QLatin1Char('#'), 0, 0));
    const bool manual = ComboBoxChangedManually;
    ComboBoxChangedManually = false;
    // The page of the document the frame shows is no move into the detailed
    // help, though it is a chapter too (the sponsorship page of the Russian
    // contents): it keeps its narrow shape and its own line. Widened on
    // load, the page the user just chose as a document would come up as the
    // detailed help, the box jumping off the line the user picked.
    const help::SpecialDocument* own = Tag != 100 ? help::SpecialDocumentOf(Tag) : nullptr;
    const bool ownDocument = number >= 0 && own && page.section(QLatin1Char('#'), 0, 0) == QLatin1String(own->page);
    if (ownDocument) {
        selectComboTag(Tag);
    } else if (number >= 0 && Tag != 100) {
        Tag = 100;
        HelpComboBox->setCurrentIndex(1);
        if (!IsFolded) ArrangeHelpFrame(2);
    } else if (const help::LoadedDocument* d = help::LoadedDocumentOfPage(page)) {
        Tag = d->tag;
        selectComboTag(help::ComboItems()[size_t(d->comboIndex)].tag);
        WelcomeCheckBox->setVisible(d->tag == 1);
        ArrangeHelpFrame(1);
    }
    if (TheContents && TheContents->isVisible() && number >= 0) {
        for (int p : help::ParentsOf(number))
            if (QTreeWidgetItem* item = contentsItem(p)) item->setExpanded(true);
        if (QTreeWidgetItem* item = contentsItem(number)) TheContents->setCurrentItem(item);
    }
    ComboBoxChangedManually = manual;
    GoBackButton->setEnabled(TheBrowser->isBackwardAvailable());
    GoForwardButton->setEnabled(TheBrowser->isForwardAvailable());
    SetSizes();
    if (PageLoaded && !IsFolded) PageLoaded(page);
}

void THelpForm::HelpComboBoxChange(int index) {
    if (!ComboBoxChangedManually || index < 0) return;
    const int tag = HelpComboBox->itemData(index).toInt();
    if (tag == 0) ShowChapter(QStringLiteral("main.htm"));
    else ShowIt(tag);
}

void THelpForm::linkClicked(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // Outside pages (the payment service's among them) open in the system's
    // browser: the help's own viewer shows only the local help pages, so
    // the frame never takes a shape for an outside page.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        ShellOpen(url);
        return;
    }
    if (url.isRelative()) {
        Nav(url.toString());
        return;
    }
    // Pages of this help only: nothing outside the help folder is opened.
    const QString page = help::PageNameOf(url.path()) + (url.hasFragment() ? QLatin1Char('#') + url.fragment() : QString());
    Nav(page);
}
