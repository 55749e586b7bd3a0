/*
 * Shows the dictionary entry of one kanji: the controls are made once and refilled for each kanji
 * number. InsertEntry is the main path: loadRow reads the row of table Kanji, InitialDecoding
 * turns its columns into LastDecodedKanji, then the header, nicks, panels and badges are filled
 * and layoutBody places them. Container tag 0 marks the main entry, which sets CurrentKanji and
 * hands out the plain-text copy; an entry with another tag keeps its own history in KanjiRow. The
 * callbacks in services are tested before they are called, so the widget also runs without a main
 * window. The renaming panel covers the body for a while, and both saving and cancelling redraw
 * through InsertEntry.
 */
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

// Kanji numbers in the order they were first shown, each held once. InsertEntry appends from
// entries of every container tag, so the list is shared by all of them.
QList<int> SessionHistory;

namespace entryarea {
namespace {
// A QPointer turns null when the widget is destroyed, so mainEntry() returns null then and not a
// dangling pointer.
QPointer<TEntry> theMainEntry;  // the main entry, once made
}  // namespace
}  // namespace entryarea

// Makes the controls and leaves nearly all of them hidden; later code shows what a given kanji
// needs. The order matters in places: the boxes must exist before the wiring loop over KBoxes and
// MBoxes, and the renaming controls before SwitchLanguage.
TEntry::TEntry(QWidget* parent, int containerTag) : QFrame(parent), m_containerTag(containerTag) {
    // Qt holds back the resize event of a widget that is not yet visible, so resizeEvent, which
    // uses ContainerPanel, does not run before the panel is made.
    resize(342, 491);
    ContainerPanel = new QWidget(this);
    ContainerPanel->setAutoFillBackground(true);
    QPalette pal = ContainerPanel->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(kFill));
    ContainerPanel->setPalette(pal);

    auto label = [this](const QString& name) {
        auto* l = new QLabel(ContainerPanel);
        l->setObjectName(name);
        l->hide();
        return l;
    };
    GradeImage = label(QStringLiteral("GradeImage"));
    KanjiPanel = label(QStringLiteral("KanjiPanel"));
    KanjiPanel->setFrameShape(QFrame::Box);
    KanjiPanel->setStyleSheet(QStringLiteral("border: 1px solid #606060;"));
    KanjiPanel->setGeometry(9, kHeaderTop, 60, 60);
    KanjiPanel->installEventFilter(this);
    KanjiPanel->show();
    RedFrame = entryarea::makeRedFrame(KanjiPanel);
    // Only an entry with tag 0 registers itself; a second one made with that tag would take the
    // place of the first.
    if (containerTag == 0) entryarea::theMainEntry = this;
    StrokesLabel = label(QStringLiteral("StrokesLabel"));
    KokujiLabel = label(QStringLiteral("KokujiLabel"));
    ChineseLabel = label(QStringLiteral("ChineseLabel"));
    ChineseLabelRus = label(QStringLiteral("ChineseLabelRus"));
    // These object names count from 0, while those of OnLabel below count from 1: NickLabel[0] is
    // "NickLabel0", but OnLabel[0] is "OnLabel1".
    for (int i = 0; i < 4; ++i) {
        QLabel* l = label(QStringLiteral("NickLabel%1").arg(i));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setMargin(0);
        l->setAlignment(Qt::AlignCenter);
        NickLabel << l;
    }
    // The caption drawn at (1, 1) of a picture one wider and two taller.
    GradeImage->setContentsMargins(1, 1, 0, 1);
    for (int i = 0; i < 8; ++i) {
        QLabel* l = label(QStringLiteral("OnLabel%1").arg(i + 1));
        l->installEventFilter(this);  // the kana's transcription hint
        OnLabel << l;
    }
    InCompoundsLabel = label(QStringLiteral("InCompoundsLabel"));
    auto bevel = [this](const QString& name) {
        auto* line = new QFrame(ContainerPanel);
        line->setObjectName(name);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, QColor(0xD2, 0x69, 0x1E));  // chocolate
        line->setPalette(p);
        line->hide();
        return line;
    };
    InCompoundsBevel1 = bevel(QStringLiteral("InCompoundsBevel1"));
    InCompoundsBevel2 = bevel(QStringLiteral("InCompoundsBevel2"));
    CompoundReadingImage = label(QStringLiteral("CompoundReadingImage"));
    CompoundReadingImage->installEventFilter(this);  // its hint: the raw reading

    // Makes a hidden scroll box with its picture inside. setWidget hands the picture to the box,
    // which deletes it; the reference parameter returns it so that the caller can set its
    // "section" property.
    auto scrollBox = [this](const QString& name, SectionPicture*& image) {
        auto* box = new QScrollArea(ContainerPanel);
        box->setObjectName(name);
        box->setFrameShape(QFrame::NoFrame);
        box->setWidgetResizable(false);
        // The pictures leave room for the vertical bar; they never scroll sideways.
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        image = new SectionPicture;
        box->setWidget(image);
        box->hide();
        return box;
    };
    // The first box has the bare letter as its name and the next ones add their number from 2 up:
    // "K", "K2", and below "M", "M2", "M3".
    for (int i = 0; i < 2; ++i) {
        SectionPicture* picture = nullptr;
        KBoxes << scrollBox(i == 0 ? QStringLiteral("K") : QStringLiteral("K%1").arg(i + 1), picture);
        picture->setProperty("section", QStringLiteral("K"));
    }
    for (int i = 0; i < 3; ++i) {
        SectionPicture* picture = nullptr;
        MBoxes << scrollBox(i == 0 ? QStringLiteral("M") : QStringLiteral("M%1").arg(i + 1), picture);
        picture->setProperty("section", QStringLiteral("M"));
    }
    {
        // The names stand in a box of their own; its rows are the end of the
        // meaning picture, so they answer the mouse as the meanings do.
        SectionPicture* picture = nullptr;
        MBoxes << scrollBox(QStringLiteral("N"), picture);
        picture->setProperty("section", QStringLiteral("M"));
    }
    for (QScrollArea* box : KBoxes + MBoxes) {
        // Without mouse tracking Qt sends move events only while a button is held down.
        box->widget()->setMouseTracking(true);
        box->widget()->installEventFilter(this);
        // The entry's own wheel step, in the box the keys would choose.
        box->viewport()->installEventFilter(this);
        // The wheel and the bar rest at the top of a line: no half line under the box's top.
        QScrollBar* bar = box->verticalScrollBar();
        // Snaps the bar to a line top after each change of value. restedAt is stored before
        // setValue, because setValue emits valueChanged again and the nested call must already
        // find the new rest as its starting point. Before the first scroll the property is missing
        // and reads as 0. While m_wheelMoving is set, the values pass through unsnapped.
        connect(bar, &QScrollBar::valueChanged, this, [this, box, bar](int value) {
            if (m_wheelMoving) return;
            const int rest = SnapScrollToLine(boxLineTops(box), value, box->property("restedAt").toInt(), bar->maximum());
            box->setProperty("restedAt", rest);
            if (rest != value) bar->setValue(rest);
        });
    }
    KPanelScrollBox = KBoxes[0];
    MPanelScrollBox = MBoxes[0];
    // Index 3 is the names box only because it is appended after the three meaning boxes; another
    // box put in between would shift it.
    NPanelScrollBox = MBoxes[3];
    KPanel = qobject_cast<SectionPicture*>(KPanelScrollBox->widget());
    MPanel = qobject_cast<SectionPicture*>(MPanelScrollBox->widget());
    // Columns are parted by a pair of thin dark lines, one pixel apart.
    const auto separatorLine = [this](const QString& name) {
        auto* line = new QFrame(ContainerPanel);
        line->setObjectName(name);
        line->setFrameShape(QFrame::NoFrame);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, QColor(0x2F, 0x4F, 0x4F));
        line->setPalette(palette);
        line->hide();
        return line;
    };
    // Partition[i] and Partition2[i] are the left and right line of one separator, so the two
    // lists must stay equally long and in the same order.
    for (int i = 0; i < 2; ++i) {
        Partition << separatorLine(QStringLiteral("Partition%1").arg(i + 1));
        Partition2 << separatorLine(QStringLiteral("Partition%1Right").arg(i + 1));
    }
    PanelSplitter = new QFrame(ContainerPanel);
    PanelSplitter->setObjectName(QStringLiteral("PanelSplitter"));
    PanelSplitter->setCursor(Qt::SizeVerCursor);
    PanelSplitter->setFrameShape(QFrame::HLine);
    PanelSplitter->setFrameShadow(QFrame::Sunken);
    PanelSplitter->setToolTip(QString());
    PanelSplitter->installEventFilter(this);
    PanelSplitter->hide();
    JimmeiImage = label(QStringLiteral("JimmeiImage"));
    NewJoyoImage = label(QStringLiteral("NewJoyoImage"));
    RemovedFromJoyoImage = label(QStringLiteral("RemovedFromJoyoImage"));
    // The header's own hints stand 6 below their control.
    for (QLabel* l : {GradeImage, StrokesLabel, JimmeiImage, NewJoyoImage, RemovedFromJoyoImage}) l->setProperty("hintGap", 6);
    for (QLabel* l : OnLabel) l->setProperty("hintGap", 6);
    EntryPopupMenu = new QMenu(this);
    EntryPopupMenu->setObjectName(QStringLiteral("EntryPopupMenu"));
    setFocusPolicy(Qt::ClickFocus);

    DataErrorLabel = new QLabel(ContainerPanel);
    DataErrorLabel->setObjectName(QStringLiteral("DataErrorLabel"));
    DataErrorLabel->setStyleSheet(QStringLiteral("color: #800000;"));
    DataErrorLabel->setWordWrap(true);
    DataErrorLabel->hide();

    NotInDBRectangle = new QFrame(ContainerPanel);
    NotInDBRectangle->setObjectName(QStringLiteral("NotInDBRectangle"));
    // The selector names this one frame. A rule without it would pass to the labels inside, and
    // each of them would get a border as well.
    NotInDBRectangle->setStyleSheet(
        QStringLiteral("#NotInDBRectangle { border: 2px solid #800000; border-radius: 8px; }"));
    NotInDBRectangle->hide();
    auto inner = [this](const QString& name) {
        auto* l = new QLabel(NotInDBRectangle);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return l;
    };
    NotInDBLabel = inner(QStringLiteral("NotInDBLabel"));
    NotInDBLabel->setStyleSheet(QStringLiteral("color: #D2691E;"));
    DataTakenLabel = inner(QStringLiteral("DataTakenLabel"));
    JIS0212Label = inner(QStringLiteral("JIS0212Label"));
    JIS0213Label = inner(QStringLiteral("JIS0213Label"));
    OnImage = label(QStringLiteral("OnImage"));

    RenamingPanel = new QFrame(ContainerPanel);
    RenamingPanel->setObjectName(QStringLiteral("RenamingPanel"));
    RenamingPanel->setAutoFillBackground(true);
    RenamingPanel->hide();
    RenamingLabel = new QLabel(RenamingPanel);
    RenamingLabel->setObjectName(QStringLiteral("RenamingLabel"));
    // The edits stand 32 apart, with tops at 40, 72 and 104, so the third ends at 130 and the
    // buttons at 144 clear it. Enter in any of the three does the same as the save button.
    for (int i = 0; i < 3; ++i) {
        RenamingEdit[i] = new QLineEdit(RenamingPanel);
        RenamingEdit[i]->setGeometry(20, 40 + i * 32, 260, 26);
        connect(RenamingEdit[i], &QLineEdit::returnPressed, this, &TEntry::RenamingButtonClick);
    }
    // The button is made two lines further down. That works because the lambda captures this and
    // reads RenamingButton only when a text changes, which does not happen during construction.
    connect(RenamingEdit[0], &QLineEdit::textChanged, this,
            [this](const QString& t) { RenamingButton->setEnabled(!t.isEmpty()); });
    RenamingButton = new QPushButton(RenamingPanel);
    RenamingButton->setGeometry(20, 144, 100, 28);
    connect(RenamingButton, &QPushButton::clicked, this, &TEntry::RenamingButtonClick);
    RenamingCancelButton = new QPushButton(RenamingPanel);
    RenamingCancelButton->setGeometry(130, 144, 100, 28);
    connect(RenamingCancelButton, &QPushButton::clicked, this, &TEntry::RenamingCancelButtonClick);
    // Has to come last: it writes to the renaming button, its label and other controls without
    // testing them for null.
    SwitchLanguage();
}

TEntry::~TEntry() = default;

// Rewrites only the quotes, the fixed captions and two hints. What InsertEntry has already drawn
// stays as it is until the entry is inserted again.
void TEntry::SwitchLanguage() {
    if (InterfaceLanguage == LangRussian) {
        QuoteOpen = QStringLiteral("«");
        QuoteClose = QStringLiteral("»");
    } else if (InterfaceLanguage == LangEnglish) {
        QuoteOpen = QStringLiteral("“");
        QuoteClose = QStringLiteral("”");
    }
    RenamingButton->setText(Tr3(QStringLiteral("Сохранить"), QStringLiteral("Save"), QStringLiteral("Salva")));
    RenamingCancelButton->setText(Tr3(QStringLiteral("Отмена"), QStringLiteral("Cancel"), QStringLiteral("Cancella")));
    RenamingLabel->setText(Tr3(QStringLiteral("Заведите другое базовое значение (или несколько):"),
                               QStringLiteral("Edit the basic meaning or add more meanings:"),
                               QStringLiteral("Edita il significato di base o aggiungi altri sicnificati:")));
    // RenameKanji centres the label by its width, so the width must follow the new text.
    RenamingLabel->adjustSize();
    StrokesLabel->setToolTip(Tr3(QStringLiteral("Число штрихов"), QStringLiteral("Number of strokes"),
                                 QStringLiteral("Numero di tratti")));
    KokujiLabel->setToolTip(Tr3(
        QStringLiteral("«Кокудзи», иероглиф японского происхождения<br>(в отличие от <i>кандзи</i>, "
                       "заимствованных из Китая)"),
        QStringLiteral("\"Kokuji\", character created in Japan<br>(unlike <i>kanji</i> imported from China)"),
        QStringLiteral("\"Kokuji\", carattere creato in Giappone<br>(a differenza di <i>kanji</i> importato "
                       "dalla Cina)")));
}

// ContainerPanel is in no layout, so it has to be stretched over the widget by hand. A change of
// height alone skips the repainting and only places the controls anew.
void TEntry::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ContainerPanel->setGeometry(rect());
    // Lines wrap to the column's width: a new width paints them again.
    if (event->size().width() != event->oldSize().width()) paintSections();
    layoutBody();
}

// Reads the row of kanji nomer through the entry's own connection, or TheDataModule's when none is
// set. Returns false with the reason in LastError when there is no open connection, the number is
// not in the table or the database reports an error; in the last case row may be partly filled, so
// it must not be used. As a side effect it may fill the kanji's element of KanjiArray.
bool TEntry::loadRow(int nomer, Row& row) {
    db::Connection* conn = m_connection;
    if (!conn && TheDataModule) conn = &TheDataModule->FDConnection;
    if (!conn || !conn->connected()) {
        LastError = QStringLiteral("no database connection");
        return false;
    }
    try {
        db::Statement st(*conn, QStringLiteral("SELECT * FROM Kanji WHERE Nomer = ?1"));
        st.bind(1, nomer);
        if (!st.step()) {
            LastError = QStringLiteral("kanji %1 is not in table Kanji").arg(nomer);
            return false;
        }
        row.Nick = columnText(st, "Nick");
        row.RusNick = columnText(st, "RusNick");
        row.Onyomi = columnText(st, "Onyomi");
        row.Utility = columnText(st, "Utility");
        row.Pinyin = columnText(st, "Pinyin");
        row.Dicts = columnText(st, "Dicts");
        row.Bushu = columnText(st, "Bushu");
        // Text that is empty or not a number gives 0 here, not an error.
        row.Str = columnText(st, "Str").toInt();
        row.Uncd = columnText(st, "Uncd").toInt();
        // MeaningsColumn follows this choice, while Meanings is read from its own column in either
        // case. With RussianData off and MasterWordsInUse on, for example, the two fields come
        // from different columns.
        const bool russianColumn = RussianData || MasterWordsInUse;
        KanjiRowColumns& c = row.Columns;
        c.Concise = columnText(st, "Concise");
        c.Compounds = columnText(st, "Compounds");
        c.Kunyomi = columnText(st, "Kunyomi");
        c.MeaningsColumn = columnText(st, russianColumn ? "Russian" : "Meanings");
        c.Meanings = columnText(st, "Meanings");
        c.UC = columnText(st, "UC");
        c.Yo = columnText(st, "Yo");
        c.Nick = row.Nick;
        c.RusNick = row.RusNick;
        c.UCN = columnText(st, "UCN");
        c.KunUtility = columnText(st, "KunUtility");
    } catch (const db::Error& e) {
        LastError = e.message();
        return false;
    }
    // The main window fills the kanji arrays at start-up; an entry driven on
    // its own (a test, a tool) gives them their empty rows here, and an
    // element the start has not filled takes this row.
    SizeEmptyArrays();
    // Kanji numbers index the array directly from 1. The range test must stand first, since &&
    // then stops before KanjiArray is read out of bounds. An empty Str marks an element not yet
    // filled; filled ones are left alone.
    if (nomer >= 1 && nomer <= KanjiArrayCapacity && KanjiArray[nomer].Str.isEmpty()) {
        KanjiRowFields f;
        f.Nomer = nomer;
        f.Nick = RussianData ? row.RusNick : row.Nick;
        f.UCN = row.Columns.UCN;
        f.Onyomi = row.Onyomi;
        f.Kunyomi = row.Columns.Kunyomi;
        f.Concise = row.Columns.Concise;
        f.Utility = row.Utility;
        f.Str = QString::number(row.Str);
        f.Uncd = row.Uncd;
        FillKanjiArrayElement(f, nomer, false, RussianData);
    }
    return true;
}

// Shows kanji Nomer. When the row can't be loaded, the previous entry stays on screen and
// LastError tells why; BeforeInsert has run by then, but AfterInsert is not called.
void TEntry::InsertEntry(int Nomer) {
    // The closing steps run whatever happens in between.
    struct Closing {
        // Runs from a destructor, so an exception on the way does not skip it. The callbacks
        // called here must not throw themselves: destructors are noexcept by default, and the
        // program would end.
        TEntry* e;
        ~Closing() {
            if (e->m_containerTag == 0 && e->services.ShowPlainTextCopy) e->services.ShowPlainTextCopy(e->PlainTextLines);
            const bool cut = e->translationsFolded();  // before the one-time unfolding ends
            e->JustUnfolded = false;
            if (e->services.AfterInsert) e->services.AfterInsert(e->m_containerTag, cut);
            StartUpDone = true;
        }
    };
    // False while an entry is being built. Closing sets it back to true, but it exists only after
    // the row is loaded, so both earlier exits set the flag themselves.
    StartUpDone = false;
    LastError.clear();
    DataErrorLabel->hide();
    if (ContainerPanel->palette().color(QPalette::Window).rgba() != kFill) {
        QPalette pal = ContainerPanel->palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(kFill));
        ContainerPanel->setPalette(pal);
    }
    if (services.BeforeInsert) services.BeforeInsert();
    Row row;
    try {
        // Location first: a number the table lacks leaves the entry as it was.
        if (!loadRow(Nomer, row)) {
            StartUpDone = true;
            return;
        }
    } catch (...) {
        // loadRow turns database errors into a false result; this is for anything else that is
        // thrown.
        StartUpDone = true;
        throw;
    }
    // Every way out from here on, by return or by exception, goes through Closing.
    Closing closing{this};
    RenamingPanel->hide();
    // A new entry no longer shows whose radicals the table lights.
    HighlightedKanji = 0;
    HideRedFrame();
    // Entries with other tags leave CurrentKanji alone. RenameKanji works on this number, not on
    // KAI.
    if (m_containerTag == 0) CurrentKanji = Nomer;
    PlainTextLines.clear();
    KAI = Nomer;
    NotInTheDatabase = false;

    // The same box sizes the label and places the glyph in its picture. For a glyph that does not
    // come from the font a null image is passed, and KanjiPanelPicture then draws it itself.
    const entry::KanjiPanelBox panelBox = SetKanjiPanel(KanjiPanel, Nomer, MainKanjiFontHeight());
    KanjiPanel->setPixmap(QPixmap::fromImage(KanjiPanelPicture(
        Nomer, panelBox, kFill, GlyphComesFromFont(Nomer, BoF[0]) ? bigKanjiPicture(Nomer, panelBox.imageSide) : QImage())));

    DecodeOptions options = DecodeOptions::fromProgramState();
    // The main entry follows the program-wide option; any other entry has a setting of its own.
    options.ConciseFormatIsSet = m_containerTag == 0 ? CurrentEntryOptions.ConciseFormatIsSet : ConciseFormatIsSet;
    options.LatinNamesBox = CurrentEntryOptions.LatinNamesBox;
    options.MinorMeaningsBox = CurrentEntryOptions.MinorMeaningsBox;
    LastDecodedKanji = InitialDecoding(row.Columns, options);

    QString nick = RussianData ? row.RusNick : row.Nick;
    // Nick can stand in for a missing Russian one. With RussianData on, RusNick empty and Nick
    // "sun", the entry is shown as usual if MasterWordsInUse is set; otherwise nick stays empty
    // and showNotEdited is called.
    if (nick.isEmpty() && MasterWordsInUse) nick = row.Nick;
    if (nick.isEmpty()) {
        showNotEdited(row);
    } else {
        NotInDBRectangle->hide();
        OnImage->hide();
        showHeader(row, true);
        // Only tag 0 needs the line, because Closing passes PlainTextLines on for that tag alone.
        // The Chinese text is read back from its label, so the label must have its final state by
        // now.
        if (m_containerTag == 0) {
            HeaderLineInput in;
            in.KanjiCode = Nomer;
            in.Nick = KanjiArray[Nomer].Nick;
            in.UserName = userName(Nomer);
            in.Onyomi = row.Onyomi;
            in.Strokes = row.Str;
            in.Utility = row.Utility.toInt();
            in.ChineseText = !ChineseLabel->isHidden() ? ChineseLabel->text() : QString();
            // The Cyrillic reading is joined to the label's text after a space. A hidden label
            // gives an empty text, and then nothing is added.
            if (!in.ChineseText.isEmpty() && RussianEdition && CurrentEntryOptions.ChineseComboBox == 2)
                in.ChineseText += QLatin1Char(' ') + PinyinReading(row.Pinyin).Cyrillic;
            in.KanaTranscription = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
            in.RussianData = RussianData;
            // A lone "-" in Onyomi counts as having no reading, like an empty string.
            if (in.KanaTranscription && !row.Onyomi.isEmpty() && row.Onyomi != QLatin1String("-"))
                in.KanaOn = drawOnImage(row.Onyomi);
            PlainTextLines << PlainTextHeaderLine(in);
        }
        showNickLabels(Nomer, row);
        showPanels();
    }
    showBadges(row);
    LastUL = UnfoldingLevel;
    if (!SessionHistory.contains(Nomer)) SessionHistory << Nomer;
    raise();
    if (services.ShowEntryCaption) services.ShowEntryCaption(Nomer, m_containerTag);
    // Showing a kanji cuts off what lay ahead in the history, then appends the number unless it is
    // already the current one. Element 0 is a filler, so back needs a pointer above 1. With
    // KanjiRow {0, 5, 9, 12}, pointer 1 and Nomer 20, the row is cut to {0, 5} and becomes {0, 5,
    // 20} with pointer 2: back is on, forward is off. While SteppingThroughHistory is set the row
    // stays whole, so forward keeps working.
    if (m_containerTag != 0) {
        if (!SteppingThroughHistory) {
            KanjiRow.resize(std::max<qsizetype>(KanjiRowPointer + 1, 1));
            if (KanjiRow.value(KanjiRowPointer) != Nomer) {
                KanjiRow << Nomer;
                KanjiRowPointer = int(KanjiRow.size()) - 1;
            }
        }
        if (services.HistoryButtons)
            services.HistoryButtons(KanjiRowPointer > 1, KanjiRowPointer < int(KanjiRow.size()) - 1);
    } else if (services.CheckArrowsAndHints) {
        services.CheckArrowsAndHints(Nomer);
    }
    layoutBody();
}

namespace {
// A value of 0 means that no colour is chosen and gives opaque black.
QRgb bigKanjiColor() { return MainKanjiImageColor ? MainKanjiImageColor : 0xFF000000; }
}  // namespace

// Small fonts get some extra height: 14 gives 16, 20 gives 21, and from 22 up the size is taken as
// it is. pixelSize() is -1 for a font set in points, hence the fallback to the point size.
double TEntry::MainKanjiFontHeight() {
    // A line height from the font's size alone, as every view measures it.
    const QFont font = EntryHeaderFont(dfKanji48Font).Font;
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    return size < 16 ? size + 2 : size < 22 ? size + 1 : size;
}

// Sizes the panel for line height W and returns the geometry, which must go unchanged to
// KanjiPanelPicture so that picture and label fit. The panel is resized but not moved.
entry::KanjiPanelBox TEntry::SetKanjiPanel(QLabel* panel, int kanji, double W) {
    const entry::KanjiPanelBox box =
        entry::KanjiPanelGeometry(GlyphComesFromFont(kanji, BoF[0]), W, RadicalButtonSize, WorkScale);
    panel->resize(box.panelSide, box.panelSide);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}

// Composes the panel's picture on the given background. A fontGlyph that is not null is used as it
// is; otherwise the glyph is painted from the font or drawn by DrawKanji48, as GlyphComesFromFont
// decides.
QImage TEntry::KanjiPanelPicture(int kanji, const entry::KanjiPanelBox& box, QRgb background,
                                 const QImage& fontGlyph) {
    QImage glyph = fontGlyph;
    if (glyph.isNull()) {
        if (GlyphComesFromFont(kanji, BoF[0])) {
            glyph = PaintKanjiGlyph(CodeToText(kanji), box.imageSide, bigKanjiColor(), background);
        } else {
            ImageSurface image(box.imageSide, box.imageSide);
            PrepareImageBitmap(image, background, 0);
            DrawKanji48(image, kanji, 0, 0, bigKanjiColor(), BoF[0]);
            EndImageScene(image);
            glyph = image.Bitmap;
        }
    }
    // The label's border takes the outer pixel of the panel.
    const int inner = std::max(1, box.panelSide - 2);
    QImage picture(inner, inner, QImage::Format_ARGB32_Premultiplied);
    picture.fill(background);
    QPainter painter(&picture);
    // The glyph has imageSide pixels at the working scale and is drawn at its unscaled size: 72
    // pixels at a scale of 1.5 cover 48. A scale of 0 or less counts as 1, which avoids dividing
    // by zero. The offset loses 1 because the picture starts inside the border.
    const double side = box.imageSide / (WorkScale > 0 ? WorkScale : 1.0);
    painter.drawImage(QRectF(box.imageOffset - 1, box.imageOffset - 1, side, side), glyph);
    return picture;
}

// Starts the big glyph before InsertEntry needs it. bigKanjiPicture asks for it by glyph, side,
// colour and background, so these must be worked out here just as InsertEntry does through
// SetKanjiPanel; otherwise the early work is of no use.
void TEntry::PrepareBigKanji(int Nomer) {
    if (!GlyphComesFromFont(Nomer, BoF[0])) return;  // sheet glyphs are only copied
    const entry::KanjiPanelBox box =
        entry::KanjiPanelGeometry(true, MainKanjiFontHeight(), RadicalButtonSize, WorkScale);
    m_earlyBigKanji.start(CodeToText(Nomer), box.imageSide, bigKanjiColor(), kFill);
}

// Takes the picture begun by PrepareBigKanji if one fits, and paints it on the spot if take
// returns a null image.
QImage TEntry::bigKanjiPicture(int Nomer, int side) {
    const QString glyph = CodeToText(Nomer);
    QImage picture = m_earlyBigKanji.take(glyph, side, bigKanjiColor(), kFill);
    return picture.isNull() ? PaintKanjiGlyph(glyph, side, bigKanjiColor(), kFill) : picture;
}

// The callback gets no number, so CurrentKanji has to be set before it is called.
void TEntry::InsertEntryOrDetails(int Nomer) {
    CurrentKanji = Nomer;
    if (services.RenovateActiveEntryTab) services.RenovateActiveEntryTab();
    else InsertEntry(Nomer);  // no main window: the entry is the active tab
}


namespace entryarea {
namespace {
// The frames belong to their panels, not to this list; a QPointer goes null when its frame is
// deleted. Being local to the function, the list is built on first use, whatever the order of
// static initialisation.
QList<QPointer<QWidget>>& redFrames() {
    static QList<QPointer<QWidget>> frames;
    return frames;
}
}  // namespace

TEntry* mainEntry() { return theMainEntry.data(); }

// Drops the entries of deleted frames first, so the list does not grow as panels come and go.
void registerRedFrame(QWidget* frame) {
    QList<QPointer<QWidget>>& frames = redFrames();
    frames.removeAll(nullptr);
    frames << frame;
}

// Hides the registered frames except those in keep and those whose "tab" property equals except.
// An empty except spares no tab. It needs its own test: a frame without the property reads as an
// empty string, would compare equal and would stay on.
void hideRedFrames(const QString& except, const QList<QWidget*>& keep) {
    for (const QPointer<QWidget>& f : redFrames())
        if (f && (except.isEmpty() || f->property("tab").toString() != except) && !keep.contains(f.data())) f->hide();
}

// Goes by each frame's own hidden flag, so a frame on a tab that is not in front still counts as
// shown.
bool anyRedFrameShown() {
    for (const QPointer<QWidget>& f : redFrames())
        if (f && !f->isHidden()) return true;
    return false;
}

QWidget* makeRedFrame(QWidget* kanjiPanel) {
    auto* frame = new QFrame(kanjiPanel);
    frame->setObjectName(QStringLiteral("RedFrame"));
    // The frame's own sheet wins over its parent's. The entry's KanjiPanel has a grey border rule
    // without a selector, which would otherwise apply to this child too.
    frame->setStyleSheet(QStringLiteral("QFrame#RedFrame { border: 2px solid #FF0000; background: transparent; }"));
    // The frame covers the whole panel; with this attribute clicks still reach the kanji beneath
    // it.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(kanjiPanel->rect());
    frame->hide();
    registerRedFrame(frame);
    return frame;
}
}  // namespace entryarea

// The size is taken again each time, as SetKanjiPanel may have resized the panel since the frame
// was made.
void TEntry::ShowRedFrame() {
    RedFrame->setGeometry(KanjiPanel->rect());
    RedFrame->show();
    RedFrame->raise();
}

// Works on the shared list, so the frames of other entries go out as well, not just this one's.
void TEntry::HideRedFrame() {
    // The details tab keeps its frame: it hides it when it shows another kanji.
    entryarea::hideRedFrames(QStringLiteral("details"));
}

bool TEntry::redFrameShown() const { return !RedFrame->isHidden(); }


// ------------------------------------------------------------------ renaming

QString TEntry::userName(int nomer) const { return services.UserName ? services.UserName(nomer) : UserNameOf(nomer); }

// Opens the panel for CurrentKanji and does nothing when no kanji has been shown yet. The controls
// hidden here are not remembered: leaving the panel calls InsertEntry, which builds the entry
// again.
void TEntry::RenameKanji() {
    if (CurrentKanji < 1) return;
    // From the details or plain-text tab the panel would open out of sight;
    // switching first also lets the tab's redraw happen before the panel.
    if (services.ShowEntryTab) services.ShowEntryTab();
    for (QScrollArea* box : KBoxes + MBoxes) box->hide();
    for (QFrame* line : Partition + Partition2) line->hide();
    PanelSplitter->hide();
    // The heading's rules and reading picture would show through the panel.
    InCompoundsLabel->hide();
    InCompoundsBevel1->hide();
    InCompoundsBevel2->hide();
    CompoundReadingImage->hide();
    // Kept so that RenamingButtonClick can tell what the user has changed.
    m_renamingInitial = NickVariantsForRenaming(CurrentKanji);
    for (int i = 0; i < 3; ++i) {
        RenamingEdit[i]->setText(m_renamingInitial[i]);
        RenamingEdit[i]->setToolTip(m_renamingInitial[i]);
    }
    // Set by hand because textChanged is not emitted when setText brings the text the edit already
    // holds, such as an empty one.
    RenamingButton->setEnabled(!RenamingEdit[0]->text().isEmpty());
    // The panel starts below the on readings, but no higher than 114. Its width of at least 300
    // leaves room for the edits, which end at 280; an entry 342 wide gives 319.
    RenamingPanel->setGeometry(10, std::max(114, m_onBottom + 4), std::max(300, width() - 23), 190);
    // Centred over the first edit box, but never left of the panel: a label
    // wider than the panel (the Russian one is) would start left of it and
    // lose its first letters.
    const QRect first = RenamingEdit[0]->geometry();
    RenamingLabel->move(std::max(0, first.x() + (first.width() - RenamingLabel->width()) / 2), 12);
    RenamingPanel->show();
    RenamingPanel->raise();
}

// Reached from the button and from Enter in an edit. Enter works even when the button is disabled,
// so the empty first meaning has to be tested here again. Three unchanged texts pass even if the
// first is empty: the panel then simply closes.
void TEntry::RenamingButtonClick() {
    if (RenamingPanel->isHidden()) return;
    const std::array<QString, 3> edits = {RenamingEdit[0]->text(), RenamingEdit[1]->text(), RenamingEdit[2]->text()};
    if (edits[0].isEmpty() && edits != m_renamingInitial) return;  // "Save" is off without a first meaning
    ApplyKanjiRenaming(CurrentKanji, m_renamingInitial, edits);
    RenamingPanel->hide();
    InsertEntry(CurrentKanji);
}

// Nothing is saved. InsertEntry hides the panel itself once the row is loaded.
void TEntry::RenamingCancelButtonClick() { InsertEntry(CurrentKanji); }

bool TEntry::renamingPanelVisible() const { return !RenamingPanel->isHidden(); }

// ------------------------------------------------------------------ accessors

QString TEntry::gradeCaption() const { return !GradeImage->isHidden() ? GradeImage->text() : QString(); }
// isHidden() follows the label's own show and hide, unlike isVisible(), which is also false when a
// parent is not on screen. The accessors therefore answer for an entry on a background tab too.
QString TEntry::strokesText() const { return !StrokesLabel->isHidden() ? StrokesLabel->text() : QString(); }
QStringList TEntry::nickTexts() const {
    QStringList s;
    for (QLabel* l : NickLabel)
        if (!l->isHidden()) s << l->text();
    return s;
}
QStringList TEntry::onTexts() const {
    QStringList s;
    for (QLabel* l : OnLabel)
        if (!l->isHidden()) s << l->text();
    return s;
}
// Returns the text even while the label is hidden; ask inCompoundsVisible() whether it is on
// screen.
QString TEntry::inCompoundsText() const { return InCompoundsLabel->text(); }
bool TEntry::inCompoundsVisible() const { return !InCompoundsLabel->isHidden(); }
bool TEntry::notInDBVisible() const { return !NotInDBRectangle->isHidden(); }
// Empty unless the notice frame is up. The first two texts are then always there, and the JIS
// lines follow only if shown.
QStringList TEntry::noticeTexts() const {
    QStringList s;
    if (!!NotInDBRectangle->isHidden()) return s;
    s << NotInDBLabel->text() << DataTakenLabel->text();
    if (!JIS0212Label->isHidden()) s << JIS0212Label->text();
    if (!JIS0213Label->isHidden()) s << JIS0213Label->text();
    return s;
}
// InsertEntry clears the flag but not m_provisional, so the flag decides whether the list belongs
// to the present kanji.
QStringList TEntry::provisionalTexts() const { return NotInTheDatabase ? m_provisional : QStringList(); }
