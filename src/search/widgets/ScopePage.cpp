/*
 * Builds the page on which the user picks the kanji groups to search, the marks to show and the
 * caption styles of the grades. The page's state is a row of check boxes numbered from 1, which
 * CurrentString turns into a string of 0 and 1 and SetBoxes reads back. FillInLabels loads the
 * counts and the saved choices. After that, user actions on the boxes, captions and mark pictures
 * lead to CheckBoxClick, which works out the total again and decides which buttons are enabled.
 * Save writes the choices to the shared scope string and the settings, and Cancel restores them
 * from there. View turns the boxes into a database query, saved or not, and hands the kanji found
 * to a callback.
 */
#include "search/widgets/ScopePage.h"

#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "platform/db/Database.h"
#include "settings/SettingsKeys.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/Syllables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The arguments come here as English, Russian, Italian, while Tr3 takes Russian first, so the
// first two are swapped on the way. The literals are UTF-8 and have to go through fromUtf8.
QString t3(const char* en, const char* ru, const char* it) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}

// The texts of one row of the groups outside the Jōyō list. SwitchLanguage finds the row of box i
// at index i - 11, so box 11 takes row 0 and box 25 takes row 14; the order of the table must
// follow the box numbers.
struct GroupText {
    const char *box, *en, *ru, *it;
};
// Boxes 11-25: the caption of the box and what the group holds.
const GroupText kOutside[] = {
    {"+++", "common", "весьма употребимые", "comune"},
    {"++", "quite common", "относительно употребимые", "piuttosto comune"},
    {"+", "less common", "менее употребимые", "poco comune"},
    {"(++)", "kanji for common words", "для употребимых слов", "kanji per parole comuni"},
    {"(+)", "kanji for less common words", "для небесполезных слов", "kanji per parole meno comuni"},
    {"N++", "commonly used in names", "употребимые в именах", "comunemente usato nei nomi"},
    {"N+", "used in names", "встречающиеся в именах", "usato nei nomi"},
    {"+/x", "neither common nor rare", "малоупотребимые", "né comune né raro"},
    {"x", "rare", "неупотребимые", "raro"},
    {"xx", "very rare", "крайне редкие", "molto raro"},
    {"xxx", "nearly non-existent", "почти несуществующие", "quasi inesistente"},
    {"F", "forms and variants", "формы и варианты", "forme e varianti"},
    {"R", "separate radicals", "отдельные радикалы", "radicali separati"},
    {"", "unedited kanji from JIS X 0208", "неотредактированные из JIS X 0208", "kanji non modificato dei JIS X 0208"},
    {"", "kanji outside JIS X 0208", "знаки за пределами JIS X 0208", "kanji non incluso nei JIS X 0208"},
};

// A mark as the entry shows it: the glyph of a kanji of the program's set,
// crossed out for the kanji removed from a list.
QPixmap markPicture(int kanji, QRgb colour, bool crossed) {
    constexpr int side = 16;
    // The image starts out transparent, so that the glyph lies on whatever background the label
    // has.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QFont f;
    // The glyph is 14 pixels high in a square of 16, which leaves a small margin inside the
    // picture.
    f.setPixelSize(side - 2);
    p.setFont(f);
    p.setPen(QColor::fromRgba(colour));
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, CodeToText(kanji));
    if (crossed) {
        p.setPen(QPen(QColor(0xFF, 0, 0), 1));
        p.drawLine(0, 0, side - 1, side - 1);
        p.drawLine(side - 1, 0, 0, side - 1);
    }
    // The painter has to let go of the image before the image is turned into a pixmap.
    p.end();
    return QPixmap::fromImage(image);
}

// The label is 20 pixels square round a picture of 16, so 2 pixels stay free on each side. The
// parent owns the label.
QLabel* markImage(QWidget* parent, const char* name, int kanji, QRgb colour, bool crossed) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(markPicture(kanji, colour, crossed));
    l->setFixedSize(20, 20);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// Creates all the boxes and count labels first, then lays them out group by group; adding a widget
// to a group's layout also moves it from the page to that group box. The texts come last, from
// SwitchLanguage, so a new caption must be set there and not here.
TScopeForm::TScopeForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ScopeForm"));
    for (int i = 1; i <= search::ScopeBoxCount; ++i) {
        // Box, Count and the group labels are indexed by box number from 1, so that the index is
        // the same as the number used in the scope string.
        Box[size_t(i)] = new QCheckBox(this);
        Box[size_t(i)]->setObjectName(QStringLiteral("ScopeBox%1").arg(i));
        // The clicked signal comes from the user or from click(), but not from setChecked. Code
        // that sets boxes in bulk therefore has to call CheckBoxClick itself, once, at the end.
        connect(Box[size_t(i)], &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    }
    // Box 28 is never shown. It holds the saved style of the 2004 marks, so that the style travels
    // in the scope string with the other boxes; the style being chosen is in JinBevelPos until
    // Save.
    Box[28]->hide();
    for (int i = 1; i <= search::ScopeGroupBoxes; ++i) {
        Count[size_t(i)] = new QLabel(this);
        Count[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Count[size_t(i)]->setMinimumWidth(36);
        m_groupLabels[size_t(i)] = new QLabel(this);
        m_groupLabels[size_t(i)]->setWordWrap(true);  // the counts stay in view in a narrow panel
    }
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);

    m_joyo = new QGroupBox(this);
    auto* joyo = new QGridLayout(m_joyo);
    // The school grades in a group of their own inside the Jōyō kanji.
    m_kyoiku = new QGroupBox(m_joyo);
    m_kyoiku->setObjectName(QStringLiteral("KyoikuGroupBox"));
    auto* kyoiku = new QGridLayout(m_kyoiku);
    m_kyoikuLine = new QLabel(m_kyoiku);
    m_kyoikuLine->setWordWrap(true);
    m_restLine = new QLabel(m_joyo);
    m_restLine->setWordWrap(true);
    kyoiku->addWidget(m_kyoikuLine, 0, 0, 1, 6);
    kyoiku->setColumnStretch(6, 1);
    // Three grades to a line, so that the page fits a narrow panel.
    for (int i = 1; i <= 6; ++i) {
        // Each grade takes two columns, the box and then its count. Grade 5, for example, goes to
        // row 1 + 4 / 3 = 2 and column 2 * (4 % 3) = 2, with its count in column 3. Row 0 belongs
        // to the line of explanation.
        kyoiku->addWidget(Box[size_t(i)], 1 + (i - 1) / 3, 2 * ((i - 1) % 3));
        kyoiku->addWidget(Count[size_t(i)], 1 + (i - 1) / 3, 2 * ((i - 1) % 3) + 1);
    }
    // The inner group covers rows 0 to 2, so the line about the remaining characters starts at row
    // 3 and the four levels at row 4.
    joyo->addWidget(m_kyoiku, 0, 0, 3, 7);
    joyo->setColumnStretch(6, 1);
    joyo->addWidget(m_restLine, 3, 0, 1, 6);
    for (int i = 7; i <= 10; ++i) {
        // The same scheme of three to a line, counted from box 7: box 10 goes to row 4 + 3 / 3 =
        // 5, column 0.
        joyo->addWidget(Box[size_t(i)], 4 + (i - 7) / 3, 2 * ((i - 7) % 3));
        joyo->addWidget(Count[size_t(i)], 4 + (i - 7) / 3, 2 * ((i - 7) % 3) + 1);
    }
    top->addWidget(m_joyo);

    m_outside = new QGroupBox(this);
    auto* outside = new QGridLayout(m_outside);
    outside->setVerticalSpacing(1);
    for (int i = 11; i <= 25; ++i) {
        outside->addWidget(Box[size_t(i)], i - 11, 0);
        outside->addWidget(m_groupLabels[size_t(i)], i - 11, 1);
        outside->addWidget(Count[size_t(i)], i - 11, 2);
    }
    outside->setColumnStretch(1, 1);
    top->addWidget(m_outside);

    m_marks = new QGroupBox(this);
    auto* marks = new QGridLayout(m_marks);
    marks->setVerticalSpacing(4);
    // The caption styles of the grades.
    m_kyoikuCaptionLabel = new QLabel(m_marks);
    m_joyoCaptionLabel = new QLabel(m_marks);
    KyoikuCaptionBox = new QComboBox(m_marks);
    KyoikuCaptionBox->setObjectName(QStringLiteral("KyoikuCaptionBox"));
    JoyoCaptionBox = new QComboBox(m_marks);
    JoyoCaptionBox->setObjectName(QStringLiteral("JoyoCaptionBox"));
    for (QComboBox* b : {KyoikuCaptionBox, JoyoCaptionBox}) {
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The activated signal comes only when the user picks an item. Filling a list or restoring
        // a caption by code does not run CheckBoxClick.
        connect(b, &QComboBox::activated, this, [this] { CheckBoxClick(); });
    }
    marks->addWidget(m_kyoikuCaptionLabel, 0, 0);
    marks->addWidget(KyoikuCaptionBox, 0, 1, Qt::AlignLeft);
    marks->addWidget(m_joyoCaptionLabel, 1, 0);
    marks->addWidget(JoyoCaptionBox, 1, 1, Qt::AlignLeft);
    // The marks: each box with the picture of its mark.
    m_newJoyoMarksLabel = new QLabel(m_marks);
    m_jimmeiMarksLabel = new QLabel(m_marks);
    NewJoyoImage = markImage(m_marks, "NewJoyoImage", 1433, 0xFF808080, false);
    RemovedFromJoyoImage = markImage(m_marks, "RemovedFromJoyoImage", 1395, 0xFF808080, true);
    JimmeiImage = markImage(m_marks, "JimmeiImage", 1455, 0xFF505050, false);
    // The two pictures show the same glyph in two colours: the first is paler, the second has the
    // grey of JimmeiImage. They work as a pair of choices for how the 2004 marks look.
    Jimmei6Image = markImage(m_marks, "Jimmei6Image", 1455, 0xFFC0C0C0, false);
    Jimmei6Image2 = markImage(m_marks, "Jimmei6Image2", 1455, 0xFF505050, false);
    // The tag is the style code that a click on the picture passes to MoveJinBevel: 0 for the pale
    // picture, 1 for the other.
    Jimmei6Image->setProperty("Tag", 0);
    Jimmei6Image2->setProperty("Tag", 1);
    for (QLabel* l : {Jimmei6Image, Jimmei6Image2}) {
        l->setCursor(Qt::PointingHandCursor);
        // A plain label has no click signal, so the clicks are caught in eventFilter. The filter
        // also sees the pictures move, which the frame round them depends on.
        l->installEventFilter(this);
    }
    // The frame is in no layout, because it has to lie round one of the pictures. It shares their
    // parent, so their geometry can be used for it without converting coordinates.
    JinBevel = new QFrame(m_marks);
    JinBevel->setObjectName(QStringLiteral("JinBevel"));
    JinBevel->setFrameShape(QFrame::Box);
    JinBevel->setStyleSheet(QStringLiteral("QFrame#JinBevel { border: 1px solid #4169E1; }"));
    // The frame is raised above the pictures; without this attribute it would take the clicks
    // meant for the picture under it.
    JinBevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Puts a caption in the first column and its boxes and pictures on one line in the second. The
    // stretch at the end keeps them together at the left.
    auto markRow = [&](int row, QLabel* caption, std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (QWidget* w : widgets) line->addWidget(w);
        line->addStretch(1);
        marks->addWidget(caption, row, 0);
        marks->addLayout(line, row, 1);
    };
    markRow(2, m_newJoyoMarksLabel, {Box[30], NewJoyoImage, Box[31], RemovedFromJoyoImage});
    markRow(3, m_jimmeiMarksLabel, {Box[26], JimmeiImage, Box[27], Jimmei6Image, Jimmei6Image2});
    // This is toggled and not clicked, so that the frame also appears and goes when SetBoxes
    // changes the box from code.
    connect(Box[27], &QCheckBox::toggled, this, [this](bool on) { JinBevel->setVisible(on); });
    // The search outside the scope when nothing is found in it.
    auto* outsideText = new QLabel(m_marks);
    outsideText->setWordWrap(true);
    // The text of box 29 is a label of its own, since a check box does not wrap its text. The
    // filter passes a click on the label to the box, so that it behaves like the box's own text.
    outsideText->setBuddy(Box[29]);
    outsideText->installEventFilter(this);
    m_boxTexts[29] = outsideText;
    auto* outsideLine = new QHBoxLayout;
    outsideLine->addWidget(Box[29], 0, Qt::AlignTop);
    outsideLine->addWidget(outsideText, 1);
    marks->addLayout(outsideLine, 4, 0, 1, 2);
    marks->setColumnStretch(1, 1);
    top->addWidget(m_marks);

    // The totals one under the other, and the buttons in two rows, so that
    // the page fits a narrow column.
    auto* totals = new QGridLayout;
    m_scopeCaption = new QLabel(this);
    m_jisCaption = new QLabel(this);
    m_totalCaption = new QLabel(this);
    SearchScopeNumber = new QLabel(this);
    SearchScopeNumber->setObjectName(QStringLiteral("SearchScopeNumber"));
    QFont bold = SearchScopeNumber->font();
    bold.setBold(true);
    SearchScopeNumber->setFont(bold);
    // These two numbers are fixed texts; of the three totals only SearchScopeNumber is worked out
    // from the boxes.
    InJISNumber = new QLabel(QStringLiteral("6355"), this);
    InTotalNumber = new QLabel(QStringLiteral("13108"), this);
    totals->addWidget(m_scopeCaption, 0, 0);
    totals->addWidget(SearchScopeNumber, 0, 1);
    totals->addWidget(m_jisCaption, 1, 0);
    totals->addWidget(InJISNumber, 1, 1);
    totals->addWidget(m_totalCaption, 2, 0);
    totals->addWidget(InTotalNumber, 2, 1);
    totals->setColumnStretch(2, 1);
    top->addLayout(totals);

    auto* buttons = new QGridLayout;
    CheckAllButton = new QPushButton(this);
    UncheckAllButton = new QPushButton(this);
    SearchButton = new QPushButton(this);
    SaveButton = new QPushButton(this);
    CancelButton = new QPushButton(this);
    HelpButton = new QPushButton(this);
    HelpButton->setObjectName(QStringLiteral("ScopeHelpButton"));
    buttons->addWidget(CheckAllButton, 0, 0);
    buttons->addWidget(UncheckAllButton, 0, 1);
    buttons->addWidget(SearchButton, 0, 2);
    buttons->addWidget(SaveButton, 1, 0);
    buttons->addWidget(CancelButton, 1, 1);
    buttons->addWidget(HelpButton, 1, 2);
    buttons->setColumnStretch(3, 1);
    top->addLayout(buttons);
    top->addStretch(1);
    connect(CheckAllButton, &QPushButton::clicked, this, [this] { CheckAllButtonClick(); });
    connect(UncheckAllButton, &QPushButton::clicked, this, [this] { UncheckAllButtonClick(); });
    connect(SearchButton, &QPushButton::clicked, this, [this] { SearchButtonClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
    SaveButton->setEnabled(false);
    CancelButton->setEnabled(false);
    // The caption words must be copied before fillCaptionBoxes, which reads them as the saved
    // choice and then publishes the choice of the boxes over KyoikuCaptionWord and
    // JoyoCaptionWord.
    m_savedKyoiku = KyoikuCaptionWord;
    m_savedJoyo = JoyoCaptionWord;
    fillCaptionBoxes();
    SwitchLanguage();
    MoveJinBevel(0);
}

// The settings come first; without them the page falls back on the word it kept from its
// construction or the last Save.
QString TScopeForm::savedKyoikuWord() const { return Settings ? Settings->KyoikuWord : m_savedKyoiku; }
QString TScopeForm::savedJoyoWord() const { return Settings ? Settings->JoyoWord : m_savedJoyo; }

// The entry's grade captions are in the styles chosen here, saved or not.
void TScopeForm::publishCaptionChoice() {
    // A list that is still empty has no current text, and publishing it would wipe the word in
    // use.
    if (KyoikuCaptionBox->count() > 0) KyoikuCaptionWord = KyoikuCaptionBox->currentText();
    if (JoyoCaptionBox->count() > 0) JoyoCaptionWord = JoyoCaptionBox->currentText();
}

// An empty or unknown caption selects the first item, so a word that is not in the list still
// leaves a definite choice. CheckBoxClick compares with the same rule, and the two have to agree.
void TScopeForm::SetCaptionInBox(QComboBox* box, const QString& caption) {
    const int i = caption.isEmpty() ? -1 : box->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(i >= 0 ? i : 0);
}

void TScopeForm::fillCaptionBoxes() {
    // The lists follow the interface language; the choice stays by position,
    // or by the saved word at the first filling.
    const struct {
        QComboBox* box;
        QStringList items;
        QString saved;
    } lists[] = {{KyoikuCaptionBox, KyoikuCaptionItems(InterfaceLanguage), savedKyoikuWord()},
                 {JoyoCaptionBox, JoyoCaptionItems(InterfaceLanguage), savedJoyoWord()}};
    for (const auto& l : lists) {
        // When the list already has the right number of items, only their texts are replaced. The
        // current index stays, so a user's unsaved choice survives a change of language, when its
        // old word would no longer be found.
        if (l.box->count() > 0 && l.box->count() == l.items.size()) {
            for (int i = 0; i < l.items.size(); ++i) l.box->setItemText(i, l.items[i]);
            continue;
        }
        // The text is taken before clear(), which would lose it.
        const QString chosen = l.box->count() > 0 ? l.box->currentText() : l.saved;
        l.box->clear();
        l.box->addItems(l.items);
        SetCaptionInBox(l.box, chosen);
    }
    // The texts may now be in another language, so the words used by the entry are renewed even
    // though the positions are the same.
    publishCaptionChoice();
}

// Takes the code of a picture's tag; anything other than 1 counts as 0. The choice is only pending
// here: box 28 gets it in SaveButtonClick.
void TScopeForm::MoveJinBevel(int code) {
    JinBevelPos = code == 1 ? 1 : 0;
    placeJinBevel();
}

void TScopeForm::placeJinBevel() {
    const QLabel* image = JinBevelPos == 1 ? Jimmei6Image2 : Jimmei6Image;
    // The frame goes 3 pixels beyond the label on each side, so a label of 20 by 20 gets a frame
    // of 26 by 26.
    JinBevel->setGeometry(image->geometry().adjusted(-3, -3, 3, 3));
    // The style means something only while the 2004 marks are switched on, so the frame is hidden
    // with box 27.
    JinBevel->setVisible(Box[27]->isChecked());
    JinBevel->raise();
}

void TScopeForm::Jimmei6ImageClick(int tag) {
    // The frame must move first, because CheckBoxClick compares JinBevelPos with box 28 to decide
    // whether there is something to save.
    MoveJinBevel(tag);
    CheckBoxClick();
}

void TScopeForm::HelpButtonClick() {
    if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("utility.htm"));
}

// Sets every text of the page in the current language, then measures the page again, since its
// natural width depends on the texts. It can be called at any time after the widgets exist and
// leaves the boxes as they are.
void TScopeForm::SwitchLanguage() {
    m_joyo->setTitle(t3("Jōyō kanji  (2136 characters for daily use)", "Дзёё кандзи  (2136 употребимых знаков)",
                        "Jōyō kanji  (2136 caratteri di uso quotidiano)"));
    m_outside->setTitle(t3("Characters outside Jōyō kanji", "Знаки вне списка «Дзёё кандзи»",
                           "Caratteri all'infuori dei Jōyō kanji"));
    m_kyoiku->setTitle(t3("Kyōiku (Gakushu) kanji", "Кёику кандзи", "Kyōiku kanji"));
    // In a group box title a single ampersand marks a shortcut key, so it is doubled to show as
    // one.
    m_marks->setTitle(t3("Captions && marks", "Надписи и метки", "Didascalie e simboli"));
    m_kyoikuLine->setText(t3("1026 characters taught at Japanese elementary schools: one level each year",
                             "1026 знаков, преподаваемых в японских школах с 1-го по 6-й класс",
                             "1026 caratteri insegnati nelle scuole elementari giapponesi: un livello per ogni anno"));
    m_restLine->setText(t3("Remaining 1110 characters divided into four levels (only in this database)",
                           "Оставшиеся 1110 знаков, разделённые в ВЕЛМОРА на четыре условных уровня ",
                           "Rimangono 1110 caratteri divisi in quattro livelli (solo in questo database)"));
    for (int i = 1; i <= 10; ++i) Box[size_t(i)]->setText(QString::number(i));
    for (int i = 11; i <= 25; ++i) {
        const GroupText& g = kOutside[i - 11];
        QString box = QString::fromUtf8(g.box);
        // In Russian the captions made of letters N, F and R get Cyrillic ones. The captions of
        // signs and crosses are the same in all three languages.
        if (InterfaceLanguage == LangRussian) {
            if (box == QLatin1String("N++")) box = QStringLiteral("И++");
            else if (box == QLatin1String("N+")) box = QStringLiteral("И+");
            else if (box == QLatin1String("F")) box = QStringLiteral("Ф");
            else if (box == QLatin1String("R")) box = QStringLiteral("Р");
        }
        Box[size_t(i)]->setText(box);
        m_groupLabels[size_t(i)]->setText(t3(g.en, g.ru, g.it));
    }
    // These boxes have no text of their own: a picture or a separate label stands beside each of
    // them.
    for (int i : {26, 27, 29, 30, 31}) Box[size_t(i)]->setText({});
    m_boxTexts[29]->setText(t3("If no kanji are found, search outside the scope", "Если ничего не найдено, искать вне поля",
                        "Se non ci sono kanji trovato, cerca fuori dall'ambito di ricerca"));
    m_kyoikuCaptionLabel->setText(t3("Kyōiku kanji:", "Кёику кандзи:", "Kyōiku kanji:"));
    m_joyoCaptionLabel->setText(t3("Rest of Jōyō kanji:", "Прочие Дзёё кандзи:", "Resto dei Jōyō kanji:"));
    m_newJoyoMarksLabel->setText(t3("New Jōyō kanji marks:", "Новые Дзёё кандзи:", "Jōyō kanji:"));
    m_jimmeiMarksLabel->setText(t3("Jinmei-yō kanji marks:", "Дзиммэй-ё кандзи:", "Jinmei-yō kanji:"));
    const QString newJoyo = t3("Mark for 196 characters added<br>to \"Jōyō kanji\" list in 2010,<br>and for 20 characters added<br>to \"Kyōiku kanji\" list in 2020",
                               "Метка для 196 знаков, добавленных<br>в список «Дзёё кандзи» в 2010 г.,<br>и для 20 знаков, добавленных<br>в список «Кёику кандзи» в 2020 г.",
                               "Simbolo per 196 caratteri aggiunti<br>alla lista \"Jōyō kanji\" nel 2010,<br>e per 20 caratteri aggiunti<br>alla lista \"Kyōiku kanji\" nel 2020");
    const QString removed = t3("Mark for 5 characters removed<br>from \"Jōyō kanji\" list in 2010",
                               "Метка для 5 знаков, исключённых<br>из списка «Дзёё кандзи» в 2010 г.",
                               "Simbolo per 5 caratteri rimossi<br>dalla lista \"Jōyō kanji\" nel 2010");
    const QString classical = t3("Mark for 285 characters from<br>the classical \"Jinmei-yō kanji\" list<br>(until 2004)",
                                 "Метка для 285 знаков<br>классического списка «Дзиммэй-ё кандзи»<br>(до 2004 г.)",
                                 "Simbolo per 285 caratteri della<br>lista classica \"Jinmei-yō kanji\"<br>(fino al 2004)");
    const QString added2004 = t3("Mark for several hundreds of characters<br>added to \"Jinmei-yō kanji\" list in 2004",
                                 "Метка для нескольких сотен знаков,<br>добавленных в список «Дзиммэй-ё кандзи» в 2004 г.",
                                 "Simbolo per diverse centinaia di caratteri<br>aggiunti alla lista \"Jinmei-yō kanji\" nel 2004");
    // The picture and its box get the same tooltip. The casts give the list one element type, as a
    // label and a check box have different ones.
    for (QWidget* w : {static_cast<QWidget*>(NewJoyoImage), static_cast<QWidget*>(Box[30])}) w->setToolTip(newJoyo);
    for (QWidget* w : {static_cast<QWidget*>(RemovedFromJoyoImage), static_cast<QWidget*>(Box[31])}) w->setToolTip(removed);
    for (QWidget* w : {static_cast<QWidget*>(JimmeiImage), static_cast<QWidget*>(Box[26])}) w->setToolTip(classical);
    Box[27]->setToolTip(added2004);
    Jimmei6Image->setToolTip(added2004 + t3(" <i>(in pale color)</i>", " <i>(бледным цветом)</i>", " <i>(in colore pallido)</i>"));
    Jimmei6Image2->setToolTip(added2004 + t3(" <i>(in the same color)</i>", " <i>(тем же цветом)</i>", " <i>(nello stesso colore)</i>"));
    HelpButton->setText(t3("Help", "Справка", "Aiuto"));
    // The caption lists are refilled before the measuring below, because their items affect the
    // width of the page.
    fillCaptionBoxes();
    m_scopeCaption->setText(t3("Search scope:", "Поле поиска:", "Ambito di ricerca:"));
    m_jisCaption->setText(t3("In JIS X 0208:", "В JIS X 0208:", "In JIS X 0208:"));
    m_totalCaption->setText(t3("In total:", "Всего:", "In totale:"));
    CheckAllButton->setText(t3("Check all", "Отметить все", "Controlla tutto"));
    CheckAllButton->setToolTip(t3("By default, kanji with unedited<br>entries are not included",
                                  "По умолчанию иероглифы с неотредактированными<br>статьями не включаются",
                                  "Per impostazione predefinita, i kanji con voci<br>non modificate non sono inclusi"));
    UncheckAllButton->setText(t3("Uncheck all", "Убрать все", "Deseleziona tutto"));
    SearchButton->setText(t3("View", "Смотреть", "Vedi"));
    SearchButton->setToolTip(t3("Unfolded list of all the kanji<br>from the checked groups",
                                "Развёрнутый список всех иероглифов<br>из отмеченных групп",
                                "Elenco di tutti i kanji<br>dei gruppi selezionati"));
    SaveButton->setText(t3("Save", "Сохранить", "Salva"));
    SaveButton->setToolTip(t3("Click on this button to save your<br>settings for the next session",
                              "Нажмите, чтобы сохранить<br>установки для следующего сеанса",
                              "Fai clic su questo pulsante per salvare<br>le impostazioni per la prossima sessione"));
    CancelButton->setText(t3("Cancel", "Отмена", "Cancella"));

    // The page's own width is the one at which nothing wraps; a layout that
    // centres the page then still gives it the whole of a narrower column,
    // and the height its wrapped lines need there.
    const std::vector<QLabel*> wrapping = wrappingLabels();
    // The order matters: wrapping off, measure, wrapping on again. The layout keeps its size
    // hints, so it is invalidated before the measuring and once more afterwards, or an old width
    // could be used.
    for (QLabel* l : wrapping) l->setWordWrap(false);
    layout()->invalidate();
    m_unwrappedWidth = layout()->sizeHint().width();
    for (QLabel* l : wrapping) l->setWordWrap(true);
    layout()->invalidate();
    updateGeometry();
}

// The labels whose wrapping is switched off for the measuring in SwitchLanguage. A new label that
// wraps has to be added here, or the page's natural width would be taken from its wrapped form.
std::vector<QLabel*> TScopeForm::wrappingLabels() const {
    std::vector<QLabel*> v{m_kyoikuLine, m_restLine};
    for (int i = 11; i <= search::ScopeGroupBoxes; ++i) v.push_back(m_groupLabels[size_t(i)]);
    for (QLabel* l : m_boxTexts)
        if (l) v.push_back(l);
    return v;
}

void TScopeForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    // The scroll box round the page asks for its height at the column's
    // width, not at the page's: the page asks for what its wrapped lines need.
    const int h = heightForWidth(width());
    // The minimum follows the width in both directions: a narrower page wraps more and asks for
    // more height, a wider one gives it back. Setting it only when it differs avoids a needless
    // round of layout, and a result of 0 or less means that no height depends on the width.
    if (h > 0 && h != minimumHeight()) setMinimumHeight(h);
}

QSize TScopeForm::sizeHint() const {
    const QSize own = QFrame::sizeHint();
    return {std::max(own.width(), m_unwrappedWidth), own.height()};
}

// Serves the labels that carry this filter: the two pictures of the 2004 marks and the text beside
// box 29. A click is used up here, while moves and resizes go on to the label as usual.
bool TScopeForm::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == Jimmei6Image || watched == Jimmei6Image2) && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Jimmei6ImageClick(watched->property("Tag").toInt());
        return true;
    }
    // The layout places the pictures after the frame was first set, and moves them when the page
    // changes. The frame is in no layout, so it has to be placed again each time.
    if ((watched == Jimmei6Image || watched == Jimmei6Image2) && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        placeJinBevel();
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        for (int i = 1; i <= search::ScopeBoxCount; ++i)
            if (m_boxTexts[size_t(i)] == watched && Box[size_t(i)]->isEnabled()) {
                // click() toggles the box and sends clicked, so CheckBoxClick runs as if the box
                // itself had been pressed; setChecked would not do that. A disabled box does not
                // react to its text either.
                Box[size_t(i)]->click();
                return true;
            }
    return QFrame::eventFilter(watched, e);
}

// Loads the page from the database and the saved choices, and drops what was not saved. The boxes
// are set before the frame, because the frame's place is read from box 28.
void TScopeForm::FillInLabels() {
    Counts = Connection ? search::ReadScopeCounts(*Connection) : search::ParseScopeCounts(QString());
    for (int i = 1; i <= search::ScopeGroupBoxes; ++i) {
        Count[size_t(i)]->setText(QString::number(Counts.n[size_t(i)]));
        // Without valid counts the numbers are hidden, so that they are not taken for real ones.
        Count[size_t(i)]->setVisible(Counts.ok);
    }
    SetBoxes(SearchScopeString ? *SearchScopeString : search::DefaultSearchScope);
    MoveJinBevel(Box[28]->isChecked() ? 1 : 0);
    SetCaptionInBox(KyoikuCaptionBox, savedKyoikuWord());
    SetCaptionInBox(JoyoCaptionBox, savedJoyoWord());
    LabelsFilled = Counts.ok;
    // This comes after the counts are filled in, so that the natural width of the page is measured
    // with them.
    SwitchLanguage();
    CheckBoxClick();
}

// Box i gives the character at i - 1: with only boxes 1 and 3 checked the string begins with 101
// and goes on with zeros. For box 28 this is the stored style and not the one the frame shows.
QString TScopeForm::CurrentString() const {
    QString s;
    for (int i = 1; i <= search::ScopeBoxCount; ++i) s += Box[size_t(i)]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void TScopeForm::SetBoxes(const QString& scope) {
    // The normalised string is indexed up to the last box, so it must have a character for each of
    // them. Setting the boxes sends no clicked signal; the caller runs CheckBoxClick afterwards.
    const QString s = search::NormalizedScope(scope);
    for (int i = 1; i <= search::ScopeBoxCount; ++i) Box[size_t(i)]->setChecked(s[i - 1] == QLatin1Char('1'));
}

// Brings the total and the buttons in line with the present choices. It changes no box, so it can
// be called after any change, and it publishes the captions even before they are saved.
void TScopeForm::CheckBoxClick() {
    const QString current = CurrentString();
    // Without valid counts the total shows as 0, which then means unknown. For that reason a sum
    // of 0 blocks View only when the counts are valid; otherwise one checked group is enough.
    const int sum = Counts.ok ? Counts.inScope(current) : 0;
    SearchScopeNumber->setText(QString::number(sum));
    int checked = 0;
    for (int i = 1; i <= search::ScopeGroupBoxes; ++i) checked += Box[size_t(i)]->isChecked() ? 1 : 0;
    // "View" only on a database that passed its start-up checks.
    SearchButton->setEnabled(DatabaseSound && checked > 0 && (sum > 0 || !Counts.ok));
    // Nothing lies outside a scope of every group.
    Box[search::ScopeOutsideScopeBox]->setEnabled(checked < search::ScopeGroupBoxes);
    const QString saved = SearchScopeString ? search::NormalizedScope(*SearchScopeString) : search::DefaultSearchScope;
    // A scope of no group is not saved: every search would then look
    // outside any scope.
    const bool changed = DatabaseSound && current != saved && checked > 0;
    // A caption style or the style of the 2004 marks is saved on its own.
    // An empty or unknown saved word stands for the first item.
    const auto savedIndex = [](const QComboBox* box, const QString& word) {
        const int i = word.isEmpty() ? -1 : box->findText(word, Qt::MatchExactly | Qt::MatchCaseSensitive);
        return i >= 0 ? i : 0;
    };
    // The styles are compared by position in the list. The frame is compared with box 28, since
    // the pending style is not in CurrentString and would not show up as a change of the scope.
    const bool styles = KyoikuCaptionBox->currentIndex() != savedIndex(KyoikuCaptionBox, savedKyoikuWord()) ||
                        JoyoCaptionBox->currentIndex() != savedIndex(JoyoCaptionBox, savedJoyoWord()) ||
                        JinBevelPos != (Box[28]->isChecked() ? 1 : 0);
    SaveButton->setEnabled(changed || styles);
    CancelButton->setEnabled(changed || styles);
    publishCaptionChoice();
}

void TScopeForm::CheckAllButtonClick() {
    // Only the groups are touched; the boxes for the marks and for searching outside the scope
    // stay as the user left them. Groups 24 and 25 are switched off even if they were checked
    // before.
    for (int i = 1; i <= 23; ++i) Box[size_t(i)]->setChecked(true);
    Box[24]->setChecked(false);
    Box[25]->setChecked(false);
    CheckBoxClick();
}

void TScopeForm::UncheckAllButtonClick() {
    // With no group checked, CheckBoxClick disables View.
    for (int i = 1; i <= search::ScopeGroupBoxes; ++i) Box[size_t(i)]->setChecked(false);
    CheckBoxClick();
}

void TScopeForm::SearchButtonClick() {
    // The query over the whole table and the list's drawing take a while.
    ISmartCursor busy = TSmartCursor::HourGlass();
    NumberOfAllChecked = 0;
    // Counts the groups only, without the boxes for marks and options; the number goes to ShowList
    // with the result.
    for (int i = 1; i <= search::ScopeGroupBoxes; ++i) NumberOfAllChecked += Box[size_t(i)]->isChecked() ? 1 : 0;
    // The query is built from the boxes as they stand now, so a scope can be viewed before it is
    // saved.
    const search::ScopeClause c = search::UtilityClause(CurrentString(), true, true, true);
    GradeForList = c.gradeForList;
    std::vector<int> kanji;
    if (Connection && Connection->connected()) {
        try {
            db::Statement st(*Connection, QStringLiteral("Select Nomer from Kanji where ") + c.clause);
            while (st.step()) kanji.push_back(st.columnInt(0));
        } catch (const db::Error&) {
            // An error halfway through would leave part of the kanji in the list. Clearing it
            // gives the same answer as an empty result, and a partial list is not shown as if it
            // were whole.
            kanji.clear();
        }
    }
    // The stored counts may promise kanji that the table no longer holds.
    if (kanji.empty()) {
        if (ShowNothingFound) ShowNothingFound();
    } else if (ShowList) {
        ShowList(kanji, GradeForList, NumberOfAllChecked);
    }
}

void TScopeForm::SaveButtonClick() {
    // Box 28 takes over the pending style first, because CurrentString on the next line reads the
    // style from that box.
    Box[28]->setChecked(JinBevelPos == 1);
    // The string is changed in place through the pointer, so its other readers see the new scope
    // at once. If the database is not sound the string stays as it was, and the caption words
    // below are still saved.
    if (DatabaseSound && SearchScopeString) *SearchScopeString = CurrentString();
    publishCaptionChoice();
    // The page keeps its own copy of the words as well, as they are the saved choice when there
    // are no settings.
    m_savedKyoiku = KyoikuCaptionWord;
    m_savedJoyo = JoyoCaptionWord;
    if (Settings) {
        Settings->KyoikuWord = KyoikuCaptionWord;
        Settings->JoyoWord = JoyoCaptionWord;
    }
    SaveButton->setEnabled(false);
    CancelButton->setEnabled(false);
}

void TScopeForm::CancelButtonClick() {
    // This also restores box 28, so it has to come before the frame is moved back to the style of
    // that box.
    if (DatabaseSound && SearchScopeString) SetBoxes(*SearchScopeString);
    SetCaptionInBox(KyoikuCaptionBox, savedKyoikuWord());
    SetCaptionInBox(JoyoCaptionBox, savedJoyoWord());
    MoveJinBevel(Box[28]->isChecked() ? 1 : 0);
    // Brings the total up to date and publishes the restored captions, so the entry stops using
    // the styles that were given up.
    CheckBoxClick();
    // CheckBoxClick may have enabled the buttons again: without a saved string the boxes are not
    // restored and can still differ from the default scope.
    SaveButton->setEnabled(false);
    CancelButton->setEnabled(false);
}
