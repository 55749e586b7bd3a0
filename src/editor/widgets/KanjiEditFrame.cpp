/*
 * Runs a window that edits one row of table Kanji at a time. The column boxes are tied to their
 * columns through m_binding: showRow copies m_row into the boxes, collect copies the boxes back,
 * and the row reaches the database in post or when GotoNumber moves away from it. collect has to
 * run before a step that refills the boxes, or typed text is lost; Cancel leaves it out because it
 * means to drop that text. GotoNumber ends in DrawKanjiImageAndShowButtons, which redraws the
 * picture and rebuilds the meaning-group buttons for the new row. Work outside the window goes
 * through the std::function hooks, each tested before its call.
 */
#include "editor/widgets/KanjiEditFrame.h"

#include "data/ProgramState.h"
#include "editor/EditorText.h"
#include "editor/KanjiEditing.h"
#include "editor/MasterRowEditor.h"
#include "editor/widgets/RowBinding.h"
#include "entry/StrokeOrderLayout.h"
#include "platform/db/Database.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/TextHelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {

// The object name matters as much as the caption: ArrangeForNewLanguage and style sheets find
// widgets by it. Auto-default is switched off so that Enter does not press a button should the
// frame stand in a dialog.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds the widgets and ties them to columns but loads no row itself; the caller does that with
// GotoNumber. Table Kanji is edited by its key column Nomer, so the row key and the kanji number
// are the same value here.
TKEFrame::TKEFrame(db::Connection& master, bool italianMaster, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_master(master),
      m_italian(italianMaster),
      m_row(std::make_unique<MasterRowEditor>(master, QStringLiteral("Kanji"), QStringLiteral("Nomer"))),
      m_binding(std::make_unique<RowBinding>()) {
    setObjectName(QStringLiteral("KanjiEditFrame"));
    setWindowTitle(Tr3(QStringLiteral("Редактор иероглифов"), QStringLiteral("Kanji editor"), QStringLiteral("Editor dei kanji")));
    // The lambda reads m_date, which is created further down. That works because it runs at a post
    // and not here. Without the tick the row's Updated value stays as it was, so small corrections
    // need not change the date.
    m_row->beforePost = [this](MasterRowEditor& r) {
        if (m_date->isChecked()) r.setValue(QStringLiteral("Updated"), TodayAsNumber());
    };

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The kanji's picture in a grey frame; the frame takes the clicks.
    m_kanjiPanel = new QLabel(this);
    m_kanjiPanel->setObjectName(QStringLiteral("KanjiPanel"));
    m_kanjiPanel->setStyleSheet(QStringLiteral("QLabel#KanjiPanel { border: 1px solid #808080; }"));
    m_kanjiPanel->setFixedSize(60, 60);
    // A QLabel has no clicked signal, so eventFilter watches the panel and turns a mouse release
    // into KanjiImageClick.
    m_kanjiPanel->installEventFilter(this);
    m_kanjiPanel->setToolTip(Tr3(QStringLiteral("Щелчок: записать и показать"), QStringLiteral("Click: write and show")));
    m_kanjiImage = new QLabel(m_kanjiPanel);
    m_kanjiImage->setObjectName(QStringLiteral("KanjiImage"));
    // The picture covers most of the panel; letting the mouse through makes a click on it a click
    // on the panel, which is the widget the event filter watches.
    m_kanjiImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_kanjiImage->setGeometry(6, 6, 48, 48);
    m_redFrame = new QWidget(m_kanjiPanel);
    m_redFrame->setObjectName(QStringLiteral("RedFrame"));
    m_redFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_redFrame->setStyleSheet(QStringLiteral("QWidget#RedFrame { border: 2px solid red; }"));
    m_redFrame->setGeometry(m_kanjiPanel->rect());
    m_redFrame->hide();
    top->addWidget(m_kanjiPanel, 0, Qt::AlignTop);
    auto* idBox = new QGridLayout;
    auto* current = new QLabel(this);
    current->setObjectName(QStringLiteral("CurrentNumberLabel"));
    idBox->addWidget(new QLabel(QStringLiteral("Number:"), this), 0, 0);
    m_nomerEdit = new QLineEdit(this);
    m_nomerEdit->setObjectName(QStringLiteral("NomerEdit"));
    m_nomerEdit->setMaximumWidth(80);
    // textEdited comes from the user's typing and not from setText. Each state of the text that
    // parses as a number is tried at once, so typing 123 goes to 1, then 12, then 123, and each
    // move writes the pending edits of the row it leaves.
    connect(m_nomerEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        const std::optional<int> n = ParseRowNumber(t, 5);
        if (n) GotoNumber(*n);
    });
    idBox->addWidget(m_nomerEdit, 0, 1);
    idBox->addWidget(current, 0, 2);
    idBox->setColumnStretch(3, 1);
    // The number over the walk buttons, both beside the kanji's frame,
    // which grows with the big-kanji font.
    auto* beside = new QVBoxLayout;
    beside->addLayout(idBox);
    auto* walk = new QHBoxLayout;
    QPushButton* prior = button(this, QStringLiteral("PriorButton"), QStringLiteral("<"));
    QPushButton* next = button(this, QStringLiteral("NextButton"), QStringLiteral(">"));
    QPushButton* postB = button(this, QStringLiteral("PostButton"), Tr3(QStringLiteral("Записать"), QStringLiteral("Post")));
    QPushButton* cancel = button(this, QStringLiteral("CancelButton"), Tr3(QStringLiteral("Отменить"), QStringLiteral("Cancel")));
    // The walk goes by number, not by the next existing row. From 1 there is no step back; a step
    // to a number without a row gets GotoNumber's message and the current row stays.
    connect(prior, &QPushButton::clicked, this, [this] {
        if (m_row->hasRow() && m_row->key() > 1) GotoNumber(int(m_row->key()) - 1);
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (m_row->hasRow()) GotoNumber(int(m_row->key()) + 1);
    });
    connect(postB, &QPushButton::clicked, this, [this] { post(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The typed text is dropped on purpose: there is no collect, and showRow overwrites the
        // boxes with what the row holds after the cancel.
        m_row->cancel();
        showRow();
    });
    // The arrows as narrow as their signs.
    for (QPushButton* b : {prior, next}) b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<<")) + 12);
    for (QPushButton* b : {prior, next, postB, cancel}) walk->addWidget(b);
    m_date = new QCheckBox(QStringLiteral("Date"), this);
    m_date->setObjectName(QStringLiteral("DateCheckBox"));
    walk->addWidget(m_date);
    beside->addLayout(walk);
    top->addLayout(beside);
    top->setAlignment(beside, Qt::AlignTop);
    top->addStretch();
    root->addLayout(top);

    auto* grid = new QGridLayout;
    int r = 0;
    // Puts a label in column col and its box in the column after it, on row r. It does not advance
    // r, so that three pairs can share a line (columns 0, 2 and 4); the caller adds the ++r after
    // the last of them. Both lambdas see r by reference.
    auto addEdit = [&](const QString& caption, const QString& name, const QString& column, bool integer, int col) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        auto* label = new QLabel(caption, this);
        // StrEdit's label is StrLabel, and so on.
        label->setObjectName(QString(name).replace(QLatin1String("Edit"), QLatin1String("Label")));
        grid->addWidget(label, r, col);
        // The column name given to the binding is what showRow and collect use later; integer
        // marks the boxes whose text must be a number for collect to succeed.
        grid->addWidget(e, r, col + 1);
        m_binding->bind(e, column, integer);
        return e;
    };
    // A memo takes a whole line: its label in column 0 and the box over columns 1 to 5, the width
    // of the three label and box pairs. Unlike addEdit it advances r itself.
    auto addMemo = [&](const QString& caption, const QString& name, const QString& column) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(name);
        m->setMaximumHeight(70);
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(m, r, 1, 1, 5);
        m_binding->bind(m, column);
        ++r;
        return m;
    };
    addEdit(QStringLiteral("On:"), QStringLiteral("OnEdit"), QStringLiteral("Onyomi"), false, 0);
    addEdit(QStringLiteral("E:"), QStringLiteral("NickEdit"), QStringLiteral("Nick"), false, 2);
    addEdit(QStringLiteral("R:"), QStringLiteral("RusNickEdit"), QStringLiteral("RusNick"), false, 4);
    ++r;
    m_kun = addMemo(QStringLiteral("Kun:"), QStringLiteral("KunMemo"), QStringLiteral("Kunyomi"));
    m_meanings = addMemo(QStringLiteral("Meanings:"), QStringLiteral("MeaningMemo"), QStringLiteral("Meanings"));
    m_russian = addMemo(m_italian ? QStringLiteral("Italiano:") : QStringLiteral("Russian:"), QStringLiteral("RussianMemo"),
                        QStringLiteral("Russian"));
    m_compounds = addMemo(QStringLiteral("Compounds:"), QStringLiteral("CompoundsMemo"), QStringLiteral("Compounds"));
    --r;  // KunUtility shares the compounds' place
    // This memo lies in the same grid cell as the compounds, so just one of the two may be
    // visible. It is bound although hidden, which lets the "Kun utility" button swap them by
    // visibility alone, with no reloading.
    m_kunUtility = new QPlainTextEdit(this);
    m_kunUtility->setObjectName(QStringLiteral("KunUtilityMemo"));
    m_kunUtility->setMaximumHeight(70);
    m_kunUtility->hide();
    grid->addWidget(m_kunUtility, r, 1, 1, 5);
    m_binding->bind(m_kunUtility, QStringLiteral("KunUtility"));
    ++r;
    addEdit(QStringLiteral("U:"), QStringLiteral("UtilityEdit"), QStringLiteral("Utility"), true, 0);
    addEdit(QStringLiteral("Concise:"), QStringLiteral("ConciseEdit"), QStringLiteral("Concise"), false, 2);
    addEdit(QStringLiteral("Layout:"), QStringLiteral("LayoutEdit"), QStringLiteral("Layout"), false, 4);
    ++r;
    addEdit(QStringLiteral("B:"), QStringLiteral("BushuEdit"), QStringLiteral("Bushu"), false, 0);
    addEdit(QStringLiteral("Str:"), QStringLiteral("StrEdit"), QStringLiteral("Str"), true, 2);
    addEdit(QStringLiteral("StrZ:"), QStringLiteral("StrZEdit"), QStringLiteral("StrZ"), true, 4);
    ++r;
    addEdit(QStringLiteral("DVT kun:"), QStringLiteral("DVTReadingEdit"), QStringLiteral("DVTKun"), false, 0);
    addEdit(QStringLiteral("DVT meaning:"), QStringLiteral("DVTMeaningEdit"), QStringLiteral("DVTRussian"), false, 2);
    addEdit(QStringLiteral("DVT utility:"), QStringLiteral("DVTUtilityEdit"), QStringLiteral("DVTUtility"), false, 4);
    ++r;
    // The number box above is for typing a target and is not bound; this label is what tells the
    // number of the row really shown, also after a refused move.
    m_binding->bindLabel(current, QStringLiteral("Nomer"));
    root->addLayout(grid);

    // Attaching a word to a meaning group.
    auto* groups = m_groupsLine = new QHBoxLayout;
    m_compoundToAdd = new QLineEdit(this);
    m_compoundToAdd->setObjectName(QStringLiteral("CompoundToAddEdit"));
    m_compoundToAdd->setPlaceholderText(Tr3(QStringLiteral("номер слова"), QStringLiteral("word number")));
    // The fixed width is used again in DrawKanjiImageAndShowButtons, where the "All" button takes
    // it over.
    m_compoundToAdd->setFixedWidth(110);
    m_compoundToAdd->setVisible(!m_italian);
    groups->addWidget(m_compoundToAdd);
    m_groupRow = new QHBoxLayout;
    groups->addLayout(m_groupRow);
    groups->addStretch();
    QPushButton* kunUtility = button(this, QStringLiteral("KunUtilityButton"), QStringLiteral("Kun utility"));
    connect(kunUtility, &QPushButton::clicked, this, [this] {
        // Visible compounds mean that the Kun utility text is to replace them, hidden ones that
        // they come back. Both calls use the one value read beforehand, so the memos cannot end up
        // in the same state.
        const bool showKun = m_compounds->isVisible();
        m_compounds->setVisible(!showKun);
        m_kunUtility->setVisible(showKun);
    });
    groups->addWidget(kunUtility);
    QPushButton* allWords = button(this, QStringLiteral("AllWordsButton"), QStringLiteral("All words"));
    connect(allWords, &QPushButton::clicked, this, [this] {
        if (ShowAllWords && m_row->hasRow()) ShowAllWords(int(m_row->key()));
    });
    groups->addWidget(allWords);
    m_allWords = allWords;
    m_allNames = button(this, QStringLiteral("AllNamesButton"), QStringLiteral("All names"));
    connect(m_allNames, &QPushButton::clicked, this, &TKEFrame::AllNamesButtonClick);
    groups->addWidget(m_allNames);
    m_copyEnglish = button(this, QStringLiteral("CopyEnglishButton"), QStringLiteral("Copy English"));
    m_copyEnglish->hide();
    connect(m_copyEnglish, &QPushButton::clicked, this, &TKEFrame::CopyEnglishButtonClick);
    groups->addWidget(m_copyEnglish);
    // The Italian translation's mark.
    for (int q = 0; q < 4; ++q) {
        // The four buttons carry the marks 0 to 3 and are indexed by them. They are made for every
        // master and stay hidden until ArrangeForNewLanguage shows them.
        QPushButton* b = button(this, QStringLiteral("Button%1").arg(q), QString::number(q));
        QFont f = b->font();
        f.setPointSize(24);
        b->setFont(f);
        b->setFixedSize(44, 44);
        b->hide();
        // q is captured by value, since the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, q] { ItalianQualityButtonClick(q); });
        groups->addWidget(b);
        m_qualityButtons[q] = b;
    }
    root->addLayout(groups);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    root->addWidget(m_messageLabel);
    root->addStretch();
    // The signal also comes when showRow fills the memo, so "Copy English" follows the text
    // however it changed: offered while the translation is empty, gone at the first character.
    connect(m_russian, &QPlainTextEdit::textChanged, this, [this] {
        if (m_italian) m_copyEnglish->setVisible(m_row->hasRow() && m_russian->toPlainText().isEmpty());
    });
    // This has to be the last step: the rearrangement finds boxes and labels by object name and
    // uses the button pointers, so they must all exist by now.
    if (m_italian) ArrangeForNewLanguage();
}

// Defined here and not in the header, where MasterRowEditor and RowBinding are only declared:
// unique_ptr needs the complete types to delete them.
TKEFrame::~TKEFrame() = default;

// Typed text is first taken into the row, so that the move has it to write. A box that cannot be
// collected stops the move, and the user stays where the mistake is.
bool TKEFrame::GotoNumber(int n) {
    if (!collect()) return false;
    // Moving writes the row left first: a refused write keeps it and its edits.
    bool moved = false;
    // Two failures are kept apart: written returns false when the write was refused, while moved
    // stays false when the write went well but no row has number n. The second one gets its own
    // message below.
    if (!RowBinding::written(m_messageLabel, [&] { moved = m_row->moveTo(n); })) return false;
    if (!moved) {
        message(Tr3(QStringLiteral("Нет иероглифа с номером %1."), QStringLiteral("No kanji has number %1."),
                    QStringLiteral("Nessun kanji ha il numero %1.")).arg(n), true);
        return false;
    }
    // Clears what an earlier failed move or refused write left in the message line.
    message(QString(), false);
    DrawKanjiImageAndShowButtons();
    return true;
}

// Takes the boxes into m_row without writing to the database. False means a number box holds no
// number; the callers then stop before they change the row or refill the boxes.
bool TKEFrame::collect() { return m_binding->collectInto(*m_row, m_messageLabel); }

// The order is boxes to row, row to database, then the row back to the boxes. When either of the
// first two fails the boxes are left alone, so the user can correct the text and try again.
bool TKEFrame::post() {
    if (!collect() || !RowBinding::written(m_messageLabel, [this] { m_row->post(); })) return false;
    showRow();
    return true;
}

// Without a row there is nothing to lose, so the close may go on; otherwise the answer is that of
// post.
bool TKEFrame::WriteBeforeClose() { return !m_row->hasRow() || post(); }

void TKEFrame::showRow() {
    m_binding->show(*m_row);
}

void TKEFrame::DrawKanjiImageAndShowButtons() {
    showRow();
    drawKanjiImage();

    // The buttons are deleted at once, not by deleteLater, so this method must not run from inside
    // a group button's own click. InsertCompoundCode keeps to that by calling showRow alone.
    // Deleting a widget also takes it out of its layout.
    for (QPushButton* b : m_groupButtons) delete b;
    m_groupButtons.clear();
    // The groups are counted from the row's texts: in the Italian layout from Compounds, otherwise
    // from the meanings in the language in use together with the kun readings.
    const MeaningGroupButtons g =
        m_italian ? GroupButtonsFromCompounds(m_row->text(QStringLiteral("Compounds")))
                  : GroupButtonsFromMeanings(m_row->text(RussianData ? QStringLiteral("Russian") : QStringLiteral("Meanings")),
                                             m_row->text(QStringLiteral("Kunyomi")));
    // With a count of 3 and names set the captions are 1, 2, 3 and N, and the Italian layout adds
    // All. "All" needs at least one other button, so a kanji without groups shows none.
    QStringList captions;
    for (int i = 1; i <= g.count; ++i) captions << QString::number(i);
    if (g.names) captions << QStringLiteral("N");
    if (m_italian && !captions.isEmpty()) captions << QStringLiteral("All");
    for (const QString& c : std::as_const(captions)) {
        QPushButton* b = button(this, QStringLiteral("CompoundButton") + c, c);
        // "All" stands where the Italian layout hides the word-number box, as wide as it.
        b->setFixedSize(c == QLatin1String("All") ? m_compoundToAdd->width() : 27, 27);
        // A click leaves the keyboard focus where it was, for instance in the word-number box.
        b->setFocusPolicy(Qt::NoFocus);
        // The caption doubles as the group's code and is captured by value, because the list of
        // captions ends with this method. One button has two uses: outside the Italian layout it
        // attaches the typed word to the group, inside it lists the group's words.
        connect(b, &QPushButton::clicked, this, [this, c] {
            if (!m_italian) {
                InsertCompoundCode(c);
                return;
            }
            // "All" is no group code, so an empty QString goes in its place. The row's text can be
            // read instead of the memo's, since the Italian layout makes the compounds read-only.
            const std::vector<int> words =
                CompoundWords(m_row->text(QStringLiteral("Compounds")), c == QLatin1String("All") ? QString() : c);
            if (!words.empty() && ListGroupWords) ListGroupWords(words);
        });
        // The hidden word-number box still has its place in the layout, and its index puts "All"
        // exactly there, before the numbered buttons of m_groupRow.
        if (c == QLatin1String("All")) m_groupsLine->insertWidget(m_groupsLine->indexOf(m_compoundToAdd), b);
        else m_groupRow->addWidget(b);
        m_groupButtons.push_back(b);
    }
    // A word number typed for the kanji just left is dropped, so that a click on the new buttons
    // does not attach it to the wrong kanji.
    if (!captions.isEmpty()) m_compoundToAdd->clear();
    if (m_italian) {
        m_copyEnglish->setVisible(m_row->hasRow() && m_row->text(QStringLiteral("Russian")).isEmpty());
        ShowItalianQuality();
    }
}

// Draws the picture afresh for the current row. Number 0 stands for no row and leaves the cleared
// surface blank.
void TKEFrame::drawKanjiImage() {
    const int nomer = m_row->hasRow() ? int(m_row->key()) : 0;
    m_kanjiImage->setProperty("nomer", nomer);
    // Sized and drawn as the entry sizes and draws its big kanji: by the
    // big-kanji font, or the 48-pixel picture when the entry takes pictures.
    const int source = BoF[0];
    const bool fromFont = GlyphComesFromFont(nomer, source);
    const QFont font = Kanji48Font.Font.toQFont();
    const entry::KanjiPanelBox box = entry::KanjiPanelGeometry(fromFont, font.pixelSize(), RadicalButtonSize, WorkScale);
    // The panel's size depends on the font, so the red frame and the image are laid out again at
    // each drawing, replacing the sizes set in the constructor.
    m_kanjiPanel->setFixedSize(box.panelSide, box.panelSide);
    m_redFrame->setGeometry(m_kanjiPanel->rect());
    m_kanjiImage->setGeometry(box.imageOffset, box.imageOffset, box.imageSide, box.imageSide);
    ImageSurface image(box.imageSide, box.imageSide);
    PrepareImageBitmap(image, ImageClearColor, 0);
    image.Font = font;
    // A colour value of 0 counts as not set and gives opaque black; taken literally it would be
    // fully transparent ink.
    const QRgb ink = MainKanjiImageColor ? MainKanjiImageColor : 0xFF000000;
    const uint cp = uint(m_row->integer(QStringLiteral("Uncd")));
    if (fromFont && cp > 0) {
        // The row's own character: the program's kanji may not hold it yet.
        const char32_t c = char32_t(cp);
        // The code point is handed over as UTF-32, so a kanji beyond U+FFFF arrives whole as a
        // surrogate pair. A row with no code point goes to the branch below and is drawn by its
        // number.
        DrawGlyphFromFont(image, QString::fromUcs4(&c, 1), font, 0, 0, ink);
    } else if (nomer > 0) {
        DrawKanji48(image, nomer, 0, 0, ink, source);
    }
    EndImageScene(image);
    m_kanjiImage->setPixmap(QPixmap::fromImage(image.Bitmap));
}

// The mark is written at once, and with it whatever was typed, since collect runs first. The
// colours change after a successful write, so a refused one does not show as done.
void TKEFrame::ItalianQualityButtonClick(int quality) {
    if (!m_italian || !m_row->hasRow() || !collect()) return;
    m_row->setValue(QStringLiteral("ItalianQuality"), quality);
    if (!RowBinding::written(m_messageLabel, [this] { m_row->post(); })) return;
    showRow();
    ShowItalianQuality();
}

// For mark 2 button 2 turns red and buttons 1 and 3 grey. The loop starts at 1: mark 0, which is
// also taken when there is no row, turns all three grey and button 0 keeps its own colour.
void TKEFrame::ShowItalianQuality() {
    const int q = m_row->hasRow() ? int(m_row->integer(QStringLiteral("ItalianQuality"))) : 0;
    if (q < 0 || q > 3) return;  // an unknown mark leaves the colours as they are
    for (int i = 1; i <= 3; ++i)
        m_qualityButtons[i]->setStyleSheet(QStringLiteral("color: %1").arg(i == q ? QStringLiteral("#FF0000")
                                                                              : QStringLiteral("#808080")));
}

// Fills column Russian, which holds the Italian text in this layout, from the English meanings as
// a draft to translate. It replaces what the row had there. Nothing is posted: the text waits in
// the row for the next post or move, and Cancel can still drop it.
void TKEFrame::CopyEnglishButtonClick() {
    if (!m_italian || !m_row->hasRow() || !collect()) return;
    m_row->setValue(QStringLiteral("Russian"), SubstitutePomety(m_row->text(QStringLiteral("Meanings"))));
    showRow();
    m_copyEnglish->setVisible(m_row->text(QStringLiteral("Russian")).isEmpty());
}

void TKEFrame::AllNamesButtonClick() {
    // Names are searched in the master's words only.
    if (!MasterDatabaseInUse || !m_row->hasRow() || !ShowAllNames) return;
    ShowAllNames(int(m_row->key()));
}

void TKEFrame::ArrangeForNewLanguage() {
    if (!m_italian) return;
    // These boxes stay in sight as reference for the translator but become read-only and grey. A
    // name that no longer matches an object name from the constructor is passed over silently, so
    // a renamed box would stay editable.
    for (const char* name : {"UtilityEdit", "NickEdit", "OnEdit", "KunMemo", "ConciseEdit", "MeaningMemo", "CompoundsMemo"}) {
        QWidget* w = findChild<QWidget*>(QLatin1String(name));
        if (!w) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(true);
        w->setStyleSheet(QStringLiteral("color: #808080"));
    }
    for (const char* name : {"StrEdit", "StrLabel", "LayoutEdit", "LayoutLabel", "BushuEdit", "BushuLabel", "StrZEdit",
                             "StrZLabel", "CompoundToAddEdit", "DVTReadingEdit", "DVTReadingLabel", "DVTMeaningEdit",
                             "DVTMeaningLabel", "DVTUtilityEdit", "DVTUtilityLabel"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("RusNickLabel"))) l->setText(QStringLiteral("It:"));
    for (QPushButton* b : m_qualityButtons) b->show();
    m_allWords->hide();
    m_allNames->hide();
}

// Adds the typed word to the group in the compounds text. The change stays in the row until a post
// or a move writes it.
void TKEFrame::InsertCompoundCode(const QString& group) {
    const QString word = m_compoundToAdd->text().trimmed();
    if (word.isEmpty() || !m_row->hasRow()) return;
    if (!ParseRowNumber(word, 6)) {
        message(Tr3(QStringLiteral("Номер слова — только цифры."), QStringLiteral("A word number is digits only.")), true);
        return;
    }
    // Without this the showRow below would overwrite unsaved text in the other boxes.
    if (!collect()) return;
    // The namespace is spelled out because the method of the same name hides the free function,
    // which does the text work. The word goes in as typed; the number parsed above serves as a
    // check.
    m_row->setValue(QStringLiteral("Compounds"), editor::InsertCompoundCode(m_compounds->toPlainText(), group, word));
    // With the box empty again, a second click on a group button returns early and cannot add the
    // word twice.
    m_compoundToAdd->clear();
    showRow();
}

void TKEFrame::message(const QString& text, bool problem) { RowBinding::showMessage(m_messageLabel, text, problem); }

// Acts on the release, whichever mouse button it was, and reports the event as handled so that the
// label does not see it too.
bool TKEFrame::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_kanjiPanel && e->type() == QEvent::MouseButtonRelease) {
        KanjiImageClick();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void TKEFrame::KanjiImageClick() {
    // The order of the tests matters: the row is written before the program is told to show it,
    // and a refused write stops here with its message. The row is written even when no KanjiPosted
    // hook is set.
    if (m_row->hasRow() && post() && KanjiPosted) KanjiPosted(int(m_row->key()));
}

void TKEFrame::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click on the background does what a click on the picture does.
    e->accept();
    KanjiImageClick();
}

void TKEFrame::keyPressEvent(QKeyEvent* e) {
    // QLineEdit passes Enter on after its own handling, so it would go up from a box to this
    // window; it ends here. The memos use Enter for a new line themselves.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    // Key events do not travel beyond a window, and this frame is one, so the main window would
    // not see F11 pressed here. With a modifier, or without the hook, the key gets the default
    // handling.
    if (e->key() == Qt::Key_F11 && e->modifiers() == Qt::NoModifier && F11Pressed) {
        e->accept();
        F11Pressed();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace editor
