#include "entry/widgets/Entry.h"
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

QList<int> SessionHistory;

namespace {

// The entry background, as the fonts-and-colours page sets it.
struct EntryFill {
    operator QRgb() const { return EntryColor ? EntryColor : 0xFFF4F4F4; }
};
constexpr EntryFill kFill{};

int pictureHeight(const std::shared_ptr<EntryPicture>& picture) { return picture ? picture->height() : 0; }

const QImage& wholeImage(const std::shared_ptr<EntryPicture>& picture) {
    static const QImage none;
    return picture ? picture->image() : none;
}

// Cells in a row of the kanji results, as the results panel counts them.
int midPanelCells() { return BasicCellCount > 0 ? BasicCellCount : 9; }
constexpr int kHeaderTop = 20;

QString columnText(db::Statement& st, const char* name) {
    const int i = st.columnIndex(QString::fromLatin1(name));
    if (i < 0 || st.isNull(i)) return QString();
    return st.columnText(i);
}

// Kana of a notation text, for the provisional kun list in kana mode.
QString kanaText(const QString& notation) {
    return ReadingToKanaText(notation, CurrentTranscriptionSettings.B_katakana());
}

}  // namespace

struct TEntry::Row {
    QString Nick, RusNick, Onyomi, Utility, Pinyin, Dicts, Bushu;
    int Str = 0;
    int Uncd = 0;
    KanjiRowColumns Columns;
};

namespace entryarea {
namespace {
QPointer<TEntry> theMainEntry;  // the main entry, once made
}  // namespace
}  // namespace entryarea

TEntry::TEntry(QWidget* parent, int containerTag) : QFrame(parent), m_containerTag(containerTag) {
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
    if (containerTag == 0) entryarea::theMainEntry = this;
    StrokesLabel = label(QStringLiteral("StrokesLabel"));
    KokujiLabel = label(QStringLiteral("KokujiLabel"));
    ChineseLabel = label(QStringLiteral("ChineseLabel"));
    ChineseLabelRus = label(QStringLiteral("ChineseLabelRus"));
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
        box->widget()->setMouseTracking(true);
        box->widget()->installEventFilter(this);
        // The entry's own wheel step, in the box the keys would choose.
        box->viewport()->installEventFilter(this);
        // The wheel and the bar rest at the top of a line: no half line under the box's top.
        QScrollBar* bar = box->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this, box, bar](int value) {
            if (m_wheelMoving) return;
            const int rest = SnapScrollToLine(boxLineTops(box), value, box->property("restedAt").toInt(), bar->maximum());
            box->setProperty("restedAt", rest);
            if (rest != value) bar->setValue(rest);
        });
    }
    KPanelScrollBox = KBoxes[0];
    MPanelScrollBox = MBoxes[0];
    NPanelScrollBox = MBoxes[3];
    KPanel = qobject_cast<SectionPicture*>(KPanelScrollBox->widget());
    MPanel = qobject_cast<SectionPicture*>(MPanelScrollBox->widget());
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(ContainerPanel);
        line->setObjectName(QStringLiteral("Partition%1").arg(i + 1));
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->hide();
        Partition << line;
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
    for (int i = 0; i < 3; ++i) {
        RenamingEdit[i] = new QLineEdit(RenamingPanel);
        RenamingEdit[i]->setGeometry(20, 40 + i * 32, 260, 26);
        connect(RenamingEdit[i], &QLineEdit::returnPressed, this, &TEntry::RenamingButtonClick);
    }
    connect(RenamingEdit[0], &QLineEdit::textChanged, this,
            [this](const QString& t) { RenamingButton->setEnabled(!t.isEmpty()); });
    RenamingButton = new QPushButton(RenamingPanel);
    RenamingButton->setGeometry(20, 144, 100, 28);
    connect(RenamingButton, &QPushButton::clicked, this, &TEntry::RenamingButtonClick);
    RenamingCancelButton = new QPushButton(RenamingPanel);
    RenamingCancelButton->setGeometry(130, 144, 100, 28);
    connect(RenamingCancelButton, &QPushButton::clicked, this, &TEntry::RenamingCancelButtonClick);
    SwitchLanguage();
}

TEntry::~TEntry() = default;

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

void TEntry::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ContainerPanel->setGeometry(rect());
    // Lines wrap to the column's width: a new width paints them again.
    if (event->size().width() != event->oldSize().width()) paintSections();
    layoutBody();
}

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
        row.Str = columnText(st, "Str").toInt();
        row.Uncd = columnText(st, "Uncd").toInt();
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

void TEntry::InsertEntry(int Nomer) {
    // The closing steps run whatever happens in between.
    struct Closing {
        TEntry* e;
        ~Closing() {
            if (e->m_containerTag == 0 && e->services.ShowPlainTextCopy) e->services.ShowPlainTextCopy(e->PlainTextLines);
            const bool cut = e->translationsFolded();  // before the one-time unfolding ends
            e->JustUnfolded = false;
            if (e->services.AfterInsert) e->services.AfterInsert(e->m_containerTag, cut);
            StartUpDone = true;
        }
    };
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
        StartUpDone = true;
        throw;
    }
    Closing closing{this};
    RenamingPanel->hide();
    // A new entry no longer shows whose radicals the table lights.
    HighlightedKanji = 0;
    HideRedFrame();
    if (m_containerTag == 0) CurrentKanji = Nomer;
    PlainTextLines.clear();
    KAI = Nomer;
    NotInTheDatabase = false;

    const entry::KanjiPanelBox panelBox = SetKanjiPanel(KanjiPanel, Nomer, MainKanjiFontHeight());
    KanjiPanel->setPixmap(QPixmap::fromImage(KanjiPanelPicture(
        Nomer, panelBox, kFill, GlyphComesFromFont(Nomer, BoF[0]) ? bigKanjiPicture(Nomer, panelBox.imageSide) : QImage())));

    DecodeOptions options = DecodeOptions::fromProgramState();
    options.ConciseFormatIsSet = m_containerTag == 0 ? CurrentEntryOptions.ConciseFormatIsSet : ConciseFormatIsSet;
    options.LatinNamesBox = CurrentEntryOptions.LatinNamesBox;
    options.MinorMeaningsBox = CurrentEntryOptions.MinorMeaningsBox;
    LastDecodedKanji = InitialDecoding(row.Columns, options);

    QString nick = RussianData ? row.RusNick : row.Nick;
    if (nick.isEmpty() && MasterWordsInUse) nick = row.Nick;
    if (nick.isEmpty()) {
        showNotEdited(row);
    } else {
        NotInDBRectangle->hide();
        OnImage->hide();
        showHeader(row, true);
        if (m_containerTag == 0) {
            HeaderLineInput in;
            in.KanjiCode = Nomer;
            in.Nick = KanjiArray[Nomer].Nick;
            in.UserName = userName(Nomer);
            in.Onyomi = row.Onyomi;
            in.Strokes = row.Str;
            in.Utility = row.Utility.toInt();
            in.ChineseText = !ChineseLabel->isHidden() ? ChineseLabel->text() : QString();
            if (!in.ChineseText.isEmpty() && RussianEdition && CurrentEntryOptions.ChineseComboBox == 2)
                in.ChineseText += QLatin1Char(' ') + PinyinReading(row.Pinyin).Cyrillic;
            in.KanaTranscription = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
            in.RussianData = RussianData;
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
QRgb bigKanjiColor() { return MainKanjiImageColor ? MainKanjiImageColor : 0xFF000000; }
}  // namespace

double TEntry::MainKanjiFontHeight() {
    // A line height from the font's size alone, as every view measures it.
    const QFont font = EntryHeaderFont(dfKanji48Font).Font;
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    return size < 16 ? size + 2 : size < 22 ? size + 1 : size;
}

entry::KanjiPanelBox TEntry::SetKanjiPanel(QLabel* panel, int kanji, double W) {
    const entry::KanjiPanelBox box =
        entry::KanjiPanelGeometry(GlyphComesFromFont(kanji, BoF[0]), W, RadicalButtonSize, WorkScale);
    panel->resize(box.panelSide, box.panelSide);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}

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
    const double side = box.imageSide / (WorkScale > 0 ? WorkScale : 1.0);
    painter.drawImage(QRectF(box.imageOffset - 1, box.imageOffset - 1, side, side), glyph);
    return picture;
}

void TEntry::PrepareBigKanji(int Nomer) {
    if (!GlyphComesFromFont(Nomer, BoF[0])) return;  // sheet glyphs are only copied
    const entry::KanjiPanelBox box =
        entry::KanjiPanelGeometry(true, MainKanjiFontHeight(), RadicalButtonSize, WorkScale);
    m_earlyBigKanji.start(CodeToText(Nomer), box.imageSide, bigKanjiColor(), kFill);
}

QImage TEntry::bigKanjiPicture(int Nomer, int side) {
    const QString glyph = CodeToText(Nomer);
    QImage picture = m_earlyBigKanji.take(glyph, side, bigKanjiColor(), kFill);
    return picture.isNull() ? PaintKanjiGlyph(glyph, side, bigKanjiColor(), kFill) : picture;
}

void TEntry::InsertEntryOrDetails(int Nomer) {
    CurrentKanji = Nomer;
    if (services.RenovateActiveEntryTab) services.RenovateActiveEntryTab();
    else InsertEntry(Nomer);  // no main window: the entry is the active tab
}

// ------------------------------------------------------------------ header

void TEntry::showHeader(const Row& row, bool showOnyomiToo) {
    const int grade = row.Utility.toInt();
    ShowGradePicture(GradeImage, grade);
    ApplyEntryFont(StrokesLabel, EntryHeaderFont(dfStrokesNumberFont));
    StrokesLabel->setText(QString::number(row.Str));
    StrokesLabel->adjustSize();
    StrokesLabel->show();
    KokujiLabel->hide();
    ChineseLabel->hide();
    ChineseLabelRus->hide();
    for (QLabel* l : OnLabel) l->hide();
    if (showOnyomiToo) {
        writeOn(row.Onyomi);
        showChineseReading(row);
    }
}

void TEntry::writeOn(const QString& onyomi) {
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const OnReadings r = ParseOnReadings(onyomi, kana);
    const EntryFontAndColor common = EntryHeaderFont(kana ? dfOnKanaFont : dfOnyomiFont);
    const EntryFontAndColor pale = EntryHeaderFont(kana ? dfOnKanaPaleFont : dfOnyomiPaleFont);
    // Nothing of the previous kanji stays on the labels: no hint, no reading, the gap after a reading.
    for (QLabel* l : OnLabel) {
        l->hide();
        ApplyEntryFont(l, common);
        l->setToolTip(QString());
        l->setProperty("reading", QString());
        l->setProperty("gap", 2);
    }
    if (r.Kokuji) {
        if (kana) {
            // The kana font's face and size, in the kokuji label's colour.
            EntryFontAndColor f = EntryHeaderFont(dfOnKanaFont);
            f.Color = EntryHeaderFont(dfKokujiFont).Color;
            ApplyEntryFont(KokujiLabel, f);
        } else {
            ApplyEntryFont(KokujiLabel, EntryHeaderFont(dfKokujiFont));
        }
        KokujiLabel->setText(kana ? QStringLiteral("国字") : TranscribeReading(QStringLiteral("<Kokuji>"), 0));
        KokujiLabel->adjustSize();
        KokujiLabel->show();
    }
    // The first reading marked as rare starts the pale run: the hints of the
    // rare readings go from it on (a bracket or comma before it is only pale).
    qsizetype paleFrom = -1;
    for (qsizetype i = 0; i < r.Items.size(); ++i)
        if (r.Items[i].Pale && !r.Items[i].Punctuation) {
            paleFrom = i;
            break;
        }
    const QString paleHint = paleFrom == 0 ? Tr3(QStringLiteral("Малоупотребимое онъёми"),
                                                 QStringLiteral("Rarely used <i>on</i> reading"),
                                                 QStringLiteral("Raramente usato <i>on</i> lettura"))
                                           : Tr3(QStringLiteral("Менее употребимое онъёми"),
                                                 QStringLiteral("Less commonly used <i>on</i> reading"),
                                                 QStringLiteral("Meno comunemente usato <i>on</i> lettura"));
    // The mode is on only with kana chosen: over transcribed readings a hint would repeat them.
    const bool transcriptionHints = TFloatingHint::TranscriptionHintMode() > 0;
    for (qsizetype i = 0; i < r.Items.size() && i < OnLabel.size(); ++i) {
        const OnItem& item = r.Items[i];
        QLabel* l = OnLabel[i];
        EntryFontAndColor f = item.Pale ? pale : common;
        if (kana && item.Punctuation) {
            // Brackets and commas between kana stand upright and plain.
            f.Font.setBold(false);
            f.Font.setItalic(false);
            f.Font.setUnderline(false);
            f.Font.setStrikeOut(false);
        }
        ApplyEntryFont(l, f);
        l->setText(item.Text);
        if (paleFrom >= 0 && i >= paleFrom)
            l->setToolTip(paleHint);
        else if (!item.Punctuation)
            l->setToolTip(Tr3(QStringLiteral("Онъёми, китайское<br>чтение иероглифа"),
                              QStringLiteral("On-yomi, <i>on</i> reading,<br>Chinese reading of the character"),
                              QStringLiteral("On-yomi, <i>on</i> lettura,<br>lettura cinese di un carattere")));
        if (!item.Punctuation && transcriptionHints) {
            // The kana's own reading, in brackets, under the label instead of the text hint.
            l->setProperty("reading", item.Reading.toLower() + QLatin1Char('/'));
            l->setToolTip(QString());
        }
        if (item.Text == QLatin1String(",") || item.Text == QLatin1String(";")) l->setProperty("gap", 5);
        if (item.Text == QLatin1String("(") && i > 0) OnLabel[i - 1]->setProperty("gap", 8);
        l->adjustSize();
        l->show();
    }
}

namespace {
// The Mandarin font, in another face of its kind where its own would lose
// the tone marks over the letters (Cyrillic ones have no precomposed forms).
EntryFontAndColor MandarinLabelFont(const QString& text) {
    EntryFontAndColor f = EntryHeaderFont(dfMandarinFont);
    f.Font = fonttable::withFamilyDrawingMarks(f.Font, text);
    return f;
}
}  // namespace

void TEntry::showChineseReading(const Row& row) {
    if (!CurrentEntryOptions.ChineseBox || row.Pinyin.isEmpty() || !KokujiLabel->isHidden()) return;
    const PinyinForms p = PinyinReading(row.Pinyin);
    const int choice = CurrentEntryOptions.ChineseComboBox;
    const QString text = choice == 1 && !p.Cyrillic.isEmpty() ? p.Cyrillic : p.Latin;
    if (text.isEmpty()) return;
    // Both forms share one face (the Cyrillic label takes the pinyin's font).
    const bool both = RussianEdition && choice == 2 && !p.Cyrillic.isEmpty();
    const EntryFontAndColor mandarin = MandarinLabelFont(both ? text + p.Cyrillic : text);
    ApplyEntryFont(ChineseLabel, mandarin);
    ChineseLabel->setText(text);
    const QString suffix = Tr3(QStringLiteral("<k>Чтобы убрать, нажмите Ctrl+Shift+C"),
                               QStringLiteral("<k>Press Ctrl+Shift+C to hide"));
    const QString russianHint = p.Plural ? QStringLiteral("Чтения в современном<br>китайском языке (путунхуа)")
                                         : QStringLiteral("Чтение в современном<br>китайском языке (путунхуа)");
    QString hint = p.Plural ? Tr3(russianHint, QStringLiteral("Readings in Mandarin Chinese") + suffix)
                            : Tr3(russianHint, QStringLiteral("Reading in Mandarin Chinese") + suffix);
    if (InterfaceLanguage == 2 && choice == 0 && !p.Cyrillic.isEmpty())
        hint += QStringLiteral(".<br>В русской транскрипции: ") + p.Cyrillic;
    ChineseLabel->setToolTip(hint);
    // The Russian edition may show both forms: the Cyrillic one after the pinyin.
    if (both) {
        const QString base = p.Plural ? Tr3(russianHint, QStringLiteral("Readings in Mandarin Chinese"))
                                      : Tr3(russianHint, QStringLiteral("Reading in Mandarin Chinese"));
        ChineseLabelRus->setToolTip(base + QStringLiteral(".<br>Кириллическая транскрипция Палладия.") + suffix);
        ChineseLabel->setToolTip(base + QStringLiteral(".<br>Латинская транскрипция (пиньинь).") + suffix);
        ApplyEntryFont(ChineseLabelRus, mandarin);
        ChineseLabelRus->setText(p.Cyrillic);
        ChineseLabelRus->adjustSize();
        ChineseLabelRus->show();
    }
    ChineseLabel->adjustSize();
    ChineseLabel->show();
}

void TEntry::showNickLabels(int nomer, const Row& row) {
    // The master database holds both nicks; the word dictionary's language chooses.
    QString nick = KanjiArray[nomer].Nick;
    if (MasterDatabaseInUse) {
        const QString master = RussianData || (MasterWordsInUse && !row.RusNick.isEmpty()) ? row.RusNick : row.Nick;
        if (!master.isEmpty()) nick = master;  // a kanji named by the user keeps its "@"
    }
    const NickParts parts = SplitNick(nick, userName(nomer));
    ShowNickLabels(NickLabel, parts);
}

// Nick frames about x 140, right of the kanji panel, kept clear of the list
// badges and of a grade caption wider than the panel.
void TEntry::placeNickLabels() {
    int widest = 0;
    for (QLabel* l : NickLabel) {
        if (l->isHidden()) continue;
        // The frame 12 wider and 2 taller than its text.
        const QFontMetrics fm(l->font());
        l->resize(fm.horizontalAdvance(l->text()) + 12, fm.height() + 2);
        widest = std::max(widest, l->width());
    }
    const int panelRight = KanjiPanel->x() + KanjiPanel->width();
    const int centre = 140 - int(std::lround(widest / 2.0));
    int nx = -1;
    for (QLabel* badge : {NewJoyoImage, RemovedFromJoyoImage, JimmeiImage}) {
        const int right = badge->x() + badge->width();
        if (!badge->isHidden() && centre < right + 30) {
            nx = right + 30;
            break;
        }
    }
    const int gradeRight = GradeImage->x() + GradeImage->width();
    if (nx < 0 && !GradeImage->isHidden() && panelRight < gradeRight && centre < gradeRight + 30) nx = gradeRight + 30;
    if (nx < 0) nx = centre >= panelRight + 30 ? centre : panelRight + 30;
    QLabel* prev = nullptr;
    for (QLabel* l : NickLabel) {
        if (l->isHidden()) continue;
        if (prev && prev->property("sameLine").toBool()) l->move(prev->x() + prev->width() + 10, prev->y());
        else if (prev) l->move(nx, prev->y() + prev->height() + 5);
        else l->move(nx, 2);
        prev = l;
    }
}

// The On labels centred under the kanji panel, each followed by its gap (2
// after a reading, 5 after a comma or semicolon, 8 before a bracket); the
// kokuji mark beside them or, with no reading, under the panel; the
// Mandarin reading after them, their bottoms aligned.
void TEntry::placeOnLabels() {
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const int panelBottom = KanjiPanel->y() + KanjiPanel->height();
    int w = 0;
    QLabel* last = nullptr;
    for (QLabel* l : OnLabel) {
        if (l->isHidden()) continue;
        w += l->width();
        if (l->text() == QLatin1String(",") || l->text() == QLatin1String(";")) w += 5;
        else if (l->text() == QLatin1String("(")) w += 8;
        last = l;
    }
    int x = KanjiPanel->width() < w ? KanjiPanel->x() : KanjiPanel->x() + (KanjiPanel->width() - w) / 2;
    QLabel* first = OnLabel[0];
    if (!last) first->move(x, panelBottom + 3);  // its line still sets the header's bottom
    for (QLabel* l : OnLabel) {
        if (l->isHidden()) continue;
        const bool bracket = l->text() == QLatin1String("(") || l->text() == QLatin1String(")");
        l->move(x, panelBottom + (bracket && !kana ? 2 : 3));
        x += l->width() + l->property("gap").toInt();
    }
    m_onBottom = int(std::lround(first->y() + first->height() + first->height() / 2.0));
    if (!KokujiLabel->isHidden()) {
        if (last) {
            KokujiLabel->move(std::max(2, StrokesLabel->x() - 6), first->y() + first->height() / 2 - KokujiLabel->height() / 2);
        } else {
            KokujiLabel->move(std::max(2, KanjiPanel->x() + (KanjiPanel->width() - KokujiLabel->width()) / 2), panelBottom + 5);
            m_onBottom = int(std::lround(KokujiLabel->y() + KokujiLabel->height() + KokujiLabel->height() * 0.8));
        }
    }
    if (!ChineseLabel->isHidden() && !NotInTheDatabase) {
        int cx = StrokesLabel->x() + 1;
        if (last) cx = std::max(cx, last->x() + last->width() + 14);
        ChineseLabel->move(cx, first->y() + first->height() - ChineseLabel->height());
    }
}

// ------------------------------------------------------------------ panels

void TEntry::showPanels() {
    ComposeContext ctx;
    ctx.KanjiCode = KAI;
    ctx.KanaTranscription = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    ctx.NoSqBr = ctx.KanaTranscription && CurrentTranscriptionSettings.NoSquareBrackets;
    if (ctx.KanaTranscription) {
        ctx.KanaBracketOpen = ctx.NoSqBr ? QStringLiteral("\u3000") : QStringLiteral("〘");
        ctx.KanaBracketClose = ctx.NoSqBr ? QStringLiteral("\u3000") : QStringLiteral("〙");
    }
    ctx.RussianData = RussianData;
    ctx.Options = CurrentEntryOptions;
    ctx.ConciseFormat = LastDecodedKanji.ConciseFormat;
    m_kunLines.clear();
    m_meaningLines.clear();

    // Words of table Tango, found by number with one prepared statement per entry.
    db::Connection* conn = m_connection;
    if (!conn && TheDataModule) conn = &TheDataModule->FDConnection;
    std::unique_ptr<db::Statement> words;
    try {
        if (conn && conn->connected())
            words = std::make_unique<db::Statement>(*conn, QStringLiteral("SELECT * FROM Tango WHERE Nomer = ?1"));
    } catch (const db::Error&) {
        words.reset();  // a database without words: compounds draw nothing
    }
    const bool russianColumn = RussianData || MasterWordsInUse;
    CompoundContext cctx;
    cctx.Base = ctx;
    cctx.RussianEdition = RussianEdition;
    cctx.Folded = m_composedFolded = translationsFolded();
    cctx.Lookup = [&words, russianColumn](int nomer, TangoRow& row) {
        if (!words) return false;
        try {
            words->reset();
            words->bind(1, nomer);
            if (!words->step()) return false;
            row.Nomer = nomer;
            row.K = {columnText(*words, "K1").toInt(), columnText(*words, "K2").toInt(),
                     columnText(*words, "K3").toInt(), columnText(*words, "K4").toInt()};
            row.Kana = columnText(*words, "Kana");
            row.Reading = columnText(*words, "Reading");
            row.Hyphens = columnText(*words, "Hyphens");
            row.Meaning = columnText(*words, russianColumn ? "Russian" : "Meaning");
            if (row.Meaning.isEmpty() && MasterWordsInUse) row.Meaning = columnText(*words, "Meaning");
            row.UC = columnText(*words, "UC");
            row.Yo = columnText(*words, "Yo");
            const QString u = columnText(*words, "Utility");
            row.Utility = u.isEmpty() ? 10 : u.toInt();
            return true;
        } catch (const db::Error&) {
            return false;
        }
    };
    ComposeServices compose = services.Compose;
    if (!compose.ShowCompounds)
        compose.ShowCompounds = [&](int slot, QList<EntryLine>& lines, QStringList& plain) {
            ComposeCompoundSlot(slot, LastDecodedKanji, cctx, lines, plain);
        };
    if (!compose.ShowComment)
        compose.ShowComment = [options = ctx.Options, concise = ctx.ConciseFormat](const QString& comment,
                                                                                   EntryLine& line, QString& plain) {
            ComposeComment(comment, line, plain, options, concise);
        };
    if (!compose.ShowKunReferences)
        compose.ShowKunReferences = [&](const QString& kunText, QList<EntryLine>& lines, qsizetype first, QString& plain) {
            ComposeKunReferences(kunText, ctx, cctx.Lookup, lines, first, plain);
        };
    m_links = KanjiLinks(LastDecodedKanji, ctx.Options, KAI);
    PlainTextLines << LinksPlainText(m_links);
    showLinks();
    if (const QString fault = ComposeKuns(LastDecodedKanji, ctx, compose, m_kunLines, PlainTextLines); !fault.isEmpty()) {
        // The drawing of the entry stops: no kuns, no compounds.
        m_kunLines.clear();
        LastError = Tr3(QStringLiteral("Ошибка в данных: в кунном чтении на месте цифры стоит другой знак: %1"),
                        QStringLiteral("Data error: a kun reading holds another character where a digit should be: %1"),
                        QStringLiteral("Errore nei dati: una lettura kun ha un altro carattere al posto di una cifra: %1"))
                        .arg(fault);
        DataErrorLabel->setText(LastError);
        DataErrorLabel->show();
        InCompoundsLabel->hide();
        newCompoundReadingImage(QString());
        paintSections();
        return;
    }
    QString heading, headingReadings;
    ComposeMeanings(LastDecodedKanji, ctx, compose, m_meaningLines, heading, PlainTextLines, &headingReadings);
    ComposeNames(LastDecodedKanji, cctx, m_meaningLines, PlainTextLines);

    // A comment that begins with "!" takes the heading's place.
    for (const QList<EntryLine>* section : {&m_kunLines, &m_meaningLines})
        for (const EntryLine& l : *section)
            if (l.HidesHeading) heading.clear();
    const QString& M1 = LastDecodedKanji.MeaningArray[1];
    m_headingIsNote = LastDecodedKanji.MeaningArray[2].isEmpty() && M1.startsWith(QLatin1Char('@')) && !heading.isEmpty();
    InCompoundsLabel->setText(heading);
    InCompoundsLabel->setVisible(!heading.isEmpty());
    ApplyEntryFont(InCompoundsLabel, MeaningsHeadingFont(LastDecodedKanji));
    InCompoundsLabel->adjustSize();
    newCompoundReadingImage(headingReadings);
    paintSections();
}

// A widened entry draws its sections as wide as in one column (the middle
// panel's width); its columns show parts of them side by side.
int TEntry::basicWidth() const {
    if (NotInTheDatabase || UnfoldingLevel <= 2) return width();
    // Narrower when the frame has not the room for its columns at that
    // width (a small window): the last column would run past its edge.
    const int fits = UnfoldingLevel == 3 ? (width() - 5) / 2 : (width() - 20) / 3 + 23;
    if (BasicWidth > 0 && m_containerTag == 0) return std::min(BasicWidth, fits);
    return width() / (UnfoldingLevel == 3 ? 2 : 3);
}

// A widened entry's middle panel may stand narrow for a moment while the
// window rearranges: its sections keep a width they can be laid out at.
int TEntry::columnWidth() const { return std::max(UnfoldingLevel >= 3 && !NotInTheDatabase ? 200 : 100, basicWidth() - 23); }

// Long translations are cut as the user chose (the option for the main entry,
// the axe for an extra one), except in a full entry with fewer than three
// compounds in its first two meanings and its names, where there is room.
bool TEntry::translationsFolded() const {
    if (JustUnfolded || !(m_containerTag == 0 ? CurrentEntryOptions.ShortenBox : FoldedTranslations)) return false;
    const DecodedKanji& d = LastDecodedKanji;
    if (d.ConciseFormat) return true;
    const qsizetype compounds = d.CompoundArray[1].count(QLatin1Char(':')) + d.CompoundArray[2].count(QLatin1Char(':')) +
                                d.CompoundArray[NamesCompoundSlot].count(QLatin1Char(':'));
    return compounds >= 3;
}

// Both sections at the column width; the layout cuts them into columns.
void TEntry::paintSections() {
    if (NotInTheDatabase) return;
    const int width = std::min(columnWidth(), MaxBitmapWidth);
    m_kunPaint = PaintedLines();
    m_meaningPaint = PaintedLines();
    const bool folded = translationsFolded();
    m_kunPicture = m_kunLines.isEmpty() ? nullptr : LayoutEntryLines(m_kunLines, width, kFill, &m_kunPaint, KAI, folded);
    // The bottoms of the kuns drawn (a kun block ends before a header or a
    // kun's meaning line) tell whether the compounds will need a scroll bar.
    std::array<int, 33> kunEdges{};
    for (int i = 0, k = 1; i < m_kunPaint.LineBottoms.size() && i < m_kunLines.size() && k <= 32; ++i)
        if (i + 1 == m_kunLines.size() || m_kunLines[i + 1].LineKind == EntryLine::Header ||
            m_kunLines[i + 1].LineKind == EntryLine::MeaningLine)
            kunEdges[k++] = m_kunPaint.LineBottoms[i];
    ProbableBarWidth = m_barShown ? 16
                                  : CalculateProbableBarWidth(LastDecodedKanji, kunEdges, height(),
                                                              UnfoldingLevel == 2 && LastDecodedKanji.NumberOfVisibleKuns != 100);
    m_meaningPicture = m_meaningLines.isEmpty()
                           ? nullptr
                           : LayoutEntryLines(m_meaningLines, width, kFill, &m_meaningPaint, KAI, folded,
                                              UnfoldingLevel, ProbableBarWidth);
    FollowFoldedCuts(m_meaningLines, m_meaningPaint, PlainTextLines);
}

void TEntry::hideBody() {
    for (QLabel* l : LinkImage + LinkLabel) l->hide();
    m_links.clear();
    for (QScrollArea* box : KBoxes + MBoxes) box->hide();
    for (QFrame* line : Partition) line->hide();
    PanelSplitter->hide();
    m_columns = ColumnLayout();
    m_kunPaint = PaintedLines();
    m_meaningPaint = PaintedLines();
    InCompoundsLabel->hide();
    InCompoundsBevel1->hide();
    InCompoundsBevel2->hide();
    CompoundReadingImage->hide();
    for (QScrollArea* box : KBoxes + MBoxes) qobject_cast<SectionPicture*>(box->widget())->clearPicture();
    m_kunPicture.reset();
    m_meaningPicture.reset();
    m_kunLines.clear();
    m_meaningLines.clear();
}

// ------------------------------------------------------------------ not yet edited

void TEntry::showNotEdited(const Row& row) {
    NotInTheDatabase = true;
    hideBody();
    showHeader(row, false);
    const QString stored = KanjiArray[KAI].Nick;
    if (stored.endsWith(QLatin1Char('@'))) showNickLabels(KAI, row);
    else
        for (QLabel* l : NickLabel) l->hide();

    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const bool noSqBr = kana && CurrentTranscriptionSettings.NoSquareBrackets;

    // The notice.
    const NotEditedNotice t = NotEditedTexts(row.Utility.trimmed());
    NotInDBLabel->setText(t.Notice);
    DataTakenLabel->setText(t.Source);
    JIS0212Label->setText(t.Jis0212);
    JIS0213Label->setText(t.Jis0213);
    JIS0212Label->setVisible(!t.Jis0212.isEmpty());
    JIS0213Label->setVisible(!t.Jis0213.isEmpty());
    QFont noticeFont(QStringLiteral("Times New Roman"));
    m_noticeOfBasicSet = row.Utility.trimmed() == QLatin1String("60");
    noticeFont.setPixelSize(m_noticeOfBasicSet ? 16 : 14);
    NotInDBLabel->setFont(noticeFont);
    NotInDBRectangle->show();

    // The provisional lists.
    const DecodedKanji& d = LastDecodedKanji;
    m_provisional.clear();
    QStringList listText;
    enum class Heading { None, Meanings, Kuns, On };
    struct ProvLine {
        QList<TextRun> runs;
        Heading heading = Heading::None;
        bool reading = false;
        QString notation;  // a kun reading as DrawReadingsText takes it
    };
    QList<ProvLine> lines;
    if (!d.KunTranslationArray[1].isEmpty() || !d.MeaningArray[1].isEmpty()) {
        lines << ProvLine{{TextRun{ProvisionalMeaningsHeading(), true}}, Heading::Meanings, false, QString()};
        listText << ProvisionalMeaningsHeading();
        auto addLine = [&](const QString& s) {
            const QList<TextRun> runs = ProvisionalRuns(s);
            if (runs.isEmpty()) return;
            lines << ProvLine{runs, Heading::None, false, QString()};
            QString plain;
            for (const TextRun& r : runs) plain += r.Text;
            listText << plain;
        };
        for (int i = 1; i < MaxKuns && !d.KunTranslationArray[i].isEmpty(); ++i) addLine(d.KunTranslationArray[i]);
        for (int i = 1; i < MaxMeanings && !d.MeaningArray[i].isEmpty(); ++i) addLine(d.MeaningArray[i]);
    }
    if (!d.KunArray[1].isEmpty()) {
        lines << ProvLine{{TextRun{ProvisionalKunsHeading(), true}}, Heading::Kuns, false, QString()};
        listText << ProvisionalKunsHeading();
        for (int i = 1; i <= MaxKuns && !d.KunArray[i].isEmpty(); ++i) {
            QString r = d.KunArray[i];
            r.remove(QLatin1Char('.'));
            QString text = kana ? kanaText(r) : ApplyLongVowelMarks(TranscribeReading(r, 0));
            QString notation = TranscribeReading(r, 0);
            if (!noSqBr) {
                text = QLatin1Char('[') + text + QLatin1Char(']');
                notation = QLatin1Char('[') + notation + QLatin1Char(']');
            }
            lines << ProvLine{{TextRun{text, false}}, Heading::None, true, notation};
            listText << text;
        }
    }
    QString onText;
    if (!row.Onyomi.isEmpty()) {
        lines << ProvLine{{TextRun{ProvisionalOnHeading(), true}}, Heading::On, false, QString()};
        listText << ProvisionalOnHeading();
        const OnReadings on = ParseOnReadings(row.Onyomi, kana);
        for (const OnItem& item : on.Items) onText += item.Punctuation ? item.PlainText : item.Text;
        if (on.Kokuji) onText += (onText.isEmpty() ? QString() : QStringLiteral("　")) +
                                 (kana ? QStringLiteral("国字") : TranscribeReading(QStringLiteral("kokuji"), 0));
        listText << onText;
    }
    m_provisional = listText;

    // Draw the meaning box: headings grey, italic and underlined; lines wrapped.
    const int width = std::max(120, this->width() - 23);
    const EntryFontAndColor tf = EntryHeaderFont(dfKunTranslationFont);
    const EntryFontAndColor trf = EntryHeaderFont(dfTranscriptionFont);
    QFont headingFont = tf.Font;
    headingFont.setItalic(true);
    headingFont.setUnderline(true);
    QFont italicFont = tf.Font;
    italicFont.setItalic(true);
    const QFontMetrics fm(tf.Font), fmi(italicFont);
    // Layout pass, then paint.
    struct Piece {
        QString text;
        QFont font;
        QRgb color;
        int x, y;
        bool kana = false;  // a kun reading drawn as kana pictures
    };
    QList<Piece> pieces;
    const EntryFontAndColor kunKana = EntryHeaderFont(dfKunKanaFont);
    // Meanings: heading, lines 20 apart; kun readings and On readings:
    // heading 10 below the list before, readings 27 below their heading.
    int y = 5;
    int onHeadingY = -1;
    for (const ProvLine& line : lines) {
        if (line.heading != Heading::None) {
            if (line.heading != Heading::Meanings) y += 10;
            if (line.heading == Heading::On) onHeadingY = y;
            pieces << Piece{line.runs.first().Text, headingFont, 0xFF808080, 1, y};
            y += line.heading == Heading::Meanings ? 7 + 20 : 27;
            continue;
        }
        if (line.reading && kana) {
            pieces << Piece{line.notation, kunKana.Font, trf.Color, 10, y, true};
            y += 20;
            continue;
        }
        int x = 10;
        const QRgb color = line.reading ? trf.Color : 0xFF000000;
        const QFont& base = line.reading ? trf.Font : tf.Font;
        for (const TextRun& run : line.runs) {
            const QFont font = run.Italic ? italicFont : base;
            const QFontMetrics& m = run.Italic ? fmi : fm;
            QString rest = run.Text;
            while (!rest.isEmpty()) {
                if (x + m.horizontalAdvance(rest) <= width) {
                    pieces << Piece{rest, font, color, x, y};
                    x += m.horizontalAdvance(rest);
                    break;
                }
                // Break at the last blank, comma or semicolon (or before "(") that fits.
                qsizetype cut = -1;
                for (qsizetype i = rest.size() - 1; i > 0; --i) {
                    const QChar c = rest[i];
                    if ((c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char(';') ||
                         c == QLatin1Char('(')) &&
                        x + m.horizontalAdvance(rest.left(i)) <= width) {
                        cut = c == QLatin1Char('(') ? i : i + 1;
                        break;
                    }
                }
                if (cut <= 0) {
                    if (x > 20) {
                        x = 20;
                        y += 15;
                        continue;
                    }
                    pieces << Piece{rest, font, color, x, y};
                    x += m.horizontalAdvance(rest);
                    break;
                }
                pieces << Piece{rest.left(cut), font, color, x, y};
                rest = rest.mid(cut);
                x = 20;
                y += 15;
            }
        }
        y += 20;
    }
    // The picture ends 27 below the On heading, else 20 below the last list.
    ImageSurface surface(width, std::max(1, onHeadingY >= 0 ? onHeadingY + 27 : y + 20));
    PrepareImageBitmap(surface, kFill, 1);
    {
        QPainter painter(&surface.Bitmap);
        for (const Piece& p : pieces) {
            if (p.kana) continue;
            painter.setFont(p.font);
            painter.setPen(QColor::fromRgba(p.color));
            painter.drawText(QPoint(p.x, p.y + QFontMetrics(p.font).ascent()), p.text);
        }
    }
    {
        // The list already holds the kana as text: nothing drawn here goes
        // into the plain-text copy.
        ReadingPlainCopy* const copy = std::exchange(ReadingCopy, nullptr);
        const double kanaSize =
            kunKana.Font.pixelSize() > 0 ? kunKana.Font.pixelSize() : kunKana.Font.pointSizeF() * 4.0 / 3.0;
        for (const Piece& p : pieces) {
            if (!p.kana) continue;
            int x = p.x;
            DrawReadingsText(surface, x, p.y, p.text, p.color, p.font, kanaSize);
        }
        ReadingCopy = copy;
    }
    EndImageScene(surface);
    const QImage image = surface.Bitmap;
    m_meaningPicture = EntryPicture::fromImage(image);
    MPanel->setPicture(m_meaningPicture, 0, image.height());
    MPanel->setProperty("from", 0);
    MPanelScrollBox->show();

    if (!onText.isEmpty()) {
        // The On readings drawn inline into their own image.
        const QFont onFont = EntryHeaderFont(kana ? dfOnKanaFont : dfOnyomiFont).Font;
        ImageSurface surface(std::max(60, this->width() - 23), QFontMetrics(onFont).height() * 13 / 10 + 4);
        PrepareImageBitmap(surface, kFill, 1);
        int L = 1;
        ShowOn(row.Onyomi, &surface, L, 0, 1);
        EndImageScene(surface);
        OnImage->setPixmap(QPixmap::fromImage(surface.Bitmap.copy(0, 0, std::min(L + 4, surface.Bitmap.width()),
                                                                  surface.Bitmap.height())));
        OnImage->adjustSize();
        OnImage->show();
    } else {
        OnImage->hide();
    }
    showChineseReading(row);

    HeaderLineInput in;
    in.KanjiCode = KAI;
    in.Nick = stored;
    in.Onyomi = row.Onyomi;
    in.Strokes = row.Str;
    in.Utility = row.Utility.toInt();
    in.Provisional = true;
    in.KanaTranscription = kana;
    in.RussianData = RussianData;
    if (m_containerTag == 0) {
        PlainTextLines << PlainTextHeaderLine(in);
        for (const QString& s : listText) PlainTextLines << s;
    }
}

QString TEntry::drawOnImage(const QString& onyomi) {
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const QFont font = EntryHeaderFont(kana ? dfOnKanaFont : dfOnyomiFont).Font;
    const int height = int(std::lround(QFontMetrics(font).height() * 130 / 100.0));
    ImageSurface surface(std::max(180, width() - 23), height + 4);
    PrepareImageBitmap(surface, kFill, 1);
    OnImagePlacement place;
    place.PanelX = KanjiPanel->x();
    place.PanelWidth = KanjiPanel->width();
    place.KokujiLabelHeight = KokujiLabel->height();
    int L = 1;
    QString text;
    // The text comes back here; the drawing adds nothing to a copy elsewhere.
    ReadingPlainCopy* const copy = std::exchange(ReadingCopy, nullptr);
    ShowOn(onyomi, &surface, L, 0, 0, &text, &place);
    ReadingCopy = copy;
    EndImageScene(surface);
    const int w = std::clamp(place.ImageWidth, 1, surface.Bitmap.width());
    OnImage->setPixmap(QPixmap::fromImage(surface.Bitmap.copy(0, 0, w, surface.Bitmap.height())));
    OnImage->setGeometry(place.ImageX, KanjiPanel->y() + KanjiPanel->height() + 3, w, surface.Bitmap.height());
    if (place.ImageHidden) OnImage->hide();
    if (place.KokujiLabelShown) {
        KokujiLabel->setText(place.KokujiLabelText);
        KokujiLabel->move(KokujiLabel->x(), place.KokujiLabelY);
        KokujiLabel->show();
    }
    return text;
}

// ------------------------------------------------------------------ layout

void TEntry::layoutBody() {
    const int w = width();
    // Grade over the kanji panel, the panel below it.
    GradeImage->move(std::max(1, 9 + (KanjiPanel->width() - GradeImage->width()) / 2),
                     std::max(1, kHeaderTop - 2 - GradeImage->height()));
    KanjiPanel->move(9, std::max(kHeaderTop, !GradeImage->isHidden() ? GradeImage->y() + GradeImage->height() + 2 : kHeaderTop));
    const int panelRight = KanjiPanel->x() + KanjiPanel->width();
    const int panelBottom = KanjiPanel->y() + KanjiPanel->height();
    placeBadges();
    StrokesLabel->move(panelRight + 6, panelBottom + 2 - StrokesLabel->height());
    placeNickLabels();
    placeOnLabels();
    if (!DataErrorLabel->isHidden()) {
        const int errorWidth = std::max(100, w - 20);
        DataErrorLabel->setGeometry(10, std::max(114, m_onBottom), errorWidth, DataErrorLabel->heightForWidth(errorWidth));
    }
    if (!ChineseLabelRus->isHidden() && !NotInTheDatabase) {
        // Beside the pinyin when it fits left of the variant forms, else under it.
        int room = width();
        const int silverStep = int(std::lround((EntryFontGrowth(dfSilverLinkFont) * 8 + 90) * 1.1));
        for (const KanjiLink& link : m_links)
            if (link.LinkKind == KanjiLink::Silver) room -= silverStep;
        const int right = ChineseLabel->x() + ChineseLabel->width();
        if (right + 20 + ChineseLabelRus->width() <= room && KAI != FiveFormsKanji && !m_cyrillicUnder) {
            ChineseLabelRus->move(right + 20, ChineseLabel->y());
        } else {
            ChineseLabelRus->move(ChineseLabel->x(), ChineseLabel->y() + ChineseLabel->height());
            m_onBottom = std::max(m_onBottom, ChineseLabelRus->y() + ChineseLabelRus->height());
        }
    }
    if (!NotInTheDatabase) layoutLinks();

    if (NotInTheDatabase) {
        // The notice frame: beside the kanji panel, under the nick for a
        // kanji of the basic set, at the top for the others with their
        // extension-set lines centred in it.
        const bool basicSet = m_noticeOfBasicSet;
        int offset = 0, margin = 0;
        if (basicSet) {
            offset = w >= 420 ? 60 : 30;
            margin = w >= 420 ? 60 : 10;
        } else if (w < 420) {
            offset = 25;
            margin = 5;
        } else {
            offset = margin = w - panelRight > 400 ? int(std::lround((w - panelRight - 300) / 2.0)) : 50;
        }
        const int rx = panelRight + offset;
        const int rw = std::max(120, w - rx - margin);
        int rh = 68;
        if (basicSet) {
            NotInDBLabel->setGeometry(0, 4, rw, 19);
        } else {
            QFont f = NotInDBLabel->font();
            f.setPixelSize(rw >= 270 ? 14 : 12);
            NotInDBLabel->setFont(f);
            NotInDBLabel->setGeometry(0, 4, rw, 38);
            int iy = NotInDBLabel->y() + NotInDBLabel->height() + 6;
            for (QLabel* l : {JIS0212Label, JIS0213Label}) {
                const QSize hint = l->sizeHint();
                l->setGeometry(int(std::lround((rw - hint.width()) / 2.0)), iy, hint.width(), hint.height());
                iy += l->height() + 6;
            }
            rh = JIS0213Label->y() + JIS0213Label->height() + 42;
        }
        const int ry = !basicSet ? 6
                       : !NickLabel[0]->isHidden() ? NickLabel[0]->y() + NickLabel[0]->height() + 3
                                                   : KanjiPanel->y();
        const int takenHeight = DataTakenLabel->sizeHint().height();
        DataTakenLabel->setGeometry(0, rh - (basicSet ? 7 : 5) - takenHeight, rw, takenHeight);
        NotInDBRectangle->setGeometry(rx, ry, rw, rh);
        const int my = std::max(panelBottom, NotInDBRectangle->y() + NotInDBRectangle->height()) + 15;
        MPanelScrollBox->setGeometry(10, my, w - 23, std::max(40, std::min(pictureHeight(m_meaningPicture) + 2, height() - my - 40)));
        OnImage->move(20, MPanelScrollBox->y() + MPanelScrollBox->height() + 5);
        if (!ChineseLabel->isHidden())
            ChineseLabel->move(20, !OnImage->isHidden() ? OnImage->y() + OnImage->height() + 2 : OnImage->y());
        if (!ChineseLabelRus->isHidden())
            ChineseLabelRus->move(ChineseLabel->x() + ChineseLabel->width() + 20, ChineseLabel->y());
        return;
    }
    layoutColumns();
    // In a widened entry the second column may start beside the header: a
    // Cyrillic line beside the pinyin that reaches its boxes, heading or
    // separator would be cut there. It goes under the pinyin instead.
    if (!m_cyrillicUnder && !ChineseLabelRus->isHidden() && ChineseLabelRus->y() == ChineseLabel->y() &&
        sectionsOverlap(ChineseLabelRus->geometry())) {
        m_cyrillicUnder = true;
        layoutBody();
        m_cyrillicUnder = false;
        return;
    }
    // The estimate of a scroll bar counts lines, not rows: a meaning box
    // laid out without the bar's room may scroll after all, and the bar then
    // covers the line ends (the link arrows). The meanings are drawn again
    // with that room.
    if (ProbableBarWidth < 16 && !m_barShown && meaningBoxScrolls()) {
        m_barShown = true;
        paintSections();
        layoutBody();
        m_barShown = false;
    }
}

int TEntry::firstSecondColumnX() const {
    const int pitch = RadicalButtonSize >= 48 ? 56 : (RadicalButtonSize >= 24 ? 30 : 20);
    return FirstSecondColumnX(UnfoldingLevel, basicWidth(), window() ? window()->width() : width(), pitch,
                              ScreenScale > 0 ? ScreenScale : 1.0);
}

bool TEntry::meaningBoxScrolls() const {
    for (const QScrollArea* box : MBoxes)
        if (!box->isHidden() && box->widget() && box->height() < box->widget()->height()) return true;
    return false;
}

// Whether a header item would stand over a shown box, heading or separator
// of the sections.
bool TEntry::sectionsOverlap(const QRect& r) const {
    QList<const QWidget*> shown;
    for (const QScrollArea* box : KBoxes + MBoxes) shown << box;
    for (const QFrame* line : Partition) shown << line;
    shown << NPanelScrollBox << InCompoundsLabel;
    for (const QWidget* w : shown)
        if (!w->isHidden() && w->geometry().intersects(r)) return true;
    return false;
}

// Where a section may be cut: the kuns at the end of each kun block (links
// and header lines start blocks), the meanings at every line, a whole
// meaning ending before the next numbered meaning line.
void TEntry::layoutColumns() {
    ColumnInput in;
    in.Level = UnfoldingLevel;
    in.FirstTop = std::max(114, m_onBottom);  // the header's bottom keeps half an On line below it
    in.OtherTop = 10;
    // A label that shows nothing counts with the height of a line of its font.
    const auto labelHeight = [](const QLabel* l) { return l->isHidden() ? l->fontMetrics().height() : l->height(); };
    in.Limit = SectionsLimit(height(), KanjiPanel->y() + KanjiPanel->height(), labelHeight(InCompoundsLabel),
                             labelHeight(OnLabel[0]), WorkScale);
    m_sectionsLimit = in.Limit;
    // The heading's line stands 15 under the kun box; the label's top 7
    // below the line less half its height, the meanings 4 under the label
    // (and under the reading group placed below it); a hidden heading leaves
    // the meanings at the label's top.
    const int labelOffset = 7 - int(std::lround(InCompoundsLabel->height() / 2.0));
    in.HeadingHeight = labelOffset + (InCompoundsLabel->isHidden() ? 0 : InCompoundsLabel->height() + 4);
    if (!InCompoundsLabel->isHidden() && m_readingsUnderHeading) in.HeadingHeight += CompoundReadingImage->height();
    in.SectionGap = 15;
    // A nominal meaning (its heading hidden) starts 32 higher; without kuns
    // the heading stands 12 higher.
    in.UpShift = LastDecodedKanji.MeaningArray[1].startsWith(QLatin1Char('=')) ? 32
                 : LastDecodedKanji.KunArray[1].isEmpty()                       ? 12
                                                                                : 0;
    if (m_kunPicture)
        for (int i = 0; i < m_kunPaint.LineBottoms.size() && i < m_kunLines.size(); ++i) {
            const bool blockEnds = i + 1 == m_kunLines.size() || m_kunLines[i + 1].LineKind == EntryLine::Header ||
                                   m_kunLines[i + 1].LineKind == EntryLine::MeaningLine;
            // A comment set off by "++" ends a kun of its own above it.
            for (const auto& e : m_kunPaint.InnerKunEdges)
                if (e.first == i && e.second < m_kunPaint.LineBottoms[i] &&
                    (in.KunEdges.isEmpty() || e.second > in.KunEdges.last()))
                    in.KunEdges << e.second;
            if (blockEnds) in.KunEdges << m_kunPaint.LineBottoms[i];
            in.KunLineEdges << m_kunPaint.LineBottoms[i];
        }
    // The names: from their heading's line to the end of the meaning picture.
    m_namesLine = -1;
    m_namesFrom = -1;
    for (int i = 0; i < m_meaningLines.size() && m_namesLine < 0; ++i)
        for (const EntryRun& r : m_meaningLines[i].Runs)
            if (r.Style == RunStyle::NamesHeading) m_namesLine = i;
    if (m_namesLine >= 0 && m_meaningPicture)
        m_namesFrom = m_namesLine == 0 ? 0 : m_meaningPaint.LineBottoms.value(m_namesLine - 1);
    const int meaningLineCount = m_namesLine >= 0 ? m_namesLine : int(m_meaningLines.size());
    if (m_meaningPicture)
        for (int i = 0; i < m_meaningPaint.LineBottoms.size() && i < meaningLineCount; ++i) {
            in.MeaningEdges << m_meaningPaint.LineBottoms[i];
            in.MeaningEnds << (i + 1 == meaningLineCount || m_meaningLines[i + 1].LineKind == EntryLine::MeaningLine);
        }
    // Room kept under the meanings for the names in a one-column entry. A
    // short frame keeps its room for the kuns and compounds (the allowance
    // would leave them no line): the names then go where there is room left.
    if (m_namesLine >= 0 && UnfoldingLevel <= 2 && !LastDecodedKanji.ReadingsInNames[1].isEmpty() &&
        in.Limit - in.FirstTop >= 3 * NamesAllowance)
        in.NamesAllowance = NamesAllowance;
    in.HasNames = m_namesLine >= 0;
    in.ReadingsUnderHeading = !InCompoundsLabel->isHidden() && m_readingsUnderHeading;
    in.ReadingsHeight = CompoundReadingImage->height();
    in.FrameHeight = height();
    in.SmallGlyphs = RadicalButtonSize <= 16;
    in.KunLineHeight = std::max(1, QFontMetrics(EntryStyleFont(RunStyle::Translation).Font).height());
    // The counts of the folded entry ("!" before the kuns) in one column;
    // with the larger glyphs every compound is shown.
    if (UnfoldingLevel <= 2) {
        const DecodedKanji& d = LastDecodedKanji;
        in.VisibleKuns = d.NumberOfVisibleKuns;
        in.VisibleCompounds = RadicalButtonSize > 16 ? 100 : d.NumberOfVisibleCompounds;
        // The sub-meanings shown of the last kun shown: a kun edge of their
        // own where the next sub-meaning starts.
        const int k = d.NumberOfVisibleKuns, s = d.NumberOfVisibleMeanings;
        if (k >= 1 && k < 100 && s >= 1 && s < 100 && k <= m_kunPaint.SubMeaningBorders.size()) {
            // The edge index of the k-th kun: the blocks that end before its header.
            int edge = 0, headers = 0;
            for (int i = 0; i < m_kunLines.size() && i < m_kunPaint.LineBottoms.size(); ++i) {
                if (m_kunLines[i].LineKind == EntryLine::Header && ++headers == k) break;
                for (const auto& e : m_kunPaint.InnerKunEdges)
                    if (e.first == i && in.KunEdges.contains(e.second)) ++edge;
                const bool blockEnds = i + 1 == m_kunLines.size() || m_kunLines[i + 1].LineKind == EntryLine::Header ||
                                       m_kunLines[i + 1].LineKind == EntryLine::MeaningLine;
                if (blockEnds) ++edge;
            }
            const int border = m_kunPaint.SubMeaningBorders[k - 1].value(s + 1);
            const int above = edge >= 1 ? in.KunEdges.value(edge - 1) : 0;
            if (headers == k && edge < in.KunEdges.size() && border > above && border < in.KunEdges[edge]) {
                in.KunEdges.insert(edge, border);
                in.VisibleMeaningsBorder = edge + 1;
            }
        }
    }
    // The picture ends a little below the last line: the last box shows it all.
    if (!in.KunEdges.isEmpty()) in.KunEdges.last() = std::max(in.KunEdges.last(), pictureHeight(m_kunPicture));
    if (!in.KunLineEdges.isEmpty()) in.KunLineEdges.last() = std::max(in.KunLineEdges.last(), pictureHeight(m_kunPicture));
    if (!in.MeaningEdges.isEmpty())
        in.MeaningEdges.last() = m_namesFrom >= 0 ? m_namesFrom : std::max(in.MeaningEdges.last(), pictureHeight(m_meaningPicture));
    int limit = in.Limit;
    int columnTop = 114;
    int closeGapBox = 0;
    // Rows of the first kun's header shown over the second kun column (0: none).
    int kunHeadRows = 0;
    QList<QPair<int, int>> kunHeadBands;  // picture rows (top, count) of those header rows
    int kunHeadClip = 0;                  // shown left of this x
    QList<Separator> separators;
    const int basic = basicWidth();
    if (UnfoldingLevel >= 3) {
        WideColumnInput w;
        w.Level = UnfoldingLevel;
        w.Limit = in.Limit;
        w.FrameHeight = height();
        w.FirstTop = in.FirstTop;
        w.BasicWidth = basic;
        w.FormWidth = window() ? window()->width() : width();
        w.CellPitch = RadicalButtonSize >= 48 ? 56 : (RadicalButtonSize >= 24 ? 30 : 20);
        w.ScreenScale = ScreenScale > 0 ? ScreenScale : 1.0;
        w.HeadingHeight = in.HeadingHeight;
        w.UpShift = in.UpShift;
        w.KunEdges = in.KunEdges;
        // The first kun column may also end inside a kun, before one of its
        // numbered sub-meanings; the boxes themselves end at kun ends.
        w.KunSubMeanings.resize(w.KunEdges.size());
        for (int i = 0, header = 0; i < m_kunLines.size() && i < m_kunPaint.LineBottoms.size(); ++i) {
            if (m_kunLines[i].LineKind != EntryLine::Header) continue;
            // The kun the header starts: the first whose edge lies below it.
            const int headerTop = i > 0 ? m_kunPaint.LineBottoms[i - 1] : 0;
            int block = 0;
            while (block < w.KunEdges.size() && w.KunEdges[block] <= headerTop) ++block;
            const QList<int> tops = m_kunPaint.SubMeaningTops.value(header);
            const QList<int> borders = m_kunPaint.SubMeaningBorders.value(header);
            ++header;
            // A sub-meaning under a comment's own edge belongs to the part below it.
            for (qsizetype t = 1; t < tops.size() && tops[t] >= 0; ++t) {
                int b = block;
                while (b + 1 < w.KunEdges.size() && w.KunEdges[b] <= tops[t]) ++b;
                if (b < w.KunSubMeanings.size()) w.KunSubMeanings[b] << KunSubMeaning{tops[t], borders.value(t)};
            }
        }
        // The first kun's reading: the header's first row left of where its
        // translation starts, and the transcription row under it. The text
        // of sub-meaning 1 on those rows stays in the first column only.
        const QList<int>& bottoms = m_kunPaint.LineBottoms;
        if (!m_kunLines.isEmpty() && m_kunLines[0].LineKind == EntryLine::Header && !bottoms.isEmpty() &&
            m_kunPaint.FirstRowBottoms.size() == bottoms.size() && m_kunPaint.ReadingEnds.size() == bottoms.size()) {
            kunHeadBands << qMakePair(0, m_kunPaint.FirstRowBottoms[0]);
            kunHeadClip = m_kunPaint.ReadingEnds[0];
            for (int i = 1; i < m_kunLines.size() && i < bottoms.size() && m_kunLines[i].LineKind == EntryLine::BelowHeader; ++i)
                if (bottoms[i] > bottoms[i - 1]) kunHeadBands << qMakePair(bottoms[i - 1], bottoms[i] - bottoms[i - 1]);
            for (const auto& band : kunHeadBands) w.FirstKunHeader += band.second;
            for (int i = 0; i < m_kunLines.size() && i < bottoms.size() && w.FirstKunEnd == 0; ++i)
                if (i + 1 == m_kunLines.size() || m_kunLines[i + 1].LineKind == EntryLine::Header ||
                    m_kunLines[i + 1].LineKind == EntryLine::MeaningLine)
                    w.FirstKunEnd = bottoms[i];
        }
        w.KunReaches = m_kunPaint.Reaches;
        w.MeaningEdges = in.MeaningEdges;
        for (int i = 0; i < in.MeaningEdges.size(); ++i)
            w.MeaningLines << (i < m_meaningLines.size() && m_meaningLines[i].LineKind == EntryLine::MeaningLine);
        w.MeaningReaches = m_meaningPaint.Reaches;
        const WideLayout wide = ArrangeWideColumns(w);
        SecondColumnX = wide.SecondColumnX;
        ThirdColumnX = wide.ThirdColumnX;
        limit = wide.Limit;
        columnTop = wide.ColumnTop;
        closeGapBox = wide.CloseGapBox;
        m_columns = ColumnLayout();
        m_columns.HeadingY = wide.HasHeading && !in.MeaningEdges.isEmpty() ? wide.HeadingTop : -1;
        m_columns.HeadingLeft = wide.HeadingLeft;
        auto columnOf = [&](int x) { return x <= 10 ? 0 : (wide.ThirdColumnX > 0 && x >= wide.ThirdColumnX ? 2 : 1); };
        m_columns.HeadingColumn = columnOf(wide.HeadingLeft + 10);
        for (const WideBox& b : wide.Boxes) {
            if (b.Section == 'K' && b.To <= b.From) continue;  // no kuns
            if (b.Section == 'K' && b.HeadRows > 0) kunHeadRows = b.HeadRows;
            ColumnBox c;
            c.Section = b.Section;
            c.Column = columnOf(b.X);
            c.From = b.From;
            c.To = b.To;
            c.X = b.X;
            c.Y = b.Y;
            c.Width = b.Width;
            c.Height = b.Height;
            c.Hidden = b.Hidden;
            m_columns.Boxes << c;
            if (!b.Hidden) m_columns.Columns = std::max(m_columns.Columns, c.Column + 1);
        }
        for (const WidePartition& p : wide.Partitions) separators << Separator{p.X, p.Top, p.Height};
    } else {
        m_columns = ArrangeColumns(in);
        closeGapBox = 1;
    }

    for (QScrollArea* box : KBoxes + MBoxes) box->hide();
    for (QFrame* line : Partition) line->hide();
    const int colW = columnWidth();
    const int pitch = colW + 14;
    auto columnX = [&](int column) { return 10 + column * pitch; };
    // The right edges each box reaches, numbered per section from 1.
    m_kEdges.clear();
    m_mEdges.clear();
    {
        int kn = 0, mn = 0;
        for (const ColumnBox& b : m_columns.Boxes) {
            const bool kun = b.Section == 'K';
            RecordBoxEdges(kun ? m_kEdges : m_mEdges, kun ? ++kn : ++mn, kun ? m_kunPaint.Reaches : m_meaningPaint.Reaches,
                           b.From, b.To);
        }
    }
    // The heading; where it stands lower than its line asks (under the
    // header's bottom), the meanings under it move down with it.
    if (m_columns.HeadingY >= 0) {
        const int left = m_columns.HeadingLeft >= 0 ? m_columns.HeadingLeft : columnX(m_columns.HeadingColumn) - 10;
        const int labelY = setInCompoundsLabel(left, m_columns.HeadingY);
        const int lower = labelY - (m_columns.HeadingY + labelOffset);
        for (ColumnBox& b : m_columns.Boxes)
            if (lower > 0 && b.Section == 'M' && !b.Hidden && b.Y == m_columns.HeadingY + in.HeadingHeight &&
                (b.X < 0 ? b.Column == m_columns.HeadingColumn : true)) {
                b.Y += lower;
                b.Height = std::max(0, std::min(b.Height, limit - b.Y));
                break;
            }
    }
    FitMeaningBoxesToTheirRows(m_columns.Boxes);
    // No box passes the frame's bottom. The widened layout lets a meaning
    // box end a few rows below the limit, which may lie a pixel above the
    // frame's bottom: such a box ends at its last line inside the frame and
    // scrolls, or its last line would be shown nowhere.
    for (ColumnBox& b : m_columns.Boxes) {
        const int room = height() - b.Y;
        if (b.Hidden || b.Height <= room || room <= 0) continue;
        // The second kun column's rows stand under the header rows it opens with.
        const int head = b.Section == 'K' && b.Column > 0 ? kunHeadRows : 0;
        int whole = 0;
        for (int e : (b.Section == 'K' ? m_kunPaint : m_meaningPaint).LineBottoms)
            if (e > b.From && head + e - b.From <= room) whole = std::max(whole, head + e - b.From);
        // Whole lines when they fill most of the room (a tall line is shown in part).
        b.Height = whole * 3 >= room * 2 ? whole : room;
    }
    int k = 0, m = 0;
    // Hidden boxes let go of the images they showed.
    for (QScrollArea* box : KBoxes + MBoxes) qobject_cast<SectionPicture*>(box->widget())->clearPicture();
    for (const ColumnBox& b : m_columns.Boxes) {
        QScrollArea* box = b.Section == 'K' ? KBoxes.value(k++) : MBoxes.value(m++);
        if (!box || b.Hidden) continue;
        const std::shared_ptr<EntryPicture>& picture = b.Section == 'K' ? m_kunPicture : m_meaningPicture;
        auto* label = qobject_cast<SectionPicture*>(box->widget());
        // The box paints its rows from the section's image: no copy of them.
        // The second kun column shows the rows of the one kun picture from
        // the cut, not kuns drawn again: both columns have the same width,
        // so a second drawing would give the very same rows, and the
        // plain-text copy would hold the continued lines twice. Each line
        // keeps the x it was drawn at; a continued sub-meaning drawn afresh
        // would start after the number drawn last in the first column, which
        // may be another kun's. Going on inside the first kun, the column
        // opens with that kun's header rows, the rows up to the cut left out.
        const int head = b.Section == 'K' && b.Column > 0 ? kunHeadRows : 0;
        label->setPicture(picture, b.From, std::max(1, b.To - b.From));
        if (head > 0) label->setHead(kunHeadBands, kunHeadClip);
        const QSize part = label->partSize();
        label->setProperty("from", b.From);
        int boxX = b.X >= 0 ? b.X : columnX(b.Column);
        int boxW = b.Width >= 0 ? b.Width : colW + 2;
        // A box set in from its column moves back, as far as the column's
        // own x, rather than pass the frame's right edge, and one still too
        // wide is cut to the frame: its line ends and bar would be out of
        // reach.
        if (b.X >= 0 && boxX + boxW > width()) {
            const int column = ThirdColumnX > 0 && boxX >= ThirdColumnX ? ThirdColumnX
                               : boxX >= SecondColumnX                  ? SecondColumnX
                                                                        : boxX;
            boxX = std::max(column, width() - boxW);
            boxW = std::max(1, std::min(boxW, width() - boxX));
        }
        box->setGeometry(boxX, b.Y, boxW, std::max(0, b.Height));
        // Scrolled to its end, the box still starts with a whole line: the
        // picture gets blank room below it up to the next line's top.
        if (const int end = part.height() - std::max(0, b.Height); end > 0) {
            int top = end;
            for (int t : boxLineTops(box))
                if (t >= end && t < part.height()) {
                    top = t;
                    break;
                }
            label->resize(part.width(), top + std::max(0, b.Height));
        }
        box->verticalScrollBar()->setValue(0);
        box->setProperty("restedAt", 0);
        box->show();
    }
    if (m_columns.HeadingY < 0 || InCompoundsLabel->text().isEmpty()) {
        InCompoundsLabel->hide();
        InCompoundsBevel1->hide();
        InCompoundsBevel2->hide();
        CompoundReadingImage->hide();
    }
    placeNamesBox(limit, UnfoldingLevel >= 3 ? SecondColumnX : columnX(1), basic - 23 + 2, columnTop, separators);
    if (closeGapBox > 0) closeMeaningGap(closeGapBox, limit);
    placeSplitter();
    for (int i = 0; i < separators.size() && i < Partition.size(); ++i) {
        const Separator& s = separators[i];
        if (s.Height <= 0) continue;
        Partition[i]->setGeometry(s.X, s.Top, 3, s.Height);
        Partition[i]->show();
    }
}

// A meaning box a few rows too long for the frame loses that much of the
// blank room above the first rhomb-marked word rather than scroll for it.
void TEntry::closeMeaningGap(int index, int limit) {
    if (ScreenScale != 1.0 || m_namesLine >= 0 || !m_meaningPicture) return;
    int gapStart = -1;
    for (int i = 1; i < m_meaningLines.size() && i < m_meaningPaint.LineBottoms.size(); ++i)
        if (m_meaningLines[i].RhombGap) {
            gapStart = m_meaningPaint.LineBottoms[i - 1];
            break;
        }
    if (gapStart < 1) return;
    int mi = 0;
    for (ColumnBox& b : m_columns.Boxes) {
        if (b.Section != 'M') continue;
        QScrollArea* box = MBoxes.value(mi++);
        if (mi != index) continue;
        if (!box || b.Hidden || gapStart < b.From || gapStart >= b.To) return;
        const int part = b.To - b.From;
        const int overflow = part + box->y() - (limit + 1);
        if (overflow <= 0 || overflow >= 22) return;
        auto* picture = qobject_cast<SectionPicture*>(box->widget());
        picture->setGap(gapStart + overflow, overflow);
        b.Height = part - overflow;
        box->resize(box->width(), b.Height);
        box->verticalScrollBar()->setValue(0);
        return;
    }
}

void TEntry::placeSeparator(QList<Separator>& separators, int index, int x, int top, int height) const {
    // A line that would reach the frame's bottom stops a little higher.
    if (top + height + 28 > this->height()) height -= 5;
    while (separators.size() <= index) separators << Separator{};
    separators[index] = {x, top, std::max(0, height)};
}

// The names box: under the meanings, cut to whole lines where the frame
// ends; in a one-column entry a cut box stands on the frame's bottom when
// there is room, in a wider one it moves to the top of the second column.
bool TEntry::NamesWithoutHeading() const {
    if (m_namesLine < 0) return false;
    if (m_namesLine + 1 >= m_meaningLines.size()) return true;
    for (const EntryRun& r : m_meaningLines[m_namesLine + 1].Runs)
        if (r.Style == RunStyle::NamesReading || r.Style == RunStyle::NamesKanaReading) return false;
    return true;
}

void TEntry::placeNamesBox(int limit, int secondColumnX, int boxWidth, int columnTop, QList<Separator>& separators) {
    QScrollArea* box = NPanelScrollBox;
    auto* picture = qobject_cast<SectionPicture*>(box->widget());
    box->hide();
    if (m_namesFrom < 0 || !m_meaningPicture) return;
    const int namesHeight = std::max(1, pictureHeight(m_meaningPicture) - m_namesFrom);
    // The bottoms of the names' lines, from the box's top.
    QList<int> nameEdges;
    for (int i = m_namesLine; i < m_meaningPaint.LineBottoms.size() && i < m_meaningLines.size(); ++i)
        nameEdges << m_meaningPaint.LineBottoms[i] - m_namesFrom;
    const int frame = height();
    // Cut to the last line that ends inside the frame.
    const auto fit = [&] {
        if (box->y() + box->height() <= frame) return;
        int h = 0;
        for (int e : nameEdges)
            if (box->y() + e < frame) h = e;
        if (h == 0 && !nameEdges.isEmpty()) h = std::max(0, frame - 10 - box->y());
        box->resize(box->width(), std::max(0, h));
    };
    picture->setPicture(m_meaningPicture, m_namesFrom, namesHeight);
    picture->setProperty("from", m_namesFrom);
    box->verticalScrollBar()->setValue(0);
    box->setProperty("restedAt", 0);
    // The shown meaning boxes, in order.
    QList<QScrollArea*> meaningBoxes;
    {
        int mi = 0;
        for (const ColumnBox& b : m_columns.Boxes)
            if (b.Section == 'M') {
                QScrollArea* mb = MBoxes.value(mi++);
                meaningBoxes << (b.Hidden ? nullptr : mb);
            }
    }
    QScrollArea* first = meaningBoxes.value(0);
    // The last meaning box after the first (the third, when there are three):
    // names placed under it stand over no other meanings.
    QScrollArea* second = nullptr;
    for (qsizetype i = 1; i < meaningBoxes.size(); ++i)
        if (meaningBoxes[i]) second = meaningBoxes[i];
    // A second meaning box with a first one shown beside it: the top of its
    // column is free, so it may rise to make room for the names.
    const bool secondMayRise = second && first;
    // The only meaning box may stand in the second column itself: the names
    // then go under it there, not over it.
    if (!second && first && UnfoldingLevel > 2 && first->x() >= secondColumnX) second = first;
    bool secondColumn = second && UnfoldingLevel > 2;
    int bottom = 0;
    if (!secondColumn) {
        // Under the meanings (or the kuns), and not over the header.
        QScrollArea* kuns = KPanelScrollBox;
        int top = 117;
        if (first && first->isVisibleTo(this)) top = first->y() + first->height() + 16;
        else if (kuns->isVisibleTo(this)) top = kuns->y() + kuns->height() + 16;
        bottom = top - 16;
        top = std::max(top, m_onBottom + 20);
        box->setGeometry(10, top, boxWidth, namesHeight);
        fit();
        secondColumn = UnfoldingLevel > 2 && box->height() < namesHeight;
    }
    if (secondColumn) {
        // At the top of the second column, or under the second meaning box.
        // Under the last meaning box, in its own column (the third, when the
        // kuns take two), so that they never stand over other meanings.
        int y = second ? second->y() + second->height() + 16 : columnTop;
        const int wantedX = second ? second->x() + 11 : secondColumnX + 11;
        // 11 in from its column, but never past the frame's right edge: the
        // names' ends and the box's bar would be out of reach.
        const int x = std::max(second ? second->x() : secondColumnX, std::min(wantedX, width() - boxWidth));
        box->setGeometry(x, y, std::min(boxWidth, width() - x), namesHeight);
        if (second && !secondMayRise && box->y() + box->height() > limit) {
            // The only meaning box shown stands under the kuns of its column
            // or under its heading: rising, it would cover them. It gives the
            // names their room instead, cut to whole lines, and scrolls.
            const int room = std::max(second->height() / 2, limit - namesHeight - 16 - second->y());
            int h = room;
            for (const int t : boxLineTops(second))
                if (t <= room && t >= second->height() / 2) h = t;
            second->resize(second->width(), h);
            // Scrolling now, it keeps room for its bar right of its longest
            // line, as a box laid out to scroll does: a box as wide as its
            // lines would have their ends under the bar.
            const auto* part = qobject_cast<const SectionPicture*>(second->widget());
            if (part && second->height() < part->partSize().height()) {
                const int from = part->property("from").toInt();
                int reach = 0;
                for (const RightReach& r : m_meaningPaint.Reaches)
                    if (r.Top >= from && r.Top < from + part->partSize().height()) reach = std::max(reach, r.Right);
                const int wanted = std::min(reach + 20, width() - second->x());
                if (second->width() < wanted) second->resize(wanted, second->height());
            }
            box->move(box->x(), second->y() + second->height() + 16);
            fit();
        } else if (box->y() + box->height() > limit) {
            box->move(box->x(), limit - namesHeight);
            if (second) {
                // The second meaning box ends 16 above the names; kept inside
                // the frame, the names under it are cut to whole lines.
                second->move(second->x(), box->y() - 16 - second->height());
                if (second->y() < 10) {
                    second->move(second->x(), 10);
                    box->move(box->x(), second->y() + second->height() + 16);
                    fit();
                }
                columnTop = second->y();
            }
        }
        int lowest = box->y() + box->height();
        if (first) lowest = std::max(lowest, first->y() + first->height());
        // This line replaces the one between the first two columns.
        if (wantedX == secondColumnX + 11) placeSeparator(separators, 0, secondColumnX - 5, columnTop, lowest - columnTop);
        m_columns.Columns = std::max(m_columns.Columns, 2);
    } else {
        QScrollArea* last = nullptr;
        for (QScrollArea* mb : meaningBoxes)
            if (mb) last = mb;
        if (box->height() < nameEdges.value(0) && last) {
            // Not even the names' heading fits under the meanings: the meaning box
            // scrolls on into them, or they could not be reached at all.
            auto* part = qobject_cast<SectionPicture*>(last->widget());
            const int from = part->property("from").toInt();
            const int rows = std::max(1, pictureHeight(m_meaningPicture) - from);
            part->setPicture(m_meaningPicture, from, rows);
            // Scrolled to its end, the box still starts with a whole line.
            const int end = rows - last->height();
            int top = std::max(0, end);
            for (int t : boxLineTops(last))
                if (t >= end && t < rows) {
                    top = t;
                    break;
                }
            if (end > 0) part->resize(part->partSize().width(), top + last->height());
            return;
        }
        if (box->height() < namesHeight && box->height() > 0 && limit - 17 - box->height() - 22 > bottom) {
            // Cut in one column with room to spare: the box stands on the frame's bottom.
            const QFont ref = EntryHeaderFont(dfKanjiPhonRefFont).Font;
            const int h = box->height() + (ref.pixelSize() > 0 ? ref.pixelSize() : int(std::lround(ref.pointSizeF()))) + 14;
            box->setGeometry(box->x(), frame - 6 - h, box->width(), h);
            if (WorkScale == 1.0) {
                // The meanings and their heading close up towards the kuns by 6.
                setInCompoundsLabel(0, InCompoundsLabel->y() - 6);
                if (first) {
                    // Never over the heading, which stays under the header's bottom.
                    int top = first->y() - 6;
                    const QLabel* l = InCompoundsLabel;
                    if (!l->isHidden()) top = std::max(top, l->y() + l->height());
                    if (!CompoundReadingImage->isHidden() && m_readingsUnderHeading)
                        top = std::max(top, CompoundReadingImage->y() + CompoundReadingImage->height());
                    first->move(first->x(), std::min(first->y(), top));
                    int mi = 0;
                    for (ColumnBox& b : m_columns.Boxes)
                        if (b.Section == 'M' && mi++ == 0) b.Y = first->y();
                }
            }
        }
    }
    if (box->height() > 0) box->show();
}

const QImage& TEntry::kunImage() const { return wholeImage(m_kunPicture); }

const QImage& TEntry::meaningImage() const { return wholeImage(m_meaningPicture); }

QList<int> TEntry::boxLineTops(const QScrollArea* box) const {
    const bool kuns = box->widget()->property("section").toString() == QLatin1String("K");
    const QList<int>& bottoms = kuns ? m_kunPaint.LineBottoms : m_meaningPaint.LineBottoms;
    const int from = box->widget()->property("from").toInt();
    const auto* part = qobject_cast<const SectionPicture*>(box->widget());
    const int gap = part ? part->gapRows() : 0;
    // Rows of a kun's header shown above the part push its lines down.
    const int head = part ? part->headRows() : 0;
    QList<int> tops{0};
    for (int e : bottoms) {
        if (head > 0 && e - 1 < from) continue;
        // Lines below a gap taken out of the part stand higher by it.
        const int t = head + e - 1 - from - (gap > 0 && e - 1 >= part->gapAt() ? gap : 0);
        if (t > 0) tops << t;
    }
    return tops;
}

// One column with both boxes, one of them cut: a handle at the frame's right
// edge between the boxes moves their boundary.
void TEntry::placeSplitter() {
    QScrollArea* k = KPanelScrollBox;
    QScrollArea* m = MPanelScrollBox;
    const int line = QFontMetrics(EntryStyleFont(RunStyle::Translation).Font).height();
    if (!PanelSplitterShouldAppear(UnfoldingLevel, !k->isHidden(), !m->isHidden(), pictureHeight(m_kunPicture),
                                   pictureHeight(m_meaningPicture), line, k->height(), m->height()) ||
        m_columns.Columns != 1) {
        PanelSplitter->hide();
        return;
    }
    const int top = k->y() + k->height() + 1;
    PanelSplitter->setGeometry(width() - 41, top, 41, std::max(4, m->y() - top - 2));
    PanelSplitter->show();
    PanelSplitter->raise();
}

void TEntry::panelSplitterDrag(int proposedBoundary) {
    QScrollArea* k = KPanelScrollBox;
    QScrollArea* m = MPanelScrollBox;
    SplitterState s;
    s.KunTop = k->y();
    s.KunImageHeight = pictureHeight(m_kunPicture);
    s.MeaningBottom = m->y() + m->height();
    s.MeaningImageHeight = pictureHeight(m_meaningPicture);
    s.KunShowsAll = k->height() >= pictureHeight(m_kunPicture);
    s.MeaningShowsAll = m->height() >= pictureHeight(m_meaningPicture);
    const int f = PanelSplitterBoundary(proposedBoundary, s);
    const int delta = f - (k->y() + k->height() + 1);
    if (delta == 0) return;
    // The kun box takes what the meaning box gives; the heading's line
    // follows the boundary (13 under it with the reading group under the
    // label, else 14) and the meanings keep their distance to the heading.
    k->resize(k->width(), std::max(0, k->height() + delta));
    const int labelBefore = InCompoundsLabel->y();
    const int labelY = setInCompoundsLabel(0, f + (m_readingsUnderHeading ? 13 : 14));
    const int moved = labelY - labelBefore;
    m->setGeometry(m->x(), m->y() + moved, m->width(), std::max(0, m->height() - moved));
    PanelSplitter->move(PanelSplitter->x(), PanelSplitter->y() + delta);
}

int TEntry::setInCompoundsLabel(int left, int top) {
    QLabel* l = InCompoundsLabel;
    const int frame = BasicWidth > 0 ? std::min(BasicWidth, width()) : width();
    const HeadingPlace place = PlaceInCompoundsHeading(left, top, l->width(), l->height(), !m_headingIsNote,
                                                       HeadingRuleWidth, frame, m_onBottom);
    m_headingLine = top;
    // The heading reaches past the meanings drawn: the first meaning box is as wide.
    if (m_mEdges.Right[1] < place.Reached) m_mEdges.backupRightEdge(1, place.Reached, top);
    if (l->text().isEmpty()) {
        l->hide();
        InCompoundsBevel1->hide();
        InCompoundsBevel2->hide();
        CompoundReadingImage->hide();
        return place.Y;
    }
    const int middle = place.Y + l->height() / 2 - 1;
    if (m_headingIsNote) {
        l->move(left + 11, place.Y);
        InCompoundsBevel1->hide();
        InCompoundsBevel2->hide();
    } else {
        l->move(left + 37, place.Y);
        InCompoundsBevel1->setGeometry(left + 11, middle, HeadingRuleWidth, 1);
        InCompoundsBevel2->setGeometry(l->x() + l->width() + 5, middle, HeadingRuleWidth, 1);
        InCompoundsBevel1->show();
        InCompoundsBevel2->show();
    }
    l->show();
    QLabel* r = CompoundReadingImage;
    if (r->pixmap().isNull()) {
        r->hide();
        return place.Y;
    }
    // Beside the heading, centred on it; under it when too wide for the frame.
    if (m_readingsUnderHeading) r->move(left + 15, place.Y + l->height());
    else r->move(l->x() + l->width() + 8, place.Y + (l->height() - r->height()) / 2 - 1);
    r->show();
    r->raise();
    return place.Y;
}

// The reading group of a usage note, drawn in the compound readings' font
// (its kana font under kana transcription).
void TEntry::newCompoundReadingImage(const QString& readings) {
    QLabel* r = CompoundReadingImage;
    r->setPixmap(QPixmap());
    r->setProperty("rawReading", readings);
    m_readingsUnderHeading = false;
    if (readings.isEmpty() || !m_headingIsNote) {
        r->hide();
        return;
    }
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const EntryFontAndColor f = EntryHeaderFont(kana ? dfReadingsInCompoundsKanaFont : dfReadingsInCompoundsFont);
    const QFontMetrics fm(f.Font);
    const int h = int(std::lround(fm.height() * 1.15));
    ImageSurface surface(500, h);
    PrepareImageBitmap(surface, 0x00000000, 0);
    int x = 1;
    // The copy has the group already: nothing drawn here goes into it.
    ReadingPlainCopy* const copy = std::exchange(ReadingCopy, nullptr);
    const double size = f.Font.pixelSize() > 0 ? f.Font.pixelSize() : f.Font.pointSizeF() * 4.0 / 3.0;
    // In kana too the group keeps the colour of the letters' font.
    const QRgb colour = EntryHeaderFont(dfReadingsInCompoundsFont).Color;
    DrawReadingsText(surface, x, (h - fm.height()) / 2, readings, colour, f.Font, size);
    ReadingCopy = copy;
    EndImageScene(surface);
    const int w = std::clamp(x + 2, 1, surface.Bitmap.width());
    const QImage image = surface.Bitmap.copy(0, 0, w, surface.Bitmap.height());
    r->setPixmap(QPixmap::fromImage(image));
    r->resize(w, h);
    // The note stands at 11: too wide beside it at fold level 2, the group goes under it.
    m_readingsUnderHeading = UnfoldingLevel == 2 && 11 + InCompoundsLabel->width() + 8 + w > width() - 23;
}

QScrollArea* TEntry::sectionBox(char section, int column) const {
    int k = 0, m = 0;
    for (const ColumnBox& b : m_columns.Boxes) {
        QScrollArea* box = b.Section == 'K' ? KBoxes.value(k++) : MBoxes.value(m++);
        if (b.Section == section && b.Column == column && !b.Hidden) return box;
    }
    return nullptr;
}

void TEntry::SetUnfoldingLevel(int level) {
    level = std::clamp(level, 2, 4);
    JustUnfolded = level > UnfoldingLevel;
    UnfoldingLevel = level;
    // Widened, a folded entry is composed anew with its translations whole.
    if (JustUnfolded && KAI > 0 && !NotInTheDatabase && m_composedFolded) {
        InsertEntry(KAI);
    } else if (KAI > 0 && !NotInTheDatabase) {
        paintSections();
        layoutBody();
    }
}

// ------------------------------------------------------------------ badges

namespace {

QPixmap badgePicture(int kanji, QRgb color, int side, bool crossed) {
    QImage image = PaintKanjiGlyph(CodeToText(kanji), side, color, kFill);
    if (crossed) {
        QPainter p(&image);
        p.setPen(QPen(QColor(0xFF, 0, 0), 1));
        p.drawLine(0, 0, side - 1, side - 1);
        p.drawLine(side - 1, 0, 0, side - 1);
    }
    return QPixmap::fromImage(image);
}

}  // namespace

void TEntry::showBadges(const Row& row) {
    for (QLabel* l : {JimmeiImage, NewJoyoImage, RemovedFromJoyoImage}) l->hide();
    // Every badge is a square of the grade caption's font size.
    const int grade = row.Utility.toInt();
    const int side = std::max(9, EntryHeaderFont(dfUtilityGradeFont).Font.pixelSize() > 0
                                     ? EntryHeaderFont(dfUtilityGradeFont).Font.pixelSize()
                                     : QFontMetrics(EntryHeaderFont(dfUtilityGradeFont).Font).height());
    const QString j = NumberFromDict(row.Dicts, QLatin1Char('J'));
    const int edition = j.size() == 1 ? j.toInt() : 0;
    const int marks = services.ListMarksShown ? services.ListMarksShown()
                                              : ListMarkClassical | ListMark2004 | ListMarkNewJoyo | ListMarkRemoved;
    const bool jimmeiShown = edition < 6 ? marks & ListMarkClassical : marks & ListMark2004;
    if (grade > 10 && edition >= 1 && edition <= 9 && jimmeiShown) {
        // Lists from the sixth edition on are pale unless the scope page asks for one colour.
        const bool pale = edition >= 6 && !(marks & ListMark2004SameColour);
        JimmeiImage->setPixmap(badgePicture(1455, pale ? 0xFFC0C0C0 : 0xFF505050, side, false));
        JimmeiImage->resize(side, side);
        const QString year = ListYearText(edition);
        JimmeiImage->setToolTip(Tr3(
            QStringLiteral("Знак входит в список \"Дзиммэй-ё кандзи\"<br><i>(\"Иероглифы для имён собственных\")</i><br>с ") +
                year + QStringLiteral(" г."),
            QStringLiteral("The kanji belongs to \"Jinmei-yō kanji\"<br><i>(\"Kanji for personal names\")</i> list<br>since ") +
                year + QStringLiteral("."),
            QStringLiteral("Il kanji appartiene ai \"Jinmei-yō kanji\" (\"Kanji per nomi personali\")  lista del 1981.")));
        JimmeiImage->show();
        JimmeiImage->raise();
    }
    const int flags = services.KanjiListFlags ? services.KanjiListFlags(KAI) : 0;
    auto place = [&](QLabel* l) {
        l->show();
        l->raise();
    };
    const bool newJoyo = flags & KanjiListNewJoyo, kyoiku2020 = flags & KanjiListKyoiku2020;
    if (grade >= 1 && grade <= 10 && (newJoyo || kyoiku2020) && (marks & ListMarkNewJoyo)) {
        NewJoyoImage->setPixmap(badgePicture(1433, 0xFF808080, side, false));
        NewJoyoImage->resize(side, side);
        if (newJoyo && kyoiku2020)
            NewJoyoImage->setToolTip(Tr3(
                QStringLiteral("Иероглиф добавлен к списку<br>«Кёику кандзи» в 2020 году.<br>До 2010 года он даже не<br>входил в «Дзёё кандзи»."),
                QStringLiteral("The kanji was added to<br>\"Kyōiku Kanji\" list in 2020.<br>Until 2010, it wasn't even<br>included in \"Jōyō Kanji\"."),
                QStringLiteral("Il kanji è stato aggiunto ai<br>\"Kyōiku Kanji\" lista del 2020")));
        else if (kyoiku2020)
            NewJoyoImage->setToolTip(Tr3(QStringLiteral("Иероглиф добавлен к списку<br>«Кёику кандзи» в 2020 году."),
                                         QStringLiteral("The kanji was added to<br>\"Kyōiku Kanji\" list in 2020."),
                                         QStringLiteral("Il kanji è stato aggiunto ai<br>\"Kyōiku Kanji\" lista del 2020.")));
        else
            NewJoyoImage->setToolTip(Tr3(QStringLiteral("Иероглиф добавлен к списку<br>«Дзёё кандзи» в 2010 году."),
                                         QStringLiteral("The kanji was added to<br>\"Jōyō Kanji\" list in 2010."),
                                         QStringLiteral("Il kanji è stato aggiunto ai<br>\"Jōyō Kanji\" lista del 2010.")));
        place(NewJoyoImage);
    }
    if (grade > 10 && (flags & KanjiListRemovedJoyo) && (marks & ListMarkRemoved)) {
        RemovedFromJoyoImage->setPixmap(badgePicture(1395, 0xFF808080, side, true));
        RemovedFromJoyoImage->resize(side, side);
        RemovedFromJoyoImage->setToolTip(Tr3(QStringLiteral("Иероглиф исключен из списка<br>«Дзёё кандзи» в 2010 г."),
                                             QStringLiteral("The kanji was removed from<br>\"Joyo Kanji\" list in 2010"),
                                             QStringLiteral("Il kanji è stato rimosso dai<br>\"Joyo Kanji\" lista del 2010")));
        place(RemovedFromJoyoImage);
    }
}

// Beside the grade caption, right-aligned with the kanji panel when the
// caption leaves room there. Placed after the caption itself, whose width
// follows its text and whose place follows its width.
void TEntry::placeBadges() {
    const int panelRight = KanjiPanel->x() + KanjiPanel->width();
    const int gradeRight = GradeImage->isHidden() ? 0 : GradeImage->x() + GradeImage->width();
    const int y = std::max(1, GradeImage->y());
    if (!JimmeiImage->isHidden()) {
        int x = panelRight - 11;
        if (x < gradeRight + 10) x = gradeRight + 10;
        JimmeiImage->move(x, y);
    }
    for (QLabel* l : {NewJoyoImage, RemovedFromJoyoImage}) {
        if (l->isHidden()) continue;
        int x = panelRight - l->width();
        if (gradeRight + 6 > x) x = gradeRight + 10;
        l->move(x, y);
    }
}

QStringList TEntry::badges() const {
    QStringList s;
    if (!JimmeiImage->isHidden()) s << QStringLiteral("jimmei");
    if (!NewJoyoImage->isHidden()) s << QStringLiteral("newjoyo");
    if (!RemovedFromJoyoImage->isHidden()) s << QStringLiteral("removed");
    return s;
}

QString TEntry::badgeHint(const QString& badge) const {
    if (badge == QLatin1String("jimmei")) return JimmeiImage->toolTip();
    if (badge == QLatin1String("newjoyo")) return NewJoyoImage->toolTip();
    if (badge == QLatin1String("removed")) return RemovedFromJoyoImage->toolTip();
    return QString();
}

// ------------------------------------------------------------------ mouse and keys

QString TEntry::kanjiHint(int nomer) const {
    if (services.KanjiHint) return services.KanjiHint(nomer);
    if (nomer < 1 || nomer > KanjiArrayCapacity) return QString();
    return QStringLiteral("<span style=\"font-size:24pt\">%1</span> %2")
        .arg(CodeToText(nomer), PTNick(KanjiArray[nomer].Nick, userName(nomer)).toHtmlEscaped());
}

// On a tablet a touch counts as the left button whatever the system reports;
// only the pen's or the mouse's right button keeps its own meaning.
static Qt::MouseButton actingButton(Qt::MouseButton button) {
    return ThisDeviceIsTabletPC == 1 && button != Qt::RightButton ? Qt::LeftButton : button;
}

bool TEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CompoundReadingImage && event->type() == QEvent::Enter) {
        // The usage note's reading group: its raw reading under it, when
        // transcription hints are on.
        const QString raw = CompoundReadingImage->property("rawReading").toString();
        if (TFloatingHint::TranscriptionHintMode() >= 1 && services.ShowTranscriptionHint && !raw.isEmpty()) {
            QLabel* r = CompoundReadingImage;
            services.ShowTranscriptionHint(raw, r->mapToGlobal(QPoint(0, r->height())),
                                           r->mapToGlobal(QPoint(r->width(), r->height())), false);
        }
        return false;
    }
    if (auto* on = qobject_cast<QLabel*>(watched); on && event->type() == QEvent::Enter && OnLabel.contains(on)) {
        // On readings in kana: their stored reading, transcribed, under the label.
        const QString reading = on->property("reading").toString();
        if (!reading.isEmpty() && TFloatingHint::TranscriptionHintMode() > 0 && services.ShowTranscriptionHint)
            services.ShowTranscriptionHint(reading, on->mapToGlobal(QPoint(0, on->height())),
                                           on->mapToGlobal(QPoint(on->width(), on->height())), false);
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && isAncestorOf(w)) {
            auto* we = static_cast<QWheelEvent*>(event);
            FrameMouseWheel(we->angleDelta().y(), w->mapTo(this, we->position().toPoint()));
            return true;
        }
    }
    if (watched == PanelSplitter) {
        // Only mouse presses and moves are mouse events; the splitter gets paints, resizes and the rest too.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (actingButton(me->button()) == Qt::LeftButton) m_splitterGrab = int(me->position().y());
            return true;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            const int y = PanelSplitter->mapTo(ContainerPanel, QPoint(0, 0)).y();
            if (m_splitterGrab >= 0) panelSplitterDrag(y + int(me->position().y()) - m_splitterGrab);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The drag ends; the button then acts as on the entry's background
            // (the right one opens the entry menu).
            m_splitterGrab = -1;
            auto* me = static_cast<QMouseEvent*>(event);
            const Qt::MouseButton button = actingButton(me->button());
            if (button == Qt::RightButton || button == Qt::LeftButton)
                FormMouseUp(button, me->globalPosition().toPoint(), redFrameShown());
            return true;
        }
        case QEvent::Leave: m_splitterGrab = -1; return false;
        default: break;
        }
    }
    if (auto* image = qobject_cast<QLabel*>(watched); image && LinkImage.contains(image)) {
        const int kanji = image->property("kanji").toInt();
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && image->rect().contains(me->position().toPoint()))
                linkClick(kanji, me->modifiers());
            return true;
        }
        if (event->type() == QEvent::Enter) {
            const QPoint at = image->mapToGlobal(QPoint(-5, image->height() + 10));
            if (services.ShowLinkKanjiHint) services.ShowLinkKanjiHint(kanji, at);
            else if (services.ShowKanjiHint) services.ShowKanjiHint(kanji, at);
            else ShowWindowHint(image, kanjiHint(kanji), at);
        } else if (event->type() == QEvent::Leave) {
            if (services.HideKanjiHint) services.HideKanjiHint();
            HideWindowHint(image);
        }
    }
    if (watched == KanjiPanel && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (KanjiPanel->rect().contains(me->position().toPoint())) BigKanjiClick(me->button(), me->modifiers());
        return true;
    }
    auto* picture = qobject_cast<SectionPicture*>(watched);
    if (picture && picture->property("section").isValid()) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Leave: panelMouse(picture, event); break;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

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
    const int bigBlue = int(std::count_if(m_links.begin(), m_links.end(),
                                          [](const KanjiLink& l) { return l.LinkKind == KanjiLink::BigBlue; }));
    const int silver = int(std::count_if(m_links.begin(), m_links.end(),
                                         [](const KanjiLink& l) { return l.LinkKind == KanjiLink::Silver; }));
    const bool wide = wideLinks();
    QChar prevBlue;
    QString prevBigBlueCaption;
    for (int i = 0; i < m_links.size() && i < 8; ++i) {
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
            if (RussianData && QStringLiteral("0126").contains(k.Code) && text.contains(QLatin1Char(' ')))
                text.replace(text.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n'));
            label->setAlignment(Qt::AlignLeft);
        } else {
            // Two references of one kind share the caption; another kind
            // keeps a few blanks clear of the picture before it.
            if (k.Code == prevBlue) text = QStringLiteral(",");
            else if (!prevBlue.isNull()) text = QStringLiteral("     ") + text;
            else if (text.size() > 19 && (midPanelCells() < 10 || silver > 0 || bigBlue > 0)) {
                const int mid = int(text.size() / 2);
                int cut = int(text.lastIndexOf(QLatin1Char(' '), mid));
                if (cut <= 0) cut = int(text.indexOf(QLatin1Char(' '), mid));
                if (cut > 0) text[cut] = QLatin1Char('\n');
            }
            prevBlue = k.Code;
            label->setAlignment(Qt::AlignLeft);
        }
        label->setText(text);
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
    auto count = [&](KanjiLink::Kind kind) {
        return std::count_if(m_links.begin(), m_links.end(), [kind](const KanjiLink& l) { return l.LinkKind == kind; });
    };
    // A long Cyrillic Mandarin line needs the room the links would leave.
    const bool wideChineseLabel =
        RussianEdition && !ChineseLabelRus->isHidden() && ChineseLabelRus->width() > RadicalTableBaseWidth;
    if (frame > 1.3 * RadicalTableBaseWidth && midPanelCells() > 13 && count(KanjiLink::Silver) < 3 &&
        count(KanjiLink::BigBlue) == 0 && count(KanjiLink::Blue) == 0 && !wideChineseLabel)
        return int(std::lround(1.3 * RadicalTableBaseWidth));
    // Otherwise the frame's own width, less what a larger caption font needs.
    return midPanelCells() > 10 ? frame - 6 * EntryFontGrowth(dfSilverLinkFont) : frame;
}

void TEntry::layoutLinks() {
    if (m_links.isEmpty() || LinkImage.isEmpty()) return;
    const int n = int(std::min<qsizetype>(m_links.size(), LinkImage.size()));
    auto count = [&](KanjiLink::Kind kind) {
        return int(std::count_if(m_links.begin(), m_links.end(), [kind](const KanjiLink& l) { return l.LinkKind == kind; }));
    };
    const int silver = count(KanjiLink::Silver), bigBlue = count(KanjiLink::BigBlue);
    const QRect panel = KanjiPanel->geometry();
    const int panelRight = panel.x() + panel.width();
    const int right = linksRight();
    const bool wide = wideLinks();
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
    int step = silver >= 3 || midPanelCells() <= 10 ? 90 : 120;
    if (!IsThisAero()) {
        const QFont f = EntryHeaderFont(dfSilverLinkFont).Font;
        step += int(std::lround(f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize()));
    }
    // Never closer than the pictures' own width, however small the caption
    // font or large the kanji font.
    const LinkPicture silverPicture = LinkPictureOf(LinkGlyph::VariantForm);
    int spacing = std::max(silverPicture.Side + 8, wide ? silverGrowth * 8 + 90 : 70);
    // More forms than the row holds (five for one kanji) close up, right of the
    // stroke count, their captions broken in two when wider than the step.
    int leftLimit = StrokesLabel->x() + StrokesLabel->width() + 15;
    for (QLabel* l : OnLabel + QList<QLabel*>{ChineseLabel, ChineseLabelRus})
        if (!l->isHidden()) leftLimit = std::max(leftLimit, l->x() + l->width() + 8);
    int formSide = silverPicture.Side;
    bool closedUp = false;
    if (silver > 3 && bigBlue == 0 && right - step - (silver - 1) * spacing < leftLimit) {
        // Closed up; when even that leaves less than a picture's width, the
        // pictures are drawn smaller to keep clear of each other.
        spacing = std::max(28, (right - std::max(60, formSide + 4) - leftLimit) / (silver - 1));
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
            image->setPixmap(QPixmap::fromImage(
                formSide == picture.width() ? picture
                                            : picture.scaled(formSide, formSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            image->setFixedSize(formSide, formSide);
        }
        const int x = std::max(panelRight + 4, right - step - j * spacing);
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
    // Three forms may reach the stroke count: they move right of it.
    if (silver >= 3 && bigBlue == 0) {
        if (midPanelCells() > 9) centreNick(nickMiddle() - 15, panelRight + 4, INT_MAX);
        int leftmost = INT_MAX, rightmost = INT_MIN;
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == KanjiLink::Silver) {
                leftmost = std::min(leftmost, LinkImage[i]->x());
                rightmost = std::max(rightmost, LinkImage[i]->x() + LinkImage[i]->width());
            }
        // Not so far that a picture leaves the frame.
        const int over = std::min(StrokesLabel->x() + StrokesLabel->width() + 15 - leftmost, width() - rightmost);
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
    // Two or more variant forms make room for the big-blue ones: they move down.
    if (silver >= 2 && bigBlue > 0)
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == KanjiLink::Silver) {
                LinkImage[i]->move(LinkImage[i]->x() + (silver >= 3 ? 20 : -48), LinkImage[i]->y() + 60 * bigBlue);
                LinkLabel[i]->move(LinkLabel[i]->x() + (silver >= 3 ? 20 : -48), LinkLabel[i]->y() + 60 * bigBlue);
            }
    // Cross-references: under the big-blue line, or level with the big kanji.
    const int f = bigBlue > 0 ? panel.y() + panel.height() + 20 : int(std::lround(panel.height() / 2.0 + panel.y()));
    int prevX = -1;
    int firstCaptionHeight = 0;
    for (int i = 0; i < n; ++i) {
        if (m_links[i].LinkKind != KanjiLink::Blue) continue;
        QLabel* image = LinkImage[i];
        QLabel* label = LinkLabel[i];
        const int h = image->property("glyphHeight").toInt();
        int x;
        if (prevX < 0) {
            // In a wide frame at level 2 the first reference moves right
            // by a share of the room the variant forms leave.
            int a = 120;
            if (UnfoldingLevel == 2 && width() > RadicalTableBaseWidth && m_links[i].Code != QLatin1Char('8')) {
                int w = width(), d = 4;
                for (const KanjiLink& l : m_links) {
                    if (l.LinkKind == KanjiLink::Silver) w -= int(std::lround(1.5 * MeasuredFontHeight(dfKanjiSilverRefFont)));
                    else if (l.LinkKind == KanjiLink::BigBlue) w -= int(std::lround(1.5 * MeasuredFontHeight(dfKanjiBigBlueRefFont)));
                    else continue;
                    d *= 2;
                }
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
    // The form-of and cross-reference rows are placed by the big kanji
    // alone: in a narrow frame or under the big kanji they may meet the On
    // readings, the Mandarin line or the variant forms. A row that meets
    // any of them moves right past them when the frame has the room (left of
    // the second column in a widened entry), else down under them.
    QList<QRect> placed;
    for (QLabel* l : OnLabel + NickLabel +
                         QList<QLabel*>{KanjiPanel, StrokesLabel, KokujiLabel, ChineseLabel, ChineseLabelRus, OnImage,
                                        GradeImage, JimmeiImage, NewJoyoImage, RemovedFromJoyoImage})
        if (l && !l->isHidden()) placed << l->geometry();
    const auto rowOf = [&](KanjiLink::Kind kind) {
        QRect row;
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == kind)
                for (QLabel* l : {LinkImage[i], LinkLabel[i]})
                    if (!l->isHidden()) row |= l->geometry();
        return row;
    };
    int maxRight = width() - 4;
    if (UnfoldingLevel >= 3) maxRight = std::min(maxRight, firstSecondColumnX() - 30);
    for (KanjiLink::Kind kind : {KanjiLink::Silver, KanjiLink::BigBlue, KanjiLink::Blue}) {
        const QRect row = rowOf(kind);
        if (row.isEmpty()) continue;
        // The variant forms stand where their rules put them; the others keep clear of them.
        const QPoint move = kind == KanjiLink::Silver || KAI == FiveFormsKanji
                                ? QPoint()
                                : ClearOfHeaderItems(row, placed, 2, std::max(maxRight, row.right()));
        for (int i = 0; i < n; ++i)
            if (m_links[i].LinkKind == kind)
                for (QLabel* l : {LinkImage[i], LinkLabel[i]}) l->move(l->pos() + move);
        placed << row.translated(move);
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

namespace entryarea {
namespace {
QList<QPointer<QWidget>>& redFrames() {
    static QList<QPointer<QWidget>> frames;
    return frames;
}
}  // namespace

TEntry* mainEntry() { return theMainEntry.data(); }

void registerRedFrame(QWidget* frame) {
    QList<QPointer<QWidget>>& frames = redFrames();
    frames.removeAll(nullptr);
    frames << frame;
}

void hideRedFrames(const QString& except, const QList<QWidget*>& keep) {
    for (const QPointer<QWidget>& f : redFrames())
        if (f && (except.isEmpty() || f->property("tab").toString() != except) && !keep.contains(f.data())) f->hide();
}

bool anyRedFrameShown() {
    for (const QPointer<QWidget>& f : redFrames())
        if (f && !f->isHidden()) return true;
    return false;
}

QWidget* makeRedFrame(QWidget* kanjiPanel) {
    auto* frame = new QFrame(kanjiPanel);
    frame->setObjectName(QStringLiteral("RedFrame"));
    frame->setStyleSheet(QStringLiteral("QFrame#RedFrame { border: 2px solid #FF0000; background: transparent; }"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(kanjiPanel->rect());
    frame->hide();
    registerRedFrame(frame);
    return frame;
}
}  // namespace entryarea

void TEntry::ShowRedFrame() {
    RedFrame->setGeometry(KanjiPanel->rect());
    RedFrame->show();
    RedFrame->raise();
}

void TEntry::HideRedFrame() {
    // The details tab keeps its frame: it hides it when it shows another kanji.
    entryarea::hideRedFrames(QStringLiteral("details"));
}

bool TEntry::redFrameShown() const { return !RedFrame->isHidden(); }

void TEntry::FormMouseUp(Qt::MouseButton button, const QPoint& globalPos, bool redFrameShown) {
    if (button == Qt::RightButton) {
        PopupEntryMenu(globalPos);
        return;
    }
    if (button == Qt::LeftButton && (redFrameShown || (CurrentKanji > 0 && CurrentKanji == HighlightedKanji)))
        if (services.BlackAll) services.BlackAll(false);
}

void TEntry::SearchForAllCompounds(int kanji, bool names) {
    if (kanji <= 0 || !services.SearchForAllCompounds) return;
    // Names are a table of the master database only; elsewhere the words are searched.
    const bool namesTable = names && MasterDatabaseInUse;
    const bool wasRunning = AllNamesSearchRunning;
    AllNamesSearchRunning = namesTable;
    services.SearchForAllCompounds(kanji, namesTable);
    AllNamesSearchRunning = wasRunning;
}

void TEntry::BigKanjiClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Image1MouseUp(KAI, button, modifiers, RedFrame);
}

void TEntry::Image1MouseUp(int code, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QWidget* redFrame) {
    if (code <= 0) return;
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (button == Qt::LeftButton && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        if (services.OpenInExtraEntry) services.OpenInExtraEntry(code, mods == Qt::ControlModifier ? 1 : 2);
        return;
    }
    int function = -1;
    if (services.ClickFunctionFor) function = services.ClickFunctionFor(button);
    else if (button == Qt::LeftButton) function = ClickSearchCompounds;
    else if (button == Qt::MiddleButton) function = ClickCopyKanji;
    else if (button == Qt::RightButton) function = ClickHighlightRadicals;
    switch (function) {
    case ClickSearchCompounds:
        if (services.SendToWordSearch) services.SendToWordSearch(code);
        break;
    case ClickSearchAllCompounds:
        SearchForAllCompounds(code, false);
        break;
    case ClickHighlightRadicals:
        if (services.HighlightRadicals) services.HighlightRadicals(code);
        // The frame says whose radicals are lit; the table's graying hid the others.
        if (redFrame && HighlightedKanji == code) {
            redFrame->setGeometry(redFrame->parentWidget()->rect());
            redFrame->show();
            redFrame->raise();
        }
        break;
    case ClickCopyKanji: QApplication::clipboard()->setText(CodeToText(code)); break;
    case ClickAddKanji: {
        QClipboard* c = QApplication::clipboard();
        c->setText(c->text() + CodeToText(code));
        break;
    }
    default: break;
    }
}

void TEntry::panelMouse(SectionPicture* picture, QEvent* event) {
    if (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress)
        if (services.HideKanjiHint) services.HideKanjiHint();
    if (event->type() == QEvent::Leave) {
        HideWindowHint(picture);
        picture->unsetCursor();
        return;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    // A tablet has no hover: no hints, cursors or drag counting while the finger moves.
    if (event->type() == QEvent::MouseMove && ThisDeviceIsTabletPC == 1) return;
    const Qt::MouseButton button = actingButton(me->button());
    const bool kun = picture->property("section").toString() == QLatin1String("K");
    const PanelRecords& records = kun ? m_kunPaint.Records : m_meaningPaint.Records;
    // Below a gap taken out of the part, the picture's rows lie lower.
    const QPoint p(me->position().toPoint().x(), picture->pictureRow(me->position().toPoint().y()));
    HoverOptions options;
    options.TranscriptionHintMode = TFloatingHint::TranscriptionHintMode();
    options.SpeakerInEntry = CurrentEntryOptions.SpeakerInEntry;
    options.SpeakerIconSize = (kun ? m_kunPaint : m_meaningPaint).SpeakerIconSize;
    // In the names box a speaker counts below the name readings only (anywhere without them).
    const bool names = NPanelScrollBox && picture == NPanelScrollBox->widget();
    if (names) {
        options.NamesWithoutHeading = NamesWithoutHeading();
        options.FirstNamesEdge = m_meaningPaint.LineBottoms.value(m_namesLine + 1);
    }
    const EntryHit hit = HitTest(records, kun ? QLatin1Char('K') : names ? QLatin1Char('N') : QLatin1Char('M'), p.x(),
                                 p.y(), options);
    const QPoint global = me->globalPosition().toPoint();
    if (event->type() == QEvent::MouseMove) {
        if (m_panelMouseDown && (me->buttons() & Qt::LeftButton)) ++m_panelDragCount;
        else m_panelMouseDown = false;
        // The speaker's and the readings' hints stay while the pointer moves over them.
        if (hit.What != EntryHit::Kanji && hit.What != EntryHit::Speaker && hit.What != EntryHit::Transcription &&
            services.HideKanjiHint)
            services.HideKanjiHint();
        switch (hit.What) {
        case EntryHit::Kanji:
            picture->setCursor(Qt::PointingHandCursor);
            if (hit.Code > 0 && services.ShowKanjiHint) {
                services.ShowKanjiHint(hit.HintCode, global + QPoint(0, 22));
                break;
            }
            if (services.HideKanjiHint) services.HideKanjiHint();
            // An arrow's hint is a common hint, as the kanji hint would stand.
            ShowWindowHint(picture,
                           hit.Code < 0 ? ArrowHint(hit.ArrowKind, !services.KanjiHintsOn || services.KanjiHintsOn(),
                                                   InterfaceLanguage, RussianData)
                                        : kanjiHint(hit.HintCode),
                           global + QPoint(0, 22));
            break;
        case EntryHit::Transcription: {
            picture->unsetCursor();
            // A compound's readings keep their stored form: the transcription
            // hint shows it in the hint's own script, under the readings.
            const TTrHint& h = records.Hints[hit.Index];
            if (!h.T.isEmpty() && services.ShowTranscriptionHint) {
                const int from = picture->property("from").toInt();
                services.ShowTranscriptionHint(h.T, picture->mapToGlobal(QPoint(h.X1, h.Y2 - from)),
                                               picture->mapToGlobal(QPoint(h.X2, h.Y2 - from)), false);
            } else {
                if (services.HideKanjiHint) services.HideKanjiHint();
                ShowWindowHint(picture, hit.Tr, global + QPoint(0, 22));
            }
            break;
        }
        case EntryHit::Speaker:
            picture->setCursor(Qt::PointingHandCursor);
            if (CurrentEntryOptions.TranscriptionOnSpeaker) {
                const TTrHint& h = records.Hints[hit.Index];
                const int from = picture->property("from").toInt();
                const int left = h.X2 + 5, right = left + options.SpeakerIconSize;
                if (services.ShowTranscriptionHint && !h.T.isEmpty())
                    services.ShowTranscriptionHint(h.T, picture->mapToGlobal(QPoint(left, h.Y2 - from)),
                                                   picture->mapToGlobal(QPoint(right, h.Y2 - from)), true);
                else
                    ShowWindowHint(picture, h.Tr, global + QPoint(16, 0));
            }
            break;
        case EntryHit::SpecialMark:
            picture->unsetCursor();
            ShowWindowHint(picture, SpecialMarkHint(hit.Mark, InterfaceLanguage), global + QPoint(0, 22));
            break;
        case EntryHit::None:
            picture->unsetCursor();
            HideWindowHint(picture);
            break;
        }
        return;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        HideWindowHint(picture);
        if (button == Qt::LeftButton) {
            m_panelMouseDown = true;
            m_panelDragCount = 0;
            if (services.HideWordCard) services.HideWordCard();
        }
        return;
    }
    // Release.
    const int drag = m_panelMouseDown ? m_panelDragCount : 0;
    m_panelMouseDown = false;
    m_panelDragCount = 0;
    runPanelAction(PanelClickAction(button, me->modifiers(), hit, drag), hit, global);
    // A left click puts the radical table back when it shows this kanji's radicals.
    if (button == Qt::LeftButton && (redFrameShown() || (CurrentKanji > 0 && CurrentKanji == HighlightedKanji)) &&
        services.BlackAll)
        services.BlackAll(false);
}

void TEntry::runPanelAction(PanelAction action, const EntryHit& hit, QPoint globalPos) {
    switch (action) {
    case PanelAction::AskTextView: {
        // A question at the mouse that stays while the click goes on; its
        // Yes shows the text tab (the message box's own kind).
        ShowAppMessageAt(14, 2, QStringLiteral("Переключиться на текстовый вывод для выделения текста?"),
                         QStringLiteral("Do you want to switch to rich text mode for selection?"),
                         QStringLiteral("Vuoi passare alla modalità RTF per la selezione?"), globalPos.x(),
                         globalPos.y());
        // Then what the click itself asks for.
        runPanelAction(PanelClickAction(Qt::LeftButton, QApplication::keyboardModifiers(), hit, 0), hit, globalPos);
        break;
    }
    case PanelAction::OpenKanji: InsertEntry(hit.Code); break;
    case PanelAction::OpenExtraLeft:
        if (services.OpenInExtraEntry) services.OpenInExtraEntry(hit.Code, 1);
        break;
    case PanelAction::OpenExtraRight:
        if (services.OpenInExtraEntry) services.OpenInExtraEntry(hit.Code, 2);
        break;
    case PanelAction::WordSearch:
        if (services.SendToWordSearch) services.SendToWordSearch(hit.Code);
        break;
    case PanelAction::AddToDrill:
        if (services.AddKanjiToDrill) services.AddKanjiToDrill(hit.Code);
        break;
    case PanelAction::WordCard:
        if (services.ShowWordCard) services.ShowWordCard(-hit.Code, globalPos + QPoint(20, -30));
        break;
    case PanelAction::Pronounce:
        if (services.Pronounce) services.Pronounce(hit.SpeakerT, hit.SpeakerW);
        break;
    case PanelAction::PopupMenu: PopupEntryMenu(globalPos); break;
    case PanelAction::Nothing: break;
    }
}

void TEntry::PopupEntryMenu(const QPoint& globalPos) {
    EntryPopupMenu->clear();
    const int kanji = KAI;
    QAction* print = EntryPopupMenu->addAction(QString(), this, [this] { PrintingClick(false); });
    print->setObjectName(QStringLiteral("BWPrintFromMenu"));
    QAction* colour = EntryPopupMenu->addAction(QString(), this, [this] { PrintingClick(true); });
    colour->setObjectName(QStringLiteral("ColorPrintFromMenu"));
    for (QAction* a : {print, colour}) a->setEnabled(KAI > 0);
    if (services.EntryFormatClick)
        EntryPopupMenu->addAction(QString(), this, &TEntry::EntryFormatClick)
            ->setObjectName(QStringLiteral("EntryFormat"));
    EntryPopupMenu->addSeparator();
    QAction* rename = EntryPopupMenu->addAction(QString(), this, &TEntry::RenameKanji);
    rename->setObjectName(QStringLiteral("RenameMenuItem"));
    rename->setEnabled(m_containerTag == 0 && CurrentKanji > 0 && !NotInTheDatabase);
    EntryPopupMenu->addAction(QString(), this, [kanji] { QApplication::clipboard()->setText(CodeToText(kanji)); })
        ->setObjectName(QStringLiteral("CopyToClipboard"));
    EntryPopupMenu->addAction(QString(), this, [kanji] {
                                  QClipboard* c = QApplication::clipboard();
                                  c->setText(c->text() + CodeToText(kanji));
                              })
        ->setObjectName(QStringLiteral("AddToClipboard"));
    if (services.ShowPlainTextTab)
        EntryPopupMenu->addAction(Tr3(QStringLiteral("Текстовый вывод"), QStringLiteral("Plain text"),
                                      QStringLiteral("Testo semplice")),
                                  this, [this] { services.ShowPlainTextTab(); })
            ->setObjectName(QStringLiteral("PlainTextMenuItem"));
    if (m_containerTag == 0) {
        EntryPopupMenu->addSeparator();
        const QString names[3][3] = {
            {QStringLiteral("В одну колонку"), QStringLiteral("One column"), QStringLiteral("Una colonna")},
            {QStringLiteral("В две колонки"), QStringLiteral("Two columns"), QStringLiteral("Due colonne")},
            {QStringLiteral("В три колонки"), QStringLiteral("Three columns"), QStringLiteral("Tre colonne")}};
        for (int level = 2; level <= 4; ++level) {
            const auto& n = names[level - 2];
            QAction* a = EntryPopupMenu->addAction(Tr3(n[0], n[1], n[2]), this, [this, level] {
                if (services.ChangeEntrySize) services.ChangeEntrySize(level);
                else SetUnfoldingLevel(level);
            });
            a->setObjectName(QStringLiteral("EntrySize%1").arg(level));
            a->setCheckable(true);
            a->setChecked(UnfoldingLevel == level);
        }
    }
    if (services.ConfigureEntryMenu) services.ConfigureEntryMenu(EntryPopupMenu, m_containerTag);
    SwitchMenuLanguage();
    EntryPopupMenu->popup(globalPos);
}

void TEntry::SwitchMenuLanguage() {
    static const struct {
        const char* name;
        const char *en, *ru, *it;
    } texts[] = {
        {"BWPrintFromMenu", "Print out", "Распечатать", "Stampare"},
        {"ColorPrintFromMenu", "Print in color", "Цветная печать", "Stampa a colori"},
        {"EntryFormat", "Edit entry format", "Формат статьи", "Modifica il formato della voce"},
        {"CloneEntryLeft", "Extra entry (left)", "Доп. статья слева", "Extra entry on the left"},
        {"CloneEntryRight", "Extra entry (right)", "Доп. статья справа", "Extra entry on the right"},
        {"RenameMenuItem", "Rename", "Переименовать", "Rinomina"},
        // The items' own captions say "kanji"; the language switch gives them these.
        {"CopyToClipboard", "Copy to clipboard", "Скопировать знак в буфер", "Copia negli appunti"},
        {"AddToClipboard", "Add to clipboard", "Добавить знак в буфер", "Aggiungi agli appunti"},
        {"PasteFromClipboard", "Paste from clipboard", "Вставить из буфера", "Incolla dagli appunti"},
        {"WebSearch", "Web search for kanji", "Поиск иероглифа в WWW", "Ricerca Web per kanji"},
        {"SaveImage1", "Save kanji image", "Сохранить изображение", "Salva l'immagine del kanji"},
        {"SearchInWikipedia", "Search in Wikipedia", "В японской Википедии", "Cerca in Wikipedia"},
        {"SearchInYahooJapan", "Search over Japanese Web", "В японском Интернете", "Cerca nel web giapponese"},
        {"SearchInYahooJapanDic", "Search in Yahoo! Japan dictionaries", "В словарях от Yahoo! Japan",
         "Cerca su Yahoo! dizionari giapponesi"},
    };
    for (const auto& t : texts) {
        const QString name = QString::fromLatin1(t.name);
        const QString text = Tr3(QString::fromUtf8(t.ru), QString::fromUtf8(t.en), QString::fromUtf8(t.it));
        for (QMenu* sub : EntryPopupMenu->findChildren<QMenu*>(name)) sub->setTitle(text);
        for (QAction* a : EntryPopupMenu->findChildren<QAction*>(name)) a->setText(text);
    }
}

void TEntry::PrintingClick(bool inColour) {
    if (KAI < 1) return;
    entryprint::PrintEntry(*this, inColour);
}

void TEntry::EntryFormatClick() {
    if (services.EntryFormatClick) services.EntryFormatClick();
}

bool TEntry::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!RenamingPanel->isHidden()) return false;
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Ctrl+Home and Ctrl+End: the first and the last kanji of an extra
    // entry's history (the main entry keeps no history of its own here).
    if (m == Qt::ControlModifier && (key == Qt::Key_Home || key == Qt::Key_End)) {
        if (m_containerTag == 0 || KanjiRow.size() < 2) return false;
        const int to = key == Qt::Key_Home ? 1 : int(KanjiRow.size()) - 1;
        if (KanjiRow.value(to) < 1) return false;
        KanjiRowPointer = to;
        SteppingThroughHistory = true;
        InsertEntry(KanjiRow.value(to));
        SteppingThroughHistory = false;
        return true;
    }
    if (NotInTheDatabase) return false;
    const bool shift = m == Qt::ShiftModifier;
    bool up = false, down = false, home = false, end = false;
    if (m == Qt::NoModifier || shift) {
        up = key == Qt::Key_Up;
        down = key == Qt::Key_Down;
        home = key == Qt::Key_Home;
        end = key == Qt::Key_End;
    } else if (m == Qt::AltModifier) {
        up = key == Qt::Key_W;
        down = key == Qt::Key_S;
    }
    if (!(up || down || home || end)) return false;
    QList<int> edges;
    QScrollArea* box = scrollTarget(shift, &edges);
    if (!box) return false;
    QScrollBar* bar = box->verticalScrollBar();
    const int from = box->widget()->property("from").toInt();
    if (home) bar->setValue(0);
    else if (end) bar->setValue(bar->maximum());
    else {
        // Lines of this box, relative to its picture part.
        QList<int> own;
        for (int e : edges)
            if (e > from) own << e - from;
        const int top = bar->value();
        if (down) {
            int target = bar->maximum();
            for (int e : own)
                if (e - 1 > top) {
                    target = e - 1;
                    break;
                }
            bar->setValue(target);
        } else {
            int target = 0;
            for (int e : own)
                if (e - 1 < top) target = e - 1;
            bar->setValue(target);
        }
    }
    return true;
}

QScrollArea* TEntry::scrollTarget(bool shift, QList<int>* edges) const {
    // The first kun box, unless Shift is held or its content fits: then the
    // names with Shift, else the last meaning box that overflows, and the
    // names only when nothing else is left to scroll.
    auto overflows = [](QScrollArea* b) { return b && !b->isHidden() && b->verticalScrollBar()->maximum() > 0; };
    if (!shift && overflows(KPanelScrollBox)) {
        if (edges) *edges = m_kunPaint.LineBottoms;
        return KPanelScrollBox;
    }
    QScrollArea* box = nullptr;
    if (shift && overflows(NPanelScrollBox)) box = NPanelScrollBox;
    else {
        for (QScrollArea* b : MBoxes)
            if (b != NPanelScrollBox && overflows(b)) box = b;
        if (!box && overflows(NPanelScrollBox)) box = NPanelScrollBox;
    }
    // The names are drawn in the meaning picture, so they share its line edges.
    if (edges) *edges = m_meaningPaint.LineBottoms;
    return box;
}

bool TEntry::FrameMouseWheel(int delta, const QPoint& posInEntry) {
    if (delta == 0 || NotInTheDatabase || !RenamingPanel->isHidden()) return false;
    // Below the middle of the splitter the wheel turns to the meanings, as Shift does for the keys.
    const bool lower = !PanelSplitter->isHidden() &&
                       posInEntry.y() > PanelSplitter->mapTo(this, QPoint(0, PanelSplitter->height() / 2)).y();
    QScrollArea* box = scrollTarget(lower, nullptr);
    if (!box) return false;
    QScrollBar* bar = box->verticalScrollBar();
    // The wheel moves by its own step and stays there: no snap to a line.
    const int value = std::clamp(bar->value() + (delta < 0 ? WheelStep : -WheelStep), 0, bar->maximum());
    box->setProperty("restedAt", value);
    m_wheelMoving = true;
    bar->setValue(value);
    m_wheelMoving = false;
    return true;
}

void TEntry::wheelEvent(QWheelEvent* event) {
    if (FrameMouseWheel(event->angleDelta().y(), event->position().toPoint())) event->accept();
    else QFrame::wheelEvent(event);
}

void TEntry::mousePressEvent(QMouseEvent* event) {
    if (services.HideWordCard) services.HideWordCard();
    QFrame::mousePressEvent(event);
}

// The background (header, headings, the space between boxes): the right
// button opens the menu as it does over the pictures.
void TEntry::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = actingButton(event->button());
    if (button == Qt::RightButton || button == Qt::LeftButton)
        FormMouseUp(button, event->globalPosition().toPoint(), redFrameShown());
    else QFrame::mouseReleaseEvent(event);
}

void TEntry::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers())) QFrame::keyPressEvent(event);
}

// ------------------------------------------------------------------ renaming

QString TEntry::userName(int nomer) const { return services.UserName ? services.UserName(nomer) : UserNameOf(nomer); }

void TEntry::RenameKanji() {
    if (CurrentKanji < 1) return;
    // From the details or plain-text tab the panel would open out of sight;
    // switching first also lets the tab's redraw happen before the panel.
    if (services.ShowEntryTab) services.ShowEntryTab();
    for (QScrollArea* box : KBoxes + MBoxes) box->hide();
    for (QFrame* line : Partition) line->hide();
    PanelSplitter->hide();
    // The heading's rules and reading picture would show through the panel.
    InCompoundsLabel->hide();
    InCompoundsBevel1->hide();
    InCompoundsBevel2->hide();
    CompoundReadingImage->hide();
    m_renamingInitial = NickVariantsForRenaming(CurrentKanji);
    for (int i = 0; i < 3; ++i) {
        RenamingEdit[i]->setText(m_renamingInitial[i]);
        RenamingEdit[i]->setToolTip(m_renamingInitial[i]);
    }
    RenamingButton->setEnabled(!RenamingEdit[0]->text().isEmpty());
    RenamingPanel->setGeometry(10, std::max(114, m_onBottom + 4), std::max(300, width() - 23), 190);
    // Centred over the first edit box, but never left of the panel: a label
    // wider than the panel (the Russian one is) would start left of it and
    // lose its first letters.
    const QRect first = RenamingEdit[0]->geometry();
    RenamingLabel->move(std::max(0, first.x() + (first.width() - RenamingLabel->width()) / 2), 12);
    RenamingPanel->show();
    RenamingPanel->raise();
}

void TEntry::RenamingButtonClick() {
    if (RenamingPanel->isHidden()) return;
    const std::array<QString, 3> edits = {RenamingEdit[0]->text(), RenamingEdit[1]->text(), RenamingEdit[2]->text()};
    if (edits[0].isEmpty() && edits != m_renamingInitial) return;  // "Save" is off without a first meaning
    ApplyKanjiRenaming(CurrentKanji, m_renamingInitial, edits);
    RenamingPanel->hide();
    InsertEntry(CurrentKanji);
}

void TEntry::RenamingCancelButtonClick() { InsertEntry(CurrentKanji); }

bool TEntry::renamingPanelVisible() const { return !RenamingPanel->isHidden(); }

// ------------------------------------------------------------------ accessors

QString TEntry::gradeCaption() const { return !GradeImage->isHidden() ? GradeImage->text() : QString(); }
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
QString TEntry::inCompoundsText() const { return InCompoundsLabel->text(); }
bool TEntry::inCompoundsVisible() const { return !InCompoundsLabel->isHidden(); }
bool TEntry::notInDBVisible() const { return !NotInDBRectangle->isHidden(); }
QStringList TEntry::noticeTexts() const {
    QStringList s;
    if (!!NotInDBRectangle->isHidden()) return s;
    s << NotInDBLabel->text() << DataTakenLabel->text();
    if (!JIS0212Label->isHidden()) s << JIS0212Label->text();
    if (!JIS0213Label->isHidden()) s << JIS0213Label->text();
    return s;
}
QStringList TEntry::provisionalTexts() const { return NotInTheDatabase ? m_provisional : QStringList(); }
