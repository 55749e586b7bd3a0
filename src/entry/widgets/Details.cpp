/*
 * Fills and arranges a tab with one kanji's details: picture, strokes, grade, meaning, radical
 * keys, set, JLPT level, frequency, computer codes and book indices. Widgets are made on first use
 * by build(), which the public entry points that need them call first. ShowDetails reads the
 * kanji's database row, keeps what is needed later in members, fills the labels, then runs
 * showIndices and after it layout, because layout reads the sizes and hidden flags the fillers
 * have set. The format menu changes m_format, writes it back to the global DetailsSettingsString
 * and repeats only those last two steps, without a new query. Clicks on the pictures and on the
 * tab are passed on to the main entry or to callbacks.
 */
#include "entry/widgets/Details.h"

#include <algorithm>
#include <cmath>

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/CharacterCodes.h"
#include "entry/EntryLabels.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/StrokeOrderLayout.h"
#include "entry/KanjiRenaming.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/GradePicture.h"
#include "platform/db/Database.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QShowEvent>
#include <QScrollArea>
#include <QToolButton>

QString DetailsSettingsString;

namespace {

// The fill of the entry's container panel, which the tab takes as its own.
struct EntryFill {
    // Read at each conversion, so the constexpr kFill below holds no colour itself: a change of
    // EntryColor shows at the next use. An EntryColor of 0 means the default fill.
    operator QRgb() const { return EntryColor ? EntryColor : DefaultEntryFill; }
};
constexpr EntryFill kFill{};
constexpr int DetailsGap = 14;
constexpr int kBookCount = 16;

// Gives an empty string both for a column the table lacks and for a NULL value. ShowDetails relies
// on this: it selects with * and asks for columns by name, and toInt() on the empty result gives
// 0.
QString columnText(db::Statement& st, const char* name) {
    const int i = st.columnIndex(QString::fromLatin1(name));
    if (i < 0 || st.isNull(i)) return QString();
    return st.columnText(i);
}

// The colour goes through fromRgba, so its top byte is the alpha: callers must write 0xFF in
// front, or the text turns transparent.
void setColor(QLabel* l, QRgb color) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(color));
    l->setPalette(p);
}

// One past the last pixel, unlike QRect::right(), which is one less: a label at x 10 and 50 wide
// gives 60. The gaps added in layout() and showIndices() count from here.
int right(const QWidget* w) { return w->x() + w->width(); }
int bottom(const QWidget* w) { return w->y() + w->height(); }

// Radio groups of the format menu: the submenu's name and title, and its
// items' names and captions in the order of their values in the settings
// string; the last item of each is "Don't show" (no caption here).
struct RadioItem {
    // Becomes the action's object name, by which SwitchLanguage looks up a translated caption. It
    // must therefore stay the same whatever the menu displays.
    const char* name;
    const char* caption;
};
struct RadioGroup {
    const char* name;
    const char* title;
    // The member of DetailsFormat this submenu sets. It receives the position of the chosen item
    // in the list below, so reordering items changes the meaning of saved settings.
    int DetailsFormat::*field;
    QList<RadioItem> items;
};

// The order of the groups matters too: buildMenu puts the first four, the computer codes, above
// the separator and the rest below the "GreatDict" item. New code groups would need the split at 4
// moved.
const QList<RadioGroup>& radioGroups() {
    static const QList<RadioGroup> groups = {
        {"Unicode", "Unicode", &DetailsFormat::Unicode,
         {{"DecimalUnicode", "Decimal"}, {"HexadecimalUnicode", "Hexadecimal"}, {"NoUnicode", nullptr}}},
        {"EUC", "EUC", &DetailsFormat::EUC, {{"DecimalEUC", "Decimal"}, {"HexadecimalEUC", "Hexadecimal"}, {"NoEUC", nullptr}}},
        {"JIS", "JIS", &DetailsFormat::JIS,
         {{"DecimalJIS", "Decimal"}, {"HexadecimalJIS", "Hexadecimal"}, {"KUTEN", "Kuten"}, {"NoJIS", nullptr}}},
        {"ShiftJIS", "Shift-JIS", &DetailsFormat::ShiftJIS,
         {{"DecimalShiftJIS", "Decimal"}, {"HexadecimalShiftJIS", "Hexadecimal"}, {"NoShiftJIS", nullptr}}},
        {"ClassicDict", "ClassicDict", &DetailsFormat::ClassicDict,
         {{"ClassicalClassicDict", "Classical"}, {"NewClassicDict", "New"}, {"NoClassicDict", nullptr}}},
        {"CharDict", "CharDict", &DetailsFormat::CharDict,
         {{"CharDict1990", "1990"},
          {"CharDict2013", "2013"},
          {"LearnersDict1999", "Learners' 1999"},
          {"LearnersDict2013", "Learners' 2013"},
          {"NoCharDict", nullptr}}},
        {"PairDict", "PairDict", &DetailsFormat::PairDict,
         {{"PairDictMain", "Dictionary"},
          {"PairTextbook2", "Textbook, 2nd edition"},
          {"PairTextbook2011", "Textbook, 2011"},
          {"NoPairDict", nullptr}}},
        {"MnemonicBook", "MnemonicBook", &DetailsFormat::MnemonicBook,
         {{"MnemonicBook1", "1st esition"}, {"MnemonicBook6", "6th esition"}, {"NoMnemonicBook", nullptr}}},
        {"GuideBook", "GuideBook", &DetailsFormat::GuideBook,
         {{"GuideBook1", "1st esition"}, {"GuideBook3", "3rd esition"}, {"NoGuideBook", nullptr}}},
    };
    return groups;
}

}  // namespace

// Makes no children. Until build() has run, ContainerPanel and the labels do not exist, so a
// method reachable before that has to call build() or test the pointer.
TDetailsForm::TDetailsForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("MF"));
    resize(342, 491);
}

// ContainerPanel doubles as the mark that the tab is built. The order at the end counts: m_format
// is read before buildMenu ticks its items from it, SwitchLanguage needs the finished menu and
// labels for its texts, and layout needs the labels' sizes.
void TDetailsForm::build() {
    // Made when first needed: the tab is seldom opened at all.
    if (ContainerPanel) return;
    ContainerPanel = new QWidget(this);
    ContainerPanel->setAutoFillBackground(true);
    QPalette pal = ContainerPanel->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(kFill));
    ContainerPanel->setPalette(pal);

    KanjiPanel = makeLabel(QStringLiteral("KanjiPanel"));
    KanjiPanel->setStyleSheet(QStringLiteral("border: 1px solid #606060;"));
    KanjiPanel->setGeometry(9, 20, 60, 60);
    KanjiPanel->installEventFilter(this);
    RedFrame = entryarea::makeRedFrame(KanjiPanel);
    RedFrame->setProperty("tab", QStringLiteral("details"));
    GradeImage = makeLabel(QStringLiteral("GradeImage"));
    StrokesLabel = makeLabel(QStringLiteral("StrokesLabel"));
    // There are always four frames; a meaning with fewer parts leaves the later ones hidden, and
    // layout() stops at the first hidden one.
    for (int i = 0; i < 4; ++i) {
        QLabel* l = makeLabel(QStringLiteral("NickLabel%1").arg(i));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setMargin(0);
        l->setAlignment(Qt::AlignCenter);
        NickLabel << l;
    }
    BushuHeadingLabel = makeLabel(QStringLiteral("BushuHeadingLabel"));
    BushuImage = makeLabel(QStringLiteral("BushuImage"));
    BushuLabel = makeLabel(QStringLiteral("BushuLabel"));
    BushuNameLabel = makeLabel(QStringLiteral("BushuNameLabel"));
    CodeLabel = makeLabel(QStringLiteral("CodeLabel"));
    OrLabel = makeLabel(QStringLiteral("OrLabel"));
    Bushu2Image = makeLabel(QStringLiteral("Bushu2Image"));
    Bushu2Label = makeLabel(QStringLiteral("Bushu2Label"));
    Bushu2NameLabel = makeLabel(QStringLiteral("Bushu2NameLabel"));
    Code2Label = makeLabel(QStringLiteral("Code2Label"));
    for (QLabel* l : {BushuImage, Bushu2Image}) l->setCursor(Qt::PointingHandCursor);
    StandardSetLabel = makeLabel(QStringLiteral("StandardSetLabel"));
    setColor(StandardSetLabel, 0xFF556B2F);
    FrOfUseLabel = makeLabel(QStringLiteral("FrOfUseLabel"));
    JLPTLabel = makeLabel(QStringLiteral("JLPTLabel"));
    for (QLabel* l : {FrOfUseLabel, JLPTLabel}) setColor(l, 0xFF4682B4);
    CodesHeadingLabel = makeLabel(QStringLiteral("CodesHeadingLabel"));
    IndicesHeadingLabel = makeLabel(QStringLiteral("IndicesHeadingLabel"));
    for (QLabel* l : {CodesHeadingLabel, IndicesHeadingLabel}) setColor(l, 0xFFB8860B);
    UnicodeLabel = makeLabel(QStringLiteral("UnicodeLabel"));
    UnicodeValueLabel = makeLabel(QStringLiteral("UnicodeValueLabel"));
    EUCLabel = makeLabel(QStringLiteral("EUCLabel"));
    EUCValueLabel = makeLabel(QStringLiteral("EUCValueLabel"));
    JISLabel = makeLabel(QStringLiteral("JISLabel"));
    JISValueLabel = makeLabel(QStringLiteral("JISValueLabel"));
    ShiftJISLabel = makeLabel(QStringLiteral("ShiftJISLabel"));
    ShiftJISValueLabel = makeLabel(QStringLiteral("ShiftJISValueLabel"));
    UnicodeLabel->setText(QStringLiteral("Unicode"));
    EUCLabel->setText(QStringLiteral("EUC"));
    JISLabel->setText(QStringLiteral("JIS"));
    ShiftJISLabel->setText(QStringLiteral("Shift-JIS"));

    IndicesScrollBox = new QScrollArea(ContainerPanel);
    IndicesScrollBox->setObjectName(QStringLiteral("IndicesScrollBox"));
    IndicesScrollBox->setFrameShape(QFrame::NoFrame);
    // The panel's size is set by hand in showIndices, from its widest row and last line. A
    // resizable widget would be sized by the scroll area instead.
    IndicesScrollBox->setWidgetResizable(false);
    IndicesPanel = new QWidget;
    IndicesPanel->setAutoFillBackground(true);
    IndicesPanel->setPalette(pal);
    // The scroll area takes ownership here, which is why the panel is created without a parent.
    IndicesScrollBox->setWidget(IndicesPanel);
    // A fixed pool of caption and value pairs, refilled by showIndices for each kanji instead of
    // being created anew. Row i of BookRows uses pair i.
    for (int i = 0; i < kBookCount; ++i) {
        BookCaptions << makeLabel(QStringLiteral("BookLabel%1").arg(i), IndicesPanel);
        BookValues << makeLabel(QStringLiteral("BookValueLabel%1").arg(i), IndicesPanel);
    }
    GreatDictPageLabel = makeLabel(QStringLiteral("GreatDictPageLabel"), IndicesPanel);
    RussianDictNoteLabel = makeLabel(QStringLiteral("RussianDictNoteLabel"), IndicesPanel);
    RussianDictNoteLabel->setWordWrap(true);

    // Value labels copy their text on a double click.
    for (QLabel* l : QList<QLabel*>{UnicodeValueLabel, EUCValueLabel, JISValueLabel, ShiftJISValueLabel} + BookValues)
        l->installEventFilter(this);
    // The radical pictures share the filter with the value labels, but there they react to a
    // single release; the double-click branch leaves them out.
    for (QLabel* l : {BushuImage, Bushu2Image}) l->installEventFilter(this);

    FButton = new QToolButton(ContainerPanel);
    FButton->setObjectName(QStringLiteral("FButton"));
    FButton->setText(QStringLiteral("F"));
    FButton->resize(24, 24);
    FormatMenu = new QMenu(this);
    FormatMenu->setObjectName(QStringLiteral("FormatMenu"));
    connect(FButton, &QToolButton::clicked, this, [this] {
        // Beside the button, 57 below the top of the main window.
        const QPoint beside = FButton->mapToGlobal(QPoint(FButton->width() + 10, 0));
        FormatMenu->popup(QPoint(beside.x(), window()->mapToGlobal(QPoint(0, 57)).y()));
    });
    // The settings string is read once, here. From then on m_format is the working copy, and
    // menuChanged writes it back.
    m_format = DetailsFormatFromString(DetailsSettingsString, RussianEdition);
    buildMenu();
    SwitchLanguage();
    layout();
    // Made on a tab already shown, the panel would stay hidden otherwise.
    ContainerPanel->show();
}

// Builds the tab if needed, so the menu can be had before the tab was ever shown.
QMenu* TDetailsForm::formatMenu() {
    build();
    return FormatMenu;
}

const DetailsFormat& TDetailsForm::format() {
    build();
    return m_format;
}

// The children are made before the base class handles the event, so the first showing already has
// its contents.
void TDetailsForm::showEvent(QShowEvent* event) {
    build();
    QFrame::showEvent(event);
}

TDetailsForm::~TDetailsForm() = default;

// The label starts with an explicit hide(), so showing the panel does not show it: only a later
// show() or setVisible(true) does. The object name is what text() searches by, and the 14 pixel
// font holds until ShowDetails sets the size from the stroke number's font.
QLabel* TDetailsForm::makeLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent ? parent : ContainerPanel);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPixelSize(14);
    l->setFont(f);
    l->hide();
    return l;
}

void TDetailsForm::buildMenu() {
    FormatMenu->clear();
    // The tick is set before the signal is connected, so filling the menu does not call
    // menuChanged and rewrite the settings string. The member pointer is captured by value, as the
    // lambda outlives this call.
    auto check = [this](const char* name, bool DetailsFormat::*field) {
        QAction* a = FormatMenu->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setChecked(m_format.*field);
        connect(a, &QAction::toggled, this, [this, field](bool on) {
            m_format.*field = on;
            menuChanged();
        });
        return a;
    };
    check("JISset", &DetailsFormat::JISset);
    check("FrOfUse", &DetailsFormat::FrOfUse);
    check("JLPT", &DetailsFormat::JLPT);
    FormatMenu->addSeparator();
    auto radio = [this](const RadioGroup& g) {
        QMenu* sub = FormatMenu->addMenu(QString::fromLatin1(g.title));
        sub->setObjectName(QString::fromLatin1(g.name));
        auto* group = new QActionGroup(sub);
        for (int i = 0; i < g.items.size(); ++i) {
            const RadioItem& item = g.items[i];
            QAction* a = sub->addAction(item.caption ? QString::fromLatin1(item.caption) : QStringLiteral("Don't show"));
            a->setObjectName(QString::fromLatin1(item.name));
            // A missing caption marks the "Don't show" item. The property lets SwitchLanguage find
            // these items in every submenu whatever language their text is in at the time.
            a->setProperty("dontShow", item.caption == nullptr);
            a->setCheckable(true);
            // The item's position is the stored value: with m_format.JIS at 2 the third item,
            // "Kuten", is ticked.
            a->setChecked(m_format.*(g.field) == i);
            group->addAction(a);
            const auto field = g.field;
            // Uses triggered, not toggled: in an exclusive group toggled would also fire for the
            // item losing its tick, and its handler would store the old position. Choosing "Kuten"
            // after "Decimal" runs one handler, which sets JIS to 2.
            connect(a, &QAction::triggered, this, [this, field, i] {
                m_format.*field = i;
                menuChanged();
            });
        }
    };
    const auto& groups = radioGroups();
    // Unicode, EUC, JIS and Shift-JIS come first; the loop after the "GreatDict" item goes on from
    // index 4 with the book editions.
    for (int i = 0; i < 4; ++i) radio(groups[i]);
    FormatMenu->addSeparator();
    check("GreatDict", &DetailsFormat::GreatDict);
    for (int i = 4; i < groups.size(); ++i) radio(groups[i]);
    // The position in this list is the index in m_format.Books, so the order is part of the
    // settings format. The names also serve as object names for the caption lookup in
    // SwitchLanguage.
    static const char* const books[] = {"ReadingGuide", "PictureBook", "EssentialBook", "NamesBook", "Gakken",
                                        "Kodansha", "ContextBook", "BusyPeople", "KanjiFlashcards", "KanjiCards"};
    for (int i = 0; i < 10; ++i) {
        QAction* a = FormatMenu->addAction(QString::fromLatin1(books[i]));
        a->setObjectName(QString::fromLatin1(books[i]));
        a->setCheckable(true);
        a->setChecked(m_format.Books[size_t(i)]);
        connect(a, &QAction::toggled, this, [this, i](bool on) {
            m_format.Books[size_t(i)] = on;
            menuChanged();
        });
    }
    // The item exists only in this edition; the same flag goes to the functions that read and
    // compose the settings string, and showIndices tests it again before showing the note.
    if (RussianEdition) {
        QAction* a = FormatMenu->addAction(QStringLiteral("RussianDict"));
        a->setObjectName(QStringLiteral("RussianDict"));
        a->setCheckable(true);
        a->setChecked(m_format.RussianDict);
        connect(a, &QAction::toggled, this, [this](bool on) {
            m_format.RussianDict = on;
            menuChanged();
        });
    }
    FormatMenu->addSeparator();
    QAction* help = FormatMenu->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("HelpMenuItem"));
    connect(help, &QAction::triggered, this, [this] {
        if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("keys.htm"));
    });
}

// The global string is updated even with no kanji on the tab, so the choice is not lost. The
// display is refreshed only once ShowDetails has set m_code, since showIndices works on the values
// stored with it.
void TDetailsForm::menuChanged() {
    DetailsSettingsString = ComposeSettingString(m_format, RussianEdition);
    if (m_code > 0) {
        showIndices();
        layout();
    }
}

void TDetailsForm::SwitchLanguage() {
    // Noted before the early return, so the language is recorded even while the tab is not built.
    // ShowDetails compares it with the current one and calls this method again when they differ.
    m_textsLanguage = InterfaceLanguage;
    if (!ContainerPanel) return;  // made later, in the language of then
    FButton->setToolTip(Tr3(QStringLiteral("Формат кодов и индексов"), QStringLiteral("Format of codes and indexes"),
                            QStringLiteral("Formato dei codici e degli indici")));
    BushuHeadingLabel->setText(Tr3(QStringLiteral("Ключ"), QStringLiteral("Bushu"), QStringLiteral("Bushu")));
    OrLabel->setText(Tr3(QStringLiteral("либо"), QStringLiteral("or"), QStringLiteral("oppure")));
    CodesHeadingLabel->setText(Tr3(QStringLiteral("Коды в компьютерных стандартах"),
                                   QStringLiteral("Codes in computer standards"),
                                   QStringLiteral("Codes in computer standards")));
    IndicesHeadingLabel->setText(Tr3(QStringLiteral("Индексы в словарях и учебниках"),
                                     QStringLiteral("Indices in dictionaries and textbooks"),
                                     QStringLiteral("Indices in dictionaries and textbooks")));
    const QString codeHint = Tr3(
        QStringLiteral("Индекс для поиска в традиционных бумажных словарях<br>(номер ключа и количество оставшихся штрихов)"),
        QStringLiteral("Index for search in traditional paper dictionaries<br>(bushu and the number of the remaining strokes)"),
        QStringLiteral("Index for search in paper dictionaries<br>(bushu and the number of the remaining strokes)"));
    CodeLabel->setToolTip(codeHint);
    Code2Label->setToolTip(codeHint);
    BushuHeadingLabel->setToolTip(Tr3(
        QStringLiteral("Выделенный в этом иероглифе ключ<br>(部首, ") + QuoteOpen + QStringLiteral("бусю") + QuoteClose +
            QStringLiteral(") — один из 214 радикалов,<br>традиционно используемых для поиска<br>в бумажных словарях"),
        QStringLiteral("Key radical (部首, \"bushu\"),<br>one of the 214 radicals traditionally<br>used for search in paper dictionaries")));
    BushuImage->setToolTip(Tr3(QStringLiteral("Подробная справка о ключе"), QStringLiteral("Detailed information about the key")));
    JISLabel->setToolTip(Tr3(QStringLiteral("Кодировка JIS X 0208-1990<br>(Japanese Industrial Standard)"),
                             QStringLiteral("JIS X 0208-1990 coding<br>(Japanese Industrial Standard)")));
    ShiftJISLabel->setToolTip(Tr3(QStringLiteral("Кодировка Shift-JIS<br>(Windows-932)"),
                                  QStringLiteral("Shift-JIS coding<br>(Windows-932)")));
    EUCLabel->setToolTip(QStringLiteral("Extended UNIX Code"));
    FrOfUseLabel->setToolTip(Tr3(
        QStringLiteral("Индекс частотности иероглифа,<br>измеренный для 2500 наиболее употребимых знаков<br>на основе анализа текстов газеты ") +
            QuoteOpen + QStringLiteral("Майнити симбун") + QuoteClose,
        QStringLiteral("Frequency-of-use ranking<br>for the 2500 most-used characters,<br>based on an analysis of word frequencies<br>in the Mainichi Shimbun newspaper")));
    JLPTLabel->setToolTip(Tr3(QStringLiteral("Уровень Нихонго норёку сикэн<br>(Japanese-Language Proficiency Test)"),
                              QStringLiteral("Japanese-Language Proficiency Test level")));
    const QString copy = Tr3(QStringLiteral("Двойной щелчок записывает<br>код в буфер обмена"), QStringLiteral("Double-click to copy"));
    for (QLabel* l : QList<QLabel*>{UnicodeValueLabel, EUCValueLabel, JISValueLabel, ShiftJISValueLabel} + BookValues)
        l->setToolTip(copy);
    StrokesLabel->setToolTip(Tr3(QStringLiteral("Число штрихов"), QStringLiteral("Number of strokes"),
                                 QStringLiteral("Numero di tratti")));
    const QString dontShow = Tr3(QStringLiteral("Не показывать"), QStringLiteral("Don't show"), QStringLiteral("Non mostrare"));
    // findChildren searches recursively, so the actions inside the submenus are reached as well as
    // those of the menu itself.
    for (QAction* a : FormatMenu->findChildren<QAction*>())
        if (a->property("dontShow").toBool()) a->setText(dontShow);
    auto setText = [this](const char* name, const QString& text) {
        for (QAction* a : FormatMenu->findChildren<QAction*>())
            if (a->objectName() == QLatin1String(name)) a->setText(text);
    };
    setText("JISset", Tr3(QStringLiteral("Стандарт JIS"), QStringLiteral("JIS set"), QStringLiteral("JIS set")));
    setText("FrOfUse", Tr3(QStringLiteral("Частотность"), QStringLiteral("Frequensy rate"), QStringLiteral("Frequensy rate")));
    setText("JLPT", Tr3(QStringLiteral("Уровень JLPT"), QStringLiteral("JLPT level"), QStringLiteral("JLPT level")));
    setText("GreatDict", Tr3(QStringLiteral("Большой словарь иероглифов"), QStringLiteral("Great kanji dictionary")));
    setText("HelpMenuItem", Tr3(QStringLiteral("Справка"), QStringLiteral("Help"), QStringLiteral("Aiuto")));
    // The books, their submenus and editions go by their titles, not their names.
    for (QAction* a : FormatMenu->findChildren<QAction*>())
        if (const QString c = FormatMenuBookCaption(a->objectName(), InterfaceLanguage); !c.isEmpty()) a->setText(c);
    // The submenus carry their object names on the QMenu, not on the action that opens them, hence
    // a second pass. An empty caption from the lookup leaves the title as it is, for example
    // "Unicode".
    for (QMenu* m : FormatMenu->findChildren<QMenu*>())
        if (const QString c = FormatMenuBookCaption(m->objectName(), InterfaceLanguage); !c.isEmpty()) m->setTitle(c);
    // Book captions and hints are made for the current language in BookRows, so the rows are
    // refilled, and then laid out again because the new texts have other widths.
    if (m_code > 0) {
        showIndices();
        layout();
    }
}

// Shows the kanji with this number. Without an open connection, without a row or on a database
// error it returns early, and m_code keeps the kanji shown before. The row's values that
// showIndices needs later stay in m_dicts, m_utility and m_codePoint, so a menu change needs no
// database.
void TDetailsForm::ShowDetails(int Code) {
    build();
    // A connection set on the form goes first; the data module's is the fallback.
    db::Connection* conn = m_connection;
    if (!conn && TheDataModule) conn = &TheDataModule->FDConnection;
    if (!conn || !conn->connected()) return;
    // The tab is made before the settings name the interface language; its
    // fixed texts follow the language the first time they are shown in it.
    if (m_textsLanguage != InterfaceLanguage) SwitchLanguage();
    if (TEntry* entry = entryarea::mainEntry(); entry && entry->services.HideKanjiHint) entry->services.HideKanjiHint();
    QString bushu, frOfUse, nick, rusNick;
    int strokes = 0;
    try {
        db::Statement st(*conn, QStringLiteral("SELECT * FROM Kanji WHERE Nomer = ?1"));
        st.bind(1, Code);
        if (!st.step()) return;
        // Placed after the row was found, so a kanji that does not exist leaves the frame of the
        // current one alone.
        HideRedFrame();
        m_dicts = columnText(st, "Dicts");
        if (MasterDatabaseInUse) {
            // The master keeps only these three books, each in a column of its own.
            m_dicts.clear();
            // Builds the same key-and-value string the Dicts column holds, so that the code after
            // it needs no second path: RefC "12", an empty RefD and RefP "7" give "C12P7".
            for (const char* key : {"C", "D", "P"})
                if (const QString v = columnText(st, (QByteArray("Ref") + key).constData()); !v.isEmpty())
                    m_dicts += QLatin1String(key) + v;
        }
        bushu = columnText(st, "Bushu");
        frOfUse = columnText(st, "FrOfUse");
        strokes = columnText(st, "Str").toInt();
        m_utility = columnText(st, "Utility").toInt();
        m_codePoint = columnText(st, "Uncd").toInt();
        nick = columnText(st, RussianData ? "RusNick" : "Nick");
    } catch (const db::Error&) {
        return;
    }
    // Set only after the read has succeeded; from here on menu changes, clicks and copying refer
    // to the new kanji.
    m_code = Code;
    // The fill may have changed since the panel was built. kFill gives the colour of this moment,
    // and the palette is touched only when it differs.
    if (ContainerPanel->palette().color(QPalette::Window).rgba() != kFill) {
        QPalette pal = ContainerPanel->palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(kFill));
        ContainerPanel->setPalette(pal);
    }
    const entry::KanjiPanelBox panelBox = TEntry::SetKanjiPanel(KanjiPanel, Code, TEntry::MainKanjiFontHeight());
    KanjiPanel->setPixmap(QPixmap::fromImage(TEntry::KanjiPanelPicture(Code, panelBox, kFill)));
    KanjiPanel->show();
    // The stroke count in its own font; every other label takes that font's size.
    const EntryFontAndColor strokesFont = EntryHeaderFont(dfStrokesNumberFont);
    ApplyEntryFont(StrokesLabel, strokesFont);
    // The search is recursive and so takes in the book rows inside the scroll area. The stroke
    // count, which has its font already, the pictures and the nick labels, which have their own
    // font, are left out.
    for (QLabel* l : ContainerPanel->findChildren<QLabel*>()) {
        if (l == StrokesLabel || l == GradeImage || l == KanjiPanel || l == BushuImage || l == Bushu2Image ||
            NickLabel.contains(l))
            continue;
        QFont f = l->font();
        // A QFont has its size either in pixels or in points; pixelSize() is -1 for one set in
        // points, and then the point size is copied instead.
        if (strokesFont.Font.pixelSize() > 0) f.setPixelSize(strokesFont.Font.pixelSize());
        else f.setPointSize(qRound(strokesFont.Font.pointSizeF()));
        if (f != l->font()) l->setFont(f);
    }
    StrokesLabel->setText(QString::number(strokes));
    StrokesLabel->adjustSize();
    StrokesLabel->show();
    ShowGradePicture(GradeImage, m_utility);

    // The basic meaning, the user's name in italics.
    const QString stored = Code <= KanjiArrayCapacity && !KanjiArray[Code].Nick.isEmpty() ? KanjiArray[Code].Nick : nick;
    // In the entry's nick font and colour, as over the entry's own kanji.
    if (stored.isEmpty()) {
        for (QLabel* l : NickLabel) l->hide();
    } else {
        // The user's own name comes from the UserName callback when one is set, else from
        // UserNameOf. SplitNick gets it beside the stored meaning to prepare the parts for the
        // labels.
        ShowNickLabels(NickLabel, SplitNick(stored, UserName ? UserName(Code) : UserNameOf(Code)));
    }

    // The radical key row.
    bool anyBushu = false;
    // The radical table is filled on demand. The scan stops at the first entry with a code or a
    // name, so it goes through the whole table only while that is still empty. Radicals are
    // numbered from 1; entry 0 serves further down as the blank one.
    for (int b = 1; b <= BushuCount && !anyBushu; ++b) anyBushu = BushuArray[b].Code || !BushuArray[b].Name.isEmpty();
    if (!anyBushu) FormBushuArray(Radicals, InterfaceLanguage == LangRussian);
    const QStringList keys = BushuKeys(bushu, MasterDatabaseInUse);
    // Large pictures with the larger radical buttons or a scaled screen.
    const bool large = RadicalButtonSize > 16 || WorkScale > 1;
    const int side = large ? 52 : 28;
    // Two pixels less than the picture on every side, matching the offset of 2 at which the glyph
    // is drawn: 48 + 2 + 2 = 52 and 24 + 2 + 2 = 28.
    const int glyphSide = large ? 48 : 24;
    const QRgb ink = EntryDisplayColor(dcRadKanjiColor);
    // Fills one row for the key at this index, or hides its four labels when the kanji has no such
    // key. Hiding matters because layout() and the click handling go on working with the same
    // labels for the next kanji.
    auto keyRow = [&](int index, QLabel* image, QLabel* number, QLabel* name, QLabel* code) {
        if (index >= keys.size()) {
            for (QLabel* l : {image, number, name, code}) l->hide();
            return;
        }
        // Text that is not a number gives 0, which is why the table is read below only after a
        // check for 1 to BushuCount.
        const int key = keys[index].toInt();
        const BushuGlyph g = BushuCode(key, Code, Radicals);
        // The glyph as the radical table draws it; without a glyph of its own
        // the radical is drawn from its Kangxi radical character.
        QImage picture;
        if (g.Glyph > 0) {
            ImageSurface surface(side, side);
            PrepareImageBitmap(surface, kFill, 0);
            if (large) DrawGlyph48FromAtlas(surface, g.Glyph, 2, 2, ink, glyphSide);
            else DrawGlyph24FromAtlas(surface, g.Glyph, 2, 2, ink);
            EndImageScene(surface);
            picture = surface.Bitmap;
        } else {
            picture = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            picture.fill(kFill);
            // The Kangxi radicals stand in Unicode in their traditional order from U+2F00, so key
            // 9 gives U+2F08. For a key out of range the picture stays plain fill.
            if (key >= 1 && key <= BushuCount) {
                QPainter p(&picture);
                p.drawImage(2, 2, PaintKanjiGlyph(QString(QChar(0x2F00 + key - 1)), glyphSide, ink, kFill));
            }
        }
        // On a very dense screen the picture grows with the scale, stretched smoothly.
        int shownSide = side;
        if (WorkScale > 2) {
            // For example a 52 pixel picture at a scale of 2.5 is shown 130 pixels wide.
            shownSide = qRound(side * WorkScale);
            picture = picture.scaled(shownSide, shownSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        image->setPixmap(QPixmap::fromImage(picture));
        image->resize(shownSide, shownSide);
        // Read back by BushuImageMouseUp: a positive value is an index in BushuArray, a negative
        // one a character code with its sign changed, and 0 makes the picture ignore clicks.
        image->setProperty("shownBushu", g.ShownBushu);
        // The second key shows the hand only when its radical has a cell in the table.
        const bool cell = key >= 1 && key <= BushuCount && BushuArray[key].X > 0 && BushuArray[key].Y > 0;
        image->setCursor(index == 0 || cell ? Qt::PointingHandCursor : Qt::ArrowCursor);
        number->setText(keys[index]);
        // A key out of range uses entry 0, so no index outside the table is ever read.
        const TBushu& r = key >= 1 && key <= BushuCount ? BushuArray[key] : BushuArray[0];
        const QString n = RussianData ? r.Rus : r.Name;
        name->setText(n.trimmed().isEmpty() ? QString() : QuoteOpen + CapitalizeFirstLetter(n.trimmed()) + QuoteClose);
        code->setText(BushuIndex(key, strokes, g.Strokes));
        for (QLabel* l : {image, number, name, code}) {
            if (l != image) l->adjustSize();
            l->show();
        }
        name->setVisible(!n.isEmpty());
    };
    BushuHeadingLabel->setVisible(!keys.isEmpty());
    BushuHeadingLabel->adjustSize();
    keyRow(0, BushuImage, BushuLabel, BushuNameLabel, CodeLabel);
    keyRow(1, Bushu2Image, Bushu2Label, Bushu2NameLabel, Code2Label);
    OrLabel->setVisible(keys.size() > 1);
    OrLabel->adjustSize();

    // Set, JLPT and frequency.
    QString hint;
    const QString set = JisSetText(Code, m_utility, InterfaceLanguage, &hint);
    if (!set.isEmpty()) {
        StandardSetLabel->setText(set);
        StandardSetLabel->setToolTip(hint);
    }
    StandardSetLabel->setVisible(m_format.JISset && !StandardSetLabel->text().isEmpty());
    StandardSetLabel->adjustSize();
    // The master database keeps no JLPT level: only the book keys C, D and P have values there.
    QString jlpt = NumberFromDict(m_dicts, QLatin1Char('#'));
    if (MasterDatabaseInUse) jlpt.clear();
    JLPTLabel->setText(QStringLiteral("JLPT ") + jlpt);
    // The bare value is kept beside the text with its prefix, so showIndices can decide on
    // visibility after a menu change without reading the row again. The frequency label does the
    // same.
    JLPTLabel->setProperty("value", jlpt);
    JLPTLabel->setVisible(!jlpt.isEmpty() && m_format.JLPT);
    JLPTLabel->adjustSize();
    // A kanji without a frequency gets "0", and this value hides the label here and in
    // showIndices.
    const QString fr = frOfUse.isEmpty() ? QStringLiteral("0") : frOfUse;
    FrOfUseLabel->setText(Tr3(QStringLiteral("Частотность: "), QStringLiteral("Frequency: ")) + fr);
    FrOfUseLabel->setProperty("value", fr);
    FrOfUseLabel->setVisible(fr != QLatin1String("0") && m_format.FrOfUse);
    FrOfUseLabel->adjustSize();
    // The codes and index rows have to be filled before layout(), which measures them and leaves
    // no room for the hidden ones. The callback comes last, when the tab already shows the new
    // kanji.
    showIndices();
    layout();
    if (CheckArrowsAndHints) CheckArrowsAndHints(Code);
}

// Applies m_format to the values stored by ShowDetails: visibility of the set, JLPT and frequency
// labels, the codes, and the rows of the index panel. It positions only what lies inside that
// panel; callers follow it with layout() for the rest.
void TDetailsForm::showIndices() {
    StandardSetLabel->setVisible(m_format.JISset && !StandardSetLabel->text().isEmpty());
    JLPTLabel->setVisible(!JLPTLabel->property("value").toString().isEmpty() && m_format.JLPT);
    FrOfUseLabel->setVisible(FrOfUseLabel->property("value").toString() != QLatin1String("0") && m_format.FrOfUse);
    const DetailsCodes codes = ComputeDetailsCodes(m_code, m_codePoint, m_format);
    // An empty text hides caption and value together. Both get their natural size here, since
    // layout() places neighbours by these widths.
    auto pair = [](QLabel* caption, QLabel* value, const QString& text) {
        value->setText(text);
        value->adjustSize();
        caption->adjustSize();
        caption->setVisible(!text.isEmpty());
        value->setVisible(!text.isEmpty());
    };
    pair(UnicodeLabel, UnicodeValueLabel, codes.Unicode);
    pair(EUCLabel, EUCValueLabel, codes.EUC);
    pair(JISLabel, JISValueLabel, codes.JIS);
    pair(ShiftJISLabel, ShiftJISValueLabel, codes.ShiftJIS);
    // Value 2 is the third item of the JIS group, "Kuten". The label is measured again, as pair()
    // took its width with the previous text.
    JISLabel->setText(m_format.JIS == 2 ? QStringLiteral("Kuten") : QStringLiteral("JIS"));
    JISLabel->adjustSize();

    const QList<BookRow> rows = BookRows(m_dicts, m_format, InterfaceLanguage);
    int y = 1;
    bool any = false;
    // Each value stands DetailsGap right of its own caption; the panel is as
    // wide as the widest row, so nothing is cut or wrapped.
    int widest = 0;
    // Bounded by the label pool as well: rows past kBookCount would have no labels to go into.
    for (int i = 0; i < rows.size() && i < kBookCount; ++i) {
        QLabel* caption = BookCaptions[i];
        QLabel* value = BookValues[i];
        const BookRow& r = rows[i];
        caption->setText(r.Caption);
        caption->adjustSize();
        value->setText(r.Value);
        value->adjustSize();
        caption->setToolTip(r.Hint);
        // A book without an index for this kanji is greyed.
        setColor(caption, r.Value.isEmpty() ? 0xFF808080 : 0xFF000000);
        caption->setVisible(r.Shown);
        value->setVisible(r.Shown);
        // Only the first row has a third label for its extra text. It is set before the skip
        // below, so it is hidden along with its row.
        if (i == 0) {
            GreatDictPageLabel->setText(r.Extra);
            GreatDictPageLabel->adjustSize();
            GreatDictPageLabel->setVisible(r.Shown && !r.Extra.isEmpty());
        }
        // A hidden row does not advance y, so the rows after it close up.
        if (!r.Shown) continue;
        any = true;
        caption->move(8, y);
        value->move(right(caption) + DetailsGap, y);
        widest = std::max(widest, right(value));
        if (i == 0 && !r.Extra.isEmpty()) {
            GreatDictPageLabel->move(right(value) + DetailsGap, y);
            widest = std::max(widest, right(GreatDictPageLabel));
        }
        // With captions 17 high the rows stand at y 1, 23 and 45.
        y += caption->height() + 5;
    }
    RussianDictNoteLabel->hide();
    if (RussianEdition && m_format.RussianDict) {
        // The note's number is stored in the same string under the key H. toInt() gives 0 when it
        // is absent, and an empty note takes up no space.
        const QString note = RussianDictNote(NumberFromDict(m_dicts, QLatin1Char('H')).toInt());
        if (!note.isEmpty()) {
            RussianDictNoteLabel->setText(note);
            RussianDictNoteLabel->setGeometry(8, y, std::max(100, IndicesScrollBox->width() - 30), 40);
            RussianDictNoteLabel->show();
            // The note's fixed height of 40 and a gap of 4.
            y += 44;
        }
        any = true;
    }
    IndicesHeadingLabel->setVisible(any);
    IndicesHeadingLabel->adjustSize();
    // Takes the largest of the three widths: with a box 260 wide and a widest row ending at 300
    // the panel is 308 wide, and the scroll area lets the user reach the rest. For short rows it
    // follows the box, less 20.
    IndicesPanel->resize(std::max({IndicesScrollBox->width() - 20, 100, widest + 8}), y + 4);
    IndicesScrollBox->setVisible(any);
}

// Places everything by hand from top to bottom; no QLayout is used, and this method hides
// QWidget::layout(). Later positions are computed from earlier ones, so the order of the blocks
// matters. It must run again after any change of text, font, visibility or size.
void TDetailsForm::layout() {
    ContainerPanel->setGeometry(rect());
    FButton->move(width() - FButton->width() - 4, 2);
    // The big kanji stands where the entry has its own, the grade centred over it.
    const TEntry* mainEntry = entryarea::mainEntry();
    KanjiPanel->move(9, mainEntry ? mainEntry->bigKanji()->y() : 20);
    GradeImage->move(entry::GradePicturePosition(KanjiPanel->geometry(), GradeImage->size()));
    // The number's foot is 2 below the kanji's: for a panel at y 20, 60 high, and a label 24 high,
    // y is 58 and the foot 82.
    StrokesLabel->move(right(KanjiPanel) + 6, bottom(KanjiPanel) + 2 - StrokesLabel->height());
    // The basic meaning's frames as over the entry's kanji: the first about
    // x 140, clear of the kanji and of a grade caption wider than it.
    QList<QSize> nickSizes;
    QList<bool> sameLine;
    for (QLabel* l : NickLabel) {
        // Tests isHidden(), not isVisible(), here and below: it tells the label's own state even
        // while the whole tab is not on screen. Stopping at the first hidden label keeps the
        // indices of nickAt equal to those of NickLabel.
        if (l->isHidden()) break;
        const QFontMetrics fm(l->font());
        l->resize(fm.horizontalAdvance(l->text()) + 12, fm.height() + 2);
        nickSizes << l->size();
        sameLine << l->property("sameLine").toBool();
    }
    // An empty rectangle stands for no grade picture, so a hidden one does not push the frames
    // aside.
    const QRect grade = GradeImage->isHidden() ? QRect() : GradeImage->geometry();
    const QList<QPoint> nickAt = entry::PlaceNickRectangles(nickSizes, sameLine, KanjiPanel->geometry(), grade, WorkScale);
    for (qsizetype i = 0; i < nickAt.size(); ++i) NickLabel[i]->move(nickAt[i]);
    // Key rows: beside the kanji with the small radical buttons or a middle
    // panel wide enough for more than 11 result cells, level with its foot
    // (higher with a second key; lower under nicks on two lines); else under it.
    const int midPanelCells = BasicCellCount > 0 ? BasicCellCount : 9;
    // The position under the kanji, kept unless the test below finds room beside it. A cell count
    // not yet known counts as 9 and so does not pass the test for more than 11.
    int keyX = 10, keyY = bottom(KanjiPanel) + ScaleInt(30);
    if (midPanelCells > 11 || RadicalButtonSize == 16) {
        keyX = right(KanjiPanel) + ScaleInt(40);
        if (!Bushu2Image->isHidden()) keyY = ScaleInt(RadicalButtonSize == 16 ? 40 : 52);
        else keyY = bottom(KanjiPanel) + 2 - BushuHeadingLabel->height();
        // Nicks on two lines: the second or third frame under the first.
        const auto lower = [this](int k) { return !NickLabel[k]->isHidden() && NickLabel[k]->y() > NickLabel[0]->y(); };
        // Moves the keys down by one and a half frame heights, for example 27 for a frame of 18.
        if (lower(1) || lower(2)) keyY += qRound(NickLabel[0]->height() * 1.5);
    }
    // The heading anchors the whole key row: the picture, the number and the name are each placed
    // from the right edge of the one before.
    BushuHeadingLabel->move(keyX, keyY);
    const double scale = WorkScale > 0 ? WorkScale : 1.0;
    // At scale 1 nine tenths of the picture stand above the heading's foot. A picture 28 high and
    // a heading 17 high give keyY + 17 - 26, so it starts 9 above the text line and ends 2 below
    // its foot.
    BushuImage->move(right(BushuHeadingLabel) + 10,
                     keyY + BushuHeadingLabel->height() - int(std::ceil(BushuImage->height() * 0.9 / scale)));
    BushuLabel->move(right(BushuImage) + 12, keyY);
    BushuNameLabel->move(right(BushuLabel) + 8, keyY);
    Bushu2Image->move(BushuImage->x(), bottom(BushuImage) + 4);
    // Under a large picture the second row's texts stand lower.
    const bool largeKeys = RadicalButtonSize > 16 || WorkScale > 1;
    const int key2Y = Bushu2Image->y() + qRound((largeKeys ? 20 : 8) / scale);
    // Set from its right edge, 10 left of the pictures, so its width in the various languages does
    // not move the second key.
    OrLabel->move(BushuImage->x() - 10 - OrLabel->width(), key2Y);
    Bushu2Label->move(right(Bushu2Image) + 12, key2Y);
    Bushu2NameLabel->move(right(Bushu2Label) + 8, key2Y);
    // Only x counts here: it becomes the right column that the two index codes line up with. The
    // final y follows once the set label's line is known.
    JLPTLabel->move(width() - 2 * DetailsGap - JLPTLabel->width(), 0);
    const int rightColumn = JLPTLabel->x();
    // Three cases, for a tab 342 wide with the right column at 264 and a code 40 wide. A name
    // ending at 200 leaves the code in the column; one ending at 270 moves it to 275, as it then
    // ends at 315; one ending at 310 would push it to 355, past the edge, so the code goes back to
    // the column and the name is hidden.
    auto placeIndex = [&](QLabel* code, QLabel* name, int y) {
        // A name put away for want of room comes back when the tab has it again.
        QLabel* number = name == BushuNameLabel ? BushuLabel : Bushu2Label;
        // Has to come before the measuring: the name may still be hidden from an earlier, narrower
        // layout.
        name->setVisible(!number->isHidden() && !name->text().isEmpty());
        const int nameRight = name->isHidden() ? right(name == BushuNameLabel ? BushuLabel : Bushu2Label) : right(name);
        if (rightColumn >= nameRight + 5) code->move(rightColumn, y);
        else if (nameRight + 5 + code->width() <= width()) code->move(nameRight + 5, y);
        else {
            code->move(rightColumn, y);
            name->hide();
        }
    };
    placeIndex(CodeLabel, BushuNameLabel, keyY);
    placeIndex(Code2Label, Bushu2NameLabel, key2Y);

    int setY = !Bushu2Image->isHidden() ? bottom(Bushu2Image) + (RadicalButtonSize == 16 ? 16 : 8) : bottom(BushuImage) + 4;
    // Without a key the picture's position means nothing, so the line is taken from the kanji
    // instead.
    if (BushuImage->isHidden()) setY = bottom(KanjiPanel) + 30;
    // With the keys beside the kanji their row can end above its foot; the set label must still
    // clear the big picture.
    setY = std::max(setY, bottom(KanjiPanel) + 5);
    StandardSetLabel->move(10, setY);
    // The set label's line: frequency in the middle of its free part, JLPT at
    // the right column; when the line is too short and the key row leaves room
    // beside the kanji, JLPT goes up there and the line is free to the edge.
    const int e = right(StandardSetLabel);
    int lineEnd = rightColumn;
    // For a set label ending at 150, a frequency 110 wide and a JLPT label 50 wide, the sum with
    // three gaps of 14 is 352, too much for a tab 342 wide. The second condition holds when the
    // key row lies under the kanji, which leaves the place beside it free.
    const bool up = e + 3 * DetailsGap + FrOfUseLabel->width() + JLPTLabel->width() > width() &&
                    bottom(KanjiPanel) < BushuHeadingLabel->y();
    if (up) {
        JLPTLabel->move(JLPTLabel->x(), qRound(KanjiPanel->y() + KanjiPanel->height() / 2.0));
        lineEnd = width();
    } else {
        JLPTLabel->move(JLPTLabel->x(), setY + 1);
    }
    // Centred between the set label and the line's end: from 150 to 264 a label 80 wide starts at
    // 150 + 34 / 2 = 167.
    FrOfUseLabel->move(qRound(e + (lineEnd - e - FrOfUseLabel->width() / scale) / 2.0), setY);
    // Keeps at least 10 between the labels. A frequency 110 wide would start at 152, so it moves
    // to 160 and ends at 270; a JLPT label at 264 then moves on to 280.
    if (e + 10 > FrOfUseLabel->x()) {
        FrOfUseLabel->move(e + 10, setY);
        if (right(FrOfUseLabel) + 10 > JLPTLabel->x()) JLPTLabel->move(right(FrOfUseLabel) + 10, JLPTLabel->y());
    }

    const int codesY = bottom(StandardSetLabel) + (RadicalButtonSize == 16 ? 6 : 8);
    CodesHeadingLabel->move(10, codesY);
    CodesHeadingLabel->adjustSize();
    struct Pair {
        QLabel *caption, *value;
    };
    QList<Pair> shown;
    for (Pair p : {Pair{UnicodeLabel, UnicodeValueLabel}, Pair{EUCLabel, EUCValueLabel}, Pair{JISLabel, JISValueLabel},
                   Pair{ShiftJISLabel, ShiftJISValueLabel}})
        if (!p.value->isHidden()) shown << p;
    CodesHeadingLabel->setVisible(!shown.isEmpty());
    // Stays so when no code is shown, and the indices heading then takes the place of the hidden
    // codes heading.
    int indicesY = codesY;
    const int line1 = bottom(CodesHeadingLabel) + 5;
    // One or two codes share a single line, the second starting 50 after the first value.
    if (shown.size() == 1 || shown.size() == 2) {
        shown[0].caption->move(10, line1);
        shown[0].value->move(right(shown[0].caption) + DetailsGap, line1);
        if (shown.size() == 2) {
            shown[1].caption->move(right(shown[0].value) + 50, line1);
            shown[1].value->move(right(shown[1].caption) + DetailsGap, line1);
        }
        indicesY = bottom(shown[0].caption) + 10;
    } else if (shown.size() > 2) {
        // Three or four codes use a fixed grid: Unicode over EUC on the left, JIS over Shift-JIS
        // on the right. With three, the place of the hidden one stays empty. Values line up behind
        // the wider caption: captions 55 and 30 wide put both values at 10 + 55 + 14 = 79.
        const int captionW = std::max({UnicodeLabel->width(), EUCLabel->width()});
        const int line2 = line1 + UnicodeLabel->height() + 5;
        UnicodeLabel->move(10, line1);
        UnicodeValueLabel->move(10 + captionW + DetailsGap, line1);
        EUCLabel->move(10, line2);
        EUCValueLabel->move(UnicodeValueLabel->x(), line2);
        const int col2 = std::max(right(UnicodeValueLabel), right(EUCValueLabel)) + 50;
        const int caption2W = std::max(JISLabel->width(), ShiftJISLabel->width());
        JISLabel->move(col2, line1);
        JISValueLabel->move(col2 + caption2W + DetailsGap, line1);
        ShiftJISLabel->move(col2, line2);
        ShiftJISValueLabel->move(JISValueLabel->x(), line2);
        indicesY = line2 + EUCLabel->height() + 10;
    }
    IndicesHeadingLabel->move(10, indicesY);
    const int boxY = bottom(IndicesHeadingLabel) + 5;
    // The index list gets the height that is left, but at least 20, so that a very low tab does
    // not give a negative height.
    IndicesScrollBox->setGeometry(0, boxY, width(), std::max(20, height() - 5 - boxY));
}

// A resize can arrive before the tab is built; build() does its own layout, so nothing is lost by
// skipping it here.
void TDetailsForm::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (ContainerPanel) layout();
}

// Lets the owner ask for a new arrangement without loading the kanji again. Before the first build
// there is nothing to arrange.
void TDetailsForm::SetSizes() {
    if (ContainerPanel) layout();
}

void TDetailsForm::ShowRedFrame() {
    build();
    // Takes the kanji panel's size anew each time, since ShowDetails may have resized it, and is
    // raised above the picture.
    RedFrame->setGeometry(KanjiPanel->rect());
    RedFrame->show();
    RedFrame->raise();
}

void TDetailsForm::HideRedFrame() {
    if (RedFrame) RedFrame->hide();
}

// Tells the frame's own state, so it stays true while the tab itself is not on screen, and is
// false before the build.
bool TDetailsForm::redFrameShown() const { return RedFrame && !RedFrame->isHidden(); }

// Hands the click to the main entry together with the state of this tab's red frame. On a tablet a
// right click makes two calls, first as a left click and then as itself; the order lets the menu
// open last.
void TDetailsForm::FormMouseUp(Qt::MouseButton button, const QPoint& globalPos) {
    TEntry* entry = entryarea::mainEntry();
    if (!entry) return;
    // On a tablet any click puts the radical table back; the right one still opens the menu.
    if (ThisDeviceIsTabletPC == 1 && button != Qt::LeftButton)
        entry->FormMouseUp(Qt::LeftButton, globalPos, redFrameShown());
    entry->FormMouseUp(button, globalPos, redFrameShown());
}

void TDetailsForm::mouseReleaseEvent(QMouseEvent* event) {
    FormMouseUp(event->button(), event->globalPosition().toPoint());
}

// Opens the page of the radical pictured in row 0 or 1 through RadicalKeyClicked. The callback
// gets the radical's code with either its cell in the table and no information string, or cell 0,
// 0 and the string found by InfoByCode.
void TDetailsForm::BushuImageMouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QLabel* image = index == 0 ? BushuImage : Bushu2Image;
    if (!image || button != Qt::LeftButton) return;
    // Drops modifiers such as the keypad's, which would otherwise make the comparisons below fail.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Shift (alone or with Ctrl) opens the second panel; other keys do nothing.
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier && mods != (Qt::ShiftModifier | Qt::ControlModifier)) return;
    // Ctrl with Shift is passed on as plain Shift, so the receiver has only two cases to tell
    // apart.
    const Qt::KeyboardModifiers panel = mods == Qt::NoModifier ? Qt::NoModifier : Qt::ShiftModifier;
    // A picture that was never filled has no such property; toInt() then gives 0 and the click is
    // ignored.
    const int tag = image->property("shownBushu").toInt();
    if (tag == 0 || !RadicalKeyClicked) return;
    if (panel == Qt::NoModifier)
        if (TEntry* entry = entryarea::mainEntry(); entry && entry->services.BlackAll) entry->services.BlackAll(true);
    int column = 0, row = 0;
    // A negative value is a character code outside BushuArray. Its cell is asked for first; the
    // information string is used only when there is none.
    if (tag < 0) {
        if (Radicals.CellOfCode && Radicals.CellOfCode(-tag, column, row)) {
            RadicalKeyClicked(-tag, column, row, QString(), 0, panel);
            return;
        }
        int strokes = 0;
        const QString info = Radicals.InfoByCode ? Radicals.InfoByCode(-tag, strokes) : QString();
        RadicalKeyClicked(-tag, 0, 0, info, strokes, panel);
        return;
    }
    // Must precede the array access below, which trusts the tag as an index.
    if (tag > BushuCount) return;
    const TBushu& b = BushuArray[size_t(tag)];
    if (b.X > 0 && b.Y > 0) {
        RadicalKeyClicked(b.Rad, b.X, b.Y, QString(), 0, panel);
        return;
    }
    // A key outside the table: its page from its information string, no cell framed.
    int strokes = 0;
    const QString info = Radicals.InfoByCode ? Radicals.InfoByCode(b.Rad, strokes) : QString();
    RadicalKeyClicked(b.Rad, 0, 0, info, strokes, panel);
}

// Serves the labels that build() registered: a release on the big kanji or a radical picture, and
// a double click on a value or the big kanji. Handled events return true and stop here, so they do
// not also reach the tab's own mouse handling.
bool TDetailsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // A release counts only inside the widget, so the user can cancel a click by dragging off
        // it, as with a button.
        if (w && w->rect().contains(me->position().toPoint())) {
            if (watched == KanjiPanel) {
                if (TEntry* entry = entryarea::mainEntry())
                    entry->Image1MouseUp(m_code, me->button(), me->modifiers(), RedFrame);
                return true;
            }
            if (watched == BushuImage || watched == Bushu2Image) {
                BushuImageMouseUp(watched == BushuImage ? 0 : 1, me->button(), me->modifiers());
                return true;
            }
        }
    }
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::MouseButtonDblClick && label != BushuImage && label != Bushu2Image) {
        // The big kanji is a picture: its character goes, not the label's (empty) text.
        QString text = label->text();
        if (label == KanjiPanel) {
            text = CodeToText(m_code);
            // A kanji outside the loaded arrays: the code point of its row.
            if (text.isEmpty() && m_codePoint > 0 && m_codePoint <= 0x10FFFF) {
                // Goes through UCS-4 because a code above U+FFFF needs two QChars; fromUcs4 makes
                // the surrogate pair.
                const char32_t c = char32_t(m_codePoint);
                text = QString::fromUcs4(&c, 1);
            }
        }
        // An empty text leaves the clipboard as it was.
        if (QClipboard* c = QApplication::clipboard(); c && !text.isEmpty()) c->setText(text);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Gives what the user can read under this object name: a hidden label, an unknown name or a tab
// not yet built all give an empty string.
QString TDetailsForm::text(const QString& labelName) const {
    const auto* l = findChild<QLabel*>(labelName);
    return l && !l->isHidden() ? l->text() : QString();
}
