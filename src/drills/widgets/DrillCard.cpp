// The card: the question's number and counters, the kanji side and the data side.

#include "drills/widgets/DrillForm.h"
#include "drills/widgets/DrillFormStyle.h"

#include "drills/GroupFile.h"
#include "drills/GroupWords.h"
#include "drills/AnswerCheck.h"
#include "entry/EntryImages.h"
#include "entry/KanjiRenaming.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/GradePicture.h"
#include "settings/TranscriptionSettings.h"

#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "settings/FontsAndColours.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/EnglishStandIn.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/WordCard.h"

#include <climits>
#include <cmath>

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace drills;
using namespace drillform;

namespace {

QString ordinalRound(int n) {
    if (InterfaceLanguage == LangRussian) return QString::number(n) + QStringLiteral("-й круг");
    if (InterfaceLanguage == 3) return QString::number(n) + QStringLiteral("° tondo");
    const QString suffix = n == 1 ? QStringLiteral("st") : n == 2 ? QStringLiteral("nd") : n == 3 ? QStringLiteral("rd") : QStringLiteral("th");
    return QString::number(n) + suffix + QStringLiteral(" round");
}

}  // namespace

// ------------------------------------------------------------------ the card

namespace {

// A kanji's kun readings as the card writes them, from the prepared list,
// else from the coded column, in the chosen transcription or kana; at most
// `limit`. empty: the kanji has none.
QStringList renderedKuns(const DrillSession::KanjiFacts& f, bool russianEdition, int limit, bool* empty) {
    const QString kunText = f.kunText.isEmpty() ? f.kunyomi : f.kunText;
    const bool cyr = russianEdition && CurrentTranscriptionSettings.B_cyrillic();
    QStringList out;
    for (const QString& k : FetchKunyomi(kunText, cyr, empty)) {
        if (out.size() >= limit) break;
        out << (readingsInKana() ? ReadingToKanaText(k, CurrentTranscriptionSettings.B_katakana())
                                 : ApplyLongVowelMarks(TranscribeReading(k, 0)));
    }
    if (out.isEmpty()) *empty = true;
    return out;
}

}  // namespace

QString TDrillForm::DataText(int item, bool asAnswer) const {
    const CardData c = Session.Card(item);
    if (c.kind == 2) {
        // The right answer typed is the notation; a plate reads the kana in
        // the romaji or Cyrillic of the transcription settings, never in kana.
        if (asAnswer || c.glyph.isEmpty()) return c.reading;
        const QChar ch = c.glyph.at(0);
        const int hira = IsKatakanaChar(ch, false) ? ch.unicode() - 96 : ch.unicode();
        return ApplyLongVowelMarks(TranscribeReading(NormalizeNotation(KanaToNotation(hira)), 1));
    }
    if (c.kind == 1) {
        // The reading as the card writes it: kana, or the transcription with
        // its long-vowel marks, never the stored notation.
        bool italic = false;
        const QString meaning = RefinedText(c.meaning, italic);
        const CardRows r = cardRows(item);
        const QString reading = r.kun.isEmpty() ? QString() : r.kun.first();
        switch (Session.S.guess) {
        case GuessMeaning: return meaning;
        case GuessKun: return asAnswer ? LowerCaseCyr(reading) : reading;
        default: return asAnswer ? meaning + QLatin1Char('\n') + reading : reading + QLatin1Char('\n') + meaning;
        }
    }
    // The Russian data's English stand-in is marked as the entry marks it,
    // once, before its first variant.
    const QString meaning = WithEnglishMark(c.meaning);
    // Under the answer box each variant of the meaning has a line of its own.
    if (Session.S.guess == GuessMeaning)
        return asAnswer && !c.meanings.isEmpty() ? WithEnglishMark(c.meanings.join(QLatin1Char('\n'))) : meaning;
    if (Session.S.guess == GuessCursive) return c.glyph;  // the glyph in the calligraphy face
    // The readings as the card writes them, in the chosen transcription (or
    // kana), never in the stored notation; a choice lists up to five kun
    // readings.
    const DrillSession::KanjiFacts f = Session.Kanji ? Session.Kanji(c.kanji) : DrillSession::KanjiFacts{};
    bool noKun = false;
    const QStringList kuns = renderedKuns(f, RussianEdition, 5, &noKun);
    const QString kun = noKun ? (asAnswer ? Session.Question(item).noKunMessage : QStringLiteral("---")) : kuns.join(QStringLiteral(", "));
    const CardRows r = cardRows(item);
    const QString on = r.on.isEmpty() ? (r.kokuji ? r.kokujiMark : QStringLiteral("—")) : r.on.join(QString());
    switch (Session.S.guess) {
    case GuessKun: return kun;
    case GuessOn: return on;
    // The right answer leads with the meaning, the On reading comes last.
    case GuessOnKun: return asAnswer ? kun + QLatin1Char('\n') + on : on + QLatin1Char('\n') + kun;
    case GuessAll: return asAnswer ? meaning + QLatin1Char('\n') + kun + QLatin1Char('\n') + on
                                   : on + QLatin1Char('\n') + kun + QLatin1Char('\n') + meaning;
    default: return c.glyph;  // cursive: the glyph in the calligraphy face
    }
}

QString TDrillForm::PlateText(int option) const {
    // In a grid of kanji plates a filler is only a cross: the note would not fit a cell.
    if ((option >= FillerFewKanji || option == -1) && (Session.S.direction == 1 || Session.S.guess == GuessCursive) &&
        Session.running()) {
        const std::vector<int>& o = Session.Run.node().MChoice;
        if (o.size() >= 4 && Session.Card(o.front()).kind != 1) return QStringLiteral("×");
    }
    if (option == FillerFewKanji)
        // The filler notes have no Italian of their own: Italian reads them in English.
        return Tr3(QStringLiteral("(в группе только %1 кандзи)"), QStringLiteral("(just %1 kanji in the group)"))
            .arg(Session.Run.Setup.kanjiInGroup);
    if (option == FillerFewWords) {
        const int wrd = Session.Run.Setup.wordsInGroup;
        // The noun follows the count: "1 word", "2 слова", "5 слов".
        return Tr3(QStringLiteral("(в группе только %1 слов%2)").arg(wrd).arg(RussianCountEndingA(QString::number(wrd), false)),
                   wrd == 1 ? QStringLiteral("(just 1 word in the group)") : QStringLiteral("(just %1 words in the group)").arg(wrd));
    }
    if (option >= FillerLowDiversity || option == -1)
        return Tr3(QStringLiteral("(не хватает разнообразия данных)"), QStringLiteral("(little diversity in data)"));
    if (Session.S.direction == 1 || Session.S.guess == GuessCursive) return Session.Card(option).glyph;
    return DataText(option);
}

void TDrillForm::showNumber() {
    NumberLabel->setText(QStringLiteral("%1%2%3")
                             .arg(Session.Run.CurrentNumber)
                             .arg(Tr3(QStringLiteral(" из "), QStringLiteral(" of "), QStringLiteral(" di ")))
                             .arg(Session.Run.TotalNumber()));
    NumberLabel->show();
    RoundNumberLabel->setText(ordinalRound(Session.Run.RoundNumber));
    // The label appears when the second round begins and stays for the run,
    // so Back into the first round reads "1st round".
    RoundNumberLabel->setVisible(Session.Run.RoundNumber > 1 || !RoundNumberLabel->isHidden());
}

void TDrillForm::updateCounters() {
    const DrillRun& r = Session.Run;
    TickCounterLabel->setText(r.CorrectlyChosenCounter ? QStringLiteral("✔ %1").arg(r.CorrectlyChosenCounter) : QString());
    BatsuCounterLabel->setText(r.WrongCount() > 0 && r.isTest() ? QStringLiteral("✘ %1").arg(r.WrongCount()) : QString());
    // An answer moves them: the cross's counter leaves the tick's place at
    // the first right answer, and the left shift follows the counts.
    placeCounters();
}

// The attempts plate stands over Next while an open question has attempts left.
void TDrillForm::showAttemptsLeft() {
    const RunNode& n = Session.Run.node();
    const int left = Session.Run.AttemptsLeft();
    AttemptLabel->setVisible(Session.Run.isTest() && n.Chosen < 0 && n.Attempts > 0 && left > 0);
    AttemptLabel->setText(InterfaceLanguage == LangRussian ? QStringLiteral("Еще %1 попыт").arg(left) + RussianCountEndingKa(QString::number(left), true)
                                                           : QStringLiteral("%1 more trial%2").arg(left).arg(left > 1 ? QStringLiteral("s") : QString()));
    AttemptLabel->raise();
}

void TDrillForm::showCard() {
    if (!Session.running()) return;
    WrongAttemptIndication = false;
    const RunNode& n = Session.Run.node();
    const CardData c = Session.Card(n.Nomer);
    const bool kanjiSide = Session.S.direction == 0;
    const bool test = Session.Run.isTest();
    const bool answered = n.Chosen >= 0;
    m_shown = !test && ShowImmediately->isChecked();
    ShowingPosition = Session.S.guess;
    FirstPressing = true;
    drawKanjiSide(c, kanjiSide || answered || m_shown);
    m_dataShown = !kanjiSide || m_shown;
    showData();
    for (QPushButton* p : Plates) p->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{AnswerRect[0], AnswerRect[1], TickGlyph, BatsuGlyph, EraseButton, ArrowLabel})
        w->hide();
    // Hiding the answer box would hand its focus to the next control (a
    // choice of the set-up, which a Space would then change): it keeps it.
    const bool boxFocused = ManualInputEdit->hasFocus();
    ManualInputEdit->hide();
    ManualInputButton->hide();
    CorrectWordLabel->hide();
    CaptionLabel->hide();
    if (Session.S.mode == ModeMultipleChoice) showPlates();
    else if (Session.S.mode == ModeManualInput) showManualInput();
    if (boxFocused && !ManualInputEdit->isHidden()) ManualInputEdit->setFocus();
    ShowButton->setVisible(!test);
    ShowButton->setEnabled(!m_shown || (kanjiSide && c.kind != 2));
    if (m_shown && kanjiSide) FirstPressing = false;
    HintButton->setVisible(test);
    HintButton->setEnabled(test && n.Chosen < 0 && (Session.S.mode != ModeMultipleChoice || Session.Run.WrongPlatesInPlay() > 0));
    PencilButton->show();
    DeletedFromGroupLabel->setVisible(n.Dropped == 2);
    ClipLabel->setVisible(n.ShowAgain);
    SkipButton->setEnabled(test && n.Chosen < 0);
    BackButton->setEnabled(Session.Run.CurrentNumber > 1 || Session.Run.RoundNumber > 1);
    showAttemptsLeft();
    if (NextTag == 1 && test && ResultsShownAt == n.Nomer && Session.Run.ChosenCounter > Session.Run.SkipCounter) {
        NextTag = 2;
        SwitchLanguage();
    }
    // In a test an open question is left only by an answer or Skip, so a
    // click meant for the question before cannot pass this one by.
    NextButton->setEnabled(!test || NextTag != 1 || answered);
    showNumber();
    updateCounters();
    CheckGlyphsOnNextButton();
    // A step by hand is followed by a whole interval.
    if (SlideshowTimer->isActive()) SlideshowTimer->start();
    layoutControls();
}

void TDrillForm::MoveLabelsBetweenPanels() {
    // Data -> Kanji during a run: the data on top, the kanji side below
    // (cursive calligraphy keeps the kanji on top).
    const bool swap = Session.running() && Session.S.direction == 1 && Session.S.guess != GuessCursive;
    QWidget* dataPanel = swap ? UpperPanel : LowerPanel;
    QWidget* kanjiPanel = swap ? LowerPanel : UpperPanel;
    if (DataLabel->parentWidget() != dataPanel) {
        const bool shown = !DataLabel->isHidden();
        DataLabel->setParent(dataPanel);
        DataLabel->setVisible(shown);
    }
    if (DataSide->parentWidget() != dataPanel) {
        const bool shown = !DataSide->isHidden();
        DataSide->setParent(dataPanel);
        DataSide->lower();
        DataSide->setVisible(shown);
    }
    if (KanjiLabel->parentWidget() != kanjiPanel) {
        KanjiLabel->setParent(kanjiPanel);
        KanjiLabel->lower();
    }
    // The kanji side answers in tests of Data -> Kanji: plates or the pad show it.
    KanjiLabel->setVisible(!Session.running() || Session.S.direction == 0 || !Session.Run.isTest() || !swap);
    if (swap && Session.Run.isTest()) KanjiLabel->hide();
}

std::vector<QRect> KanjiPlateRects(int n, bool word, int W, int H) {
    std::vector<QRect> r(size_t(std::max(0, n)));
    if (n <= 0) return r;
    auto at = [&r](int i) -> QRect& { return r[size_t(i)]; };
    if (word || n < 4) {
        // One column; the last plate takes what is left.
        const int q = H / n;
        for (int i = 0; i < n; ++i) {
            const int t = i == 0 ? 1 : at(i - 1).y() + q;
            at(i) = QRect(1, t, W - 2, i == n - 1 ? H - 1 - t : q);
        }
        return r;
    }
    if (n <= 6) {
        // Two columns; with five the last plate spans its row.
        const int rows = (n + 1) / 2;
        const int q = H / rows;
        const int last = n == 5 ? 6 : n;
        for (int i = 0; i < n; ++i) {
            const int t = i == 0 ? 1 : i % 2 ? at(i - 1).y() : at(i - 2).y() + q;
            const int h = i + 2 < last ? q : H - 1 - (i >= 2 ? at(i - 2).bottom() + 1 : t);
            if (i % 2 == 0) at(i) = QRect(1, t, n == 5 && i == 4 ? W - 2 : (W - 2) / 2, h);
            else at(i) = QRect(at(i - 1).right() + 1, t, W - 2 - at(i - 1).width(), h);
        }
        return r;
    }
    // Three rows of thirds and halves: 7 = 3+2+2, 8 = 3+3+2, 9 = 3+3+3.
    const std::vector<int> rowSizes = n == 7 ? std::vector<int>{3, 2, 2} : n == 8 ? std::vector<int>{3, 3, 2} : std::vector<int>{3, 3, 3};
    const int q = H / 3;
    int i = 0;
    for (int row = 0; row < 3; ++row) {
        const int k = rowSizes[size_t(row)];
        const int t = row == 0 ? 1 : row == 1 ? 1 + q : at(3).y() + q;
        const int h = row < 2 ? q : H - 1 - (at(3).bottom() + 1);
        int x = 1;
        for (int c = 0; c < k; ++c, ++i) {
            const int w = c + 1 < k ? (W - 2) / k : W - 2 - (x - 1);
            at(i) = QRect(x, t, w, h);
            x += w;
        }
    }
    return r;
}

void TDrillForm::fitPlateText(QPushButton* plate) {
    // A long option shrinks until it fits its plate, down to a readable floor.
    QFont f = plate->font();
    // Always from the whole text: a second fitting must not see the cut one.
    if (plate->property("fullText").isValid()) plate->setText(plate->property("fullText").toString());
    else plate->setProperty("fullText", plate->text());
    int wanted = plate->property("fontSize").isValid() ? plate->property("fontSize").toInt() : f.pixelSize();
    if (!plate->property("fontSize").isValid()) plate->setProperty("fontSize", wanted);
    if (plate->property("fillerNote").toBool()) {
        // From 8 points up while narrower than 0.7 of the plate; the bound
        // stops an empty text from growing for ever.
        QFont g = f;
        int points = 8;
        g.setPointSize(points);
        while (points < 200 && QFontMetrics(g).horizontalAdvance(plate->text()) < 0.7 * plate->width()) g.setPointSize(++points);
        wanted = QFontInfo(g).pixelSize();
    }
    int size = std::max(1, wanted);
    const int room = plate->width() - 12;
    // A reading or meaning also fits the plate's height, descenders included.
    const int high = plate->property("tight").toBool() ? plate->height() - 2 : INT_MAX;
    const auto tooBig = [&] {
        const QFontMetrics m(f);
        return m.horizontalAdvance(plate->text()) > room || m.height() > high;
    };
    for (f.setPixelSize(size); size > 8 && tooBig(); f.setPixelSize(--size)) {
    }
    plate->setFont(f);
    // Past the floor the text is cut, and the whole of it is the plate's hint.
    const QFontMetrics m(f);
    if (m.horizontalAdvance(plate->text()) > room) {
        plate->setToolTip(plate->text());
        plate->setText(m.elidedText(plate->text(), Qt::ElideRight, room));
    } else {
        plate->setToolTip(QString());
    }
}

void TDrillForm::StopSlideshow() {
    if (!SlideshowTimer->isActive()) return;
    SlideshowTimer->stop();
    NextTag = 2;  // "Continue"
    ClearTag = 0;
    NextButton->setEnabled(true);
    SwitchLanguage();
}

void TDrillForm::hideEvent(QHideEvent* e) {
    // Another panel took the drill's place: a slideshow waits for Continue.
    if (!e->spontaneous()) StopSlideshow();
    QFrame::hideEvent(e);
}

void TDrillForm::CheckGlyphsOnNextButton() {
    if (!Session.running()) {
        GoToBeginningButton->setEnabled(false);
        GoToEndButton->setEnabled(false);
        return;
    }
    const DrillRun& run = Session.Run;
    const RunNode& n = run.node();
    if (run.isTest())
        GoToEndButton->setEnabled(n.Chosen != Unanswered && n.Nomer != ResultsShownAt);
    else
        GoToEndButton->setEnabled(run.CurrentNumber < run.TotalNumber());
    GoToBeginningButton->setEnabled(run.Current != 0);
    GoToBeginningButton->setToolTip(InterfaceLanguage == LangRussian ? QStringLiteral("К началу списка") : QStringLiteral("To the beginning<br>of the list"));
    const bool open = run.isTest() && run.ChosenCounter > run.SkipCounter && ResultsShownAt < 0;
    GoToEndButton->setToolTip(open ? (InterfaceLanguage == LangRussian ? QStringLiteral("К неотвеченному вопросу") : QStringLiteral("To the unanswered question"))
                                   : (InterfaceLanguage == LangRussian ? QStringLiteral("К концу списка") : QStringLiteral("To the end<br>of the list")));
}

void TDrillForm::newQuestion() {
    HintRevealed = 0;
    HintAnswer.clear();
    WordHead.clear();
    RemoveHintButton->hide();
    ShowQuilloButton->hide();
}

int TDrillForm::SetDrillImageSize() const {
    // Lowered on a copy: one narrow layout must not shrink the user's size for good.
    double size = FlashcardKanjiFont.Font.Size;
    const double scale = WorkScale > 0 ? WorkScale : 1.0;
    for (int i = 0; i < 1000 && size / scale + 2 > UpperPanel->width(); ++i) size -= 1;
    return int(std::lround(size / scale));
}

int TDrillForm::kanjiPixelSize(const CardData& c) const {
    // A kanji fills the panel; a word is set smaller by its length.
    const int room = std::max(20, std::min(UpperPanel->height(), UpperPanel->width()) - 10);
    const int size = FlashcardKanjiFont.Font.Size > 0 ? std::min(room, SetDrillImageSize()) : room;
    const int len = int(c.glyph.size());
    const int d = c.kind != 1 ? 1 : len <= 4 ? 4 : len == 5 ? 5 : len <= 7 ? 7 : 8;
    // A word is the flashcard font, as it fits the card's width, over its length.
    const int chosen = FlashcardKanjiFont.Font.Size > 0 ? SetDrillImageSize() : room;
    const int px = c.kind == 1 ? qRound(chosen / double(d)) : qRound(size * 0.8);
    // Below the data (Data -> Kanji) the kanji stands in the lower panel,
    // which a short frame leaves lower than the upper one: it must not be cut.
    const int holder = KanjiLabel->parentWidget() == LowerPanel ? LowerPanel->height() : UpperPanel->height();
    return std::max(8, std::min(px, qRound(std::max(10, holder - 10) * 0.8)));
}

void TDrillForm::drawKanjiSide(const CardData& c, bool reveal) {
    const QColor colour = QColor::fromRgba(c.difficult ? drillColor(dcFlashcardDifficultKanjiColor)
                                           : c.easy    ? drillColor(dcFlashcardEasyKanjiColor)
                                                       : kanjiColour());
    KanjiLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    QFont big(kanjiFamily());
    big.setBold(FlashcardKanjiFont.Font.Bold);
    big.setItalic(FlashcardKanjiFont.Font.Italic);
    big.setPixelSize(kanjiPixelSize(c));
    KanjiLabel->setFont(big);
    KanjiLabel->setText(reveal ? c.glyph : QStringLiteral("?"));
    // A face that cannot draw kanji: the character comes from the glyph pictures.
    const bool picture = KanjiFontIsAbsent && reveal && c.kind != 1;
    if (picture) KanjiLabel->setPixmap(GlyphPicture(c, colour.rgba()));
    NoFontLabel->setVisible(picture && !HideNoFontLabel);
    if (NoFontLabel->isVisible()) {
        NoFontLabel->adjustSize();
        NoFontLabel->move((UpperPanel->width() - NoFontLabel->width()) / 2, 6);
        NoFontLabel->raise();
    }
    // The utility group of a kanji when "Show utility index" is on, drawn as
    // the entry draws it; small buttons with answers to give leave room only
    // for the bare grade. It stands while the kanji is still hidden (Data ->
    // Kanji): how common the kanji is helps to recall it.
    const bool grade = ShowUtilityBox->isChecked() && c.kind == 0 && c.kanji > 0 && Session.Utility;
    if (grade) {
        const bool bare = RadicalButtonSize == 16 && (Session.S.mode == ModeMultipleChoice || Session.S.mode == ModeManualInput);
        ShowGradePicture(GradeImage, Session.Utility(c.kanji), bare);
        GradeImage->raise();
    }
    GradeImage->setVisible(grade);
    ShowDEGlyph(c);
}

// The easy or difficult mark of the item.
void TDrillForm::ShowDEGlyph(const CardData& c) {
    DEGlyph->setVisible(c.difficult || c.easy);
    DEGlyph->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;")
                               .arg(QColor::fromRgba(c.difficult ? drillColor(dcFlashcardDifficultKanjiColor) : drillColor(dcFlashcardEasyKanjiColor)).name()));
}

TDrillForm::CardRows TDrillForm::cardRows(int item) const {
    CardRows r;
    const CardData c = Session.Card(item);
    if (c.kind == 1) {
        const DrillItem* it = item >= 0 && item < int(Session.Items.size()) ? &Session.Items[size_t(item)] : nullptr;
        const QString reading = it ? ShortReadingText(it->TT, it->TH) : c.reading;
        if (!reading.isEmpty())
            r.kun << (readingsInKana() ? ReadingToKanaText(reading, CurrentTranscriptionSettings.B_katakana())
                                       : ApplyLongVowelMarks(TranscribeReading(reading, 0)));
        r.emptyKun = r.kun.isEmpty();
        // A long meaning goes on two lines, cut at a blank near its middle.
        const QString m = RefinedText(c.meaning, r.meaningItalic).trimmed();
        const int mid = m.size() >= 29 ? FindMiddleBlank(m, 5) : 0;  // 1-based
        if (mid > 0) r.meanings << CapitalizeFirstLetter(m.left(mid - 1).trimmed()) << m.mid(mid).trimmed();
        else if (!m.isEmpty()) r.meanings << CapitalizeFirstLetter(m);
        return r;
    }
    if (c.kind != 0) return r;
    const DrillSession::KanjiFacts f = Session.Kanji ? Session.Kanji(c.kanji) : DrillSession::KanjiFacts{};
    // The meanings as the entry writes them into the card's meaning labels.
    int L = 1;
    for (const DrawnText& t : ShowNickOf(f.nick, nullptr, L, 0, UserNameOf(c.kanji))) {
        r.meanings << t.Text.trimmed();
        r.meaningItalic = r.meaningItalic || t.Italic;  // the user's own name
    }
    while (r.meanings.size() > 5) r.meanings.removeLast();
    // The On readings as the entry draws them: one piece per reading or separator.
    QString on = f.onyomi;
    r.kokuji = on.startsWith(QLatin1Char('-'));
    if (r.kokuji) {
        on.remove(0, 1);
        r.kokujiMark = readingsInKana() ? QStringLiteral("国字") : TranscribeReading(QStringLiteral("<Kokuji>"), 0);
    }
    if (!on.isEmpty()) {
        int x = 2;
        QString piece;
        for (const DrawnText& t : ShowOn(on, nullptr, x, 0, 1)) {
            const QString s = t.Text;
            if (s == QLatin1String(",") || s == QLatin1String(";") || s == QLatin1String("(") || s == QLatin1String(")")) {
                if (!piece.isEmpty()) r.on << piece;
                piece.clear();
                r.on << (s == QLatin1String(",") ? QStringLiteral(", ") : s == QLatin1String(";") ? QStringLiteral("; ") : s == QLatin1String("(") ? QStringLiteral(" (") : s);
            } else {
                piece += s;
            }
        }
        if (!piece.isEmpty()) r.on << piece;
        while (r.on.size() > 8) r.on.removeLast();
    }
    r.kun = renderedKuns(f, RussianEdition, 4, &r.emptyKun);
    return r;
}

namespace {

void styleLabel(QLabel* l, const QFont& f, QRgb colour, bool italic = false) {
    QFont g = f;
    g.setItalic(italic);
    l->setFont(g);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(colour).name()));
    l->adjustSize();
}

void resizeFont(QLabel* l, int pixelSize) {
    QFont f = l->font();
    f.setPixelSize(std::max(6, pixelSize));
    l->setFont(f);
    l->adjustSize();
}

int rowWidth(const std::vector<QLabel*>& row) {
    int w = 0;
    for (const QLabel* l : row) w += l->width();
    return w;
}

// Puts the labels side by side from the left that centres the row.
void centreRow(const std::vector<QLabel*>& row, int W, int top) {
    int x = (W - rowWidth(row)) / 2;
    for (QLabel* l : row) {
        l->move(x, top);
        x += l->width();
    }
}

}  // namespace

void TDrillForm::showDataSide(int item, int position) {
    for (QLabel* l : OnLabel) l->hide();
    for (QLabel* l : KunLabel) l->hide();
    for (QLabel* l : MLabel) l->hide();
    KokujiLabel->hide();
    NoKunLabel->hide();
    const CardData c = Session.Card(item);
    const int W = std::max(120, DataSide->width());
    const int H = std::max(80, DataSide->height());
    int meaningTop = H / 2;  // the top of the meaning block
    const bool word = c.kind == 1;

    // A kanji whose data have not been edited yet.
    if (c.kind == 0 && c.meaning.trimmed().isEmpty()) {
        QFont f = displayFont(dfNickFont, (W + 150) / 30, true);
        styleLabel(NoKunLabel, f, drillColor(dcFlashcardKunColor));
        NoKunLabel->setText(Tr3(QStringLiteral("Данные не отредактированы"), QStringLiteral("Data not yet entered"),
                                QStringLiteral("Dati non ancora inseriti")));
        NoKunLabel->setWordWrap(true);
        NoKunLabel->setAlignment(Qt::AlignCenter);
        NoKunLabel->setFixedWidth(W - 10);
        // As tall as the wrapped lines need in this language.
        const QRect lines = QFontMetrics(NoKunLabel->font()).boundingRect(QRect(0, 0, W - 10, H), Qt::TextWordWrap | Qt::AlignCenter,
                                                                          NoKunLabel->text());
        NoKunLabel->setFixedHeight(std::min(H, lines.height() + 2));
        NoKunLabel->move(5, (H - NoKunLabel->height()) / 2);
        NoKunLabel->show();
        return;
    }
    const CardRows r = c.kind == 2 ? CardRows{} : cardRows(item);

    // The On readings: one label a reading or separator, in a centred row.
    auto showOn = [&](bool alone) {
        const QFont f = displayFont(readingsInKana() ? dfOnKanaFont : dfOnyomiFont, readingsInKana() ? W / 6 : W / 9, true);
        const QRgb colour = c.kind == 2 && c.glyph.size() > 0 && c.glyph.at(0).unicode() >= 0x30A0 ? drillColor(dcFlashcardKunColor)
                                                                                                      : drillColor(dcFlashcardOnColor);
        QStringList pieces = c.kind == 2 ? QStringList{c.reading} : r.on;
        if (pieces.isEmpty() && !r.kokuji) pieces << QStringLiteral("---");
        if (!pieces.isEmpty()) pieces.first().prepend(QLatin1Char(' '));
        std::vector<QLabel*> used;
        for (int i = 0; i < int(OnLabel.size()); ++i) {
            QLabel* l = OnLabel[size_t(i)];
            l->setText(i < pieces.size() ? pieces[i] : QString());
            styleLabel(l, f, colour);
            if (i < pieces.size()) used.push_back(l);
        }
        while (!used.empty() && rowWidth(used) > W - 4 && used.front()->font().pixelSize() > 8)
            for (QLabel* l : used) resizeFont(l, l->font().pixelSize() - 2);
        const int h = used.empty() ? OnLabel[0]->height() : used.front()->height();
        const int top = alone ? H / 2 - h / 2 - 3 : H / 15;
        centreRow(used, W, top);
        for (QLabel* l : used) l->show();
        if (r.kokuji) {
            QFont k = displayFont(dfKokujiFont, std::max(8, f.pixelSize() * 2 / 3), true);
            const QRgb kc = DisplayFontsAndColors.Fonts[dfKokujiFont].Color;
            KokujiLabel->setText(r.kokujiMark);
            styleLabel(KokujiLabel, k, qAlpha(kc) ? kc : 0xFF808080);
            KokujiLabel->move((W - KokujiLabel->width()) / 2, top + KokujiLabel->height() / 2 + (used.empty() ? 0 : h * 8 / 10));
            KokujiLabel->show();
        }
        return int(used.size());
    };

    // The kun readings (a word: its reading): a column, a row, or two rows.
    auto showKun = [&](bool alone) {
        const QFont f = readingsInKana() ? displayFont(dfKunKanaFont, H / 6, true) : displayFont(dfTranscriptionFont, W / 10, true);
        const QRgb colour = drillColor(dcFlashcardKunColor);
        QStringList texts = r.kun;
        const bool empty = r.emptyKun || texts.isEmpty();
        if (empty) texts = QStringList{QStringLiteral("---")};
        std::vector<QLabel*> used;
        for (int i = 0; i < int(KunLabel.size()); ++i) {
            QLabel* l = KunLabel[size_t(i)];
            l->setText(i < texts.size() ? texts[i] : QString());
            styleLabel(l, f, colour);
            if (i < texts.size()) used.push_back(l);
        }
        const int n = int(used.size());
        if (empty) {
            used.front()->move((W - used.front()->width()) / 2, (H - used.front()->height()) / 2);
        } else if (alone || n == 1) {
            for (QLabel* l : used)
                while (l->width() > W - 10 && l->font().pixelSize() > 8) resizeFont(l, l->font().pixelSize() - 2);
            const int h = used.front()->height();
            int top = word ? qRound(H / 5.0) : (H - h * n - h / 4 * (n - 1)) / 2;
            for (QLabel* l : used) {
                l->move((W - l->width()) / 2, top);
                top += l->height() + h / 4;
            }
        } else {
            for (int i = 0; i + 1 < n; ++i) {
                used[size_t(i)]->setText(used[size_t(i)]->text() + QStringLiteral("  "));
                used[size_t(i)]->adjustSize();
            }
            if (rowWidth(used) < W - 10) {
                for (QLabel* l : used) l->move(0, (H - l->height()) / 2);
                centreRow(used, W, (H - used.front()->height()) / 2);
            } else {
                const std::vector<QLabel*> a(used.begin(), used.begin() + 2), b(used.begin() + 2, used.end());
                while ((rowWidth(a) > W - 10 || rowWidth(b) > W - 10) && used.front()->font().pixelSize() > 8)
                    for (QLabel* l : used) resizeFont(l, l->font().pixelSize() - 2);
                const int h = used.front()->height();
                const int top = n == 2 ? (H - h) / 2 : (H - qRound(h * 2.3)) / 2;
                centreRow(a, W, top);
                centreRow(b, W, top + qRound(h * 1.3));
            }
        }
        for (QLabel* l : used) l->show();
        meaningTop = (n > 2 ? used[2] : used[0])->geometry().bottom() + 1;
    };

    // The meanings: a column when alone, else one row or rows of two and three.
    auto arrangeMeaningRows = [&](const std::vector<QLabel*>& used) {
        if (rowWidth(used) < W - 10) {
            const int h = used.front()->height();
            centreRow(used, W, meaningTop + (H - meaningTop - h) / 2);
            return;
        }
        const std::vector<QLabel*> a(used.begin(), used.begin() + 2), b(used.begin() + 2, used.end());
        while ((rowWidth(a) > W - 10 || rowWidth(b) > W - 10) && used.front()->font().pixelSize() > 8)
            for (QLabel* l : used) resizeFont(l, l->font().pixelSize() - 2);
        const int h = used.front()->height();
        const int top = meaningTop + (used.size() == 2 ? (H - meaningTop - h) / 2 : (H - meaningTop - qRound(h * 2.3)) / 2);
        centreRow(a, W, top);
        centreRow(b, W, top + qRound(h * 1.3));
    };
    auto showMeanings = [&](bool alone) -> std::vector<QLabel*> {
        QStringList texts = r.meanings;
        if (texts.isEmpty() || texts.first().isEmpty()) texts = QStringList{QStringLiteral("---")};
        const int n = int(std::min<qsizetype>(texts.size(), qsizetype(MLabel.size())));
        int size = alone ? (n == 1 ? W / 7 : H / 7) : qRound(H / 8.0);
        if (word) size -= 5;
        const bool column = alone || n == 1 || word;
        if (column && n >= 5) size = W / 13;
        const QFont f = displayFont(dfNickFont, size, true);
        std::vector<QLabel*> used;
        for (int i = 0; i < int(MLabel.size()); ++i) {
            QLabel* l = MLabel[size_t(i)];
            l->setText(i < n ? texts[i] : QString());
            styleLabel(l, f, drillColor(dcFlashcardMeaningColor), r.meaningItalic);
            if (i < n) used.push_back(l);
        }
        if (column) {
            const int divisor = n < 5 ? 6 : 30;
            if (word && n == 2) {
                QLabel* longer = used[0]->width() >= used[1]->width() ? used[0] : used[1];
                QLabel* shorter = longer == used[0] ? used[1] : used[0];
                while (longer->width() > W - 20 && longer->font().pixelSize() > 8) resizeFont(longer, longer->font().pixelSize() - 2);
                resizeFont(shorter, longer->font().pixelSize());
            } else {
                for (QLabel* l : used)
                    while (l->width() > W - 20 && l->font().pixelSize() > 8) resizeFont(l, l->font().pixelSize() - 2);
            }
            const int h = used.front()->height();
            int top = alone ? (H - h * n - h / divisor * (n - 1)) / 2
                            : (H - meaningTop - h) / 2 + meaningTop - (word ? qRound(H / 10.0) : 0);
            for (QLabel* l : used) {
                l->move((W - l->width()) / 2, top);
                top += l->height() + h / divisor;
            }
        } else {
            for (int i = 0; i + 1 < n; ++i) {
                used[size_t(i)]->setText(used[size_t(i)]->text() + QStringLiteral("   "));
                used[size_t(i)]->adjustSize();
            }
            arrangeMeaningRows(used);
        }
        for (QLabel* l : used) l->show();
        return used;
    };

    if (c.kind == 2) {
        showOn(true);
        return;
    }
    if (word && (position == GuessOn || position == GuessOnKun || position == 5)) position = GuessAll;
    switch (position) {
    case GuessMeaning: showMeanings(true); break;
    case GuessKun: showKun(true); break;
    case GuessOn: {
        const int used = showOn(true);
        if (r.kokuji)
            KokujiLabel->move(KokujiLabel->x(), used > 0 ? OnLabel[0]->geometry().bottom() + 1 + 10 : (H - KokujiLabel->height()) / 2 - 5);
        break;
    }
    case GuessOnKun: {
        showOn(false);
        showKun(false);
        QLabel* on = OnLabel[0];
        QLabel* kun = KunLabel[0];
        if (!on->isHidden() && on->height() * 1.2 > kun->y()) {
            if (meaningTop < H - 80) {
                const int top = on->y() / 2;
                for (QLabel* l : OnLabel) l->move(l->x(), top);
            }
            const int down = on->height() / 5 + on->geometry().bottom() + 1 - kun->y();
            for (QLabel* l : KunLabel) l->move(l->x(), l->y() + down);
        }
        break;
    }
    default: {
        const int usedOn = word ? 0 : showOn(false);
        showKun(false);
        std::vector<QLabel*> meanings = showMeanings(false);
        QLabel* kun = KunLabel[0];
        if (usedOn > 0) {
            std::vector<QLabel*> row(OnLabel.begin(), OnLabel.begin() + usedOn);
            while (row.front()->height() * 1.3 > kun->y() && row.front()->font().pixelSize() > 8)
                for (QLabel* l : row) resizeFont(l, l->font().pixelSize() - 2);
            centreRow(row, W, (kun->y() - row.front()->height()) / 2);
        }
        if (!word && r.kokuji)
            KokujiLabel->move(KokujiLabel->x(), (kun->y() - KokujiLabel->height()) / 2 + (usedOn > 0 ? OnLabel[0]->height() * 6 / 10 : 0));
        // The meanings fit above the panel's bottom edge.
        while (!meanings.empty() && meanings.back()->geometry().bottom() + 1 > H - 5 && meanings.front()->font().pixelSize() > 8) {
            for (QLabel* l : meanings) resizeFont(l, l->font().pixelSize() - 2);
            if (word || meanings.size() == 1) {
                const int h = meanings.front()->height();
                int top = (H - meaningTop - h) / 2 + meaningTop - (word ? qRound(H / 10.0) : 0);
                for (QLabel* l : meanings) {
                    l->move((W - l->width()) / 2, top);
                    top += l->height() + h / 6;
                }
            } else {
                arrangeMeaningRows(meanings);
            }
        }
        break;
    }
    }
    if (!KokujiLabel->isHidden()) KokujiLabel->raise();
}

void TDrillForm::showData() {
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    QFont dataFont(Session.S.guess == GuessCursive && !CursiveFontFamily.isEmpty() ? CursiveFontFamily : QStringLiteral("Noto Sans CJK JP"));
    dataFont.setPixelSize(Session.S.guess == GuessCursive ? 72 : 20);
    DataLabel->setFont(dataFont);
    DataLabel->setTextFormat(Qt::RichText);
    const bool plain = !Session.Run.isTest();
    const bool word = Session.Card(n.Nomer).kind == 1;
    int position = plain ? ShowingPosition : Session.S.guess;
    // A word's first showing with the full definition chosen is the full definition.
    if (word && FirstPressing && position == GuessAll && Session.S.guess == GuessAll) position = 5;
    HideFullDef();
    // A word's full definition: its card from the word dictionary over the data side.
    // The data side sits on top in Data -> Kanji, so the card goes wherever the data is.
    QWidget* dataPanel = Session.S.direction == 1 && Session.S.guess != GuessCursive ? UpperPanel : LowerPanel;
    if (m_dataShown && word && position == 5 && ShowFullDef) {
        const int ti = Session.Items[size_t(n.Nomer)].TI;
        if (ShowFullDef(ti, dataPanel, FullDefWithReading)) {
            FullDefShown = ti;
            ConfigureNRFullDefGlyph();
            if (NRFullDefGlyph->parentWidget() != dataPanel) NRFullDefGlyph->setParent(dataPanel);
            // Beside the card's reading; hidden where the reading reaches it.
            const int x = dataPanel->width() - 16 - 24;
            int y = 8;
            bool covered = false;
            if (auto* card = dataPanel->findChild<words::TOneTangoForm*>(QStringLiteral("FullDef"))) {
                const words::EntryLayout& e = card->layout();
                y = card->layoutPointInParent({0, e.transcriptionLineHeight * 0.7 + e.transcriptionLineY}).y() -
                    NRFullDefGlyph->height() / 2;
                covered = FullDefWithReading && card->layoutPointInParent({e.widest + 1, 0}).x() >= x;
            }
            NRFullDefGlyph->move(x, y);
            NRFullDefGlyph->setVisible(!covered);
            NRFullDefGlyph->raise();
            DataLabel->clear();
            DataSide->hide();
            return;
        }
    }
    const bool visible = plain || Session.S.direction == 1;
    if (position == GuessCursive) {
        // The kanji in the cursive face stands as the data.
        DataSide->hide();
        DataLabel->setText(m_dataShown ? QStringLiteral("<span style=\"color:%1\">%2</span>")
                                             .arg(QColor::fromRgba(kanjiColour()).name(), Session.Card(n.Nomer).glyph.toHtmlEscaped())
                                       : QString());
        DataLabel->setVisible(visible);
        return;
    }
    DataLabel->clear();
    DataLabel->hide();
    DataSide->setVisible(m_dataShown && visible);
    if (!DataSide->isHidden()) showDataSide(n.Nomer, word && position == 5 ? 4 : position);
}

void TDrillForm::HideFullDef() {
    for (QWidget* panel : {UpperPanel, LowerPanel})
        if (QWidget* full = panel->findChild<QWidget*>(QStringLiteral("FullDef"))) full->hide();
    NRFullDefGlyph->hide();
    FullDefShown = 0;
}

void TDrillForm::ConfigureNRFullDefGlyph() {
    NRFullDefGlyph->setToolTip(FullDefWithReading ? Tr3(QStringLiteral("Спрятать транскрипцию"), QStringLiteral("Hide transcription"),
                                                        QStringLiteral("Hide transcription"))
                                                  : Tr3(QStringLiteral("Показать транскрипцию"), QStringLiteral("Show transcription"),
                                                        QStringLiteral("Show transcription")));
    // The reading's mark, struck through while the reading is hidden.
    NRFullDefGlyph->setText(QStringLiteral("あ"));
    QFont f = NRFullDefGlyph->font();
    f.setStrikeOut(!FullDefWithReading);
    NRFullDefGlyph->setFont(f);
}

void TDrillForm::NRFullDefGlyphClick() {
    FullDefWithReading = !FullDefWithReading;
    Session.S.fullDefWithReading = FullDefWithReading;
    ConfigureNRFullDefGlyph();
    const int ti = FullDefShown;
    if (ti > 0 && ShowFullDef && ShowFullDef(ti, NRFullDefGlyph->parentWidget(), FullDefWithReading)) {
        FullDefShown = ti;
        NRFullDefGlyph->raise();
    }
}

void TDrillForm::UserNext() {
    if (NextButton->isEnabled()) NextButtonClick();
}

void TDrillForm::answerClosed(bool wrong) {
    m_advanceOwed = true;
    HintButton->setEnabled(false);  // an answered question takes no hint, as when shown again
    pauseBegins();
    // Next is for the delays one sees: none, 0.2 s and 0.5 s move on by themselves.
    const int tag = Session.S.delayTag;
    NextButton->setEnabled(tag == 1 || tag == 2 || tag == 3 || tag == 9 || (wrong && Session.S.infiniteAfterWrong));
}

std::vector<QRect> DataPlateRects(int n, int W, int H, int columns) {
    std::vector<QRect> r(size_t(std::max(0, n)));
    if (n <= 0) return r;
    if (columns < 2 || n < 2) {
        const int p = H / n;
        for (int i = 0; i < n; ++i) {
            const int t = i == 0 ? 1 : r[size_t(i - 1)].y() + p;
            r[size_t(i)] = QRect(1, t, W - 2, i > 0 && i == n - 1 ? H - 2 - t : p);
        }
        return r;
    }
    const int rows = (n + 1) / 2;
    const int p = H / rows;
    const int half = (W - 2) / 2;
    for (int i = 0; i < n; ++i) {
        const int row = i / 2;
        const int t = 1 + row * p;
        const int h = row == rows - 1 ? H - 2 - t : p;
        if (i % 2) r[size_t(i)] = QRect(1 + half, t, W - 2 - half, h);
        else r[size_t(i)] = QRect(1, t, i == n - 1 ? W - 2 : half, h);
    }
    return r;
}

int LowerPanelHeightForChoices(int normal, int top, int frameHeight, int n, bool dataPlates) {
    if (n <= 6) return normal;
    const int c = normal / 6;
    const int bottom = top + normal;
    // Data plates grow only with a sixth of room below; kanji plates with the margin.
    if (dataPlates ? bottom >= frameHeight - c : bottom > frameHeight - 6) return normal;
    return std::max(normal, std::min(normal + c * (n - 6), frameHeight - 6 - top));
}
