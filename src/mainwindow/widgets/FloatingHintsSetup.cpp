#include "mainwindow/widgets/FloatingHintsSetup.h"

#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "entry/KanjiRenaming.h"
#include "entry/widgets/Entry.h"
#include "search/ResultCaptions.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "toolkit/EnglishStandIn.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/UnfoldedRes.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/RadInfoString.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/HintText.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/HintMarkup.h"
#include "toolkit/RadicalNameText.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/FloatingHint.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordHistoryView.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <cmath>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QTreeWidget>

namespace {

bool onToolBar(TLookUp& lu, QWidget* w) {
    return lu.LeftToolBar->isAncestorOf(w) || lu.RightToolBar->isAncestorOf(w);
}

// Tooltips of the window's controls become the window's floating hint,
// shown as soon as the mouse enters the control rather than after the
// platform's tooltip delay.
class HintFilter : public QObject {
public:
    HintFilter(TLookUp& lu, TFloatingHint* hint) : QObject(hint), lu_(lu), hint_(hint) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Enter: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->window() == &lu_ && !w->toolTip().isEmpty() && !pointerStillSincePress()) showFor(w);
            return false;
        }
        case QEvent::ToolTip: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || w->window() != &lu_) return false;
            if (w->toolTip().isEmpty()) return false;
            if (pointerStillSincePress()) return true;
            // Already shown on entering: the platform's late request changes nothing.
            if (w != owner_ || !hint_->isVisible()) showFor(w);
            return true;
        }
        case QEvent::Leave:
            if (watched == owner_) hideHint();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            pressedAt_ = QCursor::pos();
            [[fallthrough]];
        case QEvent::Wheel:
            if (hint_->isVisible()) hideHint();
            return false;
        default: return false;
        }
    }

private:
    // A press may rearrange the window (a layout button, a shortcut): the
    // controls that then slide under the resting pointer, or that the
    // window maps there from its old place before the move settles, get an
    // Enter the user did not make. No hint until the pointer moves.
    bool pointerStillSincePress() {
        if (!pressedAt_) return false;
        if (QCursor::pos() == *pressedAt_) return true;
        pressedAt_.reset();
        return false;
    }
    void showFor(QWidget* w) {
        if (!lu_.Settings.PopupHintsForInterfaceElements) return;
        if (helpContentsCoverToolBar(w)) return;
        QWidget* host = hint_->parentWidget();
        // Just below the control: 3 units on the toolbars, 10 elsewhere,
        // or the gap the control asks for (property "hintGap").
        // A control may name its own point (property "hintAt", in its own coordinates).
        const QVariant gap = w->property("hintGap");
        const QVariant own = w->property("hintAt");
        const int d = gap.isValid() ? gap.toInt() : onToolBar(lu_, w) ? 3 : 10;
        const QPoint from = own.isValid() ? own.toPoint() : QPoint(0, w->height() + d);
        const QPoint at = w->mapTo(&lu_, from) - host->mapTo(&lu_, QPoint(0, 0));
        hint_->FontSizeIncrement = lu_.Settings.HintFontSizeIncrement;
        hint_->Shadow = HintChoices::FromStrings(lu_.Settings.KanjiHintSettings, lu_.Settings.RadicalHintSettings).Shadow;
        hint_->ShowCommonHint(HintTextOf(w->toolTip()), at);
        owner_ = w;
    }
    // The wide help with its contents tree lies under the left toolbar's hints.
    bool helpContentsCoverToolBar(QWidget* w) const {
        if (!lu_.LeftToolBar->isAncestorOf(w)) return false;
        const THelpForm* help = helpframe::FrameOf(lu_);
        return help && help->isVisibleTo(&lu_) && lu_.LeftFramesContainer->isVisibleTo(&lu_) && help->TheContents &&
               help->TheContents->isVisibleTo(&lu_);
    }
    void hideHint() {
        hint_->HideHint();
        owner_ = nullptr;
    }
    TLookUp& lu_;
    TFloatingHint* hint_;
    QPointer<QWidget> owner_;
    std::optional<QPoint> pressedAt_;
};

// The shadow choice of the hints (settings key RH), read when it is needed.
std::function<bool()> shadowOn(TLookUp& lu) {
    return [&lu] { return HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings).Shadow; };
}

// A popup fades in over `ms` (no shadow meanwhile) and then casts the
// hints' shadow when that choice is on.
void FadeInWithShadow(QWidget* w, int ms, const std::function<bool()>& shadow) {
    auto* opacity = new QGraphicsOpacityEffect(w);
    opacity->setOpacity(0);
    w->setGraphicsEffect(opacity);
    auto* fade = new QPropertyAnimation(opacity, "opacity", w);
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutExpo);
    QObject::connect(fade, &QPropertyAnimation::finished, w, [w, shadow] {
        if (!shadow()) {
            w->setGraphicsEffect(nullptr);
            return;
        }
        auto* effect = new QGraphicsDropShadowEffect(w);
        effect->setOffset(3.5, 3.5);  // distance 5 at 45 degrees
        effect->setBlurRadius(4);
        effect->setColor(QColor(0, 0, 0, 153));
        w->setGraphicsEffect(effect);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// The nothing-found popup fades in too, a little slower.
class FadeInOnShow : public QObject {
public:
    FadeInOnShow(QWidget* w, int ms, std::function<bool()> shadow) : QObject(w), w_(w), ms_(ms), shadow_(std::move(shadow)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == w_ && e->type() == QEvent::Show) FadeInWithShadow(w_, ms_, shadow_);
        return false;
    }

private:
    QWidget* w_;
    int ms_;
    std::function<bool()> shadow_;
};

// The popup's frame: close and keep-on-top buttons at the top right, the
// fade-in with the shadow at its end.
class WordPopupFrame : public QObject {
public:
    WordPopupFrame(TLookUp& lu, words::TOneTangoForm* card) : QObject(card), lu_(lu), card_(card) {
        close_ = makeButton(QStringLiteral("STHideButton"), 12, false);
        keep_ = makeButton(QStringLiteral("STGalkaButton"), 14, true);
        // The popup's own ground beside the word, under the two buttons.
        strip_ = new QWidget(card);
        strip_->setAutoFillBackground(true);
        QPalette pal = strip_->palette();
        pal.setColor(QPalette::Window, QColor(248, 248, 255));
        strip_->setPalette(pal);
        connect(close_, &QToolButton::clicked, card, [this] { card_->hide(); });
        connect(keep_, &QToolButton::toggled, card, [this](bool on) {
            if (card_->keptOnTop() != on) card_->setKeptOnTop(on);
        });
        card->installEventFilter(this);
        // Room at the right for the two buttons, beside the first line, at
        // every word the card shows (a word replaced in a shown card too).
        card->ButtonRoom = extra();
        place();
    }
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Resize: place(); break;
        case QEvent::Show:
            place();
            keep_->setChecked(card_->keptOnTop());
            fadeIn();
            break;
        case QEvent::MouseButtonDblClick:
            // The card toggles its own keeping; the button follows it.
            QMetaObject::invokeMethod(this, [this] { keep_->setChecked(card_->keptOnTop()); }, Qt::QueuedConnection);
            break;
        default: break;
        }
        return false;
    }

private:
    QToolButton* makeButton(const QString& name, int size, bool checkable) {
        auto* b = new QToolButton(card_);
        b->setObjectName(name);
        b->setCheckable(checkable);
        b->setFixedSize(size, size);
        b->setAutoRaise(true);
        b->setIcon(QIcon(drawIcon(checkable, size)));
        b->setIconSize(QSize(size - 4, size - 4));
        return b;
    }
    static QPixmap drawIcon(bool tick, int size) {
        QPixmap pm(size - 4, size - 4);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tick ? QColor(0, 120, 0) : QColor(90, 90, 90), 1.6));
        const double s = size - 4;
        if (tick) {
            p.drawLine(QPointF(1.5, s * 0.55), QPointF(s * 0.4, s - 2));
            p.drawLine(QPointF(s * 0.4, s - 2), QPointF(s - 1.5, 1.5));
        } else {
            p.drawLine(QPointF(1.5, 1.5), QPointF(s - 1.5, s - 1.5));
            p.drawLine(QPointF(s - 1.5, 1.5), QPointF(1.5, s - 1.5));
        }
        return pm;
    }
    int extra() const { return close_->width() + keep_->width() + 8; }
    void place() {
        strip_->setGeometry(card_->width() - extra() - 2, 2, extra(), card_->height() - 4);
        close_->move(card_->width() - close_->width() - 4, 4);
        keep_->move(close_->x() - keep_->width() - 2, 3);
        strip_->raise();
        close_->raise();
        keep_->raise();
    }
    void fadeIn() { FadeInWithShadow(card_, 200, shadowOn(lu_)); }
    TLookUp& lu_;
    words::TOneTangoForm* card_;
    QToolButton* close_;
    QToolButton* keep_;
    QWidget* strip_;
};

}  // namespace

TFloatingHint* FloatingHintOf(TLookUp& lu) { return lu.findChild<TFloatingHint*>(); }

words::TOneTangoForm* WordPopupOf(TLookUp& lu) {
    auto* phd = static_cast<words::TPhonDict*>(lu.PhD);
    return phd && phd->Results ? phd->Results->SingleTango.data() : nullptr;
}

namespace {

// The radical table's hint of a radical, as the radical-hint choices ask;
// `kana`, when given, names the radical instead.
void showRadicalHint(TLookUp& lu, TFloatingHint* hint, int code, int strokes, const QString& info, const QString& kana,
                     const QPoint& global) {
    const HintChoices choices = HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings);
    if (!choices.AnyRadicalPart()) {
        hint->HideHint();
        return;
    }
    const TFloatingHint::ItemHint item = RadicalHintItem(lu, code, strokes, info, choices, hint->BaseFontSize, false, kana);
    hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
    hint->Shadow = choices.Shadow;
    hint->ShowItemHint(item, hint->parentWidget()->mapFromGlobal(global));
}

// The hint of kanji `nomer` as the kanji-hint choices ask: its meaning
// with the grade at the right, On and kun readings below.
void showKanjiHint(TLookUp& lu, TFloatingHint* hint, int nomer, const QPoint& global, bool stepRightWhenLifted) {
    const HintChoices choices = HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings);
    if (nomer < 1 || size_t(nomer) >= KanjiArray.size() || !choices.AnyKanjiPart()) {
        hint->HideHint();
        return;
    }
    const TFloatingHint::ItemHint item = KanjiHintItem(nomer, choices);
    hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
    hint->Shadow = choices.Shadow;
    const bool fresh = !(hint->isVisible() && hint->shownTag() == nomer);
    const QPoint asked = hint->parentWidget()->mapFromGlobal(global);
    hint->ShowItemHint(item, asked);
    // Where the pointer stands at the asked point, a hint lifted above the
    // window's bottom would cover it: those panels step it 30 to the right.
    if (stepRightWhenLifted && fresh && hint->y() < asked.y())
        hint->move(std::min(hint->x() + int(std::lround(30 * WorkScale)),
                            std::max(0, hint->parentWidget()->width() - hint->width())),
                   hint->y());
}

}  // namespace

TFloatingHint::ItemHint RadicalHintItem(TLookUp& lu, int code, int strokes, const QString& info,
                                        const HintChoices& choices, int baseFontSize, bool preview, const QString& kana) {
    const RadicalHintParts p = ComposeRadicalHint(RadInfoBody(info), strokes, choices, RussianEdition && InterfaceLanguage == LangRussian,
                                                  baseFontSize, lu.Settings.HintFontSizeIncrement);
    TFloatingHint::ItemHint item;
    item.tag = code;
    if (choices.Name) {
        // A name made from a kanji's English stand-in is marked as the entry marks it.
        item.first = p.unnamed ? Tr3(QStringLiteral("Не назван"), QStringLiteral("Unnamed"), QStringLiteral("Senza nome"))
                               : WithEnglishMark(p.name);
        item.firstItalic = p.unnamed;
        item.firstBold = !p.unnamed;
    }
    item.firstColour = QColor::fromRgba(RadNickFont.Color);
    item.fullWidth = choices.Japanese || choices.Strokes;
    item.corner = p.strokes;
    if (!p.japanese.isEmpty()) item.lineB = RadicalJapaneseNameShown(p.japanese, p.japaneseYi);
    item.colourB = QColor::fromRgba(RadJapaneseNickFont.Color);
    // The user's own names, in italics; a name the user left empty keeps the table's.
    if (const int custom = FindCustomizedRadical(code); custom >= 0) {
        const TNewRadNames& n = NewRadNames[custom];
        if (choices.Name && !n.Eng.isEmpty()) {
            item.first = CapitalizeFirstLetter(n.Eng);
            item.firstBold = item.firstItalic = true;
        }
        if (choices.Japanese && !n.Jap.isEmpty()) {
            item.lineB = RadicalJapaneseNameShown(n.Jap);
            item.italicB = true;
        }
    }
    if (!kana.isEmpty()) {
        item.first = kana.toUpper();
        item.firstItalic = false;
        item.firstBold = true;
        item.lineB.clear();
    }
    return item;
}

TFloatingHint::ItemHint KanjiHintItem(int nomer, const HintChoices& choices, bool preview) {
    TFloatingHint::ItemHint item;
    if (nomer < 1 || size_t(nomer) >= KanjiArray.size() || !choices.AnyKanjiPart()) return item;
    const TKanjiArrayElement& k = KanjiArray[size_t(nomer)];
    const KanjiHintParts p = ComposeKanjiHint(k.Nick, k.Utility, k.Onyomi, k.KunText, choices, 0, 0);
    item.tag = nomer;
    item.lineBAfterA = choices.On;
    item.fullWidth = (choices.On || choices.Kun || choices.Grade) && p.utility < 60;
    QString meaning = p.meaning;
    bool dataText = false;  // the data's name, not the user's nor the sample's
    if (meaning.endsWith(u'@')) {
        // The user's own name: its variants between "*" read "a / b".
        meaning.chop(1);
        if (QString name = UserNameOf(nomer); !name.isEmpty()) {
            if (name.endsWith(u'*')) name.chop(1);
            meaning = name.replace(u'*', QStringLiteral(" / "));
        }
    } else if (preview) {
        // The sample kanji 心 reads the same in every database.
        meaning = Tr3(QStringLiteral("Сердце"), QStringLiteral("Heart"), QStringLiteral("Cuore"));
    } else {
        meaning = search::NickForHint(ConvertDoubledQuotes(meaning, false));
        dataText = true;
    }
    meaning = CapitalizeFirstLetter(meaning);
    if (dataText) meaning = WithEnglishMark(meaning);
    if (choices.Meaning && meaning.isEmpty()) meaning = QStringLiteral("---");
    if (p.notEdited && meaning == QLatin1String("---"))
        meaning = Tr3(QStringLiteral("Не отредактирован"), QStringLiteral("Not edited"), QStringLiteral("Non modificato"));
    if (choices.Meaning) item.first = meaning;
    item.firstItalic = p.meaningItalic;
    if (!p.grade.isEmpty()) item.corner = p.gradeAsCaption ? GradeCaption(p.utility) : p.grade;
    // Readings in kana when kana are the chosen script, as the entry shows them.
    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    const bool inKana = t.B_hiragana() || t.B_katakana();
    if (p.showOn) {
        if (p.on.kokuji) {
            item.lineA = inKana ? QStringLiteral("国字") : CapitalizeFirstLetter(TranscribeReading(u"kokuji", 0));
            item.colourA = QColor::fromRgba(KokujiFont.Color);
            item.boldA = false;
        } else if (!p.on.readings.isEmpty()) {
            for (int i = 0; i < p.on.readings.size(); ++i) {
                const QString& r = p.on.readings[i];
                item.lineA += inKana ? ReadingToKanaText(r.toLower(), t.B_katakana() || t.OnByKatakana)
                                     : UpperCaseCyr(ApplyLongVowelMarks(TranscribeReading(r, 0)));
                if (i < p.on.separators.size()) item.lineA += p.on.separators[i] + QStringLiteral(" ");
            }
            if (p.on.more) item.lineA += QStringLiteral("...");
            item.colourA = QColor::fromRgba(p.on.pale ? OnyomiPaleFont.Color : OnyomiFont.Color);
        }
    }
    if (p.showKun && !p.kun.isEmpty()) {
        // The i-marks of a Cyrillic reading are read here, and dropped in any other script.
        const QString kun = ApplyCyrillicIMarks(p.kun, t.B_cyrillic());
        item.lineB = inKana ? ReadingToKanaText(kun, t.B_katakana()) : ApplyLongVowelMarks(TranscribeReading(kun, 0));
        item.colourB = QColor::fromRgba(TranscriptionFont.Color);
    }
    return item;
}

void InstallFloatingHints(TLookUp& lu) {
    auto* hint = new TFloatingHint(lu.centralWidget());
    if (lu.NoResultsFrame) new FadeInOnShow(lu.NoResultsFrame, 300, shadowOn(lu));
    qApp->installEventFilter(new HintFilter(lu, hint));
    // The radical table's hints are the window's hint too.
    // While the kana are lit, a radical that looks like one is named by it,
    // except over the "Selected" cells.
    lu.RM->ShowRadicalHint = [&lu, hint](int code, int strokes, const QString& info, const QPoint& global) {
        showRadicalHint(lu, hint, code, strokes, info, lu.RM->KanaHintOfCode(code), global);
    };
    lu.RM->ShowSelectedRadicalHint = [&lu, hint](int code, int strokes, const QString& info, const QPoint& global) {
        showRadicalHint(lu, hint, code, strokes, info, QString(), global);
    };
    lu.RM->HideHint = [hint] { hint->HideHint(); };
    // And the hints of the kanji of the results.
    lu.LUR->ShowKanjiHint = [&lu, hint](int nomer, QPoint global) { showKanjiHint(lu, hint, nomer, global, true); };
    lu.LUR->HideKanjiHint = [hint] { hint->HideHint(); };
    // The drill's list of questions: kanji, word and kana hints.
    // Wired when the drill is made (on its first opening).
    lu.DrillPanel.whenBuilt([&lu, hint, showKanji = lu.LUR->ShowKanjiHint,
                             hideKanji = lu.LUR->HideKanjiHint](TDrillForm* drill) {
        TLookUpRes* strip = drill->ResultList;
        strip->ShowKanjiHint = showKanji;
        strip->HideKanjiHint = hideKanji;
        strip->ShowTangoHint = [&lu, hint](const QString& w, const QString& reading, const QString& meaning,
                                           QPoint global) {
            const HintChoices choices =
                HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings);
            if (!choices.AnyKanjiPart()) return;
            hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
            hint->Shadow = choices.Shadow;
            hint->ShowTangoHint(w, reading, meaning, hint->parentWidget()->mapFromGlobal(global));
        };
        strip->ShowCommonHint = [&lu, hint](const QString& text, QPoint global) {
            hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
            hint->ShowCommonHint(text, hint->parentWidget()->mapFromGlobal(global));
        };
        // And the card's reading labels: their transcription.
        drill->ShowTranscriptionHint = [&lu, hint](const QString& reading, QPoint left, QPoint right, bool onSpeaker) {
            const QPoint a = hint->parentWidget()->mapFromGlobal(left);
            const QPoint b = hint->parentWidget()->mapFromGlobal(right);
            hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
            hint->ShowTranscriptionHint(reading, a.x(), b.x(), a.y(), onSpeaker);
        };
    });
    if (auto* list = qobject_cast<TUnfoldedRes*>(lu.UnR)) {
        list->ShowKanjiHint = [&lu, hint](int nomer, QPoint global) { showKanjiHint(lu, hint, nomer, global, false); };
        list->HideKanjiHint = lu.LUR->HideKanjiHint;
        list->ShowReadingHint = [hint](const QString& reading, QPoint left, QPoint right) {
            const QPoint a = hint->parentWidget()->mapFromGlobal(left);
            const QPoint b = hint->parentWidget()->mapFromGlobal(right);
            hint->ShowTranscriptionHint(reading, a.x(), b.x(), a.y(), false);
        };
    }
    // So are the hints of the kanji in the entry.
    if (lu.Entry) {
        lu.Entry->services.ShowKanjiHint = [&lu, hint](int nomer, QPoint global) { showKanjiHint(lu, hint, nomer, global, true); };
        lu.Entry->services.ShowLinkKanjiHint = [&lu, hint](int nomer, QPoint global) {
            showKanjiHint(lu, hint, nomer, global, false);
        };
        lu.Entry->services.HideKanjiHint = [hint] { hint->HideHint(); };
        lu.Entry->services.KanjiHintsOn = [&lu] {
            return HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings).AnyKanjiPart();
        };
        lu.Entry->services.ShowTranscriptionHint = [hint](const QString& reading, QPoint left, QPoint right,
                                                          bool onSpeaker) {
            const QPoint a = hint->parentWidget()->mapFromGlobal(left);
            const QPoint b = hint->parentWidget()->mapFromGlobal(right);
            // The entry's readings carry the okurigana and usage marks; the hint reads without them.
            QString text = reading;
            if (onSpeaker)
                for (QChar mark : {u'.', u'+', u'[', u']', u'~'}) text.remove(mark);
            hint->ShowTranscriptionHint(text, a.x(), b.x(), a.y(), onSpeaker);
        };
    }
    // The words of the word search history: the word hint.
    if (auto* phd = static_cast<words::TPhonDict*>(lu.PhD); phd && phd->Results && phd->Results->HistoryView) {
        words::WordHistoryView* history = phd->Results->HistoryView;
        history->ShowTangoHint = [&lu, hint](const QString& w, const QString& reading, const QString& meaning,
                                             QPoint global) {
            // A word's hint is one of the kanji hints: off with all their parts off.
            const HintChoices choices =
                HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings);
            if (!choices.AnyKanjiPart()) return;
            hint->Shadow = choices.Shadow;
            hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
            hint->ShowTangoHint(w, reading, meaning, hint->parentWidget()->mapFromGlobal(global));
        };
        history->HideHint = [hint] { hint->HideHint(); };
        history->ShowKanjiHint = [&lu, hint](int kanji, QPoint global) { showKanjiHint(lu, hint, kanji, global, false); };
        history->ShowRadicalHint = [&lu, hint](int code, QPoint global) {
            const QPoint cell = radtable::ButtonByCode(code);
            const QString info = cell.x() > 0 ? RadicalTableInfo[cell.x()][cell.y()] : CodeBookInfoString(code);
            showRadicalHint(lu, hint, code, cell.x() > 0 ? radtable::CellStrokes(cell.x(), cell.y()) : 0, info,
                            lu.RM ? lu.RM->KanaHintOfCode(code) : QString(), global);
        };
        history->ShowCommonHint = [&lu, hint](const QString& text, QPoint global) {
            hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
            hint->ShowCommonHint(text, hint->parentWidget()->mapFromGlobal(global));
        };
        // And the results and the word card: kanji, reading and commonness hints.
        words::WordHintHooks& h = phd->Results->hintHooks;
        h.ShowKanjiHint = [&lu, hint](int kanji, QPoint global) { showKanjiHint(lu, hint, kanji, global, true); };
        h.ShowCommonHint = history->ShowCommonHint;
        h.HideHint = history->HideHint;
        // The Kanji => Words box: its kanji and its radicals, as the history shows them.
        if (words::TWordSearch* box = phd->SbyKR) {
            box->ShowKanjiHint = history->ShowKanjiHint;
            box->ShowRadicalHint = history->ShowRadicalHint;
            box->HideHint = history->HideHint;
        }
        h.ShowTranscriptionHint = [&lu, hint](const QString& reading, QPoint left, QPoint right, bool onSpeaker) {
            const QPoint a = hint->parentWidget()->mapFromGlobal(left);
            const QPoint b = hint->parentWidget()->mapFromGlobal(right);
            hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
            hint->ShowTranscriptionHint(reading, a.x(), b.x(), a.y(), onSpeaker);
        };
    }
    if (words::TOneTangoForm* card = WordPopupOf(lu)) {
        new WordPopupFrame(lu, card);
        card->LeftContainerRight = [&lu, card] {
            QWidget* host = card->parentWidget();
            const QFrame* left = lu.LeftContainer;
            if (!host || !left || !left->isVisible()) return -1;
            return host->mapFromGlobal(left->mapToGlobal(QPoint(left->width(), 0))).x();
        };
        lu.RM->HideSingleWord = [card] { card->HideSingleTango(); };
        // Moving on to another kanji closes the popup unless it is kept.
        if (lu.Entry) {
            const auto previous = lu.Entry->services.BeforeInsert;
            lu.Entry->services.BeforeInsert = [previous, card] {
                if (previous) previous();
                card->HideSingleTango();
            };
            lu.Entry->services.HideWordCard = [card] { card->HideSingleTango(); };
        }
    }
}

void ShowWindowKanjiHint(TLookUp& lu, int nomer, QPoint global, bool stepRightWhenLifted) {
    if (TFloatingHint* hint = FloatingHintOf(lu)) showKanjiHint(lu, hint, nomer, global, stepRightWhenLifted);
}
