#include "settings/widgets/FontsColoursPage.h"

#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <utility>
#include <QVBoxLayout>

using namespace fac;

namespace {

QString T(const char* en, const char* ru, const char* it = nullptr) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it ? it : en));
}

// One thing drawn on a mock-up: the element it belongs to, its text, and
// the display font it is drawn in when that is not the element's own.
struct Item {
    int element;
    QString text;
    int fontFrom = 0;  // element whose font is used; 0: the element's own
    int fontIndex = -1;  // a display font used directly (kanji images)
    bool newLine = false;
};

struct Section {
    int background;  // element of the panel's fill; 0: white
    QString caption;
    std::vector<Item> items;
};

bool kanaMode() {
    return CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
}

QString transcriptionSample() { return kanaMode() ? QStringLiteral("よみかた") : QStringLiteral("[yomikata]"); }
QString tildaSample() { return kanaMode() ? QStringLiteral("～の") : QStringLiteral("~no"); }
QString onSample() {
    if (CurrentTranscriptionSettings.B_katakana() ||
        (CurrentTranscriptionSettings.B_hiragana() && CurrentTranscriptionSettings.OnByKatakana))
        return QStringLiteral("オン");
    if (CurrentTranscriptionSettings.B_hiragana()) return QStringLiteral("おん");
    if (CurrentTranscriptionSettings.B_cyrillic()) return QStringLiteral("ОН");
    return QStringLiteral("ON");
}

std::vector<Section> sectionsOf(Tab tab) {
    const QString kanji = QStringLiteral("漢");
    if (tab == EntryTab) {
        Section s{30, QString(), {}};
        auto add = [&s](Item i) { s.items.push_back(std::move(i)); };
        add({6, T("Grade 5", "Группа 5", "Grado 5"), 0, dfUtilityGradeFont});
        add({5, T("basic meaning", "основное значение", "significato"), 0, -1});
        add({1, kanji, 0, dfKanji48Font, true});
        add({7, QStringLiteral("13")});
        add({3, T("Reference to", "Ссылка на", "Riferimento a")});
        add({3, kanji, 0, dfKanjiBigBlueRefFont});
        add({2, kanji, 0, dfKanjiSilverRefFont});
        add({2, T("Reference", "Ссылка", "Riferimento")});
        add({8, onSample() + u';', 0, -1, true});
        add({35, onSample()});
        add({9, kanaMode() ? QStringLiteral("国字") : QStringLiteral("<Kokuji>")});
        add({37, QStringLiteral("pīnyīn")});
        add({10, kanji, 0, dfKanjiKunFont, true});
        add({11, transcriptionSample()});
        add({34, tildaSample()});
        add({36, T("label", "помета", "etichetta"), 31});
        add({12, T("translation", "перевод", "traduzione")});
        add({31, T("(italics)", "(курсив)", "(corsivo)")});
        add({13, kanji, 0, dfKanjiKunFont, true});
        add({14, transcriptionSample(), 11});
        add({15, T("translation", "перевод", "traduzione"), 12});
        add({22, T("Latin", "латынь", "latino"), 12});
        add({4, T("Reference to", "Ссылка на", "Riferimento a")});
        add({4, kanji, 0, dfKanjiSmallBlueRefFont});
        add({16, T("In compounds:", "В сочетаниях:", "Nelle parole composte:"), 0, -1, true});
        add({17, T("1)  meanings", "1) значения", "1)  significati"), 0, -1, true});
        add({32, T("(italics)", "(курсив)", "(corsivo)")});
        add({18, T("(readings)", "(чтения)", "(letture)")});
        add({19, T("<unyielding>", "<непродуктивно>", "<inflessibile>")});
        add({28, QStringLiteral("◆"), 11, -1, true});
        add({29, QStringLiteral("▲"), 11});
        add({27, QStringLiteral("漢字"), 0, dfKanjiTangoFont});
        add({20, transcriptionSample()});
        add({21, T("translation", "перевод", "traduzione")});
        add({33, T("(italics)", "(курсив)", "(corsivo)")});
        add({23, T("In names:", "В именах:", "Nei nomi:"), 0, -1, true});
        add({24, QStringLiteral("Nanori 1"), 0, -1, true});
        add({25, T("also", "также", "anche")});
        add({24, QStringLiteral("nanori 2")});
        add({25, T("seldom", "редко", "raramente")});
        add({24, QStringLiteral("nanori 3")});
        add({26,
             T("Comments with additional information about the kanji (derivation, usage, etc.)",
               "Комментарии с дополнительной информацией о знаке (происхождение, употребление и т. п.)",
               "Commenti con informazioni aggiuntive sul kanji (derivazione, uso, ecc.)"),
             0, -1, true});
        return {s};
    }
    Section phon{46, T("Phonetic dictionary", "Фонетический словарь", "Dizionario fonetico"), {}};
    phon.items = {
        {41, QStringLiteral("漢字"), 0, dfKanjiPhonFont},
        {42, transcriptionSample()},
        {49, tildaSample()},
        {50, T("label", "помета", "etichetta"), 47},
        {43, T("translation", "перевод", "traduzione")},
        {47, T("(italics)", "(курсив)", "(corsivo)")},
        {48, transcriptionSample(), 42, -1, true},
        {44, T("Latin", "латынь", "latino"), 43},
        {45, T("Reference to", "Ссылка на", "Riferimento a")},
        {45, QStringLiteral("漢字"), 0, dfKanjiPhonRefFont},
    };
    Section rad{60, T("Info about a radical", "Справка о радикале", "Informazioni su un radicale"), {}};
    rad.items = {
        {51, QStringLiteral("氵"), 0, dfKanji24Font},
        {52, T("3 strokes", "3 черты", "3 tratti")},
        {55, T("Bushu  30", "Ключ 30", "Bushu  30")},
        {53, T("Name", "Имя", "Nome"), 0, -1, true},
        {54, kanaMode() ? QStringLiteral("なまえ") : T("(namae)", "(намаэ)", "(namae)")},
        {56, T("Comments", "Комментарий", "Commenti"), 0, -1, true},
        {57, QStringLiteral(" ! ")},
        {58, T("Extra comments", "Пояснения", "Commenti extra")},
        {59, T("Example:", "Пример:", "Esempio:")},
        {59, QStringLiteral("海"), 0, dfKanjiRadInfoExampleFont},
    };
    Section lists{0, T("Kanji in lists", "Кандзи в списках", "Kanji nelle liste"), {}};
    lists.items = {{66, QStringLiteral("漢"), 0, dfKanji24Font}, {66, QStringLiteral("字"), 0, dfKanji24Font}};
    // The radical table is drawn by hand (element 61 and the three below it).
    Section table{61, T("Table of radicals", "Таблица радикалов", "Tavola di radicali"), {}};
    return {phon, rad, lists, table};
}

constexpr int Margin = 8;
constexpr int Spacing = 7;

}  // namespace

// ---------------------------------------------------------------------------

TFacMockup::TFacMockup(Tab tab, const WorkingSet* ws, QWidget* parent) : QWidget(parent), tab_(tab), ws_(ws) {
    setObjectName(tab == EntryTab ? QStringLiteral("EntryMockup") : QStringLiteral("OthersMockup"));
    setMinimumSize(380, tab == EntryTab ? 330 : 360);
}

QSize TFacMockup::sizeHint() const { return laidOut_; }

void TFacMockup::SetSelected(int number, bool frameOn) {
    selected_ = number;
    frameOn_ = frameOn;
    update();
}

void TFacMockup::SetOff(int number) {
    if (number == off_) return;
    off_ = number;
    update();
}

QImage TFacMockup::Render() {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    // A still picture: every element drawn, whatever phase the blinking is in.
    const int off = std::exchange(off_, 0);
    paintOn(p);
    off_ = off;
    return img;
}

int TFacMockup::ElementAt(QPoint pt) const {
    if (hits_.empty()) const_cast<TFacMockup*>(this)->Render();
    // Later (smaller, on top) rectangles win over the panels under them.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->second.contains(pt)) return it->first;
    return 0;
}

QRect TFacMockup::ElementRect(int number) const {
    if (hits_.empty()) const_cast<TFacMockup*>(this)->Render();
    QRect r;
    for (const auto& [n, rect] : hits_)
        if (n == number) r = r.united(rect);
    return r;
}

void TFacMockup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintOn(p);
}

void TFacMockup::mousePressEvent(QMouseEvent* e) {
    const int n = ElementAt(e->position().toPoint());
    if (n && Clicked) Clicked(n);
}

void TFacMockup::paintOn(QPainter& p) {
    hits_.clear();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int w = std::max(360, width() - 2);
    int y = 2;
    std::vector<std::pair<int, QRect>> itemRects;
    for (const Section& s : sectionsOf(tab_)) {
        if (!s.caption.isEmpty()) {
            p.setPen(Qt::black);
            p.setFont(font());
            p.drawText(QPoint(Margin, y + p.fontMetrics().ascent()), s.caption);
            y += p.fontMetrics().height() + 2;
        }
        const int top = y;
        if (s.background == 61) {
            // A piece of the radical table: background, button faces,
            // radicals and one radical shaded by highlighting.
            const bool buttons = ws_->RadicalButtons();
            QRgb bg = buttons ? ws_->ColourOf(61) : ws_->Records().Colors[dcRadMenuNoButtonsBackgroundColor];
            if (off_ == 61) bg = 0xFFFFFFFF;
            const QRect area(Margin, top, 8 * 26 + 4, 2 * 26 + 4);
            p.fillRect(area, QColor::fromRgba(bg));
            hits_.push_back({61, area});
            static const QString rads = QStringLiteral("一丨丶丿乙亅二亠");
            QFont f = ws_->Records().Fonts[dfKanji24Font].Font.toQFont();
            f.setPixelSize(18);
            p.setFont(f);
            for (int i = 0; i < 8; ++i) {
                const QRect cell(area.left() + 2 + (i % 4) * 26 + (i / 4) * 0, area.top() + 2 + (i / 4) * 26, 24, 24);
                const QRect c = i < 4 ? cell : cell.translated(0, 0);
                if (buttons) {
                    if (off_ != 62) p.fillRect(c.adjusted(1, 1, -1, -1), QColor::fromRgba(ws_->ColourOf(62)));
                    p.setPen(QColor(0x90, 0x90, 0x90));
                    p.drawRect(c.adjusted(1, 1, -2, -2));
                    hits_.push_back({62, c});
                }
                const bool shaded = i == 7;
                p.setPen(QColor::fromRgba(ws_->ColourOf(shaded ? 68 : 63)));
                if (off_ != (shaded ? 68 : 63)) p.drawText(c, Qt::AlignCenter, rads.mid(i, 1));
                hits_.push_back({shaded ? 68 : 63, c.adjusted(5, 4, -5, -4)});
            }
            y = area.bottom() + 6;
            continue;
        }
        // First pass: place the items in rows.
        struct Placed {
            const Item* item;
            QFont font;
            QRgb colour;
            QRect rect;
            int baseline;
        };
        std::vector<Placed> placed;
        int x = Margin, rowTop = top + 4, rowAscent = 0, rowDescent = 0;
        size_t rowStart = 0;
        auto closeRow = [&] {
            for (size_t i = rowStart; i < placed.size(); ++i) {
                placed[i].baseline = rowTop + rowAscent;
                placed[i].rect.moveTop(rowTop + rowAscent - QFontMetrics(placed[i].font).ascent());
            }
            rowTop += rowAscent + rowDescent + 4;
            rowAscent = rowDescent = 0;
            rowStart = placed.size();
            x = Margin;
        };
        for (const Item& it : s.items) {
            TFontSpec spec;
            if (it.fontIndex >= 0) spec = ws_->Records().Fonts[size_t(it.fontIndex)].Font;
            else spec = ws_->FontOf(it.fontFrom ? it.fontFrom : it.element);
            if (spec.Family.isEmpty()) spec = ws_->FontOf(12);
            if (spec.Family.isEmpty()) spec = TFontSpec{QStringLiteral("DejaVu Serif"), 13};
            QFont f = spec.toQFont();
            if (it.element == 36 || it.element == 50) f.setItalic(true);
            const QFontMetrics fm(f);
            const bool wrap = it.element == 26;
            const int textW = wrap ? w - 2 * Margin : fm.horizontalAdvance(it.text) + 1;
            if ((it.newLine && x > Margin) || (x > Margin && x + textW > w - Margin)) closeRow();
            const int h = wrap ? fm.boundingRect(QRect(0, 0, textW, 1000), Qt::TextWordWrap, it.text).height()
                               : fm.height();
            placed.push_back({&it, f, ws_->ColourOf(it.element), QRect(x, rowTop, textW, h), 0});
            rowAscent = std::max(rowAscent, fm.ascent());
            rowDescent = std::max(rowDescent, h - fm.ascent());
            x += textW + Spacing;
        }
        closeRow();
        const QRect panel(Margin / 2, top, w - Margin, rowTop - top + 2);
        if (s.background) {
            // A background blinks by turning white; other elements by vanishing.
            QRgb fill = off_ == s.background ? 0xFFFFFFFF : ws_->ColourOf(s.background);
            p.fillRect(panel, QColor::fromRgba(fill ? fill : 0xFFF8F8F8));
            hits_.push_back({s.background, panel});
        } else {
            p.fillRect(panel, QColor(0xF8, 0xF8, 0xF8));
        }
        for (const Placed& pl : placed) {
            hits_.push_back({pl.item->element, pl.rect});
            if (pl.item->element == off_) continue;
            p.setFont(pl.font);
            p.setPen(QColor::fromRgba(pl.colour));
            if (pl.item->element == 26)
                p.drawText(pl.rect, Qt::TextWordWrap, pl.item->text);
            else
                p.drawText(QPoint(pl.rect.left(), pl.baseline), pl.item->text);
        }
        y = panel.bottom() + 8;
    }
    // The selected element blinks with a frame round each of its parts.
    if (selected_ && frameOn_) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xE0, 0x20, 0x20), 2, Qt::DashLine));
        for (const auto& [n, r] : hits_)
            if (n == selected_) p.drawRect(r.adjusted(-1, -1, 1, 1));
    }
    const QSize want(w, y + 4);
    if (want != laidOut_) {
        laidOut_ = want;
        setMinimumHeight(want.height());
        updateGeometry();
    }
}

// ---------------------------------------------------------------------------

TFACForm::TFACForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FC"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    entryMock_ = new TFacMockup(EntryTab, &ws_);
    othersMock_ = new TFacMockup(OthersTab, &ws_);
    auto* othersPage = new QWidget;
    auto* ol = new QVBoxLayout(othersPage);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->addWidget(othersMock_);
    ShowButtons = new QCheckBox(othersPage);
    ShowButtons->setObjectName(QStringLiteral("ShowButtons"));
    ol->addWidget(ShowButtons);
    PageControl->addTab(entryMock_, QString());
    PageControl->addTab(othersPage, QString());
    layout->addWidget(PageControl);

    CommonLabel = new QLabel(this);
    CommonLabel->setObjectName(QStringLiteral("CommonLabel"));
    CommonLabel->setAlignment(Qt::AlignCenter);
    CommonLabel->setWordWrap(true);
    CommonLabel->setMinimumHeight(40);
    CommonLabel->setStyleSheet(QStringLiteral("background: #F8F8F8; color: #800000; font-weight: bold"));
    layout->addWidget(CommonLabel);

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    SetTheFontButton = button("SetTheFontButton");
    SetTheColorButton = button("SetTheColorButton");
    DefaultButton = button("DefaultButton");
    AllDefaultButton = button("EntryAllDefaultButton");
    CancelButton = button("EntryCancelButton");
    OKButton = button("EntryOKButton");
    BmpOrFontButton = button("BmpOrFontButton");
    auto* grid = new QGridLayout;
    grid->addWidget(SetTheFontButton, 0, 0);
    grid->addWidget(SetTheColorButton, 0, 1);
    grid->addWidget(DefaultButton, 0, 2);
    grid->addWidget(AllDefaultButton, 1, 0);
    grid->addWidget(CancelButton, 1, 1);
    grid->addWidget(OKButton, 1, 2);
    grid->addWidget(BmpOrFontButton, 2, 0, 1, 3);
    layout->addLayout(grid);

    auto* overall = new QHBoxLayout;
    OverallLabel = new QLabel(this);
    OverallLabel->setObjectName(QStringLiteral("OverallLabel"));
    IncButton = button("IncOverallButton");
    DecButton = button("DecOverallButton");
    UndoButton = button("UndoButton");
    IncButton->setText(QStringLiteral("+1"));
    DecButton->setText(QStringLiteral("-1"));
    overall->addWidget(OverallLabel);
    overall->addWidget(IncButton);
    overall->addWidget(DecButton);
    overall->addWidget(UndoButton);
    layout->addLayout(overall);

    blink_ = new QTimer(this);
    blink_->setInterval(SelectionBlinkMs);
    connect(blink_, &QTimer::timeout, this, [this] { BlinkTick(); });

    entryMock_->Clicked = [this](int n) { SelectElement(n); };
    othersMock_->Clicked = [this](int n) { SelectElement(n); };
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        // A tab change drops what the left tab did not apply.
        ws_.LoadTab(CurrentTab() == EntryTab ? OthersTab : EntryTab, DisplayFontsAndColors,
                    RadicalButtonsInForce ? RadicalButtonsInForce() : true);
        SelectElement(0);
    });
    connect(SetTheFontButton, &QPushButton::clicked, this, [this] {
        // The program's font picker; the widget layer above gives it.
        if (PickFont) PickFont(ws_.FontOf(selected_), [this](const TFontSpec& f) { ChooseFont(f); });
    });
    connect(SetTheColorButton, &QPushButton::clicked, this, [this] {
        if (PickColour) PickColour(ws_.ColourOf(selected_), [this](QRgb c) { ChooseColour(c); });
    });
    connect(DefaultButton, &QPushButton::clicked, this, [this] { DefaultClick(); });
    connect(AllDefaultButton, &QPushButton::clicked, this, [this] { AllDefaultsClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(BmpOrFontButton, &QPushButton::clicked, this, [this] {
        if (OpenBitmapOrFont) OpenBitmapOrFont();
    });
    connect(ShowButtons, &QCheckBox::toggled, this, [this](bool on) {
        if (on == ws_.RadicalButtons()) return;
        ws_.SetRadicalButtons(on);
        refresh();
    });
    connect(IncButton, &QPushButton::clicked, this, [this] { IncOrDec(1); });
    connect(DecButton, &QPushButton::clicked, this, [this] { IncOrDec(-1); });
    connect(UndoButton, &QPushButton::clicked, this, [this] { IncOrDec(0); });
    ws_.Load(DisplayFontsAndColors, true);
    SwitchLanguage();
    refresh();
}

Tab TFACForm::CurrentTab() const { return PageControl->currentIndex() == 1 ? OthersTab : EntryTab; }

void TFACForm::SetCurrentTab(Tab tab) { PageControl->setCurrentIndex(tab == OthersTab ? 1 : 0); }

void TFACForm::JustBeforeFormShow() {
    ws_.Load(DisplayFontsAndColors, RadicalButtonsInForce ? RadicalButtonsInForce() : true);
    ws_.SetKana(kanaMode());
    SwitchLanguage();
    SelectElement(0);  // the page opens idle: the tour runs
}

void TFACForm::SwitchLanguage() {
    PageControl->setTabText(0, T("Kanji dictionary entries", "Статьи словаря иероглифов", "Voci kanji del dizionario"));
    PageControl->setTabText(1, T("Others", "Прочее", "Altri"));
    SetTheFontButton->setText(T("Font", "Шрифт", "Font"));
    SetTheColorButton->setText(T("Color", "Цвет", "Colore"));
    DefaultButton->setText(T("Default", "Стандарт", "Predefinito"));
    AllDefaultButton->setText(T("All defaults", "Стандарты", "Tutti i valori predefiniti"));
    CancelButton->setText(T("Cancel", "Отмена", "Cancella"));
    OKButton->setText(T("Apply", "Применить", "Apply"));
    BmpOrFontButton->setText(
        T("Choose bitmap or true type font", "Выбор растрового либо векторного шрифта", "Scegli bitmap oppure type font"));
    ShowButtons->setText(T("Show buttons", "С кнопками", "Mostra i bottoni"));
    OverallLabel->setText(T("Change overall font size:", "Размер всех шрифтов:", "Cambia ovunque la dimensione del font:"));
    UndoButton->setText(T("Undo", "Назад", "Annulla"));
    refresh();
}

void TFACForm::SelectElement(int number) {
    const Element* e = FindElement(number);
    selected_ = e ? e->number : 0;
    Mockup(EntryTab)->SetSelected(0, false);
    Mockup(OthersTab)->SetSelected(0, false);
    Mockup(CurrentTab())->SetSelected(selected_, true);
    blink_->stop();
    // Selected, the element blinks; with nothing selected the tour shows every element in turn.
    if (selected_) {
        blinker_.Select(selected_);
        blink_->setInterval(SelectionBlinkMs);
    } else {
        blinker_.StartTour(CurrentTab() == EntryTab ? 0 : 41);
        blink_->setInterval(TourStepMs);
    }
    showBlink();
    blink_->start();
    refresh();
}

void TFACForm::BlinkTick() {
    // The page's controls only blink while the page is on view.
    if (!isVisible()) return;
    blinker_.Tick();
    showBlink();
}

void TFACForm::showBlink() {
    const int off = blinker_.On() ? 0 : blinker_.Element();
    Mockup(CurrentTab())->SetOff(off);
    Mockup(CurrentTab() == EntryTab ? OthersTab : EntryTab)->SetOff(0);
    // The hint of the selected element blinks with it.
    if (blinker_.Selecting()) CommonLabel->setVisible(blinker_.On());
    else CommonLabel->setVisible(true);
}

void TFACForm::refresh() {
    const Element* e = FindElement(selected_);
    CommonLabel->setText(e ? ElementName(*e, InterfaceLanguage, ws_.RadicalButtons())
                           : T("Click an item of the sample to change its font or colour",
                               "Щёлкните по элементу образца, чтобы изменить его шрифт или цвет",
                               "Fai clic su un elemento del campione per cambiarne il font o il colore"));
    SetTheFontButton->setEnabled(e && ws_.FontIndexOf(*e) >= 0);
    SetTheColorButton->setEnabled(e != nullptr);
    DefaultButton->setEnabled(e != nullptr);
    OKButton->setEnabled(ws_.AnyChanged(CurrentTab()));
    CancelButton->setEnabled(ws_.AnyChanged(CurrentTab()));
    UndoButton->setEnabled(ws_.Increment() != 0);
    if (ShowButtons->isChecked() != ws_.RadicalButtons()) {
        const QSignalBlocker b(ShowButtons);
        ShowButtons->setChecked(ws_.RadicalButtons());
    }
    entryMock_->update();
    othersMock_->update();
}

FontAndColorSet TFACForm::defaults() const {
    FontAndColorSet d;
    const FontScale scale = FontScale::current();
    SetDefaultFontsAndColors(d, DefaultFonts.Records[0].Font.Family.isEmpty() ? InitializeFonts(scale) : DefaultFonts,
                             scale);
    return d;
}

void TFACForm::ChooseFont(const TFontSpec& font) {
    if (!selected_) return;
    ws_.SetFont(selected_, font);
    refresh();
}

void TFACForm::ChooseColour(QRgb colour) {
    if (!selected_) return;
    ws_.SetColour(selected_, colour);
    refresh();
}

void TFACForm::DefaultClick() {
    if (!selected_) return;
    ws_.SetDefault(selected_, defaults());
    refresh();
}

void TFACForm::AllDefaultsClick() {
    ws_.AllDefaults(CurrentTab(), defaults());
    SelectElement(0);
}

void TFACForm::CancelClick() {
    ws_.LoadTab(CurrentTab(), DisplayFontsAndColors, RadicalButtonsInForce ? RadicalButtonsInForce() : true);
    refresh();
}

void TFACForm::ApplyClick() {
    bool buttons = RadicalButtonsInForce ? RadicalButtonsInForce() : true;
    if (ws_.Apply(CurrentTab(), DisplayFontsAndColors, buttons) && Applied) Applied(CurrentTab(), buttons);
    refresh();
}

void TFACForm::IncOrDec(int step) {
    ws_.IncOrDec(CurrentTab(), step);
    refresh();
}
