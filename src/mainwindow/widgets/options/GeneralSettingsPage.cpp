#include "mainwindow/widgets/options/GeneralSettingsPage.h"

#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"
#include "platform/os/Shell.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/GeneralSettings.h"
#include "settings/SpeechVoices.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/RadicalNameText.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/ColourPicker.h"
#include "toolkit/widgets/FloatingHint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

#include <cmath>

namespace {

QString t3(const char* en, const char* ru, const char* it = nullptr) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it ? it : en));
}

QPushButton* smallButton(QWidget* parent, int width = 36) {
    auto* b = new QPushButton(parent);
    b->setFixedWidth(width);
    return b;
}

// The hint-size row: "Font size:", "-1", "+1" and "Default", 8 apart. It
// holds no child of its own: the four are the group's and the row only
// keeps their line in the group's layout and places them, so that with the
// Italian interface "Default" (50 wide there) can end 8 in from the group's
// own right edge, with the others to its left. Elsewhere the row starts at
// its left, under the boxes.
class HintSizeRow : public QWidget {
public:
    static constexpr int Gap = 8;
    HintSizeRow(QWidget* group, QLabel* label, QPushButton* minus, QPushButton* plus, QPushButton* deflt)
        : QWidget(group), m_controls{label, minus, plus, deflt} {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // No layout takes them into the group: they join it here.
        for (QWidget* c : m_controls)
            if (c->parentWidget() != group) {
                c->setParent(group);
                c->show();
            }
    }
    void setRightAligned(bool on) {
        m_right = on;
        m_controls[3]->setFixedWidth(on ? 50 : 80);
        updateGeometry();
        place();
    }
    QSize minimumSizeHint() const override {
        int h = 0;
        for (QWidget* c : m_controls) h = std::max(h, c->sizeHint().height());
        // Room for the gap to the group's edge as well when the row stands at the right.
        return QSize(rowWidth() + (m_right ? Gap : 0), h);
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    void place() {
        const QWidget* g = parentWidget();
        if (!g) return;
        int x = m_right ? g->width() - Gap - rowWidth() : this->x();
        for (int i = 0; i < 4; ++i) {
            QWidget* c = m_controls[size_t(i)];
            const int w = widthOf(i), h = c->sizeHint().height();
            c->setGeometry(x, y() + (height() - h) / 2, w, h);
            c->raise();
            x += w + Gap;
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    void moveEvent(QMoveEvent*) override { place(); }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::FontChange) {
            updateGeometry();
            place();
        }
    }

private:
    // The label as wide as its text, the buttons their fixed widths.
    int widthOf(int i) const {
        QWidget* c = m_controls[size_t(i)];
        return i == 0 ? c->sizeHint().width() : c->minimumWidth();
    }
    int rowWidth() const {
        int w = 3 * Gap;
        for (int i = 0; i < 4; ++i) w += widthOf(i);
        return w;
    }
    std::array<QWidget*, 4> m_controls;
    bool m_right = false;
};

// The window with its columns as 1, 2 or 3 panels show them: three put the
// options left of the entry and the radical table right of it, two the side
// column right of the entry.
QPixmap panelsPicture(int panels) {
    const int w = 96, h = 44;
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawRect(0, 0, w - 1, h - 1);
    p.fillRect(1, 1, w - 2, 5, QColor(0x90, 0x90, 0x90));  // the title bar
    struct Column {
        double share;
        QColor fill;
    };
    std::vector<Column> columns;
    const QColor side(0xC8, 0xC8, 0xC8), entry(Qt::white), table(0xC6, 0xD9, 0xF1);
    if (panels == 3) columns.push_back({1.0, side});
    columns.push_back({1.0, entry});
    if (panels == 2) columns.push_back({1.0, side});
    if (panels == 3) columns.push_back({1.2, table});
    double total = 0;
    for (const Column& c : columns) total += c.share;
    const double room = w - 4 - 3.0 * double(columns.size() - 1);
    double x = 2;
    for (const Column& c : columns) {
        const double cw = room * c.share / total;
        p.setBrush(c.fill);
        p.drawRect(QRectF(x, 8, cw - 1, h - 11));
        x += cw + 3;
    }
    return pm;
}

// Three cells of the radical table at `size` pixels.
QPixmap radicalButtonsPicture(int size) {
    static const char16_t* const glyphs[] = {u"亻", u"氵", u"心"};
    const int gap = size / 8 + 2;
    QPixmap pm(3 * size + 2 * gap + 1, size + 1);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(std::max(8, size * 3 / 4));
    p.setFont(f);
    for (int i = 0; i < 3; ++i) {
        const QRect cell(i * (size + gap), 0, size, size);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(QColor(0xC6, 0xD9, 0xF1));
        p.drawRect(cell);
        p.setPen(Qt::black);
        p.drawText(cell, Qt::AlignCenter, QString::fromUtf16(glyphs[i]));
    }
    return pm;
}

// The top of the commands group: "Open the data folder" centred with "Check
// for updates" under it at the same X, the scaling label 2 right of that X
// and its second line ("for the second monitor:" with the edit) 1 further.
// The indents are taken only from room the group has: the sizes asked of the
// group are those of the unindented lines, so the indents never widen the
// page. Where the column is too narrow for them both lines move left
// together, as far as their texts need (down to the group's left edge).
class CommandsColumn : public QLayout {
public:
    CommandsColumn(QLayout* buttons, QWidget* label, QLayout* secondLine) {
        setContentsMargins(0, 0, 0, 0);
        items_ = {buttons, new QWidgetItem(label), secondLine};
        for (QLayoutItem* i : items_)
            if (QLayout* sub = i->layout()) addChildLayout(sub);
        addChildWidget(label);
    }
    ~CommandsColumn() override {
        // Out of the list before deleting: a sub-layout's removal calls back into takeAt().
        while (!items_.empty()) {
            QLayoutItem* i = items_.back();
            items_.pop_back();
            delete i;
        }
    }

    void addItem(QLayoutItem* item) override { delete item; }  // the three lines are fixed
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < count() ? items_[size_t(i)] : nullptr; }
    QLayoutItem* takeAt(int i) override {
        if (i < 0 || i >= count()) return nullptr;
        QLayoutItem* taken = items_[size_t(i)];
        items_.erase(items_.begin() + i);
        return taken;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    QSize sizeHint() const override { return stacked(&QLayoutItem::sizeHint); }
    QSize minimumSize() const override { return stacked(&QLayoutItem::minimumSize); }

    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        if (items_.size() != 3) return;
        const QRect cr = contentsRect();
        const int right = cr.x() + cr.width();
        const int gap = lineSpacing();
        QLayoutItem* buttons = items_[0];
        QLayoutItem* label = items_[1];
        QLayoutItem* line = items_[2];

        const QSize bh = buttons->sizeHint();
        const int bw = std::min(bh.width(), cr.width());
        const int bx = cr.x() + int(std::lround((cr.width() - bw) / 2.0));
        int y = cr.y();
        buttons->setGeometry(QRect(bx, y, bw, bh.height()));
        y += bh.height() + gap;

        const QSize lh = label->sizeHint(), sh = line->sizeHint();
        const int lx = std::max(cr.x(), std::min({bx + 2, right - lh.width(), right - sh.width() - 1}));
        label->setGeometry(QRect(lx, y, right - lx, lh.height()));
        y += lh.height() + gap;
        const int sx = std::max(cr.x(), std::min(lx + 1, right - sh.width()));
        line->setGeometry(QRect(sx, y, right - sx, sh.height()));
    }

private:
    int lineSpacing() const {
        const int s = spacing();
        return s >= 0 ? s : 6;
    }
    QSize stacked(QSize (QLayoutItem::*measure)() const) const {
        QSize total(0, 0);
        for (QLayoutItem* i : items_) {
            const QSize s = (i->*measure)();
            total.setWidth(std::max(total.width(), s.width()));
            total.rheight() += s.height();
        }
        if (!items_.empty()) total.rheight() += lineSpacing() * (int(items_.size()) - 1);
        return total;
    }

    std::vector<QLayoutItem*> items_;
};

enum Label {
    LPanelNumber, LPanelDefault, LTableButton, LTableDefault, LKanjiHint, LRadicalHint, LHintSize, LUtilityMark,
    LUtilityMarkSize, LSpeakerIcons, LScaling, LScaling2, LLanguage, LMaxBmp, LDevice, LCount
};

}  // namespace

TGeneralSettingsPage::TGeneralSettingsPage(TLookUp& lu, QWidget* parent) : QFrame(parent), lu_(lu) {
    setObjectName(QStringLiteral("CommonLayout"));
    auto* top = new QVBoxLayout(this);
    // Narrow side margins: the options page's scroll box has its own.
    top->setContentsMargins(2, top->contentsMargins().top(), 2, top->contentsMargins().bottom());
    top->setSpacing(14);
    for (int i = 0; i < LCount; ++i) labels_[i] = new QLabel(this);
    for (auto*& g : groups_) {
        g = new QGroupBox(this);
        top->addWidget(g);
    }

    // Panels.
    {
        auto* l = new QGridLayout(groups_[0]);
        PanelNumberBox = new QComboBox(groups_[0]);
        PanelNumberBox->addItems({QStringLiteral("    1"), QStringLiteral("    2"), QStringLiteral("    3")});
        SwapPanelsCheckBox = new QCheckBox(groups_[0]);
        PanelNumberApplyButton = smallButton(groups_[0], 50);
        l->addWidget(labels_[LPanelNumber], 0, 0);
        l->addWidget(PanelNumberBox, 0, 1);
        l->addWidget(PanelNumberApplyButton, 0, 2);
        l->addWidget(labels_[LPanelDefault], 1, 0, 1, 3);
        labels_[LPanelDefault]->setWordWrap(true);  // long in Italian
        labels_[LPanelDefault]->setObjectName(QStringLiteral("PanelNumberDefaultLabel"));
        l->addWidget(SwapPanelsCheckBox, 2, 0, 1, 3);
        for (int i = 0; i < 3; ++i) {
            PanelImages[i] = new QLabel(groups_[0]);
            PanelImages[i]->setObjectName(QStringLiteral("Panel%1Image").arg(i + 1));
            PanelImages[i]->setPixmap(panelsPicture(i + 1));
            PanelImages[i]->hide();  // until the count is known
            l->addWidget(PanelImages[i], 3, 0, 1, 3, Qt::AlignHCenter);
        }
        connect(PanelNumberBox, &QComboBox::currentIndexChanged, this, [this] { panelsChanged(); });
        connect(SwapPanelsCheckBox, &QCheckBox::toggled, this, [this] { panelsChanged(); });
        connect(PanelNumberApplyButton, &QPushButton::clicked, this, [this] { applyPanels(); });
    }
    // Radical buttons.
    {
        auto* l = new QGridLayout(groups_[1]);
        TableButtonBox = new QComboBox(groups_[1]);
        TableButtonBox->addItems({QStringLiteral("    16x16"), QStringLiteral("    24x24"), QStringLiteral("    48x48")});
        TableButtonApplyButton = smallButton(groups_[1], 50);
        l->addWidget(labels_[LTableButton], 0, 0);
        l->addWidget(TableButtonBox, 0, 1);
        l->addWidget(TableButtonApplyButton, 0, 2);
        l->addWidget(labels_[LTableDefault], 1, 0, 1, 3);
        labels_[LTableDefault]->setWordWrap(true);
        for (int i = 0; i < 3; ++i) {
            static const int sizes[] = {16, 24, 48};
            ButtonImages[i] = new QLabel(groups_[1]);
            ButtonImages[i]->setObjectName(QStringLiteral("Button%1Image").arg(sizes[i]));
            ButtonImages[i]->setPixmap(radicalButtonsPicture(sizes[i]));
            ButtonImages[i]->hide();
            l->addWidget(ButtonImages[i], 2, 0, 1, 3, Qt::AlignHCenter);
        }
        connect(TableButtonBox, &QComboBox::currentIndexChanged, this, [this] { tableButtonChanged(); });
        connect(TableButtonApplyButton, &QPushButton::clicked, this, [this] { applyTableButton(); });
    }
    // Hints.
    {
        // The boxes of each hint one under another with its preview at their
        // right: the preview keeps the hint's own size when the page's font
        // is made smaller to fit a narrow column, so it must not sit beside
        // two columns of boxes.
        auto* l = new QGridLayout(groups_[2]);
        l->setHorizontalSpacing(16);
        l->addWidget(labels_[LKanjiHint], 0, 0, 1, 2);
        for (int i = 0; i < 8; ++i) {
            HintBoxes[i] = new QCheckBox(groups_[2]);
            l->addWidget(HintBoxes[i], i < 4 ? 1 + i : 2 + i, 0);
            connect(HintBoxes[i], &QCheckBox::toggled, this, [this] { hintsChanged(); });
        }
        l->addWidget(labels_[LRadicalHint], 5, 0, 1, 2);
        // The previews are hint cards as the floating hint's, each of its
        // own size.
        KanjiHint = new TItemHintCard(groups_[2]);
        RadicalHint = new TItemHintCard(groups_[2]);
        KanjiHint->setObjectName(QStringLiteral("KanjiHintPreview"));
        RadicalHint->setObjectName(QStringLiteral("RadicalHintPreview"));
        for (TItemHintCard* card : {KanjiHint, RadicalHint})
            card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        l->addWidget(KanjiHint, 1, 1, 4, 1, Qt::AlignLeft | Qt::AlignVCenter);
        l->addWidget(RadicalHint, 6, 1, 4, 1, Qt::AlignLeft | Qt::AlignVCenter);
        l->setColumnStretch(1, 1);
        KHMinusOneButton = smallButton(groups_[2]);
        KHPlusOneButton = smallButton(groups_[2]);
        KHDefaultButton = smallButton(groups_[2], 80);
        KHMinusOneButton->setText(QStringLiteral("-1"));
        KHPlusOneButton->setText(QStringLiteral("+1"));
        hintSizeRow_ = new HintSizeRow(groups_[2], labels_[LHintSize], KHMinusOneButton, KHPlusOneButton, KHDefaultButton);
        l->addWidget(hintSizeRow_, 10, 0, 1, 2);
        PopupHintsForInterfaceElements = new QCheckBox(groups_[2]);
        l->addWidget(PopupHintsForInterfaceElements, 11, 0, 1, 2);
        connect(PopupHintsForInterfaceElements, &QCheckBox::toggled, this,
                [this](bool on) { if (!updating_) lu_.Settings.PopupHintsForInterfaceElements = on; });
        auto step = [this](int by) {
            lu_.Settings.HintFontSizeIncrement = StepHintFontSizeIncrement(lu_.Settings.HintFontSizeIncrement, by);
            hintsChanged();
        };
        connect(KHMinusOneButton, &QPushButton::clicked, this, [step] { step(-1); });
        connect(KHPlusOneButton, &QPushButton::clicked, this, [step] { step(1); });
        connect(KHDefaultButton, &QPushButton::clicked, this, [this] {
            updating_ = true;
            for (QCheckBox* b : HintBoxes) b->setChecked(true);
            updating_ = false;
            lu_.Settings.HintFontSizeIncrement = 0;
            hintsChanged();
        });
    }
    // Utility marks.
    {
        auto* l = new QGridLayout(groups_[3]);
        UtilityMarksInEntry = new QCheckBox(groups_[3]);
        UtilityMarksInPhD = new QCheckBox(groups_[3]);
        UtilityMarkMinusButton = smallButton(groups_[3]);
        UtilityMarkPlusButton = smallButton(groups_[3]);
        UtilityMarkSizeDefaultButton = smallButton(groups_[3], 80);
        UtilityMarkMinusButton->setText(QStringLiteral("-1"));
        UtilityMarkPlusButton->setText(QStringLiteral("+1"));
        UtilityMarkImage = new QLabel(groups_[3]);
        UtilityMarkImage->setObjectName(QStringLiteral("UtilityMarkImage"));
        UtilityMarkImage->setMouseTracking(true);
        UtilityMarkImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // the mark's corner at the label's
        UtilityMarkImage->installEventFilter(this);
        l->addWidget(labels_[LUtilityMark], 0, 0, 1, 2);
        l->addWidget(UtilityMarksInEntry, 1, 0, 1, 2);
        l->addWidget(UtilityMarksInPhD, 2, 0, 1, 2);
        l->addWidget(UtilityMarkImage, 0, 2, 3, 1);
        auto* sizes = new QHBoxLayout;
        sizes->addWidget(labels_[LUtilityMarkSize]);
        sizes->addWidget(UtilityMarkMinusButton);
        sizes->addWidget(UtilityMarkPlusButton);
        sizes->addWidget(UtilityMarkSizeDefaultButton);
        sizes->addStretch();
        l->addLayout(sizes, 3, 0, 1, 3);
        auto step = [this](int tag) {
            UtilityMarkSize = StepUtilityMarkSize(UtilityMarkSize, tag);
            lu_.Settings.UtilityMarkSize = UtilityMarkSize;
            drawUtilityMark();
        };
        connect(UtilityMarkMinusButton, &QPushButton::clicked, this, [step] { step(-1); });
        connect(UtilityMarkPlusButton, &QPushButton::clicked, this, [step] { step(1); });
        connect(UtilityMarkSizeDefaultButton, &QPushButton::clicked, this, [step] { step(0); });
        for (QCheckBox* b : {UtilityMarksInEntry, UtilityMarksInPhD})
            connect(b, &QCheckBox::toggled, this, [this] { speakersChanged(); });
    }
    // Speaker icons.
    {
        auto* l = new QGridLayout(groups_[4]);
        SpeakerInEntry = new QCheckBox(groups_[4]);
        SpeakerInPhD = new QCheckBox(groups_[4]);
        TranscriptionOnSpeaker = new QCheckBox(groups_[4]);
        SpeakerImage = new QLabel(groups_[4]);
        SpeakerImage->setObjectName(QStringLiteral("SpeakerImage"));
        SpeakerColorButton = smallButton(groups_[4], 80);
        DefaultSpeakerColorButton = smallButton(groups_[4], 80);
        // The two boxes stand under the voice list, 2 pixels left of it: the
        // list sits 2 in from the left of its column.
        l->addWidget(labels_[LSpeakerIcons], 0, 0, 1, 2);
        l->addWidget(SpeakerInEntry, 1, 1);
        l->addWidget(SpeakerInPhD, 2, 1);
        l->addWidget(TranscriptionOnSpeaker, 3, 0, 1, 4);
        l->addWidget(SpeakerImage, 0, 2, 2, 1);
        l->addWidget(SpeakerColorButton, 1, 3);
        l->addWidget(DefaultSpeakerColorButton, 2, 3);
        VoiceLabel = new QLabel(groups_[4]);
        auto* voiceCell = new QWidget(groups_[4]);
        auto* voiceRow = new QHBoxLayout(voiceCell);
        voiceRow->setContentsMargins(2, 0, 0, 0);
        VoiceComboBox = new QComboBox(voiceCell);
        VoiceComboBox->setObjectName(QStringLiteral("VoiceComboBox"));
        // A long voice name must not widen the page past a narrow column.
        VoiceComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        VoiceComboBox->setMinimumContentsLength(12);
        voiceRow->addWidget(VoiceComboBox);
        l->addWidget(VoiceLabel, 4, 0);
        l->addWidget(voiceCell, 4, 1, 1, 3);
        connect(VoiceComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (!updating_ && i >= 0) lu_.Settings.ChosenVoiceID = VoiceComboBox->itemData(i).toString();
            checkOnlineFields();
        });
        OnlineAddressLabel = new QLabel(groups_[4]);
        OnlineAddressEdit = new QLineEdit(groups_[4]);
        OnlineAddressEdit->setObjectName(QStringLiteral("OnlineAddressEdit"));
        OnlineKeyLabel = new QLabel(groups_[4]);
        OnlineKeyEdit = new QLineEdit(groups_[4]);
        OnlineKeyEdit->setObjectName(QStringLiteral("OnlineKeyEdit"));
        OnlineKeyEdit->setEchoMode(QLineEdit::PasswordEchoOnEdit);
        // The address's caption on a line of its own: the first column stays
        // as narrow as "Voice:", which places the boxes above.
        l->addWidget(OnlineAddressLabel, 5, 0, 1, 4);
        l->addWidget(OnlineAddressEdit, 6, 1, 1, 3);
        l->addWidget(OnlineKeyLabel, 7, 0);
        l->addWidget(OnlineKeyEdit, 7, 1, 1, 3);
        connect(OnlineAddressEdit, &QLineEdit::textEdited, this,
                [this](const QString& t) { lu_.Settings.OnlineVoiceAddress = t.trimmed(); });
        connect(OnlineKeyEdit, &QLineEdit::textEdited, this,
                [this](const QString& t) { lu_.Settings.OnlineVoiceKey = t.trimmed(); });
        for (QCheckBox* b : {SpeakerInEntry, SpeakerInPhD, TranscriptionOnSpeaker})
            connect(b, &QCheckBox::toggled, this, [this] { speakersChanged(); });
        connect(SpeakerColorButton, &QPushButton::clicked, this, [this] {
            auto* picker = new TCDForm(SpeakerIconColor, this);
            picker->setAttribute(Qt::WA_DeleteOnClose);
            // 100 right of and below the corner of the column the page is in.
            const QPoint column = lu_.LeftFramesContainer->mapTo(&lu_, QPoint(0, 0));
            picker->PlaceAt(lu_.frameGeometry().topLeft() + column + QPoint(100, 100));
            picker->Chosen = [this](QRgb c) {
                SpeakerIconColor = c;
                drawSpeaker();
            };
            picker->open();
        });
        connect(DefaultSpeakerColorButton, &QPushButton::clicked, this, [this] {
            SpeakerIconColor = DefaultSpeakerIconColor;
            drawSpeaker();
        });
    }
    // Commands.
    {
        auto* l = new QGridLayout(groups_[5]);
        OpenDataFolderButton = new QPushButton(groups_[5]);
        CheckUpdatesButton = new QPushButton(groups_[5]);
        // One under the other, at one X: side by side they made the page
        // wider than a narrow column.
        auto* cmds = new QVBoxLayout;
        cmds->setContentsMargins(0, 0, 0, 0);
        cmds->addWidget(OpenDataFolderButton);
        cmds->addWidget(CheckUpdatesButton);
        CustomScalingEdit = new QLineEdit(groups_[5]);
        CustomScalingEdit->setMaxLength(3);
        CustomScalingEdit->setFixedWidth(50);
        CustomScalingSaveButton = smallButton(groups_[5], 40);
        CustomScalingSaveButton->setText(QStringLiteral("ОК"));  // Cyrillic letters, as designed
        labels_[LScaling]->setObjectName(QStringLiteral("CustomScalingLabel"));
        labels_[LScaling2]->setObjectName(QStringLiteral("CustomScalingLabel2"));
        // "for the second monitor:" goes on the line under its label.
        auto* sc = new QHBoxLayout;
        sc->setContentsMargins(0, 0, 0, 0);
        sc->addWidget(labels_[LScaling2]);
        sc->addWidget(CustomScalingEdit);
        auto* percent = new QLabel(QStringLiteral("%"), groups_[5]);
        percent->setObjectName(QStringLiteral("CustomScalingLabel3"));
        sc->addWidget(percent);
        sc->addWidget(CustomScalingSaveButton);
        sc->addStretch();
        auto* column = new CommandsColumn(cmds, labels_[LScaling], sc);
        column->setSpacing(l->verticalSpacing());
        l->addLayout(column, 0, 0, 1, 5);
        InterfaceLanguageBox = new QComboBox(groups_[5]);
        InterfaceLanguageBox->addItems({QStringLiteral("    Русский"), QStringLiteral("    English")});
        auto* lang = new QHBoxLayout;
        lang->addWidget(labels_[LLanguage]);
        lang->addWidget(InterfaceLanguageBox);
        lang->addStretch();
        l->addLayout(lang, 1, 0, 1, 5);
        TabKeyCheckBox = new QCheckBox(groups_[5]);
        l->addWidget(TabKeyCheckBox, 2, 0, 1, 5);
        MaxBmpWEdit = new QLineEdit(groups_[5]);
        MaxBmpHEdit = new QLineEdit(groups_[5]);
        for (QLineEdit* e : {MaxBmpWEdit, MaxBmpHEdit}) {
            e->setMaxLength(4);
            e->setFixedWidth(55);
        }
        MaxBmpSaveButton = smallButton(groups_[5], 40);
        MaxBmpSaveButton->setText(QStringLiteral("ОК"));
        auto* bm = new QHBoxLayout;
        bm->addWidget(labels_[LMaxBmp]);
        bm->addWidget(MaxBmpWEdit);
        bm->addWidget(new QLabel(QStringLiteral("x"), groups_[5]));
        bm->addWidget(MaxBmpHEdit);
        bm->addWidget(new QLabel(QStringLiteral("px"), groups_[5]));
        bm->addWidget(MaxBmpSaveButton);
        bm->addStretch();
        l->addLayout(bm, 3, 0, 1, 5);
        DeviceIsComputerRB = new QRadioButton(groups_[5]);
        DeviceIsTabletRB = new QRadioButton(groups_[5]);
        auto* dv = new QHBoxLayout;
        dv->addWidget(labels_[LDevice]);
        dv->addWidget(DeviceIsComputerRB);
        dv->addWidget(DeviceIsTabletRB);
        dv->addStretch();
        l->addLayout(dv, 4, 0, 1, 5);

        connect(OpenDataFolderButton, &QPushButton::clicked, this, [this] {
            // "J" in the radical meaning box asks for the program folder instead.
            const bool program = lu_.RadicalTableMeaningText && lu_.RadicalTableMeaningText() == QStringLiteral("J");
            ShellOpen(program ? ExeDirectory : DataDirectory);
        });
        connect(CustomScalingEdit, &QLineEdit::textChanged, this, [this] { scalingChanged(); });
        connect(CustomScalingSaveButton, &QPushButton::clicked, this, [this] { saveScaling(); });
        connect(MaxBmpWEdit, &QLineEdit::textChanged, this, [this] { bitmapChanged(); });
        connect(MaxBmpHEdit, &QLineEdit::textChanged, this, [this] { bitmapChanged(); });
        connect(MaxBmpSaveButton, &QPushButton::clicked, this, [this] { saveBitmap(); });
        connect(TabKeyCheckBox, &QCheckBox::toggled, this,
                [this](bool on) { if (!updating_) lu_.Settings.TabKeyNavigation = on; });
        connect(DeviceIsTabletRB, &QRadioButton::toggled, this, [this](bool on) {
            if (updating_) return;
            ThisDeviceIsTabletPC = on ? 1 : 2;
            lu_.Settings.DeviceType = ThisDeviceIsTabletPC;
        });
        connect(InterfaceLanguageBox, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (updating_ || !RussianEdition) return;
            InterfaceLanguage = i == 0 ? LangRussian : LangEnglish;
            lu_.Settings.InterfaceLanguage = InterfaceLanguage;
            SwitchLanguage();
            if (LanguageChanged) LanguageChanged();
        });
    }
    setMaximumWidth(560);
    SwitchLanguage();
}

bool TGeneralSettingsPage::ask(const QString& text) {
    // The program's own warning with Yes and No: it keeps the text's lines
    // (the system box re-wraps them on a small screen). The text is already
    // in the interface language.
    ShowAppMessage(7, 2, text, text, text);
    return MessageAnswerOK;
}

void TGeneralSettingsPage::FillVoiceList() {
    const bool was = updating_;
    updating_ = true;
    // The items are the start-up list's: no new scan, no new texts.
    const VoiceChoice& voices = StartUpVoices(lu_);
    if (VoiceComboBox->count() == 0)
        for (const SpeechVoice& v : voices.items) VoiceComboBox->addItem(v.name, v.id);
    const int chosen = ChooseVoiceIndex(voices, lu_.Settings.ChosenVoiceID);
    VoiceComboBox->setCurrentIndex(chosen);
    lu_.Settings.ChosenVoiceID = voices.items[size_t(chosen)].id;
    updating_ = was;
}

void TGeneralSettingsPage::checkOnlineFields() {
    const bool online = lu_.Settings.ChosenVoiceID == OnlineVoiceId;
    for (QWidget* w : {static_cast<QWidget*>(OnlineAddressLabel), static_cast<QWidget*>(OnlineAddressEdit),
                       static_cast<QWidget*>(OnlineKeyLabel), static_cast<QWidget*>(OnlineKeyEdit)})
        w->setEnabled(online);
}

void TGeneralSettingsPage::JustBeforeShow() {
    updating_ = true;
    const SettingsValues& s = lu_.Settings;
    FillVoiceList();
    OnlineAddressEdit->setText(s.OnlineVoiceAddress);
    OnlineKeyEdit->setText(s.OnlineVoiceKey);
    checkOnlineFields();
    PanelNumberBox->setCurrentIndex(std::clamp(lu_.PanelsN, 1, 3) - 1);
    SwapPanelsCheckBox->setChecked(lu_.LeftAndRightSwapped);
    TableButtonBox->setCurrentIndex(RadicalButtonSize == 48 ? 2 : RadicalButtonSize == 24 ? 1 : 0);
    const HintChoices h = HintChoices::FromStrings(s.KanjiHintSettings, s.RadicalHintSettings);
    const bool hv[8] = {h.Meaning, h.On, h.Kun, h.Grade, h.Name, h.Japanese, h.Strokes, h.Shadow};
    for (int i = 0; i < 8; ++i) HintBoxes[i]->setChecked(hv[i]);
    PopupHintsForInterfaceElements->setChecked(s.PopupHintsForInterfaceElements);
    UtilityMarksInEntry->setChecked(s.UtilityMarksInEntry);
    UtilityMarksInPhD->setChecked(s.UtilityMarksInPhD);
    SpeakerInEntry->setChecked(s.SpeakerInEntry);
    SpeakerInPhD->setChecked(s.SpeakerInPhD);
    TranscriptionOnSpeaker->setChecked(s.TranscriptionOnSpeaker);
    CustomScalingEdit->setText(ScalingEditText(s.CustomScalePercent, WorkScale));
    CustomScalingEdit->setEnabled(MonitorCount > 1);
    labels_[LScaling]->setEnabled(MonitorCount > 1);
    labels_[LScaling2]->setEnabled(MonitorCount > 1);
    findChild<QLabel*>(QStringLiteral("CustomScalingLabel3"))->setEnabled(MonitorCount > 1);
    MaxBmpWEdit->setText(QString::number(s.MaxBitmapWidth));
    MaxBmpHEdit->setText(QString::number(s.MaxBitmapHeight));
    TabKeyCheckBox->setChecked(s.TabKeyNavigation);
    TabKeyCheckBox->setEnabled(lu_.PanelsN < 3);
    (ThisDeviceIsTabletPC == 1 ? DeviceIsTabletRB : DeviceIsComputerRB)->setChecked(true);
    InterfaceLanguageBox->setCurrentIndex(InterfaceLanguage == LangRussian ? 0 : 1);
    labels_[LLanguage]->setVisible(RussianEdition);
    InterfaceLanguageBox->setVisible(RussianEdition);
    updating_ = false;
    SwitchLanguage();
    panelsChanged();
    tableButtonChanged();
    hintsChanged();
    speakersChanged();
    drawUtilityMark();
    drawSpeaker();
    scalingChanged();
    bitmapChanged();
}

void TGeneralSettingsPage::panelsChanged() {
    const int chosen = PanelNumberBox->currentIndex() + 1;
    for (int i = 0; i < 3; ++i) PanelImages[i]->setVisible(i + 1 == chosen);
    SwapPanelsCheckBox->setEnabled(chosen == 3);
    PanelNumberApplyButton->setEnabled(PanelApplyEnabled(chosen, SwapPanelsCheckBox->isChecked(), lu_.PanelsN,
                                                         lu_.LeftAndRightSwapped, AlwaysTwoPanels()));
}

bool TGeneralSettingsPage::AlwaysTwoPanels() const {
    return WorkAreaWidth < lu_.RightPanelMinimumWidthValue + 1.1 * lu_.LeftPanelMinimumWidth + 1.1 * lu_.MidPanelMinimumWidth;
}

void TGeneralSettingsPage::applyPanels() {
    const int chosen = PanelNumberBox->currentIndex() + 1;
    const int old = lu_.PanelsN;
    const bool oldSwap = lu_.LRSwapped();
    // The keyboard's panel count and the drill apply with the list or the
    // entry unfolded over the columns that are about to move.
    lu_.FoldAll();
    lu_.HideExtraEntry(1);
    lu_.HideExtraEntry(2);
    // The pad lent to a drill goes back to its own place before the columns move.
    if (TDrillForm* drill = lu_.DrillPanel.built()) drill->StopQuilloForDrill();
    // A window snapped to half the work area stays there; the count chosen
    // for it is the one snapped windows take from now on.
    const bool snapped = lu_.IsWindowsSnap(true);
    const bool wasSnapped = lu_.IsWindowsSnap(false);
    lu_.PanelsN = chosen;
    if (snapped) lu_.Settings.SnapPanelCount = chosen;
    if (chosen == 3) lu_.LeftAndRightSwapped = SwapPanelsCheckBox->isChecked();
    else if (snapped && !lu_.IsWindowsSnap(true)) {
        // Three panels counted as snapped a window wider than half the work
        // area; fewer take the half. The layout below places the columns.
        const bool handling = lu_.ResizeHandlingOn;
        lu_.ResizeHandlingOn = false;
        lu_.resize(WorkAreaWidth / 2 - (lu_.frameGeometry().width() - lu_.width()), lu_.height());
        lu_.ResizeHandlingOn = handling;
    }
    lu_.SetPanelMinimumWidths();
    if (oldSwap != lu_.LRSwapped() || (old == 3) != (chosen == 3)) lu_.SwapPanels();
    // The columns start from the default widths of the new count: the
    // containers' old widths belong to the old arrangement.
    lu_.LayoutMode = chosen == 2 ? 4 : 3;
    if (!snapped) lu_.SetDefaultWindowWidth();
    lu_.SetBasicWidthFromTabs(lu_.MidPanelWidth);
    lu_.EntryTabControl->resize(BasicWidth, lu_.EntryTabControl->height());
    if (snapped && chosen > 1) {
        lu_.RightPanelWidth = RightPanelMinimumWidth();
        lu_.RightContainer->resize(RightPanelMinimumWidth(), lu_.RightContainer->height());
    }
    // Three panels joined on the right half: the window keeps to that half.
    if (old == 3 && chosen < 3 && wasSnapped &&
        std::abs(lu_.LastWindowLeft + lu_.LastWindowWidth - WorkAreaWidth) < 20)
        lu_.move(WorkAreaWidth / 2 + 7, lu_.y());
    // One panel opens on the entry, two on the options the user is on,
    // three with the radical table on the right.
    if (chosen == 1) {
        lu_.LeftContainer->hide();
        lu_.RightContainer->hide();
        lu_.LeftPanelTab = panelrules::LeftHidden;
        lu_.RightPanelTab = panelrules::RightKanji;
        lu_.ChangeLayoutMode(6, snapped);
    } else if (chosen == 2) {
        lu_.RightContainer->hide();
        lu_.LeftContainer->show();
        lu_.LeftPanelTab = panelrules::LeftOptions;
        lu_.RightPanelTab = panelrules::RightHidden;
        lu_.CheckRightToolBar();
        lu_.ChangeLayoutMode(4, snapped);
    } else {
        lu_.ChangeLayoutMode(3, snapped);
        lu_.SidePanelButtonClicked(false, panelrules::RightTable);
    }
    if (snapped) {
        // The columns are laid out for the window as it is, never widened.
        lu_.PanelCountChanging = true;
        lu_.LayoutRefreshPending = true;
        lu_.FormResize();
        lu_.PanelCountChanging = false;
        lu_.ArrangeRightToolBar();
        lu_.ArrangeRightPanel();
    } else {
        lu_.ArrangeLeftMidAndRight();
    }
    lu_.CheckLeftToolBar();
    lu_.CheckRightToolBar();
    lu_.Settings.PanelsN = lu_.PanelsN;
    lu_.Settings.LeftAndRightSwapped = lu_.LeftAndRightSwapped;
    TabKeyCheckBox->setEnabled(lu_.PanelsN < 3);
    writeDefaultLabels();  // the minimum widths changed: whether three panels fit
    ::SwitchLanguage(lu_);  // the window's texts that depend on the columns' widths
    PanelNumberApplyButton->setEnabled(false);
}

void TGeneralSettingsPage::tableButtonChanged() {
    static const int sizes[] = {16, 24, 48};
    const int chosen = sizes[std::clamp(TableButtonBox->currentIndex(), 0, 2)];
    for (int i = 0; i < 3; ++i) ButtonImages[i]->setVisible(sizes[i] == chosen);
    TableButtonApplyButton->setEnabled(RadicalSizeApplyEnabled(chosen, RadicalButtonSize, WorkAreaWidth, WorkScale));
}

void TGeneralSettingsPage::applyTableButton() {
    static const int sizes[] = {16, 24, 48};
    lu_.FoldAll();
    // A drill begun with the old cells starts again.
    if (TDrillForm* drill = lu_.DrillPanel.built()) drill->ClearAll(true);
    RadicalButtonSize = sizes[std::clamp(TableButtonBox->currentIndex(), 0, 2)];
    lu_.Settings.RadicalButtonSize = RadicalButtonSize;
    lu_.SetPanelMinimumWidths();
    SetRadicalTableBaseWidth();
    // Beside the flashcards the smallest table gives way; the larger ones stay.
    const auto flashcardsShown = [this] {
        for (int code : {int(panelrules::RightFlashcards), int(panelrules::RightGroups)})
            if (QWidget* f = lu_.RightBarFrame(code); f && f->isVisible()) return true;
        return false;
    };
    if (flashcardsShown()) {
        if (RadicalButtonSize == 16) lu_.HideTableUnderFlashcards();
        else lu_.RestoreTableAfterFlashcards();
    }
    lu_.SetRadicalButtonSize();
    // The pad's radical cells follow the table's: 24x24 for the smallest
    // buttons, else 48x48 (its page passes the change on to the pad).
    if (TOptsFrame* frame = BuiltOptionsPage(lu_))
        if (auto* qzs = qobject_cast<TQuilloSettingsForm*>(frame->SubPage(OptionsSubPage::QuilloSettings)))
            qzs->RadCellSizeComboBox->setCurrentIndex(RadicalButtonSize == 16 ? 1 : 0);
    // The flashcard kanji take the default size of the panel they now have.
    if (TDrillForm* drill = lu_.DrillPanel.built()) drill->KanjiFontDefaultClick();
    ::SwitchLanguage(lu_);
    static_cast<TUnfoldedRes*>(lu_.UnR)->SetSizes();
    if (flashcardsShown() && lu_.DrillPanelShouldBeWide()) lu_.HideTableUnderFlashcards();
    // The panels that draw radicals or kanji at the table's size draw again.
    if (lu_.MF && lu_.Entry && lu_.Entry->CurrentKanji > 0) lu_.MF->ShowDetails(lu_.Entry->CurrentKanji);
    lu_.LUR->ShowResults(lu_.LUR->BackupedMode);
    lu_.ArrangeLeftMidAndRight();
    if (lu_.RightResizingStrip->isVisible()) lu_.ArrangeRightResizingStrip();
    TableButtonApplyButton->setEnabled(false);
    lu_.LastWindowWidth = lu_.width();
    lu_.LastWindowHeight = lu_.height();
    lu_.LastWindowLeft = lu_.x();
    lu_.LastWindowTop = lu_.y();
}

void TGeneralSettingsPage::hintsChanged() {
    if (updating_) return;
    HintChoices h;
    bool* f[8] = {&h.Meaning, &h.On, &h.Kun, &h.Grade, &h.Name, &h.Japanese, &h.Strokes, &h.Shadow};
    for (int i = 0; i < 8; ++i) *f[i] = HintBoxes[i]->isChecked();
    lu_.Settings.KanjiHintSettings = h.KanjiString();
    lu_.Settings.RadicalHintSettings = h.RadicalString();
    const int inc = lu_.Settings.HintFontSizeIncrement;
    KHPlusOneButton->setEnabled(inc < HintFontSizeIncrementMax);
    KHMinusOneButton->setEnabled(inc > HintFontSizeIncrementMin);
    redrawHintPreview();
}

void TGeneralSettingsPage::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    redrawHintPreview();  // the transcription may have changed meanwhile
}

void TGeneralSettingsPage::redrawHintPreview() {
    const HintChoices h = HintChoices::FromStrings(lu_.Settings.KanjiHintSettings, lu_.Settings.RadicalHintSettings);
    // The previews are the hints themselves: kanji 1430 (心) and the radical
    // of table cell (4, 9), code 2061 with 4 strokes, in the chosen
    // transcription, the hint's face and size; the meaning of 心 is fixed by
    // the interface language.
    const TFloatingHint* real = FloatingHintOf(lu_);
    const int base = real ? real->BaseFontSize : 10;
    for (TItemHintCard* card : {KanjiHint, RadicalHint}) {
        if (real) card->setFont(real->font());
        card->BaseFontSize = base;
        card->FontSizeIncrement = lu_.Settings.HintFontSizeIncrement;
        card->SetShadow(h.Shadow);
    }
    KanjiHint->LayOutItem(KanjiHintItem(1430, h, true));
    RadicalHint->LayOutItem(RadicalHintItem(lu_, 2061, 4, RadicalTableInfo[4][9], h, base, true));
    KanjiHint->setVisible(h.AnyKanjiPart());
    RadicalHint->setVisible(h.AnyRadicalPart());
}

void TGeneralSettingsPage::drawUtilityMark() {
    // A word of kanji 1803 and 828 in the lists' kanji font, or from the
    // sheets as the flashcard groups draw their kanji, its utility dot at
    // the top left.
    const double size = Kanji24Font.Font.Size;
    const double lineHeight = size < 16 ? size + 2 : size < 22 ? size + 1 : size;
    ImageSurface img(2 * lineHeight + 20, lineHeight + 10);
    PrepareImageBitmap(img, ImageClearColor, 0);
    const QFont font = Kanji24Font.Font.toQFont();
    const int source = BoF[8];
    DrawKanji24(img, 1803, UtilityMarkSize + 1, 5, 0xFF000000, source, &font);
    DrawKanji24(img, 828, std::nearbyint(lineHeight) + UtilityMarkSize + 6, 5, 0xFF000000, source, &font);
    DrawMarkerDot(img, 1, 2, 2);
    EndImageScene(img);
    UtilityMarkImage->setPixmap(QPixmap::fromImage(img.Bitmap));
    UtilityMarkMinusButton->setEnabled(UtilityMarkSize > UtilityMarkSizeMin);
    UtilityMarkPlusButton->setEnabled(UtilityMarkSize < UtilityMarkSizeMax);
    UtilityMarkSizeDefaultButton->setEnabled(UtilityMarkSize != UtilityMarkSizeDefault);
}

bool TGeneralSettingsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == UtilityMarkImage) {
        if (event->type() == QEvent::MouseMove) {
            // Over the mark: the hint of a common word, 10 below the pointer.
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (p.x() <= UtilityMarkSize + 3 && p.y() <= UtilityMarkSize + 3)
                ShowWindowHint(UtilityMarkImage, CommonWordHint(1), UtilityMarkImage->mapToGlobal(p + QPoint(0, 10)));
            else
                HideWindowHint(UtilityMarkImage);
        } else if (event->type() == QEvent::Leave) {
            HideWindowHint(UtilityMarkImage);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TGeneralSettingsPage::drawSpeaker() {
    const int side = int(std::lround(30 * WorkScale));
    ImageSurface img(side, side);
    img.Bitmap = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    img.Bitmap.fill(Qt::transparent);
    double x = 1, w = 0;
    DrawSpeakerIcon(img, x, side / 2.0, int(std::lround(side / 15.0)), w);
    SpeakerImage->setPixmap(QPixmap::fromImage(img.Bitmap));
    DefaultSpeakerColorButton->setEnabled(SpeakerIconColor != DefaultSpeakerIconColor);
}

void TGeneralSettingsPage::speakersChanged() {
    if (updating_) return;
    SpeakerChoices c{SpeakerInEntry->isChecked(), SpeakerInPhD->isChecked(), TranscriptionOnSpeaker->isChecked()};
    c.Normalize();
    TranscriptionOnSpeaker->setEnabled(c.TranscriptionOnSpeakerEnabled());
    if (TranscriptionOnSpeaker->isChecked() != c.TranscriptionOnSpeaker) {
        updating_ = true;
        TranscriptionOnSpeaker->setChecked(c.TranscriptionOnSpeaker);
        updating_ = false;
    }
    SettingsValues& s = lu_.Settings;
    s.SpeakerInEntry = c.InEntry;
    s.SpeakerInPhD = c.InPhD;
    s.TranscriptionOnSpeaker = c.TranscriptionOnSpeaker;
    s.UtilityMarksInEntry = UtilityMarksInEntry->isChecked();
    s.UtilityMarksInPhD = UtilityMarksInPhD->isChecked();
    if (SpeakersChanged) SpeakersChanged();
}

void TGeneralSettingsPage::scalingChanged() {
    CustomScalingSaveButton->setEnabled(AcceptedCustomScaling(CustomScalingEdit->text(), CustomScalingEdit->isEnabled(), WorkScale) != 0);
}

void TGeneralSettingsPage::saveScaling() {
    const int v = AcceptedCustomScaling(CustomScalingEdit->text(), CustomScalingEdit->isEnabled(), WorkScale);
    if (!v) return;
    const QString text = InterfaceLanguage == LangRussian
        ? QStringLiteral("Масштабирование вручную имеет смысл при работе с двумя мониторами,\nнастроенными на разный масштаб, когда программе трудно выбрать один\nиз двух. В остальных случаях масштаб настраивается автоматически.\n\nПосле маштабирования программу нужно закрыть и запустить заново.\n\nВы действительно хотите изменить масштаб?")
        : QStringLiteral("Manual customization of the scaling factor makes sense when\nyou are using two monitors with different scaling, making it\ndifficult for the program to adjust automatically.\n\nAfter the customization, the program should be restarted.\n\nDo you really want to change the scaling factor?");
    if (!ask(text)) {
        // Only "No" puts the value in force back; a box closed otherwise
        // (Escape, its close box) leaves the edit and its button as they are.
        if (MessageAnswerNo) CustomScalingEdit->setText(ScalingEditText(lu_.Settings.CustomScalePercent, WorkScale));
        return;
    }
    // The new scale is written at close and taken at the next start.
    lu_.Settings.CustomScalePercent = v;
    lu_.Settings.ScalingCustomizedAtEnd = true;
    SavedScale = v / 100.0;
    // The new scale is taken at once too: a user who answers No at the exit
    // question goes on with the sizes the next start would give.
    TakeScalingFactor();
    GetScreenParameters();
    SetAutoTextSizeIncrease();
    const FontScale scale = FontScale::current();
    InitializeDefaultFontSizes(DefaultFonts, scale);
    SetFontSizesToNewDefaults(DisplayFontsAndColors, DefaultFonts, scale);
    ApplyDisplayFontsAndColours(lu_);
    CustomScalingSaveButton->setEnabled(false);
    // The restart the new scale needs is the program's own close: it asks
    // even a user who chose to close without asking.
    lu_.AlwaysAskOnClose = true;
    lu_.close();
}

void TGeneralSettingsPage::bitmapChanged() {
    MaxBmpSaveButton->setEnabled(AcceptedMaxBitmap(MaxBmpWEdit->text(), MaxBmpHEdit->text(),
                                                   lu_.Settings.MaxBitmapWidth, lu_.Settings.MaxBitmapHeight));
}

void TGeneralSettingsPage::saveBitmap() {
    BitmapLimit b;
    if (!AcceptedMaxBitmap(MaxBmpWEdit->text(), MaxBmpHEdit->text(), lu_.Settings.MaxBitmapWidth,
                           lu_.Settings.MaxBitmapHeight, &b))
        return;
    const QString q = QStringLiteral("\"Cannot create rendering target for TCanvas2D2\"");
    const QString text = InterfaceLanguage == LangRussian
        ? QStringLiteral("Ограничение размера растровых изображений помогает\nпредотвратить падение программы на экранах с высоким разрешением\n(ошибка %1).\nПо умолчанию выставляется предел в 4000x4000 пикселей; при более строгом\nограничении словарная статья может стать зауженной или обрезанной.\n\nИзменить значения?").arg(q)
        : QStringLiteral("Restricted bitmap size helps to avoid failures\non large screens with high resolution\n(%1 error).\nThe default value is 4000x4000 pixels; a stricter restriction\nmay crop the dictionary entry output.\n\nDo you really want to change the values?").arg(q);
    if (!ask(text)) {
        MaxBmpWEdit->setText(QString::number(lu_.Settings.MaxBitmapWidth));
        MaxBmpHEdit->setText(QString::number(lu_.Settings.MaxBitmapHeight));
        return;
    }
    lu_.Settings.MaxBitmapWidth = b.width;
    lu_.Settings.MaxBitmapHeight = b.height;
    MaxBitmapWidth = b.width;
    MaxBitmapHeight = b.height;
    WorkingBitmapHeightLimit = std::min(WorkingBitmapHeightLimit, MaxBitmapHeight);
    lu_.RenovateActiveEntryTab();
    MaxBmpSaveButton->setEnabled(false);
}

void TGeneralSettingsPage::writeDefaultLabels() {
    const bool never24 = WorkAreaWidth < 950;
    const QString defaultPrefix =
        never24 ? t3("The only option for this screen size is ", "Для экрана таких размеров только ",
                     "L'unica opzione per questa dimensione dello schermo è ")
                : t3("The default for this screen size is ", "Для экрана таких размеров по умолчанию ",
                     "L'impostazione predefinita per questa dimensione dello schermo è ");
    labels_[LTableDefault]->setText(defaultPrefix + QStringLiteral("%1x%1").arg(DefaultRadicalButtonSize));
    labels_[LPanelDefault]->setText(AlwaysTwoPanels() ? t3("Your screen accommodates only two panels",
                                                           "Ваш экран вмещает только две панели",
                                                           "Lo schermo può contenere solo due tavole")
                                                      : defaultPrefix + QString::number(WorkAreaWidth > 1299 ? 3 : 2));
    // What each count needs of the screen, at the glyph size in force.
    const PanelScreenWidths need = PanelScreenWidthsNeeded();
    const QString widths =
        t3("Three panels need a screen at least %1 pixels wide,<br>two panels side by side %2 pixels.",
           "Для трёх панелей нужен экран шириной не менее %1 пикселей,<br>для двух панелей рядом — %2 пикселей.",
           "Tre tavole richiedono uno schermo largo almeno %1 pixel,<br>due tavole affiancate %2 pixel.")
            .arg(need.three)
            .arg(need.two);
    PanelNumberBox->setToolTip(widths);
    labels_[LPanelDefault]->setToolTip(widths);
}

TGeneralSettingsPage::PanelScreenWidths TGeneralSettingsPage::PanelScreenWidthsNeeded() const {
    PanelScreenWidths w;
    w.three = int(std::ceil(lu_.RightPanelMinimumWidthValue + 1.1 * lu_.LeftPanelMinimumWidth + 1.1 * lu_.MidPanelMinimumWidth));
    w.two = int(std::ceil(lu_.LeftPanelMinimumWidth + lu_.MidPanelMinimumWidth + TwoPanelMargins));
    return w;
}

void TGeneralSettingsPage::SwitchLanguage() {
    groups_[0]->setTitle(t3("Panels", "Панели", "Tavole"));
    groups_[1]->setTitle(t3("Table of radicals", "Таблица радикалов", "Tavola di radicali"));
    groups_[2]->setTitle(t3("Popup hints", "Подсказки", "Suggerimenti"));
    groups_[3]->setTitle(t3("Utility marks", "Метки употребимости", "Indicatori di utilità"));
    groups_[4]->setTitle(t3("Speech", "Речь", "Sintesi vocale"));
    groups_[5]->setTitle(t3("Other", "Прочее", "Altro"));
    labels_[LPanelNumber]->setText(t3("Number of panels:", "Число панелей:", "Numero di tavole:"));
    labels_[LTableButton]->setText(t3("Table radicals:", "Радикалы в таблице:", "Tavola di radicali:"));
    writeDefaultLabels();

    // These five read the same in Italian as in English.
    SwapPanelsCheckBox->setText(t3("Swap left and right panels", "Поменять местами левую и правую панели"));
    PanelNumberApplyButton->setText(QStringLiteral("OK"));
    TableButtonApplyButton->setText(QStringLiteral("OK"));
    labels_[LKanjiHint]->setText(t3("Popup hints for kanji:", "Подсказки для иероглифов:", "Suggerimenti popup per kanji:"));
    labels_[LRadicalHint]->setText(t3("Popup hints for radicals:", "Подсказки для радикалов:", "Suggerimenti popup per radicali:"));
    const char* hints[8][3] = {{"Meaning", "Значение", "Significato"}, {"On reading", "Онъёми", "Lettura On"},
                               {"Kun reading", "Кунъёми", "Lettura Kun"}, {"Utility", "Употребимость", "Utilità"},
                               {"Name", "Название", "Nome"}, {"Japanese name", "Японское название", "Nome giapponese"},
                               {"Strokes", "Число штрихов", "Tratti"}, {"Shadow", "Тень", "Ombra"}};
    for (int i = 0; i < 8; ++i) HintBoxes[i]->setText(t3(hints[i][0], hints[i][1], hints[i][2]));
    labels_[LHintSize]->setText(t3("Font size:", "Шрифты:", "Dimensione del font:"));
    for (QPushButton* b : {KHDefaultButton, UtilityMarkSizeDefaultButton, DefaultSpeakerColorButton})
        b->setText(t3("Default", "Стандарт", "Default"));
    static_cast<HintSizeRow*>(hintSizeRow_)->setRightAligned(InterfaceLanguage == LangItalian);
    // These have no Italian of their own: the English stands.
    PopupHintsForInterfaceElements->setText(t3("Popup hints for interface elements", "Подсказки для элементов интерфейса"));
    labels_[LUtilityMark]->setText(t3("Word utility marks:", "Метки употребимости слов:"));
    labels_[LUtilityMarkSize]->setText(t3("Size:", "Размер:", "Dimensione:"));
    labels_[LSpeakerIcons]->setText(t3("Speech synthesis icons:", "Иконки синтеза речи:"));
    for (QCheckBox* b : {SpeakerInPhD, UtilityMarksInPhD}) b->setText(t3("in the phonetic dictionary", "в фонетическом словаре"));
    for (QCheckBox* b : {SpeakerInEntry, UtilityMarksInEntry}) b->setText(t3("in the kanji dictionary", "в словаре иероглифов"));
    SpeakerColorButton->setText(t3("Color", "Цвет"));
    VoiceLabel->setText(t3("Voice:", "Голос:"));
    OnlineAddressLabel->setText(t3("Online voice address:", "Адрес онлайн-сервиса:", "Indirizzo del servizio online:"));
    OnlineKeyLabel->setText(t3("Key:", "Ключ:", "Chiave:"));
    TranscriptionOnSpeaker->setText(t3("Show transcriptions only as a popup hint on the icon",
                                       "Вывод транскрипций только подсказкой на иконке"));
    SpeakerImage->setToolTip(t3("Click to hear a famous haiku:", "Щелкните, чтобы услышать хайку:") +
                             QStringLiteral("<br>蝸牛<br>そろそろ登れ<br>富士の山<br><i>小林一茶</i>"));
    OpenDataFolderButton->setText(t3("Open the data folder", "Открыть папку с данными", "Apri la cartella dei dati"));
    CheckUpdatesButton->setText(t3("Check for updates", "Проверить возможные обновления", "Controlla gli aggiornamenti"));
    labels_[LScaling]->setText(t3("Customized scaling factor", "Подстройка масштаба"));
    labels_[LScaling2]->setText(t3("for the second monitor:", "для второго монитора:"));
    labels_[LLanguage]->setText(t3("Interface language:", "Язык интерфейса:", "Lingua dell'interfaccia:"));
    TabKeyCheckBox->setText(t3("Use Tab key for navigation through tabs", "Навигация по вкладкам клавишей Tab"));
    labels_[LMaxBmp]->setText(t3("Maximum bitmap:", "Макс. битмэп:"));
    labels_[LDevice]->setText(t3("Device type:", "Устройство:"));
    DeviceIsComputerRB->setText(t3("computer", "компьютер"));
    DeviceIsTabletRB->setText(t3("tablet", "планшет"));
    redrawHintPreview();
}
