#include "words/widgets/WordResults.h"

#include "data/ProgramState.h"

#include <QSignalBlocker>
#include "data/SmartCursor.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphInk.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/WordCaption.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordHints.h"
#include "words/widgets/WordHistoryView.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace words {

namespace {
// Entries of BoF whose glyph choices the results follow: "Phonetic
// dictionary" for the words, "Phonetic dictionary (links)" for the words a
// meaning links to and for the samples under a meaning.
constexpr int kWordDictionaryGlyphs = 5;
constexpr int kWordLinkGlyphs = 6;

// The column buttons' pictures: one, two or three narrow columns. Disabled
// they take the colour of the other buttons' disabled text: the style's own
// greying leaves thin dark lines looking usable.
QIcon ColumnsIcon(int n, const QColor& disabled) {
    auto picture = [n](const QColor& c) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(c);
        const int w = n == 1 ? 7 : (n == 2 ? 6 : 4);
        const int step = w + 1;
        const int left = (16 - (n * step - 1)) / 2;
        for (int i = 0; i < n; ++i) p.drawRect(left + i * step, 2, w - 1, 11);
        return pm;
    };
    QIcon icon(picture(QColor(0x40, 0x40, 0x40)));
    icon.addPixmap(picture(disabled), QIcon::Disabled);
    return icon;
}

QString T3(int l, const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(l == 2 ? ru : (l == 3 ? it : en));
}
// Entries laid out per turn of the event loop: small enough that typing and
// the Stop button stay responsive, large enough that a page is quick.
constexpr int kSliceEntries = 40;
constexpr QRgb kSecondSectionColour = 0xFFD8E0FF;
}  // namespace

// One result column: paints the images the page put into it, stacked, and
// turns mouse positions into image points for the results.
class ResultColumn : public QWidget {
public:
    ResultColumn(WordResults* owner, int column, QWidget* parent)
        : QWidget(parent), m_owner(owner), m_column(column) {
        setMouseTracking(true);
        MorePanel = new QPushButton(this);
        MorePanel->setObjectName(QStringLiteral("ShowMorePanel%1").arg(column));
        MorePanel->setFlat(true);
        QFont f = MorePanel->font();
        f.setBold(true);
        MorePanel->setFont(f);
        MorePanel->hide();
        QObject::connect(MorePanel, &QPushButton::clicked, owner, [owner] { owner->ShowMorePanelClick(); });
    }

    // Image indexes of this column and their tops.
    std::vector<std::pair<int, double>> images() const {
        std::vector<std::pair<int, double>> out;
        double y = 0;
        const auto& ims = m_owner->page().images();
        for (int i = 0; i < int(ims.size()); ++i)
            if (ims[size_t(i)].column == m_column) {
                out.emplace_back(i, y);
                y += ims[size_t(i)].height;
            }
        return out;
    }
    double contentHeight() const {
        double h = 0;
        for (const auto& im : m_owner->page().images())
            if (im.column == m_column) h += im.height;
        return h;
    }
    // The column's own colour: the one its last image ends on (the second
    // section's after such a word), else the word rows'. It fills the column
    // below its images down to the bottom of the box.
    QColor frameColour() const {
        bool second = false;
        for (const auto& im : m_owner->page().images())
            if (im.column == m_column) second = im.secondSection;
        return QColor::fromRgba(second ? kSecondSectionColour : m_owner->fonts().background);
    }
    // fixed: a column before the last, which shows its entries without
    // scrolling; the space after its last entry does not make it scroll.
    void relayout(QSize viewport, bool more, const QString& moreText, bool fixed) {
        int h = int(std::ceil(contentHeight()));
        if (fixed && h > viewport.height() && inkBottom() <= viewport.height()) h = viewport.height();
        MorePanel->setVisible(more);
        MorePanel->setText(moreText);
        MorePanel->setGeometry(0, h, viewport.width(), 26);
        setFixedSize(viewport.width(), h + (more ? 26 : 0));
        // The box around the column shows below it: in the column's colour.
        if (QWidget* box = parentWidget()) {
            const QColor c = frameColour();
            QPalette pal = box->palette();
            if (pal.color(QPalette::Window) != c || pal.color(QPalette::Base) != c) {
                pal.setColor(QPalette::Window, c);
                pal.setColor(QPalette::Base, c);
                box->setPalette(pal);
            }
        }
        update();
    }
    // The strip given up with the page that had it: the focus it may hold
    // goes to the results, whose keys scroll the columns as before.
    void hideMore() {
        if (MorePanel->hasFocus()) m_owner->setFocus(Qt::OtherFocusReason);
        MorePanel->hide();
    }
    // The bottom of the column's last entry (without the space after it).
    double inkBottom() const {
        double bottom = 0;
        for (const auto& [i, top] : images()) {
            const ResultImage& im = m_owner->page().images()[size_t(i)];
            bottom = im.entries.empty() ? top + im.height : top + im.tops.back() + im.entries.back().height;
        }
        return bottom;
    }
    // The image and the point in it under a widget position; -1 outside.
    int imageAt(QPointF pos, QPointF& inImage) const {
        for (const auto& [i, top] : images()) {
            const auto& im = m_owner->page().images()[size_t(i)];
            if (pos.y() >= top && pos.y() < top + im.height) {
                inImage = QPointF(pos.x(), pos.y() - top);
                return i;
            }
        }
        return -1;
    }
    QPushButton* MorePanel;

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const WordFonts& f = m_owner->fonts();
        p.fillRect(e->rect(), frameColour());
        const QRect clip = e->rect();
        const auto& ims = m_owner->page().images();
        for (const auto& [i, top] : images()) {
            const ResultImage& im = ims[size_t(i)];
            if (top > clip.bottom() || top + im.height < clip.top()) continue;
            // Every image on the second section's colour (its samples found after it
            // too), not only the one that starts it; the others on the word rows'.
            p.fillRect(QRectF(0, top, width(), im.height),
                       QColor::fromRgba(im.secondSection ? kSecondSectionColour : f.background));
            if (im.banner) {
                if (i > 0) {
                    p.setPen(QColor(0x70, 0x70, 0x70));
                    p.drawLine(QPointF(0, top), QPointF(width(), top));
                }
                // A point below the radical nickname font it is taken from.
                QFont bf = f.font[WordFonts::Banner];
                if (bf.pointSizeF() > 1)
                    bf.setPointSizeF(bf.pointSizeF() - 1);
                else if (bf.pixelSize() > 1)
                    bf.setPixelSize(bf.pixelSize() - 1);
                p.setFont(bf);
                p.setPen(QColor::fromRgba(f.color[WordFonts::Banner]));
                const QString t = QStringLiteral("Данные из БЯРСа");
                const double tw = QFontMetricsF(bf).horizontalAdvance(t);
                const double x = std::round((width() - tw) / 2);
                p.drawText(QPointF(x, top + 15 + QFontMetricsF(bf).ascent()), t);
                p.drawLine(QPointF(x - 10, top + 27), QPointF(x - 30, top + 27));
                p.drawLine(QPointF(x + tw, top + 27), QPointF(x + tw + 20, top + 27));
            }
            for (size_t k = 0; k < im.entries.size(); ++k) {
                const double t = top + im.tops[k];
                if (t > clip.bottom() || t + im.entries[k].height < clip.top()) continue;
                PaintEntry(p, im.entries[k], f, 0, t);
            }
            // Words the maintainer made free records: two red strokes, 2 pixels each.
            for (const auto& [image, y] : m_owner->crossedOut())
                if (image == i)
                    for (int dy : {0, 4})
                        p.fillRect(QRect(2, int(std::lround(top)) + y + dy, 148, 2), QColor::fromRgba(0xFFFF0000));
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPointF q;
        const int i = imageAt(e->position(), q);
        if (i < 0) {
            unsetCursor();
            return;
        }
        if (m_owner->PoleDragStarted && (e->buttons() & Qt::LeftButton)) ++m_owner->PoleDragMoves;
        else m_owner->PoleDragStarted = false;
        const HitResult h = m_owner->hitAt(i, q);
        // The entry of a reading hint or a speaker icon, and where it is drawn.
        const ResultImage& im = m_owner->page().images()[size_t(i)];
        const int k = h.hint >= 0 ? h.entry : h.speakerEntry;
        const EntryLayout* entry = k >= 0 && k < int(im.entries.size()) ? &im.entries[size_t(k)] : nullptr;
        const double imageTop = e->position().y() - q.y();
        const QPointF origin(0, imageTop + (entry ? im.tops[size_t(k)] : 0));
        setCursor(ShowWordHint(m_owner->hintHooks, h, entry, this, origin, e->position(), m_owner->fonts(),
                               m_owner->layoutOptions().transcriptionOnSpeaker));
    }
    void leaveEvent(QEvent*) override {
        if (m_owner->hintHooks.HideHint) m_owner->hintHooks.HideHint();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            m_owner->PoleDragStarted = true;
            m_owner->PoleDragMoves = 0;
        }
        if (m_owner->SingleTango) m_owner->SingleTango->HideSingleTango();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QPointF q;
        const int i = imageAt(e->position(), q);
        if (i < 0) return;
        m_owner->clickAt(i, q, e->button(), e->modifiers(), e->globalPosition().toPoint());
    }

private:
    WordResults* m_owner;
    int m_column;
};

WordResults::WordResults(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("WordResults"));
    setFocusPolicy(Qt::ClickFocus);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    // The caption (PlaceCaption) and the output controls on the left, the
    // tool buttons right-aligned.
    // Stop on the left, before the bar that stands over the row from
    // under Search to the tools (placeProgressBar).
    StopButton = new QPushButton(this);
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->hide();
    tools->addWidget(StopButton);
    tools->addStretch(1);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    ShowMoreButton = new QPushButton(this);
    ShowMoreButton->setObjectName(QStringLiteral("ShowMoreButton"));
    ShowMoreButton->hide();
    tools->addWidget(ShowMoreButton);
    m_moreGap = new QSpacerItem(6, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    tools->addItem(m_moreGap);
    // The tool buttons in a row of their own, to be laid off as one while a
    // page is drawn.
    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("ButtonsLayout"));
    m_buttonRow = new QHBoxLayout(m_buttons);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    // The tool buttons stand side by side, each 24 x 24.
    m_buttonRow->setSpacing(0);
    tools->addWidget(m_buttons);
    auto tool = [&](const char* name, const QString& text, bool checkable = false) {
        auto* b = new QToolButton(m_buttons);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setCheckable(checkable);
        b->setAutoRaise(true);
        b->setFixedSize(24, 24);
        m_buttonRow->addWidget(b);
        return b;
    };
    AboveAllButton = tool("AboveAllButton", QStringLiteral("⊤"), true);
    // The main window stays above other windows while the button is down.
    connect(AboveAllButton, &QToolButton::toggled, this, [this](bool on) {
        QWidget* w = window();
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown) w->show();  // a flag change hides the window
    });
    HistoryButton = tool("HistoryButton", QStringLiteral("☰"), true);
    LeftArrow = tool("LeftArrow", QStringLiteral("◀"));
    RightArrow = tool("RightArrow", QStringLiteral("▶"));
    TButton = tool("TButton", QStringLiteral("T"), true);
    HelpButton = tool("HelpButton", QStringLiteral("?"));
    connect(HelpButton, &QToolButton::clicked, this, [this] {
        if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("phondict.htm"));
    });
    OneColumn = tool("MinimizeButton", QString());
    TwoColumns = tool("BiggerButton", QString());
    ThreeColumns = tool("MaximizeButton", QString());
    for (int n = 1; n <= 3; ++n) {
        QToolButton* b = n == 1 ? OneColumn : (n == 2 ? TwoColumns : ThreeColumns);
        b->setIcon(ColumnsIcon(n, b->palette().color(QPalette::Disabled, QPalette::ButtonText)));
    }
    OneColumn->hide();  // one column is shown
    m_toolRow = tools;
    m_buttons->installEventFilter(this);  // the bar follows the tools
    v->addLayout(tools);

    auto* cols = new QHBoxLayout;
    cols->setSpacing(6);
    for (int c = 0; c < 3; ++c) {
        m_scroll[c] = new QScrollArea(this);
        m_scroll[c]->setObjectName(QStringLiteral("EntryBox%1").arg(c + 1));
        m_scroll[c]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll[c]->setWidgetResizable(false);
        m_scroll[c]->setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid #808080; }"));
        m_column[c] = new ResultColumn(this, c + 1, m_scroll[c]);
        m_scroll[c]->setWidget(m_column[c]);
        m_scroll[c]->viewport()->setAutoFillBackground(true);
        connect(m_scroll[c]->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (SingleTango) SingleTango->HideSingleTango();
        });
        m_scroll[c]->viewport()->installEventFilter(this);
        cols->addWidget(m_scroll[c], 1);
        if (c > 0) m_scroll[c]->hide();
    }
    PTRE = new QPlainTextEdit(this);
    PTRE->setObjectName(QStringLiteral("PTRE"));
    PTRE->setReadOnly(true);
    PTRE->hide();
    cols->addWidget(PTRE, 1);
    v->addLayout(cols, 1);

    HistoryView = new WordHistoryView(&m_history, nullptr);
    m_historyScroll = new QScrollArea(this);
    m_historyScroll->setObjectName(QStringLiteral("HistoryFrame"));
    m_historyScroll->setWidgetResizable(true);
    m_historyScroll->setWidget(HistoryView);
    m_historyScroll->hide();
    // The list may stand over the kanji results, outside this panel.
    MoveHistoryArrow = new QToolButton(m_historyScroll);
    MoveHistoryArrow->setObjectName(QStringLiteral("MoveHistoryArrow"));
    MoveHistoryArrow->setAutoRaise(true);
    MoveHistoryArrow->setFixedSize(60, 26);
    {
        QFont f = MoveHistoryArrow->font();
        f.setPixelSize(20);
        f.setBold(true);
        MoveHistoryArrow->setFont(f);
        MoveHistoryArrow->setStyleSheet(QStringLiteral("color:#DEB887"));
    }
    connect(MoveHistoryArrow, &QToolButton::clicked, this, &WordResults::MoveHistory);

    TangoPopupMenu = new QMenu(this);
    TangoPopupMenu->setObjectName(QStringLiteral("TangoPopupMenu"));

    SingleTango = new TOneTangoForm(nullptr);
    SingleTango->fonts = [this]() -> const WordFonts& { return m_cardFonts; };
    // Laid out to the first result column's width; with the panel not on
    // view (a word of a kanji entry) its sizes say nothing, and the card takes
    // room of its own in the window it pops up in. As high as its word, up to
    // what the window holds.
    SingleTango->options = [this] {
        LayoutOptions o = layoutOptions();
        o.width = isVisible() ? m_scroll[0]->viewport()->width() : CardRoomWithoutPanel(cardHost()).width();
        return o;
    };
    SingleTango->maxHeight = [this] { return CardRoomWithoutPanel(cardHost()).height(); };
    SingleTango->lookup = [this](int n, WQType& w) { return lookup && lookup(n, w); };
    SingleTango->samplesOf = [this](int n) { return samplesOf ? samplesOf(n) : QList<WQType>(); };
    SingleTango->OpenKanji = [this](int k) {
        if (OpenKanji) OpenKanji(k);
    };
    SingleTango->KanjiToBox = [this](int k) {
        if (KanjiToBox) KanjiToBox(k);
    };
    SingleTango->OpenInExtraEntry = [this](int k, int extra) {
        if (OpenInExtraEntry) OpenInExtraEntry(k, extra);
    };
    SingleTango->hintHooks = [this]() -> const WordHintHooks& { return hintHooks; };
    SingleTango->PlaySound = [this](const QString& h, const QString& w) {
        ClickedWordIsFirstInEntry = true;  // the card shows one word
        if (PlaySound) PlaySound(h, w);
    };
    SingleTango->ContextMenu = [this](QPointF p) {
        MenuCard = SingleTango;
        ClickedImage = -1;
        ClickedV = 0;
        ClickedPoint = p;
        TangoPopupMenu->popup(SingleTango->WordMenuPoint(p));
    };

    m_fonts = m_cardFonts = WordFonts::current();
    m_relayout = new QTimer(this);
    m_relayout->setObjectName(QStringLiteral("relayout"));
    m_relayout->setSingleShot(true);
    m_relayout->setInterval(150);
    connect(m_relayout, &QTimer::timeout, this, [this] {
        if (m_page.total() == 0) return;
        m_keepHeading = true;
        startPage(m_page.firstIndex());
        finishPage();
        m_keepHeading = false;
    });

    connect(LeftArrow, &QToolButton::clicked, this, [this] {
        if (m_history.back() && RerunSearch) {
            m_history.navigating = true;
            RerunSearch(m_history.current());
        }
        updateArrows();
    });
    connect(RightArrow, &QToolButton::clicked, this, [this] {
        if (m_history.forward() && RerunSearch) {
            m_history.navigating = true;
            RerunSearch(m_history.current());
        }
        updateArrows();
    });
    connect(HistoryButton, &QToolButton::toggled, this, [this](bool on) {
        // More stays away while the list is out; the list's closing brings it back.
        if (on) {
            m_moreUnderHistory = !ShowMoreButton->isHidden();
            ShowMoreButton->hide();
        } else {
            ShowMoreButton->setVisible(std::exchange(m_moreUnderHistory, false));
        }
        if (on) {
            HistoryView->language = m_language;
            HistoryView->refresh();
            placeHistory();
        } else if (m_historyScroll) {
            m_historyScroll->hide();
        }
        updateArrows();
    });
    HistoryView->Rerun = [this](int i) {
        // As an arrow: over the kanji results the list stays.
        if (HistoryPosition == 1) HistoryButton->setChecked(false);
        if (m_history.select(i) && RerunSearch) {
            m_history.navigating = true;
            RerunSearch(m_history.current());
        }
        updateArrows();
    };
    HistoryView->ShowWord = [this](int nomer, QPoint at) { showWordCard(nomer, at); };
    HistoryView->OpenKanji = [this](int k) {
        if (OpenKanji) OpenKanji(k);
    };
    HistoryView->Changed = [this] { updateArrows(); };
    HistoryView->CardWord = [this] { return SingleTango && SingleTango->isVisible() ? SingleTango->shownWord() : 0; };
    HistoryView->HideCard = [this] {
        if (SingleTango) SingleTango->HideSingleTango();
    };
    // Plain text only once the program has started: until then the
    // button keeps its state.
    connect(TButton, &QToolButton::toggled, this, [this](bool on) {
        if (!StartUpDone && on != m_plain) {
            const QSignalBlocker keep(TButton);
            TButton->setChecked(m_plain);
            return;
        }
        setPlainText(on);
    });
    connect(OneColumn, &QToolButton::clicked, this, [this] { ResizePhonDict(2); });
    connect(TwoColumns, &QToolButton::clicked, this, [this] { ResizePhonDict(3); });
    connect(ThreeColumns, &QToolButton::clicked, this, [this] { ResizePhonDict(4); });
    connect(ShowMoreButton, &QPushButton::clicked, this, &WordResults::ShowMorePanelClick);
    connect(StopButton, &QPushButton::clicked, this, &WordResults::StopButtonClick);

    // The word menu.
    auto add = [&](const char* name) {
        QAction* a = TangoPopupMenu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(add("CopyToClipboard"), &QAction::triggered, this, [this] { CopyOrAddToClipboard(false); });
    connect(add("AddToClipboard"), &QAction::triggered, this, [this] { CopyOrAddToClipboard(true); });
    TangoPopupMenu->addSeparator();
    connect(add("AddToDrillGroup"), &QAction::triggered, this, [this] {
        const WQType* w = m_page.word(ClickedImage, ClickedV);
        const int nomer = ClickedImage < 0 ? menuCard()->shownWord() : (w ? w->Nomer : 0);
        const QString written = ClickedImage < 0 ? menuCard()->TextByPosition(ClickedPoint, true)
                                                 : m_page.textByPosition(ClickedImage, ClickedV, ClickedPoint.x(),
                                                                         ClickedPoint.y(), true);
        if (nomer > 0 && AddToDrillGroup) AddToDrillGroup(nomer, written);
    });
    TangoPopupMenu->addSeparator();
    for (int tag : {1, 3, 2}) {
        QAction* a = add(tag == 1 ? "Wikipedia" : tag == 3 ? "YahooDictionary" : "JapaneseWeb");
        a->setData(tag);
        a->setEnabled(tag != 3);  // the dictionary service is never offered
        connect(a, &QAction::triggered, this, [this, tag] {
            const QString url = webAddress(tag);
            if (!url.isEmpty()) QDesktopServices::openUrl(QUrl(url));
        });
    }
    m_soundSeparator = TangoPopupMenu->addSeparator();
    connect(add("PlaySound"), &QAction::triggered, this, [this] {
        const WQType* w = m_page.word(ClickedImage, ClickedV);
        const QString word = ClickedImage < 0
                                 ? menuCard()->TextByPosition(ClickedPoint, false, &ClickedWordIsFirstInEntry)
                                 : m_page.textByPosition(ClickedImage, ClickedV, ClickedPoint.x(), ClickedPoint.y(),
                                                         false, &ClickedWordIsFirstInEntry);
        const QString hep = ClickedImage < 0 ? menuCard()->layout().hepburn : (w ? WordHepburn(*w) : QString());
        if (PlaySound && !hep.isEmpty()) PlaySound(hep, word);
    });
    SwitchLanguage(InterfaceLanguage);
    updateArrows();
}

// The card lives on the main window once shown there; until then it is ours.
WordResults::~WordResults() {
    if (SingleTango && !SingleTango->parent()) delete SingleTango;
    if (m_historyScroll && m_historyScroll->parent() != this) delete m_historyScroll;
}

void WordResults::SwitchLanguage(int l) {
    m_language = l;
    HistoryButton->setToolTip(T3(l, "Search history", "История поиска", "Search history"));
    LeftArrow->setToolTip(T3(l, "Previous search", "Предыдущий поиск", "Previous search"));
    RightArrow->setToolTip(T3(l, "Next search", "Следующий поиск", "Next search"));
    TButton->setToolTip(T3(l, "Plain text output<br>for selecting and copying",
                           "Текстовый вывод с возможностью<br>выделения и копирования", "Testo semplice"));
    AboveAllButton->setToolTip(T3(l, "Stay on top of other windows", "Держать ВЕЛМОРА<br>поверх других окон",
                                  "Mantieni in cima alle altre finestre"));
    HelpButton->setToolTip(T3(l, "About phonetic dictionary", "О фонетическом словаре",
                              "A proposito del dizionario fonetico"));
    OneColumn->setToolTip(T3(l, "Show in one column", "Вывести в одну колонку", "Mostra in una colonna"));
    TwoColumns->setToolTip(T3(l, "Show in two columns", "Вывести в две колонки", "Mostra in due colonne"));
    ThreeColumns->setToolTip(T3(l, "Show in three columns", "Вывести в три колонки", "Mostra in tre colonne"));
    StopButton->setText(T3(l, "Stop", "Стоп", "Arresto"));
    const QString more = T3(l, "More...", "Дальше...", "Ancora...");
    ShowMoreButton->setText(more);
    // As wide as its text: it shares the caption's row.
    ShowMoreButton->setFixedWidth(ShowMoreButton->fontMetrics().horizontalAdvance(more) + 16);
    const QList<QAction*> acts = TangoPopupMenu->actions();
    auto set = [&](const char* name, const QString& t) {
        for (QAction* a : acts)
            if (a->objectName() == QLatin1String(name)) a->setText(t);
    };
    set("CopyToClipboard", T3(l, "Copy word to clipboard", "Скопировать слово в буфер", "Copia la parola negli appunti"));
    set("AddToClipboard", T3(l, "Add word to clipboard", "Добавить слово в буфер", "Add word to clipboard"));
    set("AddToDrillGroup", T3(l, "Add word to a flashcard group", "Добавить слово в учебную группу",
                              "Aggiungi a un gruppo di flashcard da esercitare"));
    set("Wikipedia", T3(l, "Search in Wikipedia", "Искать в японской Википедии", "Cerca su Wikipedia"));
    set("YahooDictionary", T3(l, "Search in Yahoo! Japan dictionaries", "Искать в словарях от Yahoo! Japan",
                              "Cerca su Yahoo! Dizionario giapponese"));
    set("JapaneseWeb", T3(l, "Search over Japanese Web", "Искать в японском Интернете", "Cerca nel Web giapponese"));
    set("PlaySound", T3(l, "Play sound", "Воспроизвести звучание", "Riproduci l'audio"));
    HistoryView->language = l;
    updateColumns();
    if (m_page.total() > 0 && m_page.finished()) {
        writeHeading();
    } else if (m_headingTag <= 0 && m_level == 2) {
        // Before the first words (and after pasted text) the caption names the dictionary.
        CaptionState name;
        name.tc = m_headingTag;
        name.language = l;
        name.russianEdition = RussianEdition;
        Q_EMIT headingChanged(FormHeading(name));
    }
}

QImage WordResults::DrawSingleWord(const WQType& w, QSize size, QString* written) const {
    // The editor's word is drawn by the same renderer as the results: the
    // card goes, as it goes for every drawing of them.
    if (SingleTango) SingleTango->HideSingleTango();
    LayoutOptions o = layoutOptions();
    o.plainTextView = false;
    // The editor's picture plays nothing: no speaker icons, and so the
    // reading stays drawn where the icon would have carried it.
    o.speakerIcons = false;
    o.transcriptionOnSpeaker = false;
    // The fonts in force, as a search takes them: the panel's own are those
    // of its last list, and before any list those of its making, when the
    // settings had not yet given the fonts their sizes.
    const WordFonts fonts = WordFonts::current();
    const EntryLayout e = LayoutEntry(w, o, fonts, lookup);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(ImageClearColor));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintEntry(p, e, fonts, 0, 0);
    if (written) {
        written->clear();
        for (const CharArea& c : e.chars) {
            const char32_t cp = char32_t(c.code);
            *written += c.isKanji ? CodeToText(c.code) : QString::fromUcs4(&cp, 1);
        }
    }
    return image;
}

LayoutOptions WordResults::layoutOptions() const {
    LayoutOptions o;
    o.transcription = CurrentTranscriptionSettings;
    o.plainTextView = m_plain;
    o.utilityMarks = UtilityMarksInPhD;
    // Without a voice to play the word, no icon promises one.
    o.speakerIcons = SpeakerInPhD && bool(PlaySound);
    o.transcriptionOnSpeaker = TranscriptionOnSpeaker && o.speakerIcons;
    o.wordGlyphsFromSheets = BoF[kWordDictionaryGlyphs] == GlyphSourceSheets;
    o.linkGlyphsFromSheets = BoF[kWordLinkGlyphs] == GlyphSourceSheets;
    o.wideMaximised = WideMaximised(window()->isMaximized(), WorkAreaWidth);
    return o;
}

PageGeometry WordResults::geometry() const {
    PageGeometry g;
    g.columns = m_plain ? 1 : m_level - 1;
    // Worked out from the panel's width, not from the scroll boxes, which
    // take their new sizes only when the layout runs.
    const int spacing = 6;
    const int frame = 2 * m_scroll[0]->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll[0]);
    // Column 1 keeps its one-column width while more columns show; the
    // others share what is left. Each image takes its own box's width.
    const bool firstFixed = g.columns > 1 && m_scroll[0]->minimumWidth() == m_scroll[0]->maximumWidth();
    int box[3];
    if (firstFixed) {
        box[0] = m_scroll[0]->maximumWidth();
        const int rest = (width() - box[0] - spacing * (g.columns - 1)) / (g.columns - 1);
        box[1] = box[2] = rest;
    } else {
        box[0] = box[1] = box[2] = (width() - spacing * (g.columns - 1)) / std::max(1, g.columns);
    }
    // A box on view and laid out is measured: the layout shares odd pixels.
    if (isVisible() && layout()) const_cast<QLayout*>(layout())->activate();
    for (int c = 0; c < g.columns && c < 3; ++c)
        if (isVisible() && m_scroll[c]->isVisible()) box[c] = m_scroll[c]->width();
    const int visible = m_scroll[0]->isVisible() ? m_scroll[0]->viewport()->height() : height() - 40;
    // No image wider than the largest bitmap the user allows (in device pixels).
    const int widest = ImageWidthLimit(MaxBitmapWidth, WorkScale);
    for (int c = 0; c < 3; ++c) {
        // Only the last column scrolls; the ones before it have no bar.
        const int own = c < g.columns - 1 ? 0 : bar;
        g.columnWidth[c] = std::min(std::max(160, box[c] - frame - own), widest);
        g.visibleHeight[c] = std::max(100, visible);
    }
    g.imageHeightLimit = WorkingBitmapHeightLimit;
    if (m_plain) g.columnWidth[0] = 100000;
    return g;
}

void WordResults::clearResults() {
    m_page.stop();
    m_crossedOut.clear();
    m_ownFound = {};
    m_found = &m_ownFound;
    m_shownFirstPageOnly = false;
    m_fromGroup = false;
    m_page.begin(m_found, 0, geometry(), layoutOptions(), &m_fonts, lookup);
    setBusy(false);  // a page being drawn was dropped
    setMoreShown(false);
    PTRE->clear();
    updateColumns();
}

void WordResults::showFound(const FoundWords& found, bool fromGroup) {
    m_page.stop();
    if (&found != &m_ownFound) m_ownFound = found;
    showList(&m_ownFound, fromGroup);
}

void WordResults::showFoundOf(const FoundWords* found, bool fromGroup) {
    m_page.stop();
    // A list of its own would only be kept beside the caller's.
    if (found != &m_ownFound) std::exchange(m_ownFound, {});
    showList(found ? found : &m_ownFound, fromGroup);
}

void WordResults::showList(const FoundWords* found, bool fromGroup) {
    m_found = found;
    m_shownFirstPageOnly = found->firstPageOnly;
    m_shownWords = found->WQ.size();
    m_shownPlaces = found->WQOrder.size();
    m_fromGroup = fromGroup;
    m_before = 0;
    m_fonts = m_cardFonts = WordFonts::current();
    m_recordWords = !m_history.navigating && !m_history.passed() && m_history.top() >= 0;
    const bool rerun = m_history.navigating;
    m_rerun = rerun;
    m_history.navigating = false;
    // Over the columns the list gives way to the results; over the kanji
    // results it stays and starts again at the newest search.
    if (HistoryButton->isChecked() && HistoryPosition == 1) HistoryButton->setChecked(false);
    else if (HistoryButton->isChecked() && !rerun) HistoryView->refresh();
    else if (HistoryButton->isChecked()) HistoryView->update();  // the current number moves
    startPage(0);
    updateArrows();
}

bool WordResults::completeFound(const FoundWords& found) {
    if (!completes(found, m_found->firstPageOnly, m_found->WQ.size(), m_found->WQOrder.size())) return false;
    // The page holds places in WQ, which the whole list keeps.
    if (&found != &m_ownFound) m_ownFound = found;
    goOnOver(&m_ownFound);
    return true;
}

bool WordResults::completeFoundOf(const FoundWords* found) {
    if (!found || !completes(*found, m_shownFirstPageOnly, m_shownWords, m_shownPlaces)) return false;
    if (found != &m_ownFound) std::exchange(m_ownFound, {});
    goOnOver(found);
    return true;
}

// Whether `found` completes the page shown, a first page of `words` words
// and `places` places.
bool WordResults::completes(const FoundWords& found, bool firstPageOnly, size_t words, size_t places) const {
    return firstPageOnly && m_before == 0 && places == found.WQOrder.size() && words == found.WQ.size();
}

void WordResults::goOnOver(const FoundWords* whole) {
    m_found = whole;
    m_shownFirstPageOnly = false;
    m_page.setList(whole);
    if (HistoryButton->isChecked() && HistoryPosition != 1 && !m_rerun) HistoryView->refresh();
    updateArrows();
    if (m_page.finished()) writeHeading();
}

void WordResults::TranscriptionChanged() {
    if (m_page.total() <= 0 || m_drawnTranscription == CurrentTranscriptionSettings) return;
    m_keepHeading = true;
    startPage(m_page.firstIndex());
    finishPage();
    m_keepHeading = false;
}

void WordResults::startPage(int first) {
    // Every drawing of the results, whatever asked for it (a search, the T
    // button, More, a transcription or width change), takes the card away.
    if (SingleTango) SingleTango->HideSingleTango();
    m_drawnTranscription = CurrentTranscriptionSettings;
    m_crossedOut.clear();  // the marks belong to the images drawn before
    // The More strips go before the bars are set to the top: a strip that
    // holds the focus (it was just clicked, or takes it from the More
    // button hidden below) scrolls its column down to itself when it is
    // hidden or shown while the page is drawn.
    for (int c = 0; c < 3; ++c) {
        m_column[c]->hideMore();
        m_scroll[c]->verticalScrollBar()->setValue(0);
    }
    m_page.onEntry = [this](const WQType& w, const EntryLayout& e) { recordHistoryWord(w, e); };
    m_page.samplesOf = samplesOf;
    m_page.begin(m_found, first, geometry(), layoutOptions(), &m_fonts, lookup);
    const int total = m_page.total();
    const int thisPage = std::min(WordPage::PageSize, total - first);
    ProgressBar->setVisible(total >= 30);
    StopButton->setVisible(total >= 30);
    ProgressBar->setMaximum(std::max(1, thisPage));
    ProgressBar->setValue(0);
    placeProgressBar();
    setBusy(true);
    if (PanelToolsChanged) PanelToolsChanged();
    setMoreShown(false);
    PTRE->clear();
    if (m_page.finished()) {
        pageDone();
        return;
    }
    runSlice(m_page.generation());
}

void WordResults::runSlice(unsigned generation) {
    // A newer page has begun, or this one was finished at once: the
    // remaining slices do nothing.
    if (generation != m_page.generation() || m_page.finished()) return;
    const bool more = m_page.step(kSliceEntries);
    ProgressBar->setValue(m_page.drawn());
    updateColumns();
    if (more) {
        QTimer::singleShot(0, this, [this, generation] { runSlice(generation); });
        return;
    }
    pageDone();
}

void WordResults::finishPage() {
    if (m_page.finished() && !ProgressBar->isVisible()) return;
    while (m_page.step(WordPage::PageSize)) {
    }
    pageDone();
}

void WordResults::pageDone() {
    ProgressBar->hide();
    StopButton->hide();
    setBusy(false);
    if (!m_outputShown) {
        m_outputShown = true;
        EnableColumnButtons();
    }
    if (PanelToolsChanged) PanelToolsChanged();
    m_recordWords = false;
    if (m_plain) PTRE->setPlainText(m_page.plainText());
    updateColumns();
    writeHeading();
    if (!m_keepHeading && NewPageShown) NewPageShown();
    Q_EMIT pageFinished();
}

void WordResults::writeHeading() {
    if (m_keepHeading) return;
    CaptionState s;
    s.found = m_page.total();
    s.before = m_before;
    s.drawn = m_page.drawn();
    s.stopped = m_page.stopped();
    // The page's last word number, but the count itself for the last page
    // ("Last 200 words of 1200").
    const bool lastPage = m_before > 0 && !m_page.hasMore();
    s.tc = s.found == 0 ? 0 : (lastPage ? m_page.drawn() : m_before + m_page.drawn());
    if (m_found->pasted) s.tc = -1;  // the words of pasted text
    s.language = m_language;
    s.russianEdition = RussianEdition;
    s.flashcardGroup = m_fromGroup;
    m_headingTag = s.tc;
    Q_EMIT headingChanged(FormHeading(s));
}

void WordResults::StopButtonClick() { m_page.stop(); }

void WordResults::setBusy(bool busy) {
    // A page is laid out in slices on the event loop, not in one run with
    // the mouse captured: the window stays responsive meanwhile, and a new
    // output simply stops the old one (its slices see another generation),
    // so nothing here needs the mouse held. Of the panel's tools only Stop
    // answers while a page is drawn.
    m_buttons->setEnabled(!busy);
    // The hourglass over the panel's results only: a page runs on between
    // other work, whose program-wide cursors begin and end on their own.
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void WordResults::ShowMorePanelClick() {
    // The next page waits for the whole list.
    if (!m_page.finished() || !m_page.hasMore() || m_found->firstPageOnly) return;
    m_before += m_page.drawn();
    m_recordWords = false;
    startPage(m_page.nextIndex());
}

void WordResults::updateColumns() {
    const bool more = m_page.hasMore();
    const QString moreText = T3(m_language, "More...", "Дальше...", "Ancora...");
    const int cols = m_plain ? 1 : m_level - 1;
    for (int c = 0; c < 3; ++c) {
        const bool last = c == cols - 1;
        m_column[c]->relayout(m_scroll[c]->viewport()->size(), more && last, moreText, c < cols - 1);
    }
    setMoreShown(more);
}

void WordResults::setMoreShown(bool more) {
    if (HistoryButton->isChecked()) {
        m_moreUnderHistory = more;
        ShowMoreButton->hide();
    } else {
        ShowMoreButton->setVisible(more);
    }
}

void WordResults::ResizePhonDict(int level) {
    ISmartCursor busy = TSmartCursor::HourGlass();
    level = std::clamp(level, 2, 4);
    if (SingleTango) SingleTango->HideSingleTango();
    if (level > 2 && m_plain) return;  // plain text holds one column
    if (ArrangeWindowForColumns && level != m_level) {
        const int alone = m_level == 2 ? m_scroll[0]->width() : m_scroll[0]->maximumWidth();
        ArrangeWindowForColumns(level);
        if (level > 2) {
            m_scroll[0]->setFixedWidth(alone);
        } else {
            m_scroll[0]->setMinimumWidth(0);
            m_scroll[0]->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    m_level = level;
    for (int c = 1; c < 3; ++c) {
        m_scroll[c]->setVisible(!m_plain && c < level - 1);
        m_scroll[c]->verticalScrollBar()->setValue(0);
    }
    EnableColumnButtons();
    // The button of the level shown gives its place to the one-column button.
    TwoColumns->setVisible(level != 3);
    ThreeColumns->setVisible(level != 4);
    OneColumn->setVisible(level != 2);
    m_buttonRow->removeWidget(OneColumn);
    m_buttonRow->insertWidget(m_buttonRow->indexOf(level == 4 ? ThreeColumns : TwoColumns), OneColumn);
    // The wider panel leaves the list's places; with one column it stays.
    if (level > 2 && HistoryButton->isChecked()) HistoryButton->setChecked(false);
    // The same page again, distributed over the new columns.
    if (m_page.total() > 0) {
        m_keepHeading = true;
        const int first = m_page.firstIndex();
        layout()->activate();
        startPage(first);
        finishPage();
        m_keepHeading = false;
    } else {
        updateColumns();
    }
}

void WordResults::AddPanelTools(QToolButton* refresh, QToolButton* options) {
    for (QToolButton* b : {refresh, options}) {
        b->setParent(m_buttons);
        b->setAutoRaise(true);
        b->setFixedSize(24, 24);
    }
    m_buttonRow->insertWidget(m_buttonRow->indexOf(RightArrow) + 1, refresh);
    m_buttonRow->insertWidget(m_buttonRow->indexOf(TButton) + 1, options);
    refresh->show();
    options->show();
}

void WordResults::AlignMoreButton(int right) {
    m_moreRight = right;
    int gap = 6;
    if (right >= 0 && m_toolRow->indexOf(ShowMoreButton) >= 0)
        gap = std::max(6, m_buttons->x() + AboveAllButton->x() - m_toolRow->spacing() - right - 1);
    if (gap == m_moreGap->sizeHint().width()) return;
    m_moreGap->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_toolRow->invalidate();
}

void WordResults::AlignProgressBar(QWidget* search, const QWidget* clear) {
    m_search = search;
    // Stop stands under Clear and is as wide.
    if (clear && clear->width() > 0 && StopButton->width() != clear->width()) StopButton->setFixedWidth(clear->width());
    placeProgressBar();
}

void WordResults::placeProgressBar() {
    // From one pixel before Search's left edge to 5 before the tools. With
    // Search not left of the tools (the upper part stacked over a narrow
    // panel) or not on view, from Stop's right: never over Stop or a tool.
    const int right = m_buttons->x() - 5;
    const int afterStop = StopButton->isVisibleTo(this) ? StopButton->geometry().right() + 1 + m_toolRow->spacing() : 0;
    int left = afterStop;
    if (m_search && m_search->isVisible()) {
        const int underSearch = mapFromGlobal(m_search->mapToGlobal(QPoint(0, 0))).x() - 1;
        if (underSearch >= afterStop && underSearch < right) left = underSearch;
    }
    ProgressBar->setGeometry(left, m_buttons->y(), std::max(0, right - left), m_buttons->height());
    ProgressBar->raise();
}

void WordResults::PlaceMoreButton(QBoxLayout* row) {
    const bool shown = !ShowMoreButton->isHidden();
    if (row) {
        if (row->indexOf(ShowMoreButton) >= 0) return;
        m_toolRow->removeWidget(ShowMoreButton);
        row->addWidget(ShowMoreButton);
        AlignMoreButton(-1);
    } else {
        if (m_toolRow->indexOf(ShowMoreButton) >= 0) return;
        ShowMoreButton->setParent(this);
        m_toolRow->insertWidget(m_toolRow->indexOf(m_moreGap), ShowMoreButton);
    }
    ShowMoreButton->setVisible(shown);
}

// The caption stands over the row's left part up to a pixel into the tool
// buttons, whatever else the row shows: in the row's layout it gave way to
// More and was cut.
void WordResults::PlaceCaption(QLabel* caption) {
    if (m_caption == caption) {
        placeCaption();
        return;
    }
    if (m_caption) m_buttons->removeEventFilter(this);
    m_caption = caption;
    if (!caption) return;
    caption->setParent(this);
    m_buttons->installEventFilter(this);
    placeCaption();
    caption->setVisible(captionShown());
}

void WordResults::placeCaption() {
    if (!m_caption) return;
    m_caption->setGeometry(0, m_buttons->y(), m_buttons->x() + 1, m_buttons->height());
    // Under the output controls, which lie right of its text.
    m_caption->lower();
}

void WordResults::PressPlainTextButton() {
    if (TButton->isEnabled()) TButton->setChecked(true);
}

void WordResults::ShowMessage(int kind, int buttons, const QString& ru, const QString& en, const QString& it) {
    const QWidget* at = m_scroll[0]->isVisible() ? static_cast<QWidget*>(m_scroll[0]) : this;
    const QPoint p = at->mapToGlobal(QPoint(at->width() / 2, 100));
    ShowAppMessageAt(kind, buttons, ru, en, it, p.x(), p.y());
}

void WordResults::setPlainText(bool on) {
    if (on == m_plain) return;
    if (on && m_level > 2) ResizePhonDict(2);
    m_plain = on;
    if (TButton->isChecked() != on) TButton->setChecked(on);
    m_scroll[0]->setVisible(!on);
    for (int c = 1; c < 3; ++c) m_scroll[c]->setVisible(!on && c < m_level - 1);
    PTRE->setVisible(on);
    if (on) {
        // The translations' font, with the Japanese fallback: the default
        // font may fall back to one that draws kanji at half the line.
        TFontSpec memo = PhonTranslationFont.Font;
        if (!LinuxFontFamily.isEmpty()) memo.Family = LinuxFontFamily;
        memo.Size = std::nearbyint((PhonTranslationFont.Font.Size + 2) / (WorkScale > 0 ? WorkScale : 1.0));
        memo.Bold = memo.Italic = false;
        PTRE->setFont(memo.toQFont());
    }
    EnableColumnButtons();
    // The boxes shown again take their widths before the page is laid out
    // into them, or the columns keep the width they had while hidden.
    layout()->activate();
    if (m_page.total() > 0) {
        m_keepHeading = true;
        startPage(m_page.firstIndex());
        finishPage();
        m_keepHeading = false;
    } else if (m_history.top() >= 0 && RerunSearch) {
        // Nothing shown: the search in force is made again, drawn the new way.
        const SQHType q = m_history.current();
        RerunSearch(q);
    }
}

void WordResults::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    if (m_historyScroll && m_historyScroll->isVisible() && HistoryPosition == 1) m_historyScroll->setGeometry(m_scroll[0]->geometry());
    updateColumns();
    // A new width lays the page out again once the resizing settles.
    if (e->oldSize().width() != e->size().width() && m_page.total() > 0 && !m_plain) m_relayout->start();
}

void WordResults::placeHistory() {
    if (!m_historyScroll) return;
    // Over the kanji results the words go back to one column first: the
    // wider list lies over those results.
    if (HistoryPosition == 2 && m_level > 2 && KanjiResultsPanel && !m_foldingForHistory) {
        m_foldingForHistory = true;
        ResizePhonDict(2);
        m_foldingForHistory = false;
    }
    QWidget* panel = HistoryPosition == 2 && KanjiResultsPanel ? KanjiResultsPanel() : nullptr;
    if (!panel || !panel->isVisible() || (LayoutMode && LayoutMode() == 1)) HistoryPosition = 1;
    if (HistoryPosition == 2) {
        // Over the kanji results: the word columns stay usable beside it.
        QWidget* host = panel->parentWidget() ? panel->parentWidget() : panel;
        if (m_watchedKanjiResults != panel) {
            if (m_watchedKanjiResults) m_watchedKanjiResults->removeEventFilter(this);
            m_watchedKanjiResults = panel;
            panel->installEventFilter(this);
        }
        m_historyScroll->setParent(host);
        QRect r = panel->geometry();
        if (QWidget* below = KanjiResultsBottom ? KanjiResultsBottom() : nullptr; below && below->isVisible()) {
            const int bottom = below->mapTo(host, QPoint(0, below->height())).y();
            if (bottom > r.bottom()) r.setBottom(bottom - 1);
        }
        m_historyScroll->setGeometry(r);
    } else {
        m_historyScroll->setParent(this);
        m_historyScroll->setGeometry(m_scroll[0]->geometry());
    }
    // The list is no wider than the largest bitmap allows.
    HistoryView->setMaximumWidth(ImageWidthLimit(MaxBitmapWidth, WorkScale));
    MoveHistoryArrow->setVisible(historyMayMove());
    // The arrow points to the other place: the kanji results, or back to the words.
    if (QWidget* results = KanjiResultsPanel ? KanjiResultsPanel() : nullptr) {
        // On the screen: the list may stand in another widget tree than the columns.
        const int here = m_historyScroll->mapToGlobal(m_historyScroll->rect().center()).x();
        const int there = HistoryPosition == 1 ? results->mapToGlobal(results->rect().center()).x()
                                               : m_scroll[0]->mapToGlobal(m_scroll[0]->rect().center()).x();
        const bool right = there > here;
        // The bent arrow where an installed font draws it, in that font; else
        // a plainer arrow or ">>>" / "<<<".
        const glyphink::DrawnSymbol arrow = glyphink::MoveArrow(right);
        MoveHistoryArrow->setText(arrow.text);
        QFont f = MoveHistoryArrow->font();
        f.setFamily(arrow.family.isEmpty() ? font().family() : arrow.family);
        MoveHistoryArrow->setFont(f);
        MoveHistoryArrow->setToolTip(right ? T3(m_language, "Move to the right", "Передвинуть вправо", "Move to the right")
                                           : T3(m_language, "Move to the left", "Передвинуть влево", "Move to the left"));
    }
    MoveHistoryArrow->move(m_historyScroll->width() - MoveHistoryArrow->width() - 20, 2);
    m_historyScroll->show();
    m_historyScroll->raise();
    MoveHistoryArrow->raise();
}

void WordResults::AlignHistoryFrame() {
    if (HistoryButton->isChecked() && m_historyScroll) placeHistory();
}

void WordResults::HistoryAfterSearch(bool rerun) {
    if (!HistoryButton->isChecked() || HistoryPosition != 2 || !m_historyScroll) return;
    if (rerun) HistoryView->redraw();
    else HistoryView->refresh();
    placeHistory();
    updateArrows();
}

bool WordResults::historyMayMove() const {
    if (!KanjiResultsPanel) return false;
    const int mode = LayoutMode ? LayoutMode() : 0;
    return mode != 1 && mode != 5 && mode != 6;
}

void WordResults::MoveHistory() {
    if (!historyMayMove()) return;
    // Back over the columns the open scope would lie over the list; closed
    // first, while the list is still away from the columns it would close.
    if (HistoryPosition == 2 && CollapseScope) CollapseScope();
    HistoryPosition = HistoryPosition == 1 ? 2 : 1;
    if (HistoryButton->isChecked()) placeHistory();
    updateArrows();
}

bool WordResults::historyOverColumns() const { return HistoryButton->isChecked() && HistoryPosition == 1; }

void WordResults::updateArrows() {
    // Over the columns the list stands in for the results; over the kanji
    // results the arrows and the columns stay in use.
    const bool over = historyOverColumns();
    LeftArrow->setEnabled(!over && m_history.canGoBack());
    RightArrow->setEnabled(!over && m_history.canGoForward());
    HistoryButton->setEnabled(!m_history.empty() || HistoryButton->isChecked());
    EnableColumnButtons();
    if (PanelToolsChanged) PanelToolsChanged();
    const bool overKanji = HistoryButton->isChecked() && HistoryPosition == 2;
    if (overKanji != m_overKanjiResults) {
        m_overKanjiResults = overKanji;
        if (KanjiResultsHeadingUsable) KanjiResultsHeadingUsable(!overKanji && m_level == 2);
    }
}

bool WordResults::captionShown() const { return !historyOverColumns() && ProgressBar->isHidden(); }

void WordResults::EnableColumnButtons() {
    // The list over the columns leaves nothing to widen or to turn into text.
    const bool over = historyOverColumns();
    OneColumn->setEnabled(m_level != 2);
    TwoColumns->setEnabled(!over && !m_plain && m_level != 3 && ColumnsAllowed >= 2);
    ThreeColumns->setEnabled(!over && !m_plain && m_level != 4 && ColumnsAllowed >= 3);
    // Nothing to turn into text before the first output.
    TButton->setEnabled(!over && m_outputShown);
}

void WordResults::recordHistoryWord(const WQType& w, const EntryLayout& e) {
    if (!m_recordWords || m_page.drawn() >= SQHType::Words) return;
    m_history.recordWord(w.Nomer, DecodeWriting(w.Kana, w.K, w.Hyphens).writing(), HistoryReading(w.Reading, w.Hyphens),
                         HistoryMeaning(w.Meaning));
    (void)e;
}

void WordResults::ShowWordCardAt(int nomer, QPoint globalPos) { showWordCard(nomer, window()->mapFromGlobal(globalPos)); }

QSize CardRoomWithoutPanel(const QWidget* host) {
    // A third of the window's width, within bounds that keep a meaning's
    // line readable; never more than the window holds. In height all the
    // window holds above the gap the card keeps at its bottom.
    const QSize window = host ? host->size() : QSize(1000, 700);
    const int w = std::min(std::clamp(window.width() / 3, 320, 520), std::max(100, window.width() - 40));
    return {w, std::max(60, window.height() - TOneTangoForm::WindowBottomGap)};
}

QWidget* WordResults::cardHost() const {
    // In the main window's central area, where the window's floating hints
    // live too: the kanji hint of the card can then stand over the card.
    QWidget* host = window();
    if (auto* mw = qobject_cast<QMainWindow*>(host); mw && mw->centralWidget()) host = mw->centralWidget();
    return host;
}

void WordResults::showWordCard(int nomer, QPoint at) {
    // The panel takes the fonts in force only at its searches: a card shown
    // while it is not on view takes them itself.
    m_cardFonts = isVisible() ? m_fonts : WordFonts::current();
    QWidget* host = cardHost();
    if (SingleTango->parentWidget() != host) SingleTango->setParent(host);
    SingleTango->ShowTango(nomer, host == window() ? at : host->mapFrom(window(), at));
}

void WordResults::clickAt(int image, QPointF p, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint globalPos) {
    if (CollapseScope) CollapseScope();
    const HitResult h = m_page.hitTest(image, p);
    if (b == Qt::RightButton || b == Qt::MiddleButton) {
        ClickedImage = image;
        ClickedV = h.entry;
        ClickedPoint = p;
    }
    if (b == Qt::RightButton && m == Qt::NoModifier && h.reference == 0 && h.onGlyph) {
        for (QAction* a : TangoPopupMenu->actions())
            if (a->objectName() == QLatin1String("PlaySound")) a->setVisible(PlaySound && !layoutOptions().speakerIcons);
            else if (a->objectName() == QLatin1String("AddToDrillGroup")) a->setEnabled(bool(AddToDrillGroup));
        m_soundSeparator->setVisible(PlaySound && !layoutOptions().speakerIcons);
        // 10 left of and 50 below the click, as on the word card.
        TangoPopupMenu->popup(globalPos + QPoint(-10, 50));
        return;
    }
    // Outside editor mode only: there the maintainers click words to edit them.
    if (b == Qt::MiddleButton && m == Qt::NoModifier && h.reference == 0 && h.onGlyph && !EditorModeOn) {
        const WQType* w = m_page.word(image, h.entry);
        if (w && PlaySound) PlaySound(WordHepburn(*w), m_page.textByPosition(image, h.entry, p.x(), p.y(), false, &ClickedWordIsFirstInEntry));
        return;
    }
    if (MasterDatabaseInUse) masterWordClick(image, h, p, b, m);
    if (b != Qt::LeftButton) return;
    const bool longDrag = PoleDragStarted && PoleDragMoves >= 20;
    PoleDragStarted = false;
    PoleDragMoves = 0;
    if (longDrag && !TButton->isChecked()) {
        // A question that stays while the user looks at the words; its Yes
        // presses T (the message box's own kind).
        ShowMessage(24, 2, QStringLiteral("Переключиться на текстовый вывод для выделения текста?"),
                    QStringLiteral("Do you want to switch to rich text mode for selection?"), QString());
        return;
    }
    if ((m & Qt::AltModifier) && !MasterDatabaseInUse) {
        // The word menu's commands read this click as they read a right click.
        ClickedImage = image;
        ClickedV = h.entry;
        ClickedPoint = p;
        const WQType* w = m_page.word(image, h.entry);
        if (w && AddToDrillGroup) AddToDrillGroup(w->Nomer, m_page.textByPosition(image, h.entry, p.x(), p.y(), true));
        return;
    }
    if (h.reference < 0) {
        if (OpenKanji) OpenKanji(-h.reference);
    } else if (h.reference > 0) {
        // The card 20 pixels below the reference and 10 left of its start.
        QWidget* col = m_column[m_page.images()[size_t(image)].column - 1];
        double top = 0;
        for (const auto& [i, t] : static_cast<ResultColumn*>(col)->images())
            if (i == image) top = t;
        const QPoint at = col->mapTo(window(), QPoint(int(h.referenceAt.x()) - 10, int(top + h.referenceAt.y()) + 20));
        showWordCard(h.reference, at);
    } else if (h.kanji == 0 && h.speakerEntry >= 0) {
        const WQType* w = m_page.word(image, h.speakerEntry);
        if (w && PlaySound) PlaySound(WordHepburn(*w), m_page.textByPosition(image, h.speakerEntry, 20, p.y(), false, &ClickedWordIsFirstInEntry));
    } else if (h.kanji > 0) {
        if (m == Qt::NoModifier) {
            if (OpenKanji) OpenKanji(h.kanji);
        } else if (m == Qt::ShiftModifier) {
            if (KanjiToBox) KanjiToBox(h.kanji);
        } else if ((m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier)) &&
                   !MasterDatabaseInUse) {
            if (OpenInExtraEntry) OpenInExtraEntry(h.kanji, m == Qt::ControlModifier ? 1 : 2);
        }
    }
    (void)globalPos;
}

void WordResults::masterWordClick(int image, const HitResult& h, QPointF p, Qt::MouseButton b,
                                  Qt::KeyboardModifiers m) {
    const WQType* w = m_page.word(image, h.entry);
    if (!w) return;
    // Each rule takes exactly its own modifiers. Read as "Ctrl held", the Ctrl
    // rule would also take Ctrl+Alt and Ctrl+Alt+Shift, and Alt would take
    // Ctrl+Alt, so the later rules could never run.
    const Qt::KeyboardModifiers mods = m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier) {
        if (b == Qt::RightButton) {
            if (QClipboard* cb = QApplication::clipboard()) cb->setText(QString::number(w->Nomer));
        } else if (NumberToKanjiEditor) {
            NumberToKanjiEditor(w->Nomer);
        }
    } else if (mods == (Qt::ControlModifier | Qt::AltModifier)) {
        if (GoToWordInEditor) GoToWordInEditor(w->Nomer);
    } else if (mods == Qt::AltModifier) {
        // The Italian master takes no new words from here.
        if (!ItalianDatabase && NewWordInEditor)
            NewWordInEditor(m_page.textByPosition(image, h.entry, p.x(), p.y(), false), w->Reading);
    } else if (mods == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        if (FreeWordInEditor && FreeWordInEditor(w->Nomer)) {
            m_crossedOut.emplace_back(image, int(std::lround(p.y())));
            for (ResultColumn* c : m_column)
                if (c) c->update();
        }
    }
}

void WordResults::contextAt(int image, QPointF p) {
    ClickedImage = image;
    ClickedV = m_page.hitTest(image, p).entry;
    ClickedPoint = p;
}

TOneTangoForm* WordResults::menuCard() const { return MenuCard ? MenuCard.data() : SingleTango.data(); }

void WordResults::CopyOrAddToClipboard(bool adding) {
    QClipboard* cb = QApplication::clipboard();
    if (!cb) return;
    const QString word = ClickedImage < 0 ? menuCard()->TextByPosition(ClickedPoint, false)
                                          : m_page.textByPosition(ClickedImage, ClickedV, ClickedPoint.x(),
                                                                  ClickedPoint.y(), false);
    QString text = word;
    if (adding) text = cb->text() + word;
    cb->setText(text);
}

QString WordResults::webAddress(int tag) const {
    const QString word = ClickedImage < 0 ? menuCard()->TextByPosition(ClickedPoint, false)
                                          : m_page.textByPosition(ClickedImage, ClickedV, ClickedPoint.x(),
                                                                  ClickedPoint.y(), false);
    if (word.isEmpty()) return {};
    // The word goes into the address as it is; QUrl encodes it on the way out.
    switch (tag) {
    case 1: return QStringLiteral("https://ja.wikipedia.org/wiki/") + word;
    case 2: return QStringLiteral("https://search.yahoo.co.jp/search?p=") + word + QStringLiteral("&ei=UTF-8&fr=top_ga1&x=wrt");
    case 3: return QStringLiteral("https://dic.yahoo.co.jp/search/?p=") + word + QStringLiteral("&fr=dic&stype=full&ei=UTF-8");
    default: return word;
    }
}

void WordResults::ScrollByWheel(int angleDelta) {
    if (angleDelta == 0 || m_plain) return;
    QScrollBar* sb = m_scroll[std::max(0, columns() - 1)]->verticalScrollBar();
    // 20 pixels a notch, up or down by the wheel's sign.
    const int notches = std::max(1, std::abs(angleDelta) / 120);
    sb->setValue(sb->value() + (angleDelta > 0 ? -20 : 20) * notches);
    if (SingleTango) SingleTango->HideSingleTango();
}

bool WordResults::eventFilter(QObject* o, QEvent* e) {
    // Every search or paste that shows kanji brings their panel to the front
    // (a word search, a kanji search, a paste finding no words): the list
    // lying over them stays on top, their heading and buttons still off.
    if (o == m_watchedKanjiResults && e->type() == QEvent::ZOrderChange && HistoryButton->isChecked() &&
        HistoryPosition == 2 && m_historyScroll && m_historyScroll->isVisible() &&
        m_historyScroll->parentWidget() == m_watchedKanjiResults->parentWidget()) {
        m_historyScroll->raise();
        if (KanjiResultsHeadingUsable) KanjiResultsHeadingUsable(false);
    }
    if (o == m_buttons && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) {
        placeCaption();
        placeProgressBar();
        // More's place was worked out from where the tools stood before.
        if (m_moreRight >= 0) AlignMoreButton(m_moreRight);
    }
    // The wheel over any column scrolls the last one, the one the keys scroll.
    if (e->type() == QEvent::Wheel && !m_plain)
        for (QScrollArea* box : m_scroll)
            if (o == box->viewport()) {
                ScrollByWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
                return true;
            }
    return QFrame::eventFilter(o, e);
}

void WordResults::keyPressEvent(QKeyEvent* e) {
    // The plain text scrolls on its own.
    if (m_plain) return QFrame::keyPressEvent(e);
    QScrollArea* box = m_scroll[std::max(0, columns() - 1)];
    QScrollBar* sb = box->verticalScrollBar();
    switch (e->key()) {
    case Qt::Key_Home: sb->setValue(0); break;
    case Qt::Key_End: sb->setValue(sb->maximum()); break;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // By entries of the last column: each entry starts 5 pixels below the top edge.
        std::vector<double> tops;
        const auto imgs = static_cast<ResultColumn*>(box->widget())->images();
        for (const auto& [i, t] : imgs)
            for (double et : m_page.images()[size_t(i)].tops) tops.push_back(t + et - 5);
        const ColumnKey k = e->key() == Qt::Key_Down       ? ColumnKey::Down
                            : e->key() == Qt::Key_Up       ? ColumnKey::Up
                            : e->key() == Qt::Key_PageDown ? ColumnKey::PageDown
                                                           : ColumnKey::PageUp;
        sb->setValue(ColumnKeyScroll(tops, sb->value(), box->viewport()->height(), sb->maximum(), k));
        break;
    }
    default: QFrame::keyPressEvent(e); return;
    }
    // Taken: the window does not pass it on to a focused column box too.
    e->accept();
    if (SingleTango) SingleTango->HideSingleTango();
}

}  // namespace words
