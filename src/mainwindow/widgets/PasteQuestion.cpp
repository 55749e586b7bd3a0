/*
 * Asks what to do with a pasted text and leaves the reply in two public fields rather than in the
 * dialog's result code. The constructor builds the controls and wires the buttons; Prepare must
 * run before each showing, since it sets the texts, resets both fields and places the window. A
 * button click goes through answer, which fills the fields and accepts. A loss of activation
 * rejects instead, so the values from Prepare stand.
 */
#include "mainwindow/widgets/PasteQuestion.h"

#include "data/ProgramState.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TVelmpingForm::TVelmpingForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("VelmpingForm"));
    resize(316, 220);
    ClipboardContents = new QLineEdit(this);
    ClipboardContents->setObjectName(QStringLiteral("ClipboardContents"));
    ClipboardContents->setGeometry(7, 13, 303, 23);
    // The pasted kanji must be legible: the widget font's few pixels are
    // not enough for them.
    QFont contents = ClipboardContents->font();
    // Qt tries the families in order, so the widget's own font serves only when neither Japanese
    // font has the character.
    contents.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic"), contents.family()});
    contents.setPixelSize(16);
    ClipboardContents->setFont(contents);
    TheLabel = new QLabel(this);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    TheLabel->setFont(f);
    TheLabel->setAlignment(Qt::AlignCenter);
    KanjiButton = new QPushButton(this);
    KanjiButton->setObjectName(QStringLiteral("KanjiButton"));
    FreeSearchButton = new QPushButton(this);
    FreeSearchButton->setObjectName(QStringLiteral("FreeSearchButton"));
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    SaveCheckBox = new QCheckBox(this);
    SaveCheckBox->setObjectName(QStringLiteral("SaveCheckBox"));
    KanjiButton->setGeometry(32, 83, 250, 25);
    FreeSearchButton->setGeometry(32, 118, 250, 25);
    CancelButton->setGeometry(32, 153, 250, 25);
    SaveCheckBox->setGeometry(30, 187, 200, 22);
    // The two numbers differ only for "do nothing": it is 1 as an answer but 4 as a remembered
    // action, while the other choices use 2 and 3 for both.
    connect(KanjiButton, &QPushButton::clicked, this, [this] { answer(2, 2); });
    connect(FreeSearchButton, &QPushButton::clicked, this, [this] { answer(3, 3); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { answer(1, 4); });
}

void TVelmpingForm::Prepare(const QString& text, bool freeSearchEnabled) {
    const bool ru = InterfaceLanguage == LangRussian;
    setWindowTitle(ru ? QStringLiteral("Вставлено из буфера:") : QStringLiteral("Pasted from the clipboard:"));
    TheLabel->setText(ru ? QStringLiteral("ВЕЛМОРА не нашел этой последовательности в своей базе.")
                         : QStringLiteral("VELMORA couldn't find this in its database."));
    TheLabel->adjustSize();
    KanjiButton->setText(ru ? QStringLiteral("Вывести все иероглифы") : QStringLiteral("Show all kanji"));
    FreeSearchButton->setText(ru ? QStringLiteral("Искать похожие слова") : QStringLiteral("Search for similar words"));
    CancelButton->setText(ru ? QStringLiteral("Не делать ничего") : QStringLiteral("Do nothing"));
    SaveCheckBox->setText(ru ? QStringLiteral("Запомнить выбор") : QStringLiteral("Remember the choice"));
    // This replaces the whole family list set in the constructor; the size of 16 pixels stays.
    if (LinuxMode && !LinuxFontFamily.isEmpty()) {
        QFont f = ClipboardContents->font();
        f.setFamilies({LinuxFontFamily});
        ClipboardContents->setFont(f);
    }
    ClipboardContents->setText(text);
    KanjiButton->setEnabled(true);
    FreeSearchButton->setEnabled(freeSearchEnabled);
    // At the starting width of 316, a label wider than 306 is fixed at 306 and wrapped, and the
    // second adjustSize gives it the height for its lines. It then lands at x = 5.
    if (TheLabel->width() > width() - 10) {
        TheLabel->setWordWrap(true);
        TheLabel->setFixedWidth(width() - 10);
        TheLabel->adjustSize();
    }
    TheLabel->move((width() - TheLabel->width()) / 2, 41);
    Answer = 1;  // closing without a button means "do nothing"
    RememberedAction = -1;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
    CancelButton->setFocus();
}

// The tick is read only here, so a dialog closed without a button never remembers anything.
void TVelmpingForm::answer(int a, int remembered) {
    Answer = a;
    RememberedAction = SaveCheckBox->isChecked() ? remembered : -1;
    accept();
}

// Clicking elsewhere dismisses the question like Escape: the answer stays
// "do nothing". Only a loss after it was active counts, not the activation
// changes around its own showing.
void TVelmpingForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        m_wasActive = true;
    } else if (m_wasActive && isVisible()) {
        // Cleared before reject, because hiding the window can bring another activation change
        // that would otherwise reject again.
        m_wasActive = false;
        reject();
    }
}

// Only x changes, and one x serves all three buttons because they are equally wide: at width 316
// it is (316 - 250) / 2 = 33, with the check box at 31.
void TVelmpingForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    const int x = (width() - KanjiButton->width()) / 2;
    KanjiButton->move(x, KanjiButton->y());
    FreeSearchButton->move(x, FreeSearchButton->y());
    CancelButton->move(x, CancelButton->y());
    SaveCheckBox->move(x - 2, SaveCheckBox->y());
}
