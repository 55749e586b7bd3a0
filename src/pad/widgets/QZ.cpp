/*
 * Builds the drawing pad's frame, lays out its first geometry and joins its controls to the
 * drawing session. Buttons, keys and the wheel ask the session for a change; the session's signals
 * then bring the frame to redraw its layers and result cells. A drill mode shares the same
 * widgets: it changes what the search button does, hides the pad's own results and may take a
 * press before the canvas makes a stroke of it. Work outside the pad goes through optional
 * callbacks, tested before use. Texts are rewritten in place on a language switch, while the
 * options menu is filled anew.
 */
#include "pad/widgets/QZ.h"
#include "pad/widgets/QZFrameShared.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/widgets/GradePicture.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecogniserState.h"
#include "pad/KanaCellText.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>

namespace pad {

namespace {

constexpr int CanvasX = 10;
constexpr int CanvasY = 17;
constexpr int CanvasSide = 240;     // the rectangle as first made; the layout sizes it
// The canvas sits inside the rectangle's one-pixel border, so its side is two less: 240 gives 238,
// placed one pixel in from the rectangle on both axes.
constexpr int FieldSide = CanvasSide - 2;


// The hint's bracket: a line down its left side and along its foot.
class BracketShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Coordinates run from 0 to size minus 1, so the foot is drawn at height() - 1; at height() it
    // would fall outside the widget and be clipped away.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0x80, 0, 0), 1));
        p.drawLine(0, 0, 0, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

}  // namespace

// The frame.

TQZ::TQZ(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("QZPad"));
    // The pad needs the keyboard focus for its undo, redo and clear keys, and a click on it gives
    // it that focus.
    setFocusPolicy(Qt::ClickFocus);
    // A child widget does not paint its palette's window colour by itself; without this the grey
    // set below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
    setPalette(pal);

    // Siblings stack in the order they are made: the bordered rectangle first, the canvas over it,
    // the word number over the canvas. Making them in another order would hide the strokes or the
    // number.
    m_canvasFrame = new QFrame(this);
    m_canvasFrame->setObjectName(QStringLiteral("GamenRectangle"));
    m_canvasFrame->setGeometry(CanvasX, CanvasY, CanvasSide, CanvasSide);
    m_canvasFrame->setStyleSheet(QStringLiteral("border: 1px solid #505050;"));
    Gamen = new TGamen(Session, this);
    Gamen->setGeometry(CanvasX + 1, CanvasY + 1, FieldSide, FieldSide);
    // The session is told the canvas's own size, not the bordered rectangle's, so this pair has to
    // stay in step with the geometry set just above.
    Session.SetFieldSize(FieldSide, FieldSide);
    NumberInWordLabel = new QLabel(this);
    NumberInWordLabel->setObjectName(QStringLiteral("NumberInWordLabel"));
    {
        QFont f = NumberInWordLabel->font();
        // A tenth of the field's side, with 10 pixels as the floor: 238 gives 23.
        f.setPixelSize(std::max(10, FieldSide / 10));
        NumberInWordLabel->setFont(f);
    }
    // Crimson at a quarter's opacity: the number must not hide the strokes under it.
    NumberInWordLabel->setStyleSheet(QStringLiteral("color: rgba(220, 20, 60, 64); background: transparent;"));
    NumberInWordLabel->setGeometry(CanvasX + 6, CanvasY + 2, FieldSide / 4, FieldSide / 8);
    // The label lies over the canvas's corner; without this a stroke begun there would press the
    // label and not the canvas.
    NumberInWordLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    NumberInWordLabel->hide();

    const auto button = [this](const char* name, int x, int y, int w) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, w, 25);
        // Clicking a button must not take the focus from the pad, or the shortcuts in
        // keyPressEvent would stop working after the first click.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    QuilloRedoButton = button("QuilloRedoButton", 10, 267, 61);
    QuilloUndoButton = button("QuilloUndoButton", 78, 267, 61);
    QuilloClearButton = button("QuilloClearButton", 146, 267, 104);
    QuilloSearchButton = button("QuilloSearchButton", 10, 298, 61);
    // In Search's place while a drill has a word drawn character by character.
    DrawNextKanjiButton = button("DrawNextKanjiButton", 10, 298, 61);
    DrawNextKanjiButton->setStyleSheet(
        QStringLiteral("QPushButton { color: crimson; } QPushButton:disabled { color: palette(mid); }"));
    {
        QFont f = DrawNextKanjiButton->font();
        f.setPointSize(f.pointSize() + 2);
        DrawNextKanjiButton->setFont(f);
    }
    DrawNextKanjiButton->setEnabled(false);
    DrawNextKanjiButton->hide();
    QuilloSaveButton = button("QuilloSaveButton", 78, 298, 61);
    QuilloOptionsButton = button("QuilloOptionsButton", 146, 298, 104);

    // All twelve cells are made at once and eight shown at first. A 48 pixel cell at a step of 50
    // leaves a gap of 2. The index in RadCells is also the index of the radical in the session's
    // result, which the handlers below rely on.
    for (int i = 0; i < 12; ++i) {
        auto* c = new TPadCell(48, 36, this);
        c->setObjectName(QStringLiteral("RadImage%1").arg(i + 1));
        c->move(258, TheT + i * 50);
        c->setVisible(i < 8);
        // ButtonClicked is used here, not Clicked, because the settings give the other buttons and
        // the modifier keys their own actions. A cell with no code does not report clicks, so an
        // empty one stays silent.
        c->ButtonClicked = [this, i](Qt::MouseButton b, Qt::KeyboardModifiers m) { radicalClicked(i, b, m); };
        c->Entered = [this, i] { radicalHover(i); };
        c->Left = [this] {
            if (HideRadicalHint)
                HideRadicalHint();
        };
        RadCells.push_back(c);
    }
    KanjiImage = new TPadCell(58, 46, this);
    KanjiImage->setObjectName(QStringLiteral("KanjiImage"));
    // This overrides the font size of 46 given to the constructor: 58 / 1.2 rounds to 48 pixels,
    // and it grows with the cell. The painting still shrinks a glyph whose ink would come too near
    // the frame.
    KanjiImage->WidthPerPixel = 1.2;
    KanjiImage->move(10, 330);
    for (size_t i = 0; i < NickLabel.size(); ++i) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QStringLiteral("NickLabel%1").arg(i));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setMargin(0);
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        NickLabel[i] = l;
    }
    KanaImage = new TPadCell(44, 34, this);
    KanaImage->setObjectName(QStringLiteral("KanaImage"));
    KanaImage->WidthPerPixel = 1.2;
    KanaImage->move(210, 337);
    KanaImage->hide();
    QuilloKanaLabel = new QLabel(this);
    QuilloKanaLabel->setObjectName(QStringLiteral("QuilloKanaLabel"));
    {
        QFont f = QuilloKanaLabel->font();
        f.setFamily(QStringLiteral("Tahoma"));
        f.setPixelSize(15);
        QuilloKanaLabel->setFont(f);
    }
    QuilloKanaLabel->hide();
    QuilloKanaLabel2 = new QLabel(this);
    QuilloKanaLabel2->setObjectName(QStringLiteral("QuilloKanaLabel2"));
    QuilloKanaLabel2->hide();
    ClickOnKanjiShape = new BracketShape(this);
    ClickOnKanjiShape->setObjectName(QStringLiteral("ClickOnKanjiShape"));
    ClickOnKanjiShape->setAttribute(Qt::WA_TransparentForMouseEvents);
    ClickOnKanjiShape->hide();
    ClickOnKanjiLabel = new QLabel(this);
    ClickOnKanjiLabel->setObjectName(QStringLiteral("ClickOnKanjiLabel"));
    ClickOnKanjiLabel->setStyleSheet(QStringLiteral("color: maroon; background: transparent;"));
    ClickOnKanjiLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    ClickOnKanjiLabel->hide();
    {
        // The cells' font: without it they show glyph pictures.
        const QString family = BaseKanjiFont().Font.Family;
        // An empty family name does not count as missing; the flag is set when a name is known and
        // the system has no such font.
        KanaFontMissing = !family.isEmpty() && !FontFoundInSystem(family, false);
    }
    QuilloOrLabel = new QLabel(this);
    {
        // Pixels, as the pad's other labels: at 11 points "Oppure:" runs
        // under the first further candidate.
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(11);
        QuilloOrLabel->setFont(f);
    }
    QuilloOrLabel->setGeometry(10, 404, 20, 20);
    QuilloOrLabel->hide();
    for (int i = 0; i < 4; ++i) {
        auto* c = new TPadCell(36, 35, this);
        c->setObjectName(QStringLiteral("TwinKanjiImage%1").arg(i + 1));
        // The kanji as large as the cell lets it be (35 pixels, less when wider).
        c->WidthPerPixel = 36.0 / 35.0;
        c->CellFont.Family = QStringLiteral("Tahoma");
        c->move(32 + i * 46, 396);
        c->hide();
        TwinKanjiImage[size_t(i)] = c;
    }
    // Made after the result cells, so it stacks above them. The word's labels and its search
    // button are its children and are shown or hidden with it.
    KanaWordLayout = new QWidget(this);
    KanaWordLayout->setObjectName(QStringLiteral("KanaWordLayout"));
    // It covers the cells it stands in for.
    KanaWordLayout->setAutoFillBackground(true);
    KanaWordLayout->hide();
    KanaWordLabel = new QLabel(KanaWordLayout);
    KanaWordLabel->setObjectName(QStringLiteral("KanaWordLabel"));
    KanaWordTranscriptionLabel = new QLabel(KanaWordLayout);
    KanaWordTranscriptionLabel->setObjectName(QStringLiteral("KanaWordTranscriptionLabel"));
    KanaTypeLabel = new QLabel(KanaWordLayout);
    KanaTypeLabel->setObjectName(QStringLiteral("KanaTypeLabel"));
    KanaWordSearchButton = new QPushButton(KanaWordLayout);
    KanaWordSearchButton->setObjectName(QStringLiteral("KanaWordSearchButton"));
    KanaWordSearchButton->setFocusPolicy(Qt::NoFocus);
    connect(KanaWordSearchButton, &QPushButton::clicked, this, [this] { KanaWordSearchButtonClick(); });
    QuilloPartialSearchCheckBox = new QCheckBox(this);
    QuilloPartialSearchCheckBox->setObjectName(QStringLiteral("QuilloPartialSearchCheckBox"));
    QuilloPartialSearchCheckBox->setGeometry(10, 444, 300, 20);
    QuilloPartialSearchCheckBox->setFocusPolicy(Qt::NoFocus);
    QuilloShowEntriesCheckBox = new QCheckBox(this);
    QuilloShowEntriesCheckBox->setObjectName(QStringLiteral("QuilloShowEntriesCheckBox"));
    QuilloShowEntriesCheckBox->setGeometry(10, 464, 300, 20);
    QuilloShowEntriesCheckBox->setFocusPolicy(Qt::NoFocus);
    setMinimumSize(310, 490);

    QuilloOptionsMenu = new QMenu(this);
    // Connected once: the items are made anew at every language switch.
    connect(QuilloOptionsMenu, &QMenu::aboutToShow, this, [this] { updateOptionsMenuItems(); });
    QuilloPopupMenu = new QMenu(this);
    // The button gets no menu of its own: Qt would open that right at the button, whereas the
    // clicked handler further down chooses the place itself.
    QuilloOptionsButton->setMenu(nullptr);

    // Undo and redo stop the click hint and then speak to the session alone; the canvas and the
    // buttons follow through the session's signals.
    connect(QuilloUndoButton, &QPushButton::clicked, this, [this] {
        QuilloStopClickOnKanjiLabel();
        Session.Undo();
    });
    connect(QuilloRedoButton, &QPushButton::clicked, this, [this] {
        QuilloStopClickOnKanjiLabel();
        Session.Restore();
    });
    Gamen->PenPressed = [this] {
        if (HideWindowHints)
            HideWindowHints();
        QuilloStopClickOnKanjiLabel();
    };
    Gamen->PressTaken = [this](QMouseEvent* e) { return GamenMouseDown(e); };
    // The second half of a click that moves the drill on. GamenMouseDown sets m_advanceClick at
    // the press, and the step is taken here when the button comes up. The flag is dropped first,
    // so a later release does not advance again.
    Gamen->Released = [this] {
        if (!m_advanceClick)
            return;
        m_advanceClick = false;
        UnderlyingLayerMouseUp();
    };
    Gamen->StrokeEnding = [this] {
        // Drawn while an answered question shows: the drill goes on to its open one.
        if (m_drillMode && DrillPenLifted)
            DrillPenLifted();
    };
    // The drill hears of the clearing after the pad is empty, so its callback does not meet the
    // old strokes.
    connect(QuilloClearButton, &QPushButton::clicked, this, [this] {
        ClearAll();
        if (m_drillMode && DrillCleared)
            DrillCleared();
    });
    connect(DrawNextKanjiButton, &QPushButton::clicked, this, [this] { DrawNextKanjiButtonClick(); });
    // One button with two jobs. The mode is read at the click, so SetDrillMode need not reconnect
    // anything; in a drill with no kanji recognised (bestKanji 0) the click does nothing.
    connect(QuilloSearchButton, &QPushButton::clicked, this, [this] {
        if (m_drillMode) {
            // "Entry": the entry of the kanji drawn.
            if (InsertEntry && Session.Result().bestKanji > 0)
                InsertEntry(Session.Result().bestKanji);
            return;
        }
        QuilloSearchButtonClick();
    });
    connect(QuilloSaveButton, &QPushButton::clicked, this, [this] { QuilloSaveButtonClick(); });
    connect(QuilloOptionsButton, &QPushButton::clicked, this, [this] {
        // Left of the button and below it, so the menu does not hide the pad's buttons.
        const QPoint b = QuilloOptionsButton->mapTo(window(), QPoint(0, 0));
        // Offsets count from the button's top left corner: with the first height of 25, going 60
        // down leaves 35 pixels free under the button.
        QuilloOptionsMenu->popup(window()->mapToGlobal(QPoint(b.x() - 50, b.y() + 60)));
    });
    // The settings are copied whole, one field is changed and the copy is put back, so the other
    // fields survive. The session has the new value before SettingsChanged passes it on.
    // ApplySettings blocks this signal while it sets the boxes itself.
    connect(QuilloPartialSearchCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        QuilloSettings s = Session.Settings();
        s.PartialSearch = on;
        Session.SetSettings(s);
        if (SettingsChanged)
            SettingsChanged(s);
    });
    connect(QuilloShowEntriesCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        QuilloSettings s = Session.Settings();
        s.ShowEntries = on;
        Session.SetSettings(s);
        if (SettingsChanged)
            SettingsChanged(s);
    });
    // The best kanji and the four further candidates answer a click alike; the cell passes its own
    // code, so one handler serves all five.
    const auto kanjiClick = [this](int kanji, Qt::KeyboardModifiers mods) { kanjiClicked(kanji, mods); };
    KanjiImage->Clicked = kanjiClick;
    for (TPadCell* c : TwinKanjiImage)
        c->Clicked = kanjiClick;

    connect(&Session, &PadSession::LayersChanged, this, [this] { showLayers(); });
    connect(&Session, &PadSession::ResultChanged, this, [this] { showResult(); });
    // The red unrecognised stroke vanishes in a second, or blinks and vanishes.
    QuilloTimer.setInterval(200);
    // A new unrecognised stroke starts the count of ticks again, even while an earlier one is
    // still blinking. At 200 ms a tick, five ticks make a second. Blinking values other than 0 and
    // 1 start no timer.
    connect(&Session, &PadSession::UnrecognisedStroke, this, [this] {
        m_blinkTicks = 0;
        if (Session.Settings().Blinking == 0 || Session.Settings().Blinking == 1) {
            m_strokeBlinking = true;
            QuilloTimer.start();
        }
    });
    connect(&QuilloTimer, &QTimer::timeout, this, [this] { QuilloTimerTick(); });
    // These calls come last because they touch nearly every child made above. The texts go first,
    // since retranslate creates the option menu's items; ApplySettings then sizes the layout, and
    // the buttons take their enabled state at the end.
    retranslate();
    ApplySettings(QuilloSettings{});
    updateButtons();
}

void TQZ::retranslate()
{
    // Can run any number of times: widget texts are overwritten in place, and the menu is emptied
    // before it is filled. Where just two wordings exist, language 2 takes the Russian one and all
    // others the English.
    const int l = InterfaceLanguage;
    QuilloRedoButton->setText(tr3(l, "Restore", "Восстановить", "Ripristina"));
    QuilloUndoButton->setText(tr3(l, "Erase", "Стереть", "Cancella"));
    QuilloClearButton->setText(tr3(l, "Clear", "Очистить", "Pulisci"));
    writeSearchButtonText();
    DrawNextKanjiButton->setText(tr3(l, "Next", "Дальше", "Next"));
    DrawNextKanjiButton->setToolTip(
        tr3(l, "Save it and draw the next kanji<br>or kana character in the word<k>Ctrl+Space",
            "Запомнить и перейти к рисованию<br>следующего иероглифа или знака<br>каны в этом слове<k>Ctrl+Space",
            "Save it and draw the next kanji<br>or kana character in the word<k>Ctrl+Space"));
    QuilloSaveButton->setText(tr3(l, "Save", "Сохранить", "Salva"));
    QuilloOptionsButton->setText(tr3(l, "Options", "Опции", "Opzioni"));
    QuilloOrLabel->setText(tr3(l, "Or:", "Либо:", "Oppure:"));
    QuilloRedoButton->setToolTip(tr3(l, "Restoring the erased stroke<k>Ctrl+Shift+Z",
                                     "Возвращение стертого штриха<k>Ctrl+Shift+Z",
                                     "Ripristina i tratti cancellati<k>Ctrl+Shift+Z"));
    QuilloUndoButton->setToolTip(tr3(l, "Deleting the last stroke<k>Ctrl+Z", "Удаление последнего штриха<k>Ctrl+Z",
                                     "Elimina l'ultimo tratto<k>Ctrl+Z"));
    QuilloClearButton->setToolTip(tr3(l, "Deleting all the strokes<k>Esc", "Удаление всех штрихов<k>Esc",
                                      "Elimina tutti i tratti<k>Esc"));
    QuilloSaveButton->setToolTip(tr3(l, "Saving the drawn strokes<br>in a WKS file",
                                     "Сохранение нарисованного<br>в файле формата WKS",
                                     "Salva i tratti disegnati<br>in un file WKS"));
    KanaWordSearchButton->setText(tr3(l, "Search for words with this reading", "Искать слова с таким чтением",
                                      "Search for words with this reading"));
    // The script label and the sizes follow the language.
    if (!m_shownWord.isEmpty())
        DrawKanaWord(m_shownWord, m_shownScripts);
    Gamen->Caption = tr3(l, "Draw your kanji here", "Рисуйте здесь", "Disegna qui");
    KanjiImage->Caption = l == 2 ? QStringLiteral("Кандзи") : QStringLiteral("Kanji");
    KanaImage->Caption = l == 2 ? QStringLiteral("Кана") : QStringLiteral("Kana");
    // Must follow the line that sets the kanji caption, since the fit measures that text in the
    // kanji cell. The kana cell is given the result, so both captions have letters of the same
    // size even when the cells differ.
    KanaImage->CaptionPixels = KanjiImage->CaptionFit(KanjiImage->Caption);
    // Caption is a plain field and writing it repaints nothing, so both cells are asked to redraw.
    KanjiImage->update();
    KanaImage->update();
    showRadicalLetters();
    if (ClickOnKanjiTag >= -3) {
        // The running hint in the new language.
        ClickOnKanjiLabel->setText(l == 2 ? QStringLiteral(" Статья открывается по щелчку")
                                          : QStringLiteral(" Click on kanji to see its entry"));
        // The wordings differ in length; without a new size the longer one would be cut off at the
        // old width.
        ClickOnKanjiLabel->adjustSize();
    }
    QuilloPartialSearchCheckBox->setText(tr3(l, "Instantly search for kanji by radicals",
                                             "Сразу искать иероглифы по радикалам",
                                             "Ricerca istantanea dei kanji per radicali"));
    QuilloShowEntriesCheckBox->setText(tr3(l, "Instantly show dictionary entries",
                                           "Сразу выводить словарные статьи",
                                           "Mostra istantaneamente le voci del dizionario"));
    // Clearing deletes the actions the menu owns, along with their connections. The QuilloOM
    // pointers and m_helpItems point at deleted objects from here until they are set again below,
    // so nothing may use them in between.
    QuilloOptionsMenu->clear();
    QAction* settings = QuilloOptionsMenu->addAction(tr3(l, "Quillo settings", "Установки Quillo", "Impostazioni Quillo"));
    settings->setObjectName(QStringLiteral("QuilloOMSettings"));
    connect(settings, &QAction::triggered, this, [this] {
        if (OpenSettings)
            OpenSettings();
    });
    QuilloOptionsMenu->addSeparator();
    QuilloOMSplit = QuilloOptionsMenu->addAction(tr3(l, "Split radicals", "Разбить радикалы на мелкие", "Scomponi i radicali"));
    QuilloOMSplit->setObjectName(QStringLiteral("QuilloOMSplit"));
    connect(QuilloOMSplit, &QAction::triggered, this, [this] { QuilloOMSplitClick(); });
    // The language's own wording; opening the menu rewrites it for the
    // pad's state.
    QuilloOMColor = QuilloOptionsMenu->addAction(
        tr3(l, "Highlight radicals by colors", "Выделить радикалы цветами", "Evidenzia radicali per colore"));
    QuilloOMColor->setObjectName(QStringLiteral("QuilloOMColor"));
    connect(QuilloOMColor, &QAction::triggered, this, [this] { QuilloOMColorClick(); });
    QuilloOMRebuild = QuilloOptionsMenu->addAction(tr3(l, "Rebuild all radicals", "Укрупнить радикалы", "Riassembla tutti i radicali"));
    QuilloOMRebuild->setObjectName(QStringLiteral("QuilloOMRebuild"));
    connect(QuilloOMRebuild, &QAction::triggered, this, [this] { Session.RebuildAll(); });
    QuilloOMAllow = QuilloOptionsMenu->addAction(tr3(l, "Remove disallowance", "Убрать все блокировки", "Rimuovi la negazione"));
    QuilloOMAllow->setObjectName(QStringLiteral("QuilloOMAllow"));
    connect(QuilloOMAllow, &QAction::triggered, this, [this] { Session.AllowAll(); });
    QAction* load = QuilloOptionsMenu->addAction(tr3(l, "Load from file", "Загрузить из файла", "Carica da file"));
    load->setObjectName(QStringLiteral("QuilloOMLoad"));
    connect(load, &QAction::triggered, this, [this] {
        // An empty path means the choice was cancelled, whether it came from the callback or from
        // the file dialog.
        const QString path = AskOpenPath ? AskOpenPath()
                                         : QFileDialog::getOpenFileName(this, filedialogs::For(filedialogs::Dialog::OpenDrawing).title, QString(),
                                                                        filedialogs::For(filedialogs::Dialog::OpenDrawing).filter);
        if (!path.isEmpty())
            OpenDrawing(path);
    });
    QAction* helpSeparator = QuilloOptionsMenu->addSeparator();
    QAction* help = QuilloOptionsMenu->addAction(tr3(l, "Help", "Справка", "Aiuto"));
    help->setObjectName(QStringLiteral("QuilloOMHelp"));
    connect(help, &QAction::triggered, this, [this] {
        if (ShowHelpChapter)
            ShowHelpChapter(QStringLiteral("quillo.htm"));
    });
    QAction* cursive = QuilloOptionsMenu->addAction(tr3(l, "List of cursive", "Список скорописи", "Lista di corsivo"));
    cursive->setObjectName(QStringLiteral("QuilloOMCursive"));
    connect(cursive, &QAction::triggered, this, [this] {
        if (ShowHelpDocument)
            ShowHelpDocument(3);
    });
    QAction* macros = QuilloOptionsMenu->addAction(tr3(l, "List of macros", "Список макросов", "Lista di tracce grafiche"));
    macros->setObjectName(QStringLiteral("QuilloOMMacros"));
    connect(macros, &QAction::triggered, this, [this] {
        if (ShowHelpDocument)
            ShowHelpDocument(4);
    });
    // The separator is kept with the three help items so that all four can be treated as one
    // group.
    m_helpItems = {helpSeparator, help, cursive, macros};
    // Needs the new pointers, so it comes after the last item is made. It also puts the
    // state-dependent wording in place without waiting for the menu to open.
    updateOptionsMenuItems();
}

void TQZ::writeSearchButtonText()
{
    const int l = InterfaceLanguage;
    // The text depends on both the language and the mode, so retranslate and SetDrillMode each
    // call this after changing theirs.
    if (m_drillMode) {
        QuilloSearchButton->setText(tr3(l, "Entry", "Статья", "Voce"));
        QuilloSearchButton->setToolTip(tr3(l, "Kanji dictionary entry", "Словарная статья словаря иероглифов",
                                           "Voce kanji del dizionario"));
    } else {
        QuilloSearchButton->setText(tr3(l, "Search", "Поиск", "Cerca"));
        QuilloSearchButton->setToolTip(tr3(l, "Search by radicals drawn in Quillo<k>Ctrl+K",
                                           "Поиск по радикалам,<br>нарисованным в Quillo<k>Ctrl+K",
                                           "Cerca per radicali disegnando in Quillo<k>Ctrl+K"));
    }
}

QString TQZ::KanaText(const QString& syllable)
{
    if (syllable.isEmpty())
        return {};
    const int cp = NotationToKana(syllable);
    // A syllable the conversion does not know is returned as it was written, so the caller still
    // has something to show. One QChar is enough for a kana, whose code fits in 16 bits.
    return cp > 0 ? QString(QChar(cp)) : syllable;
}

void TQZ::SetDrillMode(bool on, bool byCharacters, bool wantsKana, bool kanaWord, bool keepStrokes)
{
    // A stroke under way is never wiped from under the pen.
    const bool keep = on && m_drillMode && (keepStrokes || Session.PenIsDown()) && !Session.Layers().empty();
    // The line above reads the old m_drillMode and so has to come before this one. Strokes survive
    // only from one drill state to another: entering a drill from the plain pad, or leaving one,
    // clears them even with keepStrokes set.
    m_drillMode = on;
    // The flags are joined with on, so leaving the drill turns them all off whatever the other
    // arguments say. kanaWord counts only together with wantsKana.
    m_kanaWord = on && wantsKana && kanaWord;
    m_byCharacters = on && byCharacters;
    m_wantsKana = on && wantsKana;
    if (!keep) {
        // The last kanji and kana reported belong to the strokes about to go; kept strokes keep
        // them.
        m_reportedKanji = 0;
        m_reportedKana.clear();
    }
    // This and the next two are the recogniser's globals, not members of the pad. They are set
    // before the canvas is cleared, and go back to false when the drill ends.
    recogniser::DrillWantsKana = m_wantsKana;
    // Read by the recogniser between runs: no twin kanji, no partial search.
    recogniser::QuilloDrillMode = on;
    recogniser::DrillWordByCharacters = m_byCharacters;
    if (!keep)
        ClearAll();
    // Done for kept strokes too: hidden ones come back into view, and a click that was waiting to
    // move the drill on is called off.
    Gamen->StrokesHidden = false;
    NextClickAdvancesDrill = false;
    Gamen->InvalidatePicture();
    // The drill shows the answer; the pad's own result cells stay empty.
    KanjiImage->setVisible(!on);
    setNickLabelsShown(!on);
    QuilloPartialSearchCheckBox->setVisible(!on);
    QuilloShowEntriesCheckBox->setVisible(!on);
    DrawNextKanjiButton->setVisible(m_byCharacters);
    NumberInWordLabel->setVisible(m_byCharacters);
    QuilloSearchButton->setVisible(!m_byCharacters);
    writeSearchButtonText();
    QuilloSetSizes();
    showLargeCaptionIfEmpty();
    if (m_byCharacters && !keep) {
        PrepareForNextKanji(1);
    } else if (m_byCharacters) {
        // PrepareForNextKanji would clear the kept strokes, so here only the number goes back to
        // 1. The property holds the value DrawNextKanjiButtonClick counts on from; the text is for
        // show.
        NumberInWordLabel->setProperty("position", 1);
        NumberInWordLabel->setText(QStringLiteral("1"));
    }
    // Comes last, so the cells are filled according to the new mode and layout.
    showResult();
}

bool TQZ::GamenMouseDown(QMouseEvent* e)
{
    // Returns true when the press is used up here and must not start a stroke. Outside a drill
    // every press goes to the canvas. The order of the tests matters: the right click after input
    // comes first, then the click that leaves hidden strokes, then the refusal while a plate
    // shows.
    if (!m_drillMode)
        return false;
    // After input a right click hides the strokes (the next click moves on),
    // or moves the drill on at once. Otherwise it is any other button: it
    // draws on a tablet, whose pen may report it.
    if (e->button() == Qt::RightButton && Session.ShownStrokeCount() >= 1 && !Session.PenIsDown() && DrillNextEnabled &&
        DrillNextEnabled()) {
        if (DrillClearsCanvas && DrillClearsCanvas())
            HideAllGamenLayers();
        else if (DrillAdvance)
            DrillAdvance();
        // The click is used up even if neither callback was there to act, so it does not draw a
        // stroke.
        return true;
    }
    if (e->button() == Qt::LeftButton && NextClickAdvancesDrill) {
        // Only noted here; the clearing and the step happen at the release, through
        // Gamen->Released. The press therefore starts no stroke.
        m_advanceClick = true;
        return true;
    }
    // No drawing while the drill shows a chosen plate.
    if (DrillTimerRuns && DrillTimerRuns()) {
        // A waiting click was taken above if the button was the left one, so here the flag can
        // still be set only for another button; that press calls the wait off.
        NextClickAdvancesDrill = false;
        return true;
    }
    return false;
}

void TQZ::HideAllGamenLayers()
{
    // The strokes stay in the session and are just not shown. The canvas paints from a stored
    // picture, so the flag needs a new picture to take effect. The last line arms the next left
    // click to clear and move on.
    Gamen->StrokesHidden = true;
    Gamen->InvalidatePicture();
    NextClickAdvancesDrill = true;
}

void TQZ::UnderlyingLayerMouseUp()
{
    // SetDrillMode may have called the wait off between press and release; then the release does
    // nothing.
    if (!NextClickAdvancesDrill)
        return;
    // Dropped before the callback runs, as DrillAdvance may set up a new question and the flag
    // must not carry over into it.
    NextClickAdvancesDrill = false;
    // The hidden strokes were the answer given: the canvas starts empty.
    ClearAll();
    if (DrillAdvance)
        DrillAdvance();
}

void TQZ::FrameMouseDown(QMouseEvent* e)
{
    if (HideWindowHints)
        HideWindowHints();
    // The event's position and the canvas's geometry are both in the frame's coordinates, so they
    // compare directly. On a tablet any button counts as the pen.
    m_pressedOutside = (e->button() == Qt::LeftButton || IsTabletPC()) && !Gamen->geometry().contains(e->position().toPoint());
    m_strokeFromOutside = false;
}

void TQZ::FrameMouseMove(QMouseEvent* e)
{
    // From the frame's coordinates to the canvas's: with the canvas at (11, 18), the point (100,
    // 60) becomes (89, 42).
    const QPointF at = e->position() - QPointF(Gamen->pos());
    // Qt sends the moves to the widget that took the press, so the canvas hears nothing of this
    // drag by itself. Once the stroke has begun, each move is handed on, also when it lies outside
    // the canvas.
    if (m_strokeFromOutside) {
        Gamen->ContinueStroke(at);
        return;
    }
    // A move event carries the held buttons in buttons(); its button() is empty, so the test
    // differs from the one at the press.
    const bool held = (e->buttons() & Qt::LeftButton) || (e->buttons() != Qt::NoButton && IsTabletPC());
    if (!m_pressedOutside || !held || !Gamen->rect().contains(at.toPoint()))
        return;
    // Dragged onto the canvas: the stroke starts where it came in.
    m_pressedOutside = false;
    // A press made up at the point of entry, so the drill can take or refuse it as it would a real
    // one. m_pressedOutside is already false, so a refused drag is not tried again until the next
    // press.
    QMouseEvent press(QEvent::MouseButtonPress, at, e->globalPosition(), Qt::LeftButton, Qt::LeftButton, e->modifiers());
    if (GamenMouseDown(&press))
        return;
    // When the canvas starts no stroke the flag stays false, and the rest of the drag is ignored.
    m_strokeFromOutside = Gamen->StartStroke(at, e->modifiers());
}

void TQZ::FrameMouseUp(QMouseEvent* e)
{
    // Letting go of another button leaves the drag running, except on a tablet, where any button
    // may be the pen's.
    if (e->button() != Qt::LeftButton && !IsTabletPC())
        return;
    if (m_strokeFromOutside)
        Gamen->FinishStroke(e->position() - QPointF(Gamen->pos()));
    // Reset also when the drag never reached the canvas; otherwise a later move could start a
    // stroke from this old press.
    m_pressedOutside = m_strokeFromOutside = false;
}

void TQZ::mousePressEvent(QMouseEvent* e)
{
    // Sets m_pressedOutside, which is read right after. Accepting the press makes Qt send the
    // following moves and the release here; the base class would let it pass to the parent and the
    // drag would be lost.
    FrameMouseDown(e);
    // Taken only to follow a stroke that may come onto the canvas.
    if (m_pressedOutside)
        e->accept();
    else
        QFrame::mousePressEvent(e);
}

void TQZ::mouseMoveEvent(QMouseEvent* e)
{
    FrameMouseMove(e);
}

void TQZ::mouseReleaseEvent(QMouseEvent* e)
{
    FrameMouseUp(e);
}

void TQZ::PrepareForNextKanji(int n)
{
    // Forgets the drawing and what was reported for it, then shows place n in the word. Counting
    // starts at 1.
    ClearAll();
    m_reportedKanji = 0;
    m_reportedKana.clear();
    NumberInWordLabel->setProperty("position", n);
    NumberInWordLabel->setText(QString::number(n));
    // With the canvas empty there is no character to go on from, and DrawNextKanjiButtonClick does
    // nothing while the button is disabled.
    DrawNextKanjiButton->setEnabled(false);
}

void TQZ::DrawNextKanjiButtonClick()
{
    // A disabled button sends no click of its own, so the enabled test matters when the method is
    // called by another way, such as a shortcut.
    if (!m_drillMode || !m_byCharacters || !DrawNextKanjiButton->isEnabled())
        return;
    // The drill is told first, while the strokes and the result are still there to be read; the
    // next line clears them and raises the number, 1 to 2.
    if (DrillNext)
        DrillNext();
    PrepareForNextKanji(NumberInWordLabel->property("position").toInt() + 1);
}

void TQZ::SetInterfaceLanguage(int language)
{
    // Nothing to do for the same language, which also spares the menu from being rebuilt.
    if (language == InterfaceLanguage)
        return;
    InterfaceLanguage = language;
    retranslate();
    Gamen->update();
}

void TQZ::radicalClicked(int cell, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // Other modifiers, such as the keypad's, are dropped, because the tests below compare for
    // equality.
    mods &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Which list of the settings serves this button and these keys.
    int list = -1;
    // The eight lists run from 0 to 7. Shift with the right button gives 3, Ctrl with the left
    // gives 7. Alt with the left, a middle click with a key, or two keys together match nothing
    // and leave -1. On a tablet the shortcut to list 0 holds without keys; with one, the button
    // counts again.
    if (mods == Qt::NoModifier && IsTabletPC())
        list = 0;   // a pen's buttons all act as its tip
    else if (mods == Qt::NoModifier)
        list = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : -1;
    else if (button == Qt::RightButton)
        list = mods == Qt::ShiftModifier ? 3 : mods == Qt::ControlModifier ? 4 : mods == Qt::AltModifier ? 5 : -1;
    else if (button == Qt::LeftButton)
        list = mods == Qt::ShiftModifier ? 6 : mods == Qt::ControlModifier ? 7 : -1;
    if (list < 0)
        return;
    radicalAction(cell, Session.Settings().Clicks[size_t(list)]);
}

void TQZ::radicalAction(int cell, int action)
{
    // There are twelve cells, and the result may hold fewer radicals, so the index is tested
    // before any use.
    if (cell < 0 || cell >= int(Session.Result().radicals.size()))
        return;
    // A code in the result can carry a minus sign; the lookups and limits below work on its size
    // alone.
    const int code = std::abs(Session.Result().radicals[size_t(cell)].code);
    // The number comes from the user's click settings. Codes from 6000 up are kana and have no
    // radical entry, so actions 2, 3 and 5 pass over them; the session's own actions work for
    // both. An action without its callback, or an unlisted number, does nothing.
    switch (action) {
    case 0: popupRadicalMenu(cell); break;
    case 1: toggleColour(cell); break;
    case 2: if (SelectRadicalForSearch && code < 6000) SelectRadicalForSearch(code); break;
    case 3: if (ShowRadicalInfo && code < 6000) ShowRadicalInfo(ShippedCodeBook().shownCode(code)); break;
    case 4: Session.DeleteRadical(cell); break;
    case 5: if (HighlightRadicalInTable && code < 6000) HighlightRadicalInTable(code); break;
    case 6: Session.SplitRadical(cell); break;
    case 7: if (Session.CanDisallow(cell)) Session.DisallowRadical(cell); break;
    default: break;
    }
}

void TQZ::toggleColour(int cell)
{
    // A highlight above 0 is a colour group and 0 means none. A lit radical goes dark; a dark one
    // takes whichever group the session finds free.
    if (Session.RadicalHighlight(cell) > 0) {
        Session.HighlightRadical(cell, 0);
        return;
    }
    Session.HighlightRadicalInFreeGroup(cell);
}

void TQZ::popupRadicalMenu(int cell)
{
    // Needs a cell that exists in the result, which radicalAction has made sure of before calling.
    const int l = InterfaceLanguage;
    const int code = std::abs(Session.Result().radicals[size_t(cell)].code);
    m_menuCell = cell;
    // One menu serves all cells. Emptying it also drops the old items, whose handlers hold the
    // cell and code of the radical clicked before.
    QuilloPopupMenu->clear();
    const auto item = [&](const char* name, const QString& text, bool enabled, std::function<void()> run) {
        QAction* a = QuilloPopupMenu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        // While the session is busy every item is grey, whatever its own condition. A grey item
        // cannot be triggered, so the handlers below call the optional callbacks without testing
        // them again.
        a->setEnabled(enabled && !Session.Busy());
        connect(a, &QAction::triggered, this, std::move(run));
    };
    const bool notKana = code < 6000;
    item("QuilloMenuInfo", tr3(l, "Info about the radical", "Справка о радикале", "Informazioni sul radicale"),
         notKana && ShowRadicalInfo, [this, code] { ShowRadicalInfo(ShippedCodeBook().shownCode(code)); });
    item("QuilloMenuHighlightInTheTable", tr3(l, "Highlight in the table", "Подсветка в таблице", "Evidenzia nella tavola"),
         notKana && HighlightRadicalInTable, [this, code] { HighlightRadicalInTable(code); });
    item("QuilloMenuSearch", tr3(l, "Select for search", "Выбрать для поиска", "Seleziona per la ricerca"),
         notKana && SelectRadicalForSearch, [this, code] { SelectRadicalForSearch(code); });
    QuilloPopupMenu->addSeparator();
    // Chooses the wording only; both wordings run toggleColour, which looks at the highlight anew
    // when the item is clicked.
    const bool lit = Session.RadicalHighlight(cell) > 0;
    item("QuilloMenuColor",
         lit ? (l == 2 ? QStringLiteral("Убрать выделение") : QStringLiteral("Dehighlight"))
             : (l == 2 ? QStringLiteral("Выделить цветом") : QStringLiteral("Highlight by color")),
         true, [this, cell] { toggleColour(cell); });
    item("QuilloMenuSplit", tr3(l, "Split", "Разбить", "Scomponi"), Session.CanSplit(cell),
         [this, cell] { Session.SplitRadical(cell); });
    item("QuilloMenuDelete", tr3(l, "Delete", "Удалить", "Elimina"), true, [this, cell] { Session.DeleteRadical(cell); });
    item("QuilloMenuDisallow", tr3(l, "Disallow", "Блокировать", "Rifiuta"), Session.CanDisallow(cell),
         [this, cell] { Session.DisallowRadical(cell); });
    TPadCell* c = RadCells[size_t(cell)];
    // In the cell's own coordinates: 115 to the left of its edge and 2 pixels above its foot, so
    // the menu touches the cell it belongs to.
    QuilloPopupMenu->popup(c->mapToGlobal(QPoint(-115, c->height() - 2)));
}

void TQZ::ApplySettings(const QuilloSettings& s)
{
    // Copied before SetSettings replaces them; the comparison further down needs the old cell size
    // and canvas place.
    const QuilloSettings before = Session.Settings();
    Session.SetSettings(s);
    Gamen->ShowGrid = s.Grid;
    // Each step doubles the cells: 0 gives 2, 1 gives 4, 2 gives 8 and 3 gives 16. Values outside
    // 0 to 3 are pulled to the nearer end, which keeps the shift in range.
    Gamen->GridCells = 2 << std::clamp(s.Cells, 0, 3);
    // The stroke drawn next; those on the canvas keep the width they were drawn at.
    Gamen->LineWidth = Session.StrokeWidth();
    Gamen->InvalidatePicture();
    // Without the blockers, ticking the boxes would run their toggled handlers, which store the
    // settings again and report a change the user did not make. They hold until the method
    // returns.
    const QSignalBlocker b1(QuilloPartialSearchCheckBox), b2(QuilloShowEntriesCheckBox);
    QuilloPartialSearchCheckBox->setChecked(s.PartialSearch);
    QuilloShowEntriesCheckBox->setChecked(s.ShowEntries);
    // Another cell size or canvas place empties the pad before it is laid out again.
    const bool laidOutAnew =
        m_settingsApplied && (before.RadCellSize != s.RadCellSize || before.CanvasBelow != s.CanvasBelow);
    // The first call, from the constructor, has no earlier layout to compare with, so
    // m_settingsApplied keeps it from clearing.
    if (laidOutAnew)
        ClearAll();
    m_settingsApplied = true;
    QuilloSetSizes();
    if (laidOutAnew)
        showLargeCaptionIfEmpty();
    // While the session is still working, the redraw is left to its ResultChanged signal.
    if (!Session.Busy())
        showResult();
    Gamen->update();
}

void TQZ::FillCellsWithEntryColour()
{
    // A colour of 0 means none was chosen and gives way to the default, the same rule a cell uses
    // when it is made. SetFill returns at once for an unchanged colour, so calling this at each
    // showing costs little.
    const QRgb fill = EntryColor ? EntryColor : DefaultEntryFill;
    for (TPadCell* c : RadCells)
        c->SetFill(fill);
    for (TPadCell* c : TwinKanjiImage)
        if (c)
            c->SetFill(fill);
    KanjiImage->SetFill(fill);
    KanaImage->SetFill(fill);
}

void TQZ::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // The entry's colour may have changed on the fonts page since the pad was last open.
    FillCellsWithEntryColour();
}

void TQZ::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // The layout comes first, since the caption is judged against the sizes it sets; ApplySettings
    // keeps the same order.
    QuilloSetSizes();
    showLargeCaptionIfEmpty();
}


bool TQZ::OpenDrawing(const QString& path)
{
    const DrawingReadResult r = ReadDrawingFile(path);
    if (!r.ok) {
        if (ShowError)
            ShowError(r.message);
        else
            QMessageBox::warning(this, QString(), r.message);
        return false;
    }
    // Read whole, the drawing replaces the pad: emptied as Clear empties it
    // (letters back, hint stopped, hidden strokes shown again) before the
    // strokes are placed. A file that fails leaves the drawing alone.
    ClearAll();
    // Has to follow ClearAll, which brings the caption back; otherwise it would stand behind the
    // loaded strokes.
    Gamen->ShowCaption = false;
    Session.LoadDrawing(r.drawing);
    return true;
}

void TQZ::QuilloSaveButtonClick()
{
    QString chosen;
    // The callback stands in for the dialog and gives back a path, empty for a cancelled choice.
    if (AskSavePath) {
        chosen = AskSavePath();
    } else {
        const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::SaveDrawing);
        QFileDialog dialog(this, d.title, QString(), d.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("wks"));
        // Some platform dialogs ask about the name as typed and have the
        // extension added after they close: the pad asks itself, about the
        // name that is written.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (chosen.isEmpty())
        return;
    // The name that will be written may differ from the one chosen, so the test for an existing
    // file and the question both use this one.
    const QString path = DrawingFileName(chosen);
    if (QFileInfo::exists(path)) {
        bool replace = false;
        if (AskOverwrite) {
            replace = AskOverwrite(path);
        } else {
            const QString name = QFileInfo(path).fileName();
            ShowAppMessage(4, 2, QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(name),
                           QStringLiteral("The file %1 already exists.\nReplace it?").arg(name),
                           QStringLiteral("Il file %1 esiste già.\nSostituirlo?").arg(name));
            // The message form leaves its answer in a global, so it must be read before another
            // message is shown. A refusal ends the save without asking for a new name.
            replace = MessageAnswerOK;
        }
        if (!replace)
            return;
    }
    SaveDrawing(path);
}

bool TQZ::SaveDrawing(const QString& path)
{
    // The file holds the strokes as the recogniser keeps them: the runs
    // still queued finish first.
    if (Session.Busy()) {
        // A local event loop waits for the session's Idle signal and lets the queued runs finish.
        // User input is held back meanwhile, so no new stroke or click can change the drawing
        // being saved.
        QEventLoop wait;
        connect(&Session, &PadSession::Idle, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Filled in by the writer when it fails; it then goes to the callback or, without one, to a
    // message box, and the caller gets false.
    QString message;
    if (WriteDrawingFile(path, Session.CurrentDrawing(), &message))
        return true;
    if (ShowError)
        ShowError(message);
    else
        QMessageBox::warning(this, QString(), message);
    return false;
}

void TQZ::keyPressEvent(QKeyEvent* e)
{
    // The keys press the buttons, so the hint is stopped and a drill is told just as with the
    // mouse. The tests are exact: Ctrl+Shift+Z is not taken for Ctrl+Z. A shortcut whose button is
    // disabled falls through to the base class and can reach the parent.
    const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (e->key() == Qt::Key_Z && mods == Qt::ControlModifier && QuilloUndoButton->isEnabled())
        QuilloUndoButton->click();
    else if (e->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier) && QuilloRedoButton->isEnabled())
        QuilloRedoButton->click();
    else if (e->key() == Qt::Key_Escape && QuilloClearButton->isEnabled())
        QuilloClearButton->click();   // as the button: a drill hears of it
    else
        QFrame::keyPressEvent(e);
}

void TQZ::wheelEvent(QWheelEvent* e)
{
    // Down restores; up, and a sideways turn, erase. An event that turns
    // nothing (a touchpad's start or end of scrolling) does neither.
    const QPoint turn = e->angleDelta();
    // One event makes one step, however far the wheel turned. The inner test is kept separate on
    // purpose: a downward turn with nothing to restore must not fall into the branch that erases
    // because it also has a sideways part.
    if (turn.y() < 0) {
        if (QuilloRedoButton->isEnabled())
            QuilloRedoButton->click();
    } else if ((turn.y() > 0 || turn.x() != 0) && QuilloUndoButton->isEnabled()) {
        QuilloUndoButton->click();
    }
    // Accepted even when nothing was done, so a scrolling parent does not move under the pad.
    e->accept();
}

}  // namespace pad
