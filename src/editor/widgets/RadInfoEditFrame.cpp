/*
 * Runs a window that edits one row of table Elements at a time. As in the kanji editor, m_binding
 * ties boxes to columns: collect copies the boxes into m_row, and a post or a move writes the row.
 * After a move, post, cancel, insert or delete that succeeded, afterScroll refills the boxes, sets
 * m_currentRadical and redraws the pictures and the generated texts; the buttons that act on the
 * radical use that number, not the text in its box. The preview and the code line are made from
 * the boxes, so they show unsaved typing as well.
 */
#include "editor/widgets/RadInfoEditFrame.h"

#include "data/ProgramState.h"
#include "editor/DecompositionEditing.h"
#include "editor/MasterRowEditor.h"
#include "editor/widgets/RowBinding.h"
#include "platform/db/Database.h"
#include "settings/FontsAndColours.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"

#include <QCheckBox>
#include <QPixmap>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Looks up the character of a kanji by its number: Uncd holds the code point, and a missing row or
// a code of 0 gives an empty string. For example, 0x4E00 gives 一; a code above 0xFFFF becomes a
// surrogate pair in the QString.
QString kanjiText(db::Connection& conn, int nomer) {
    db::Statement st(conn, QStringLiteral("Select Uncd from Kanji where Nomer=?"));
    st.bind(1, nomer);
    if (!st.step()) return QString();
    const uint cp = uint(st.columnInt(0));
    return cp ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1) : QString();
}

}  // namespace

// Builds the widgets and ties them to columns without loading a row. The key here is ID and not
// the radical's code, because several rows may carry the same code; GotoNumber translates a code
// into an ID.
TRIEFrame::TRIEFrame(db::Connection& master, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_master(master),
      m_row(std::make_unique<MasterRowEditor>(master, QStringLiteral("Elements"), QStringLiteral("ID"))),
      m_binding(std::make_unique<RowBinding>()) {
    setObjectName(QStringLiteral("RadInfoEditFrame"));
    setWindowTitle(Tr3(QStringLiteral("Редактор радикалов"), QStringLiteral("Radical editor")));
    auto* root = new QVBoxLayout(this);
    // Close rows: both editors stand one under the other below the radical panel.
    root->setContentsMargins(6, 4, 6, 4);
    root->setSpacing(3);

    auto* top = new QHBoxLayout;
    m_numberEdit = new QLineEdit(this);
    m_numberEdit->setObjectName(QStringLiteral("NumberEdit"));
    m_numberEdit->setMaximumWidth(70);
    QPushButton* go = button(this, QStringLiteral("GoButton"), QStringLiteral("GO"));
    // Shared by the GO button and by Enter in two boxes. It captures only this, so the copies held
    // by the connections stay valid after the constructor. Text that does not parse as a number
    // does nothing.
    auto goClick = [this] {
        const std::optional<int> n = ParseRowNumber(m_numberEdit->text(), 4);
        if (n) GotoNumber(*n);
    };
    connect(go, &QPushButton::clicked, this, goClick);
    connect(m_numberEdit, &QLineEdit::returnPressed, this, goClick);
    top->addWidget(m_numberEdit);
    top->addWidget(go);
    m_alternLabel = new QLabel(QStringLiteral("A"), this);
    m_alternLabel->setObjectName(QStringLiteral("AlternLabel"));
    m_alternLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_alternLabel->hide();
    top->addWidget(m_alternLabel);
    m_image48 = new QLabel(this);
    m_image48->setObjectName(QStringLiteral("Image48"));
    // The fixed sizes of 48 and 24 are those of the surfaces that afterScroll draws, so the glyphs
    // are shown without scaling or cropping.
    m_image48->setFixedSize(48, 48);
    m_image24 = new QLabel(this);
    m_image24->setObjectName(QStringLiteral("Image24"));
    m_image24->setFixedSize(24, 24);
    top->addWidget(m_image48);
    top->addWidget(m_image24);
    m_kanjiImage = new QLabel(this);
    m_kanjiImage->setObjectName(QStringLiteral("KNomerImage"));
    m_kanjiImage->setFixedSize(64, 64);
    m_kanjiImage->setAlignment(Qt::AlignCenter);
    // The element's kanji in the program's default kanji font, as the entry draws it.
    QFont kf = DefaultFonts.Records[ddDefaultKanjiFont60].Font.toQFont();
    // Replaces the size stored with the font, so the kanji fits the 64-pixel label whatever size
    // is set for the entry.
    kf.setPixelSize(48);
    m_kanjiImage->setFont(kf);
    m_kanjiImage->setStyleSheet(QStringLiteral("color: #808080"));
    top->addWidget(m_kanjiImage);
    top->addStretch();
    root->addLayout(top);

    // Numbers in short boxes, names and the info code in long ones: the
    // editor is as wide as the radical panel above it, and a name such as
    // "again (drawn)" or "снова (начертание)" shows whole.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // The grid is a parameter because three grids share this helper. The label goes into col and
    // the box into the column after it, stretched over span columns; the box is returned so that
    // the caller can add a connection or the event filter.
    auto addEdit = [&](QGridLayout* g, int row, int col, int span, const QString& caption, const QString& name,
                       const QString& column, bool integer) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (!caption.isEmpty()) g->addWidget(new QLabel(caption, this), row, col);
        g->addWidget(e, row, col + 1, 1, span);
        m_binding->bind(e, column, integer);
        // Number boxes keep room for six digits however narrow the window gets.
        if (integer) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
        return e;
    };
    // Enter in the radical's own box goes to the number typed above, as "GO".
    connect(addEdit(grid, 0, 0, 1, QStringLiteral("Radical:"), QStringLiteral("RadicalEdit"), QStringLiteral("Radical"), true),
            &QLineEdit::returnPressed, this, goClick);
    addEdit(grid, 0, 2, 1, QStringLiteral("Decomp:"), QStringLiteral("DecompEdit"), QStringLiteral("Decomp"), true);
    addEdit(grid, 0, 4, 1, QStringLiteral("Str:"), QStringLiteral("StrEdit"), QStringLiteral("Str"), true);
    // The event filter on this box and the next makes a double click open the kanji entry of the
    // number in it.
    addEdit(grid, 1, 0, 1, QStringLiteral("Glyph:"), QStringLiteral("GlyphEdit"), QStringLiteral("Glyph"), true)->installEventFilter(this);
    addEdit(grid, 1, 2, 1, QStringLiteral("KNomer:"), QStringLiteral("KNomerEdit"), QStringLiteral("KNomer"), true)->installEventFilter(this);
    auto* altern = new QCheckBox(QStringLiteral("Altern"), this);
    altern->setObjectName(QStringLiteral("AlternCheckBox"));
    grid->addWidget(altern, 1, 4, 1, 2);
    m_binding->bind(altern, QStringLiteral("Altern"));
    auto* parts = new QGridLayout;
    parts->setHorizontalSpacing(4);
    parts->setVerticalSpacing(2);
    for (int i = 0; i < 8; ++i) {
        m_parts[i] = addEdit(parts, i / 4, 2 * (i % 4), 1, QStringLiteral("R%1:").arg(i + 1), QStringLiteral("R%1Edit").arg(i + 1),
                             QStringLiteral("R%1").arg(i + 1), true);
        // A double click on a part shows the radical whose code the box holds.
        m_parts[i]->installEventFilter(this);
    }
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(4);
    names->setVerticalSpacing(2);
    addEdit(names, 0, 0, 3, QStringLiteral("Eng:"), QStringLiteral("EnglishEdit"), QStringLiteral("Eng"), false);
    addEdit(names, 1, 0, 3, QStringLiteral("Rus:"), QStringLiteral("RussianEdit"), QStringLiteral("Rus"), false);
    addEdit(names, 2, 0, 1, QStringLiteral("Jap:"), QStringLiteral("JapaneseEdit"), QStringLiteral("Jap"), false);
    addEdit(names, 2, 2, 1, QStringLiteral("Info:"), QStringLiteral("InfoEdit"), QStringLiteral("Info"), false);
    for (const char* wide : {"EnglishEdit", "RussianEdit"})
        if (auto* e = findChild<QLineEdit*>(QLatin1String(wide)))
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("снова (начертание); сбоку")) + 12);
    // The two generated boxes are read-only and not bound to a column, so their texts are shown
    // beside the row but do not get into it. ShowButtonClick and CodeLine read them from here.
    m_generatedInfo = new QLineEdit(this);
    m_generatedInfo->setObjectName(QStringLiteral("GeneratedInfoEdit"));
    m_generatedInfo->setReadOnly(true);
    m_generatedMeaning = new QLineEdit(this);
    m_generatedMeaning->setObjectName(QStringLiteral("GeneratedMeaningEdit"));
    m_generatedMeaning->setReadOnly(true);
    auto* generated = new QLabel(Tr3(QStringLiteral("Создано:"), QStringLiteral("Generated:")), this);
    // The captions keep their whole width when the panel is narrow; the boxes give way.
    generated->setMinimumWidth(generated->sizeHint().width());
    names->addWidget(generated, 3, 0);
    names->addWidget(m_generatedInfo, 3, 1);
    names->addWidget(m_generatedMeaning, 3, 2, 1, 2);
    names->setColumnStretch(1, 1);
    names->setColumnStretch(3, 2);
    root->addLayout(grid);
    root->addLayout(parts);
    root->addLayout(names);

    auto* buttons = new QHBoxLayout;
    QPushButton* prior = button(this, QStringLiteral("PriorButton"), QStringLiteral("<"));
    QPushButton* next = button(this, QStringLiteral("NextButton"), QStringLiteral(">"));
    // Goes to the nearest existing ID, so gaps do not matter: with rows 4 and 9, a step forward
    // from 4 reaches 9. It visits every row, also several with one radical code. At either end the
    // query finds nothing and the row stays.
    auto step = [this](bool forward) {
        if (!collect() || !m_row->hasRow()) return;
        db::Statement st(m_master, forward ? QStringLiteral("Select ID from Elements where ID>? order by ID limit 1")
                                           : QStringLiteral("Select ID from Elements where ID<? order by ID desc limit 1"));
        st.bind(1, m_row->key());
        if (!st.step()) return;
        const qint64 id = st.columnInt64(0);
        bool moved = false;
        // Redraws only if the pending edits were written and the new row was found; otherwise the
        // boxes keep what was typed.
        if (RowBinding::written(m_messageLabel, [&] { moved = m_row->moveTo(id); }) && moved) afterScroll();
    };
    connect(prior, &QPushButton::clicked, this, [step] { step(false); });
    connect(next, &QPushButton::clicked, this, [step] { step(true); });
    QPushButton* postB = button(this, QStringLiteral("PostButton"), Tr3(QStringLiteral("Записать"), QStringLiteral("Post")));
    QPushButton* cancel = button(this, QStringLiteral("CancelButton"), Tr3(QStringLiteral("Отменить"), QStringLiteral("Cancel")));
    connect(postB, &QPushButton::clicked, this, [this] { post(); });
    // A cancel can change the glyph, the radical and the info code back, so the whole display is
    // redone and not just the boxes.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_row->cancel();
        afterScroll();
    });
    m_insert = button(this, QStringLiteral("InsertButton"), Tr3(QStringLiteral("Добавить"), QStringLiteral("Insert")));
    m_delete = button(this, QStringLiteral("DeleteButton"), Tr3(QStringLiteral("Удалить"), QStringLiteral("Delete")));
    connect(m_insert, &QPushButton::clicked, this, [this] {
        // The typed text of the current row is collected before the insert, since afterScroll then
        // fills the boxes from the new row. The new row starts from values made for the radical
        // now shown; with none shown there is nothing to start from.
        if (!collect() || m_currentRadical == 0) return;
        if (RowBinding::written(m_messageLabel, [this] { m_row->insert(NewElementRowValues(m_currentRadical)); }))
            afterScroll();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // No collect here: text typed into a row that is about to go need not be valid.
        // afterScroll then shows whatever row the editor holds afterwards, or none.
        if (RowBinding::written(m_messageLabel, [this] { m_row->remove(); })) afterScroll();
    });
    // Insert and Delete stay out of sight until "+/-" is pressed down, which keeps a stray click
    // from changing the table.
    m_insert->hide();
    m_delete->hide();
    QPushButton* plusMinus = button(this, QStringLiteral("PlusMinusButton"), QStringLiteral("+/-"));
    plusMinus->setCheckable(true);
    connect(plusMinus, &QPushButton::toggled, this, [this](bool on) {
        m_insert->setVisible(on);
        m_delete->setVisible(on);
    });
    QPushButton* show = button(this, QStringLiteral("ShowButton"), QStringLiteral("Show"));
    connect(show, &QPushButton::clicked, this, &TRIEFrame::ShowButtonClick);
    QPushButton* asItIs = button(this, QStringLiteral("ShowAsItIsButton"), QStringLiteral("Show as it is"));
    connect(asItIs, &QPushButton::clicked, this, [this] {
        // Passes just the radical's number, so unsaved typing does not show; "Show" is the one
        // that makes a preview from the boxes.
        if (ShowRadicalInfo && m_currentRadical) ShowRadicalInfo(m_currentRadical);
    });
    QPushButton* code = button(this, QStringLiteral("CodeCopyButton"), QStringLiteral("Code"));
    connect(code, &QPushButton::clicked, this, [this] {
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(CodeLine());
    });
    QPushButton* findAll = button(this, QStringLiteral("FindAllKanjiButton"), Tr3(QStringLiteral("Все иероглифы"), QStringLiteral("All kanji")));
    findAll->setToolTip(Tr3(QStringLiteral("Все иероглифы с этим радикалом"), QStringLiteral("All kanji with this radical")));
    connect(findAll, &QPushButton::clicked, this, [this] {
        if (FindAllKanji && m_currentRadical) FindAllKanji(m_currentRadical);
    });
    m_editStructure = button(this, QStringLiteral("EditStructureButton"), QStringLiteral("Edit Structure"));
    connect(m_editStructure, &QPushButton::clicked, this, [this] {
        // Opens also without a row, with 0 as the kanji number; the other hooks here want a
        // radical first.
        if (OpenStructureEditor) OpenStructureEditor(m_row->hasRow() ? m_row->integer(QStringLiteral("KNomer")) : 0);
    });
    // Editing on one row, looking on the next: in one row they would not fit
    // an 800-pixel screen.
    for (QPushButton* b : {prior, next, postB, cancel, plusMinus, m_insert, m_delete}) buttons->addWidget(b);
    buttons->addStretch();
    root->addLayout(buttons);
    auto* views = new QHBoxLayout;
    for (QPushButton* b : {show, asItIs, code, findAll, m_editStructure}) views->addWidget(b);
    views->addStretch();
    root->addLayout(views);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    m_messageLabel->setWordWrap(true);
    root->addWidget(m_messageLabel);
    root->addStretch();
}

// Defined in this file because deleting through the unique_ptr members needs the complete
// MasterRowEditor and RowBinding, whose headers are included here.
TRIEFrame::~TRIEFrame() = default;

// Moves to the row that MainElementRow gives for code n. Typed text is collected first so that the
// move writes it; a box that fails to collect keeps the user on the row.
bool TRIEFrame::GotoNumber(int n) {
    if (!collect()) return false;
    const qint64 id = MainElementRow(m_master, n);
    bool moved = false;
    // An ID of 0 means the code is unknown, so no move is tried and moved stays false. That case
    // and an ID whose row is not found end in the same message below, while a refused write
    // returns here with its own.
    if (id != 0 && !RowBinding::written(m_messageLabel, [&] { moved = m_row->moveTo(id); })) return false;
    if (!moved) {
        message(Tr3(QStringLiteral("В таблице Elements нет кода %1."), QStringLiteral("Elements has no code %1."),
                    QStringLiteral("La tabella Elements non ha il codice %1.")).arg(n), true);
        return false;
    }
    // The line is cleared before afterScroll and not after it, because afterScroll may put an
    // error of its own there, which must stay readable.
    message(QString(), false);
    afterScroll();
    return true;
}

// Copies the boxes into m_row without writing to the database; false, with a message, stops the
// caller before it moves or refills anything.
bool TRIEFrame::collect() { return m_binding->collectInto(*m_row, m_messageLabel); }

bool TRIEFrame::post() {
    // A failed collect or write leaves the boxes untouched, so the typed text can be corrected.
    // After a success the full redraw is needed, since the new values may change the pictures, the
    // radical's number and the generated texts.
    if (!collect() || !RowBinding::written(m_messageLabel, [this] { m_row->post(); })) return false;
    afterScroll();
    return true;
}

// With no row loaded there is nothing to write and the close can go on.
bool TRIEFrame::WriteBeforeClose() { return !m_row->hasRow() || post(); }

// Brings everything on display in line with m_row. It has to follow each change of the row, or the
// pictures and m_currentRadical would still belong to the row before.
void TRIEFrame::afterScroll() {
    m_binding->show(*m_row);
    // Set from the row and kept until the next call, so a code being typed into the radical's box
    // does not yet redirect Insert, "All kanji" or the preview. 0 stands for no row.
    m_currentRadical = m_row->hasRow() ? m_row->integer(QStringLiteral("Radical")) : 0;
    m_alternLabel->setVisible(m_row->integer(QStringLiteral("Altern")) != 0);
    // The element's glyph as the sheets hold it; 8000 is no picture.
    const int glyph = m_row->hasRow() ? m_row->integer(QStringLiteral("Glyph")) : 0;
    const bool picture = glyph > 0 && glyph != 8000;
    m_image48->setVisible(picture);
    m_image24->setVisible(picture);
    if (picture) {
        // One loop serves both sizes: each label is paired with its side length, which also
        // chooses the sheet to draw from. The surface is cleared first, so that nothing but the
        // grey glyph shows.
        for (const auto& [label, size] : {std::pair{m_image48, 48}, std::pair{m_image24, 24}}) {
            ImageSurface img(size, size);
            img.Bitmap = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
            img.Bitmap.fill(ImageClearColor);
            if (size == 48) DrawGlyph48FromAtlas(img, glyph, 0, 0, 0xFF808080, 48, SheetCells::Unkept);
            else DrawGlyph24FromAtlas(img, glyph, 0, 0, 0xFF808080, SheetCells::Unkept);
            label->setPixmap(QPixmap::fromImage(img.Bitmap));
        }
    }
    const int knomer = m_row->integer(QStringLiteral("KNomer"));
    // A number outside 1 to 13108 is not looked up and empties the label; eventFilter uses the
    // same limits.
    m_kanjiImage->setText(knomer > 0 && knomer <= 13108 ? kanjiText(m_master, knomer) : QString());
    // Cleared before the test, so that a row with its own info code, or a failed lookup, does not
    // show the generated texts of the row before.
    m_generatedInfo->clear();
    m_generatedMeaning->clear();
    // Texts are generated only where the row leaves a gap: it is not marked Altern and has no info
    // code of its own.
    if (m_row->hasRow() && m_row->integer(QStringLiteral("Altern")) == 0 && m_row->text(QStringLiteral("Info")).isEmpty()) {
        try {
            // Reads through InfoConnection when one is set, otherwise from the master. An unset
            // OnlyRussian hook counts as false; testing it first matters, because calling an empty
            // std::function throws.
            const GeneratedElementInfo g = ReadGeneratedElementInfo(InfoConnection ? *InfoConnection : m_master,
                                                                    m_currentRadical, OnlyRussian && OnlyRussian());
            m_generatedInfo->setText(g.info);
            m_generatedMeaning->setText(g.meaning);
            // setText leaves the cursor at the end, which would scroll a long text to its tail;
            // position 0 shows its beginning.
            m_generatedInfo->setCursorPosition(0);
            m_generatedMeaning->setCursorPosition(0);
            QLineEdit* str = findChild<QLineEdit*>(QStringLiteral("StrEdit"));
            // The generated stroke count is a suggestion: it fills an empty box and does not
            // replace a count that is there. It goes into the box only, not into the row at this
            // point.
            if (g.found && str->text().isEmpty() && g.strokes > 0) str->setText(QString::number(g.strokes));
        } catch (const db::Error& e) {
            message(e.message(), true);
        }
    }
}

// Previews the element from the boxes as they stand, without collecting or posting, so a change
// can be looked at before it is written.
void TRIEFrame::ShowButtonClick() {
    if (!m_row->hasRow()) return;
    // The result of findChild is used without a test, so the names passed here must match the
    // object names given in the constructor.
    auto text = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name))->text(); };
    ElementPreviewInput in;
    // toInt gives 0 for an empty box or one that holds no number, so an unfinished glyph number
    // does not stop the preview.
    in.glyph = text("GlyphEdit").toInt();
    in.english = text("EnglishEdit");
    in.russian = text("RussianEdit");
    in.japanese = text("JapaneseEdit");
    in.info = text("InfoEdit");
    in.generatedInfo = m_generatedInfo->text();
    in.generatedMeaning = m_generatedMeaning->text();
    in.onlyRussian = OnlyRussian && OnlyRussian();
    const QString s = ElementPreviewString(in);
    // With nothing to preview, the page shown before and the message line stay as they are.
    if (s.isEmpty()) return;
    // A stroke count that is no number shows the page without one.
    const int strokes = ParseRowNumber(text("StrEdit"), 3).value_or(0);
    if (ShowInfoString) ShowInfoString(m_currentRadical, strokes, s);
    message(s, false);
}

// Makes the line that the "Code" button puts on the clipboard. It takes R2, the radical and the
// Russian name from their boxes and the meaning from the generated box, which is empty for a row
// with its own info code.
QString TRIEFrame::CodeLine() const {
    auto text = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name))->text(); };
    return RecogniserRuleLine(text("R2Edit"), text("RadicalEdit"), text("RussianEdit"), m_generatedMeaning->text());
}

void TRIEFrame::message(const QString& text, bool problem) { RowBinding::showMessage(m_messageLabel, text, problem); }

// Serves the glyph, KNomer and part boxes, on which the constructor installed it. The object name
// decides where a double click leads.
bool TRIEFrame::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit) return false;
        const std::optional<int> n = ParseRowNumber(edit->text(), 5);
        // The glyph number of a kanji element is its kanji number too.
        if (edit->objectName() == QLatin1String("KNomerEdit") || edit->objectName() == QLatin1String("GlyphEdit")) {
            if (n && *n >= 1 && *n <= 13108 && ShowKanjiEntry) ShowKanjiEntry(*n);
        } else if (n && *n != 0 && ShowRadicalInfo) {
            ShowRadicalInfo(*n);
        }
        // The double click counts as handled even when nothing was shown, so QLineEdit does not go
        // on to select the word under the mouse.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace editor
