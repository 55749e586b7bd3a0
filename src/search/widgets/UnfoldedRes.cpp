#include "search/widgets/UnfoldedRes.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "search/ResultSorter.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/Transcription.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString t3(const char* en, const char* ru, const char* it) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}

QToolButton* bar(QWidget* parent, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

constexpr int GlyphLeft = 5;
constexpr int TextLeft = 36;

}  // namespace

// Rows ----------------------------------------------------------------------------

UnfoldedRowsView::UnfoldedRowsView(TUnfoldedRes* owner) : QWidget(nullptr), m_owner(owner) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QRect UnfoldedRowsView::RowRect(int i) const {
    const int n = std::max(1, NumberOfColumns);
    const int width = std::max(200, m_owner->ScrollB->viewport()->width());
    const int columnWidth = width / n;
    int column = 0, row = i;
    if (n > 1 && i < LinesInImage * (n - 1)) {
        column = i / LinesInImage;
        row = i % LinesInImage;
    } else if (n > 1) {
        column = n - 1;
        row = i - LinesInImage * (n - 1);
    }
    return QRect(column * columnWidth, 4 + row * RowHeight, columnWidth, RowHeight);
}

void UnfoldedRowsView::relayout() {
    const int count = int(m_owner->ShownRows.size());
    int height = 8;
    if (count > 0) height = RowRect(count - 1).bottom() + 1 + 4;
    if (NumberOfColumns > 1) height = std::max(height, 4 + std::min(count, LinesInImage) * RowHeight + 4);
    resize(std::max(200, m_owner->ScrollB->viewport()->width()), std::max(1, height));
    update();
}

int UnfoldedRowsView::KanjiAt(const QPoint& p) const {
    for (int i = 0; i < int(m_owner->ShownRows.size()); ++i) {
        const QRect r = RowRect(i);
        if (!r.contains(p)) continue;
        const int top = r.y() + (RowHeight - LinkSize) / 2;
        const int left = r.x() + GlyphLeft;
        if (p.x() > left && p.x() < left + LinkSize && p.y() > top && p.y() < top + LinkSize)
            return m_owner->ShownRows[size_t(i)].kanji;
        return 0;
    }
    return 0;
}

void UnfoldedRowsView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    const search::UnfoldedOptions o = m_owner->Options();
    QFont glyph = m_owner->GlyphFont;
    glyph.setPixelSize(LinkSize);
    QFont text = font();
    text.setPointSize(10);
    QFont marks(QStringLiteral("Arial"));
    marks.setPointSize(8);
    QFont on = text;
    on.setBold(true);
    QFont italic = text;
    italic.setItalic(true);
    for (int i = 0; i < int(m_owner->ShownRows.size()); ++i) {
        const QRect cell = RowRect(i);
        if (!cell.intersects(e->rect())) continue;
        const search::UnfoldedRow& r = m_owner->ShownRows[size_t(i)];
        const int y = cell.y();
        const int right = cell.right() - 8;
        p.setFont(glyph);
        p.setPen(Qt::black);
        p.drawText(QRect(cell.x() + GlyphLeft, y + (RowHeight - LinkSize) / 2, LinkSize + 4, LinkSize), Qt::AlignCenter,
                   r.character);
        int x = cell.x() + TextLeft;
        const int base = y + RowHeight / 2 + 5;
        std::vector<std::pair<QRect, QString>>& spans = m_readingSpans[i];
        spans.clear();
        const auto draw = [&](const QFont& f, const QColor& c, const QString& s, int gap,
                              const QString& stored = QString()) {
            if (s.isEmpty() || x >= right - 2) return;
            p.setFont(f);
            p.setPen(c);
            const QString shown = QFontMetrics(f).elidedText(s, Qt::ElideRight, right - x);
            p.drawText(x, base, shown);
            const int w = QFontMetrics(f).horizontalAdvance(shown);
            if (!stored.isEmpty()) spans.emplace_back(QRect(x, y, w, RowHeight), stored);
            x += w + gap;
        };
        if (r.unedited) {
            draw(italic, QColor(0x80, 0x80, 0x80),
                 t3("data not yet edited", "данные не отредактированы", "dati non ancora modificati"), 0);
            continue;
        }
        if (o.utility) {
            p.setFont(marks);
            p.setPen(QColor(0x1E, 0x64, 0x1E));
            p.drawText(x, y + 11, r.marks);
        }
        if (o.meaning) draw(text, QColor(0x60, 0x20, 0x20), r.meaning, 12);
        const auto tr = [&](const QString& s) { return m_owner->Transcribe ? m_owner->Transcribe(s) : s; };
        if (o.on) {
            if (r.kokuji) {
                draw(italic, QColor(0x40, 0x40, 0x90), tr(QStringLiteral("kokuji")), 10);
            } else if (!r.on.isEmpty()) {
                QStringList up;
                for (const QString& s : r.on) up << tr(s).toUpper();
                draw(on, QColor(0x10, 0x30, 0x90), up.join(QStringLiteral(", ")), 10, r.on.join(u'_'));
            }
        }
        if (o.kun && !r.kun.isEmpty()) {
            QStringList kun;
            for (const QString& s : r.kun) kun << tr(s);
            draw(text, QColor(0x10, 0x60, 0x30), kun.join(QStringLiteral(", ")), 0, r.kun.join(u'_'));
        }
    }
}

void UnfoldedRowsView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    const int kanji = KanjiAt(at);
    setCursor(kanji > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (kanji > 0 && m_owner->ShowKanjiHint) {
        // Below the glyph, where the pointer is along the row.
        for (int i = 0; i < int(m_owner->ShownRows.size()); ++i)
            if (const QRect r = RowRect(i); r.contains(at)) {
                m_owner->ShowKanjiHint(kanji, mapToGlobal(QPoint(at.x(), r.bottom() + 4)));
                break;
            }
        return;
    }
    // Over a reading the hint stays while the pointer moves along it.
    if (kanji == 0 && m_owner->ShowReadingHint)
        for (const auto& [row, spans] : m_readingSpans)
            for (const auto& [rect, reading] : spans)
                if (row < int(m_owner->ShownRows.size()) && rect.contains(at)) {
                    m_owner->ShowReadingHint(reading, mapToGlobal(QPoint(rect.left(), rect.bottom())),
                                             mapToGlobal(QPoint(rect.right(), rect.bottom())));
                    return;
                }
    if (m_owner->HideKanjiHint) m_owner->HideKanjiHint();
}

void UnfoldedRowsView::leaveEvent(QEvent*) {
    if (m_owner->HideKanjiHint) m_owner->HideKanjiHint();
}

void UnfoldedRowsView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int k = KanjiAt(e->position().toPoint());
    if (k > 0) m_owner->showEntryOf(k, e->modifiers());
}

// The frame ------------------------------------------------------------------------

namespace {

constexpr qreal CaptionPointSize = 13;

void fitCaption(QLabel* l) {
    QFont f = l->font();
    f.setPointSizeF(CaptionPointSize);
    while (f.pointSizeF() > 7 && QFontMetrics(f).horizontalAdvance(l->text()) > l->width())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    l->setFont(f);
}

}  // namespace

TUnfoldedRes::TUnfoldedRes(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("UnR"));
    GlyphFont = QFont(GlyphSheetFamily());
    Transcribe = [](const QString& r) { return ApplyLongVowelMarks(TranscribeReading(r, 1)); };
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 4, 8, 4);
    top->setSpacing(2);
    auto* head = new QHBoxLayout;
    auto* captions = new QVBoxLayout;
    CaptionLabel = new QLabel(this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    QFont big = CaptionLabel->font();
    big.setPointSizeF(CaptionPointSize);
    CaptionLabel->setFont(big);
    // A flashcard group's name can be long: the caption takes the room it is
    // given and a smaller font (fitCaption) rather than widening the panel.
    CaptionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    CaptionLabel2 = new QLabel(this);
    CaptionLabel2->setWordWrap(true);
    captions->addWidget(CaptionLabel);
    captions->addWidget(CaptionLabel2);
    head->addLayout(captions, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    TButton = bar(this, QStringLiteral("T"));
    TButton->setCheckable(true);
    HistoryButton = bar(this, QStringLiteral("H"));
    OptionsButton = bar(this, QStringLiteral("⚙"));
    OrderButton = bar(this, QStringLiteral("↕"));
    ExportButton = bar(this, QStringLiteral("→"));
    ImportButton = bar(this, QStringLiteral("←"));
    GButton = bar(this, QStringLiteral("G+"));
    MaximizeButton = bar(this, QStringLiteral("⇔"));
    MinimizeButton = bar(this, QStringLiteral("⇥"));
    TButton->setObjectName(QStringLiteral("TButton"));
    HistoryButton->setObjectName(QStringLiteral("HistoryButton"));
    GButton->setObjectName(QStringLiteral("GButton"));
    MaximizeButton->setObjectName(QStringLiteral("MaximizeButton"));
    MinimizeButton->setObjectName(QStringLiteral("MinimizeButton"));
    OptionsButton->setObjectName(QStringLiteral("OptionsButton"));
    OrderButton->setObjectName(QStringLiteral("OrderButton"));
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    MinimizeButton->hide();
    row1->addWidget(TButton);
    row1->addWidget(HistoryButton);
    row1->addWidget(GButton);
    row1->addWidget(MaximizeButton);
    row1->addWidget(MinimizeButton);
    row2->addWidget(OptionsButton);
    row2->addWidget(OrderButton);
    row2->addWidget(ExportButton);
    row2->addWidget(ImportButton);
    buttons->addLayout(row1);
    buttons->addLayout(row2);
    head->addLayout(buttons);
    top->addLayout(head);
    auto* pageRow = new QHBoxLayout;
    ShownNumbersLabel = new QLabel(this);
    ShowMoreButton = new QPushButton(this);
    pageRow->addWidget(ShownNumbersLabel);
    pageRow->addWidget(ShowMoreButton);
    pageRow->addStretch(1);
    top->addLayout(pageRow);
    ScrollB = new QScrollArea(this);
    ScrollB->setWidgetResizable(false);
    Rows = new UnfoldedRowsView(this);
    ScrollB->setWidget(Rows);
    top->addWidget(ScrollB, 1);
    PTRE = new QPlainTextEdit(this);
    PTRE->setReadOnly(true);
    PTRE->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PTRE->hide();
    top->addWidget(PTRE, 1);
    ShownNumbersLabel->hide();
    ShowMoreButton->hide();

    SettingsPopupMenu = new QMenu(this);
    const auto option = [this](QMenu* m) {
        QAction* a = m->addAction(QString());
        a->setCheckable(true);
        a->setChecked(true);
        connect(a, &QAction::triggered, this, [this] { Redisplay(); });
        return a;
    };
    ShowUtilityIndex = option(SettingsPopupMenu);
    ShowMeaning = option(SettingsPopupMenu);
    ShowOnyomi = option(SettingsPopupMenu);
    ShowKunyomi = option(SettingsPopupMenu);
    SettingsPopupMenu->addSeparator();
    Reload = SettingsPopupMenu->addAction(QString());
    connect(Reload, &QAction::triggered, this, [this] { Redisplay(); });
    OptionsButton->setMenu(SettingsPopupMenu);
    OptionsButton->setPopupMode(QToolButton::InstantPopup);

    ulOrderMenu = new QMenu(this);
    auto* orders = new QActionGroup(this);
    const auto order = [&](int tag) {
        QAction* a = ulOrderMenu->addAction(QString());
        a->setCheckable(true);
        a->setData(tag);
        orders->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            if (ulResultsAsTheyAre->isVisible()) OriginalOrderByDefault = a == ulResultsAsTheyAre;
            if (a != ulResultsAsTheyAre) OrderWhenNotOriginal = a->data().toInt();
            Redisplay();
        });
        return a;
    };
    ulResultsByUtility = order(search::OrderByUtility);
    ulResultsByEntryNumber = order(search::OrderByEntryNumber);
    ulResultsByStrokesNumber = order(search::OrderByStrokes);
    ulResultsByOnyomiGojuon = order(search::OrderByOnGojuon);
    ulResultsByOnyomiRomaji = order(search::OrderByOnRomaji);
    ulResultsAsTheyAre = order(search::OrderAsTheyAre);
    ulResultsAsTheyAre->setVisible(false);
    ulResultsByUtility->setChecked(true);
    ulOrderMenu->addSeparator();
    auto* direction = new QActionGroup(this);
    ulAscendingOrder = ulOrderMenu->addAction(QString());
    ulDescendingOrder = ulOrderMenu->addAction(QString());
    for (QAction* a : {ulAscendingOrder, ulDescendingOrder}) {
        a->setCheckable(true);
        direction->addAction(a);
        connect(a, &QAction::triggered, this, [this] { Redisplay(); });
    }
    ulAscendingOrder->setChecked(true);
    OrderButton->setMenu(ulOrderMenu);
    OrderButton->setPopupMode(QToolButton::InstantPopup);

    connect(TButton, &QToolButton::clicked, this, [this] { TButtonClick(); });
    connect(HistoryButton, &QToolButton::clicked, this, [this] { HistoryButtonClick(); });
    connect(ExportButton, &QToolButton::clicked, this, [this] { ExportButtonClick(); });
    connect(ImportButton, &QToolButton::clicked, this, [this] { ImportButtonClick(); });
    connect(ShowMoreButton, &QPushButton::clicked, this, [this] { ShowMoreButtonClick(); });
    connect(GButton, &QToolButton::clicked, this, [this] { GButtonClick(); });
    connect(MaximizeButton, &QToolButton::clicked, this, [this] { MaximizeButtonClick(); });
    connect(MinimizeButton, &QToolButton::clicked, this, [this] { MinimizeButtonClick(); });
    ExportButton->setEnabled(false);
    GButton->setEnabled(false);
    SwitchLanguage();
}

void TUnfoldedRes::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    SetSizes();
}

void TUnfoldedRes::SetSizes() {
    if (!Rows) return;
    // Columns of the basic width, as many as the frame holds; one column
    // whatever the frame is narrower than.
    const int b = std::clamp(BasicWidth > 0 ? BasicWidth : 400, 150, 4000);
    Rows->NumberOfColumns = std::max(1, width() / b);
    Rows->LinesInImage = PlainTextMode ? 30 : 20;
    Rows->relayout();
    fitCaption(CaptionLabel);
}

void TUnfoldedRes::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    if (Rows) Rows->relayout();
}

void TUnfoldedRes::SwitchLanguage() {
    TButton->setToolTip(t3("Plain text output<br>for selecting and copying",
                           "Текстовый вывод с возможностью<br>выделения и копирования", "Testo normale"));
    HistoryButton->setToolTip(t3("Session history<br>(all shown characters)",
                                 "История сеанса<br>(все просмотренные иероглифы)",
                                 "Cronologia della sessione<br>(tutti i caratteri mostrati)"));
    OptionsButton->setToolTip(t3("Settings and options", "Установки и опции", "Impostazioni e opzioni"));
    OrderButton->setToolTip(t3("Arrange characters by...", "Расположение иероглифов", "Ordina caratteri per..."));
    ExportButton->setToolTip(t3("Send to search results", "Вывести в результатах поиска", "Invia a risultati di ricerca"));
    ImportButton->setToolTip(t3("Import from search results", "Взять из результатов поиска",
                                "Importa dai risultati di ricerca"));
    GButton->setToolTip(t3("Add all to a flashcard group", "Добавить все в учебную группу",
                           "Aggiungi tutti a un gruppo di flashcard"));
    MaximizeButton->setToolTip(t3("Expand", "Развернуть на все окно", "Espandi"));
    MinimizeButton->setToolTip(t3("Fold back", "Свернуть в одну колонку", "Richiudi"));
    ShowUtilityIndex->setText(t3("Show utility indexes", "Выводить индексы употребимости", "Mostra l'indice delle utilità"));
    ShowMeaning->setText(t3("Show meanings", "Выводить значения", "Mostra i significati"));
    ShowOnyomi->setText(t3("Show On readings", "Выводить онъёми", "Mostra la lettura On"));
    ShowKunyomi->setText(t3("Show Kun readings", "Выводить кунъёми", "Mostra la lettura Kun"));
    ShowMoreButton->setText(t3("Show more...", "Показать еще...", "Mostra di più..."));
    Reload->setText(t3("Reload", "Перезагрузить", "Ricarica"));
    ulResultsByEntryNumber->setText(t3("by entry numbers", "по номерам статей", "per numero della voce"));
    ulResultsByStrokesNumber->setText(t3("by number of strokes", "по числу штрихов", "per numero di tratti"));
    ulResultsByUtility->setText(t3("by utility", "по употребимости", "per utilità"));
    ulResultsByOnyomiGojuon->setText(t3("by On readings  (gojuon)", "по онным чтениям  (годзюон)", "per lettura On  (gojuon)"));
    ulResultsByOnyomiRomaji->setText(t3("by On readings  (alphabet)", "по онным чтениям  (алфавит)", "per lettura On  (alfabeto)"));
    ulAscendingOrder->setText(t3("in ascending order", "в прямом порядке", "in ordine ascendente"));
    ulDescendingOrder->setText(t3("in descending order", "в обратном порядке", "in ordine discendente"));
    setupAsTheyAreItem();
    CaptionLabel2->setText(search::UnfoldedSubheading(InterfaceLanguage, Options()));
    CaptionLabel->setText(Caption());
    fitCaption(CaptionLabel);
}

search::UnfoldedOptions TUnfoldedRes::Options() const {
    search::UnfoldedOptions o;
    o.utility = ShowUtilityIndex->isChecked();
    o.meaning = ShowMeaning->isChecked();
    o.on = ShowOnyomi->isChecked();
    o.kun = ShowKunyomi->isChecked();
    return o;
}

void TUnfoldedRes::SetOptions(const search::UnfoldedOptions& o) {
    ShowUtilityIndex->setChecked(o.utility);
    ShowMeaning->setChecked(o.meaning);
    ShowOnyomi->setChecked(o.on);
    ShowKunyomi->setChecked(o.kun);
}

QString TUnfoldedRes::Caption() const { return Tr3(RussianCaption, EnglishCaption, ItalianCaption); }

void TUnfoldedRes::setupAsTheyAreItem() {
    const int m = BackupedSource;
    const bool natural = m == 2 || m == 5 || m == 6 || m == 7;
    if (m == 2 || m == 5) ulResultsAsTheyAre->setText(t3("as they are in the group", "как в группе", "come essi sono nel gruppo"));
    else if (m == 6) ulResultsAsTheyAre->setText(t3("by time of browsing", "по времени просмотра", "per tempo di navigazione"));
    else if (m == 7) ulResultsAsTheyAre->setText(t3("as in the clipboard", "как в буфере", "come negli appunti"));
    ulResultsAsTheyAre->setVisible(natural);
}

void TUnfoldedRes::sortCodes() {
    // Lists with an order of their own keep it while the user prefers that.
    const int order = ulResultsAsTheyAre->isVisible() && OriginalOrderByDefault ? int(search::OrderAsTheyAre)
                                                                                : OrderWhenNotOriginal;
    for (QAction* a : ulOrderMenu->actions())
        if (a->isCheckable() && a->data().isValid() && a->data().toInt() == order) a->setChecked(true);
    SortedCodes = search::SortResults(search::PutToSorter(TheCodes), order, ulDescendingOrder->isChecked());
}

void TUnfoldedRes::ShowList(const std::vector<int>& kanji, const search::UnfoldedHeadingInput& heading) {
    // A new list comes folded back.
    if (Widened) MinimizeButtonClick();
    TheCodes = kanji;
    TotalChislo = int(kanji.size());
    StartPoint = 0;
    BackupedSource = heading.mode;
    Heading = heading;
    Heading.n = TotalChislo;
    setupAsTheyAreItem();
    sortCodes();
    Heading.russianInterface = InterfaceLanguage == LangRussian;
    const search::ResultCaptions c = search::UnfoldedHeading(Heading);
    EnglishCaption = c.english;
    RussianCaption = c.russian;
    ItalianCaption = c.italian;
    render();
    if (ShowPanel) ShowPanel();
}

void TUnfoldedRes::Redisplay() {
    StartPoint = 0;
    sortCodes();
    render();
}

void TUnfoldedRes::render() {
    const search::UnfoldedPage page = search::UnfoldedPaging(TotalChislo, StartPoint, PlainTextMode, InterfaceLanguage);
    ShownRows.clear();
    const bool ru = InterfaceLanguage == LangRussian;
    for (int i = page.start; i < page.start + page.count && i < int(SortedCodes.size()); ++i) {
        const int k = SortedCodes[size_t(i)];
        static const TKanjiArrayElement none;
        const TKanjiArrayElement& e = (k > 0 && k < int(KanjiArray.size())) ? KanjiArray[size_t(k)] : none;
        ShownRows.push_back(search::MakeUnfoldedRow(k, KanjiText(k), e, ru));
    }
    ShownNumbersLabel->setText(page.label);
    ShownNumbersLabel->setVisible(!page.label.isEmpty());
    ShowMoreButton->setVisible(page.more);
    ExportButton->setEnabled(TotalChislo > 0);
    GButton->setEnabled(!ShownRows.empty() && bool(AddToFlashcardGroup));
    CaptionLabel->setText(Caption());
    fitCaption(CaptionLabel);
    CaptionLabel2->setText(search::UnfoldedSubheading(InterfaceLanguage, Options()));
    if (PlainTextMode) {
        PTRE->setPlainText(PlainTextLines().join(QLatin1Char('\n')));
        ScrollB->hide();
        PTRE->show();
    } else {
        PTRE->hide();
        ScrollB->show();
        Rows->relayout();
        ScrollB->ensureVisible(0, 0);
    }
}

QStringList TUnfoldedRes::PlainTextLines() const {
    QStringList lines;
    const search::UnfoldedOptions o = Options();
    for (const search::UnfoldedRow& r : ShownRows) lines << search::UnfoldedPlainTextLine(r, o, InterfaceLanguage, Transcribe);
    return lines;
}

void TUnfoldedRes::ShowMoreButtonClick() {
    const search::UnfoldedPage page = search::UnfoldedPaging(TotalChislo, StartPoint, PlainTextMode, InterfaceLanguage);
    if (!page.more) return;
    StartPoint = page.start + page.count;
    render();
}

void TUnfoldedRes::TButtonClick() {
    PlainTextMode = TButton->isChecked();
    StartPoint = 0;
    render();
    if (PlainTextMode) PTRE->setFocus();
}

void TUnfoldedRes::ImportButtonClick() {
    if (!Results) return;
    const int n = std::min<int>(Results->Chislo, int(Results->KanjiTags.size()));
    search::UnfoldedHeadingInput h;
    switch (Results->BackupedCaptionType) {
    case 2: h.mode = search::UnfoldedClipboard; break;
    case 3:
        h.mode = search::UnfoldedGroup;
        h.groupName = Results->GroupName;
        break;
    case 5: h.mode = search::UnfoldedHistory; break;
    default: h.mode = search::UnfoldedImported; break;
    }
    ShowList(std::vector<int>(Results->KanjiTags.begin(), Results->KanjiTags.begin() + n), h);
}

void TUnfoldedRes::HistoryButtonClick() {
    search::UnfoldedHeadingInput h;
    h.mode = search::UnfoldedHistory;
    ShowList(SessionHistory ? SessionHistory() : std::vector<int>{}, h);
}

void TUnfoldedRes::ExportButtonClick() {
    if (!Results || TheCodes.empty()) return;
    Results->UnfoldedBackupedSource = BackupedSource;
    Results->SearchOutsideScope = false;
    Results->GradeForList = Heading.grade;
    Results->GradeCaption = search::UtilityGroupCaption(Heading.grade);
    Results->CheckedGroups = Heading.groups;
    Results->GroupName = Heading.groupName;
    const bool natural = BackupedSource == 2 || BackupedSource == 5 || BackupedSource == 6 || BackupedSource == 7;
    Results->ShowKanji(TheCodes, TLookUpRes::ModeUnfolded, natural);
}

void TUnfoldedRes::MaximizeButtonClick() {
    if (Widened) return;
    if (WidenPanel) WidenPanel(true);
    Widened = true;
    MaximizeButton->hide();
    MinimizeButton->show();
    SetSizes();
}

void TUnfoldedRes::MinimizeButtonClick() {
    if (!Widened) return;
    if (WidenPanel) WidenPanel(false);
    Widened = false;
    MinimizeButton->hide();
    MaximizeButton->show();
    SetSizes();
}

void TUnfoldedRes::GButtonClick() {
    if (!AddToFlashcardGroup || ShownRows.empty()) return;
    std::vector<int> kanji;
    kanji.reserve(ShownRows.size());
    for (const search::UnfoldedRow& r : ShownRows)
        if (r.kanji > 0) kanji.push_back(r.kanji);
    AddToFlashcardGroup(kanji);
}

void TUnfoldedRes::showEntryOf(int kanji, Qt::KeyboardModifiers m) {
    // A click on a glyph folds a widened list back first.
    if (Widened) MinimizeButtonClick();
    const Qt::KeyboardModifiers keys = m & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (keys == Qt::NoModifier) {
        if (ShowEntry) ShowEntry(kanji);
    } else if (keys == Qt::ShiftModifier) {
        if (SendImageToPositioning) SendImageToPositioning(kanji);
    } else if (keys == Qt::AltModifier) {
        if (AddKanjiToDrill) AddKanjiToDrill(kanji);
    } else if (keys == Qt::ControlModifier) {
        if (OpenInExtraEntry) OpenInExtraEntry(kanji, 1);
    } else if (keys == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (OpenInExtraEntry) OpenInExtraEntry(kanji, 2);
    }
}
