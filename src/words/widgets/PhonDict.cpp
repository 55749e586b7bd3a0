#include "words/widgets/PhonDict.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "search/ReadingInput.h"
#include "toolkit/Syllables.h"
#include "words/WordText.h"
#include "words/widgets/WordSearchBox.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace words {

namespace {
QString T3(int lang, const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(lang == 2 ? ru : (lang == 3 ? it : en));
}
}  // namespace

TPhonDict::TPhonDict(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PhD"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    auto* grid = new QGridLayout;
    auto* rl = new QLabel(this);
    rl->setObjectName(QStringLiteral("ReadingLabel"));
    auto* ml = new QLabel(this);
    ml->setObjectName(QStringLiteral("MeaningLabel"));
    Reading = new QLineEdit(this);
    Reading->setObjectName(QStringLiteral("Reading"));
    Reading->setMaxLength(50);
    Meaning = new QLineEdit(this);
    Meaning->setObjectName(QStringLiteral("Meaning"));
    Meaning->setMaxLength(100);
    SearchButton = new QPushButton(this);
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    SearchButton->setEnabled(false);
    SearchButton->setDefault(true);
    ClearButton = new QPushButton(this);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    ClearButton->setEnabled(false);
    JointButton = new QPushButton(QStringLiteral("&&&&"), this);
    JointButton->setObjectName(QStringLiteral("JointButton"));
    JointButton->setCheckable(true);
    JointButton->setEnabled(false);
    JointButton->setFixedWidth(30);
    grid->addWidget(rl, 0, 0);
    grid->addWidget(Reading, 0, 1);
    grid->addWidget(SearchButton, 0, 2);
    grid->addWidget(ml, 1, 0);
    grid->addWidget(Meaning, 1, 1);
    grid->addWidget(ClearButton, 1, 2);
    v->addLayout(grid);
    auto* boxRow = new QHBoxLayout;
    SbyKR = new TWordSearch(this);
    SbyKR->kanjiText = [](int k) { return CodeToText(k); };
    boxRow->addWidget(SbyKR, 1);
    boxRow->addWidget(JointButton);
    v->addLayout(boxRow);
    auto* scopeRow = new QHBoxLayout;
    ScopeExpander = new QToolButton(this);
    ScopeExpander->setObjectName(QStringLiteral("ScopeExpander"));
    ScopeExpander->setCheckable(true);
    ScopeExpander->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ScopeExpander->setArrowType(Qt::RightArrow);
    ScopeLabel = new QLabel(this);
    ScopeLabel->setObjectName(QStringLiteral("ScopeLabel"));
    ScopeLabel->setStyleSheet(QStringLiteral("color:#606060"));
    scopeRow->addWidget(ScopeExpander);
    scopeRow->addWidget(ScopeLabel, 1);
    RefreshButton = new QToolButton(this);
    RefreshButton->setObjectName(QStringLiteral("RefreshButton"));
    RefreshButton->setText(QStringLiteral("⟳"));
    RefreshButton->setEnabled(false);
    OptionsButton = new QToolButton(this);
    OptionsButton->setObjectName(QStringLiteral("OptionsButton"));
    OptionsButton->setText(QStringLiteral("⚙"));
    OptionsButton->setPopupMode(QToolButton::InstantPopup);
    scopeRow->addWidget(RefreshButton);
    scopeRow->addWidget(OptionsButton);
    v->addLayout(scopeRow);
    ScopeContent = new QWidget(this);
    auto* sc = new QVBoxLayout(ScopeContent);
    sc->setContentsMargins(16, 0, 0, 0);
    auto mkBox = [&](const char* name) {
        auto* b = new QCheckBox(ScopeContent);
        b->setObjectName(QLatin1String(name));
        b->setChecked(true);
        sc->addWidget(b);
        connect(b, &QCheckBox::toggled, this, [this] {
            WriteScopeLabel();
            CheckButtons();
        });
        return b;
    };
    InclHiragana = mkBox("InclHiragana");
    InclKatakana = mkBox("InclKatakana");
    InclSingles = mkBox("InclSingles");
    InclCompounds = mkBox("InclCompounds");
    InclNames = mkBox("InclNames");
    InclIllustrative = mkBox("InclIllustrative");
    PartsOfReadings = mkBox("PartsOfReadings");
    ScopeContent->hide();
    v->addWidget(ScopeContent);
    TheCaption = new QLabel(this);
    TheCaption->setObjectName(QStringLiteral("TheCaption"));
    TheCaption->setStyleSheet(QStringLiteral("color:#404040"));
    v->addWidget(TheCaption);
    Results = new QListWidget(this);
    Results->setObjectName(QStringLiteral("Results"));
    Results->setWordWrap(true);
    Results->setAlternatingRowColors(true);
    {
        // Kanji and kana in a Japanese face, not whatever the fallback finds.
        QFont f = Results->font();
        f.setFamilies({f.family(), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic")});
        f.setPixelSize(15);
        Results->setFont(f);
    }
    v->addWidget(Results, 1);

    OptionsMenu = new QMenu(this);
    auto* order = new QActionGroup(this);
    auto mkOrder = [&](int tag) {
        QAction* a = OptionsMenu->addAction(QString());
        a->setCheckable(true);
        a->setData(tag);
        order->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag] {
            OrderTag = tag;
            RefreshButtonClick();
        });
        return a;
    };
    GojuonOrder = mkOrder(1);
    TranscriptionOrder = mkOrder(2);
    KanjiOrder = mkOrder(3);
    TranscriptionOrder->setChecked(true);
    CommonWordsFirst = OptionsMenu->addAction(QString());
    CommonWordsFirst->setCheckable(true);
    CommonWordsFirst->setChecked(true);
    OptionsMenu->addSeparator();
    auto* prio = new QActionGroup(this);
    mPriorityRM = OptionsMenu->addAction(QString());
    mPriorityKR = OptionsMenu->addAction(QString());
    for (QAction* a : {mPriorityRM, mPriorityKR}) {
        a->setCheckable(true);
        prio->addAction(a);
        connect(a, &QAction::triggered, this, &TPhonDict::CheckButtons);
    }
    mPriorityRM->setChecked(true);
    OptionsMenu->addSeparator();
    ClearReadings = OptionsMenu->addAction(QString());
    ClearMeanings = OptionsMenu->addAction(QString());
    ClearReadings->setCheckable(true);
    ClearMeanings->setCheckable(true);
    OptionsButton->setMenu(OptionsMenu);

    connect(Reading, &QLineEdit::textChanged, this, &TPhonDict::CheckButtons);
    connect(Meaning, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty() && t.count(QLatin1Char('?')) == t.size()) Meaning->clear();
        CheckButtons();
    });
    connect(Reading, &QLineEdit::returnPressed, this, &TPhonDict::SearchButtonClick);
    connect(Meaning, &QLineEdit::returnPressed, this, &TPhonDict::SearchButtonClick);
    connect(SearchButton, &QPushButton::clicked, this, &TPhonDict::SearchButtonClick);
    connect(ClearButton, &QPushButton::clicked, this, &TPhonDict::ClearButtonClick);
    connect(RefreshButton, &QToolButton::clicked, this, &TPhonDict::RefreshButtonClick);
    connect(JointButton, &QPushButton::toggled, this, &TPhonDict::CheckButtons);
    connect(SbyKR, &TWordSearch::changed, this, &TPhonDict::CheckButtons);
    connect(ScopeExpander, &QToolButton::toggled, this, [this](bool on) {
        ScopeContent->setVisible(on);
        ScopeExpander->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
    });
    SwitchLanguage(InterfaceLanguage);
}

TPhonDict::~TPhonDict() = default;

void TPhonDict::showEvent(QShowEvent* e) {
    if (m_language != InterfaceLanguage) SwitchLanguage(InterfaceLanguage);
    QFrame::showEvent(e);
}

void TPhonDict::setDatabase(const QString& path, bool russianData) {
    if (path == m_dbPath && russianData == m_russianData && m_runner) return;
    m_dbPath = path;
    m_russianData = russianData;
    m_runner = std::make_unique<WordSearchRunner>(path, russianData);
    connect(m_runner.get(), &WordSearchRunner::done, this, &TPhonDict::showOutcome);
}

void TPhonDict::SwitchLanguage(int l) {
    m_language = l;
    findChild<QLabel*>(QStringLiteral("ReadingLabel"))->setText(T3(l, "Reading:", "Чтение:", "Lettura:"));
    findChild<QLabel*>(QStringLiteral("MeaningLabel"))->setText(T3(l, "Meaning:", "Значение:", "Significato:"));
    ClearButton->setText(T3(l, "Clear", "Очистить", "Pulisci"));
    SearchButton->setText(T3(l, "Search", "Поиск", "Cerca"));
    ScopeExpander->setText(T3(l, "Search scope", "Поле поиска", "Ambito di ricerca"));
    RefreshButton->setToolTip(T3(l, "Refresh (Ctrl+R)", "Перезагрузить (Ctrl+R)", "Ricarica (Ctrl+R)"));
    OptionsButton->setToolTip(T3(l, "Settings and options", "Установки и опции", "Impostazioni e opzioni"));
    JointButton->setToolTip(T3(l, "Search by both reading/meaning\nand kanji/radicals",
                               "Поиск как по чтению/значению,\nтак и по иероглифам/радикалам",
                               "Cerca sia per lettura/significato\n che per radicali del kanji"));
    GojuonOrder->setText(T3(l, "Gojuon (A-I-U-E-O...)", "Годзюон (А-И-У-Э-О...)", "Gojuon (A-I-U-E-O...)"));
    TranscriptionOrder->setText(T3(l, "Romaji (Latin transcription)", "Латиница", "Romaji"));
    KanjiOrder->setText(T3(l, "Kanji in their JIS order", "Иероглифы в порядке JIS", "Kanji"));
    CommonWordsFirst->setText(T3(l, "Common words first", "С учетом употребимости", "Common words first"));
    mPriorityRM->setText(T3(l, "Search by reading/meaning", "Поиск по чтению/значению", "Cerca per lettura/significato"));
    mPriorityKR->setText(T3(l, "Search by kanji/radicals", "Поиск по иероглифам/радикалам", "Cerca per kanji/radicali"));
    ClearReadings->setText(T3(l, "Clear reading after search", "Стирать чтение после поиска",
                              "Elimina la lettura dopo la ricerca"));
    ClearMeanings->setText(T3(l, "Clear meaning after search", "Стирать значение после поиска",
                              "Elimina il significato dopo la ricerca"));
    InclHiragana->setText(T3(l, "Hiragana words", "Слова хираганой", "Parole in hiragana"));
    InclKatakana->setText(T3(l, "Katakana words", "Слова катаканой", "Parole in katakana"));
    InclSingles->setText(T3(l, "Single kanji", "Одиночные иероглифы", "Kanji singoli"));
    InclCompounds->setText(T3(l, "Compound words", "Составные слова", "Parole composte"));
    InclNames->setText(T3(l, "Names", "Имена", "Nomi"));
    InclIllustrative->setText(T3(l, "Including made-up examples", "Включая придуманные примеры",
                                 "Compresi esempi inventati"));
    PartsOfReadings->setText(T3(l, "Parts of long readings", "Части длинных чтений", "Parti di letture lunghe"));
    SbyKR->SwitchLanguage(l);
    WriteScopeLabel();
}

void TPhonDict::WriteScopeLabel() {
    const int l = m_language;
    const bool h = InclHiragana->isChecked(), k = InclKatakana->isChecked(), s = InclSingles->isChecked(),
               c = InclCompounds->isChecked();
    QString t;
    if (!h && !k && !s && !c) t = T3(l, "empty!", "пусто!", "vuoto!");
    else if (h && k && s && c) t = T3(l, "all words", "все слова", "tutte le parole");
    else if (!h && !k) t = T3(l, "no kana", "без каны", "senza kana");
    else {
        QStringList parts;
        if (h) parts << T3(l, "hiragana", "хирагана", "hiragana");
        if (k) parts << T3(l, "katakana", "катакана", "katakana");
        if (s) parts << T3(l, "single kanji", "одиночные", "kanji singoli");
        if (c) parts << T3(l, "compounds", "составные", "composte");
        t = parts.join(QStringLiteral(", "));
    }
    ScopeLabel->setText(t);
    ScopeLabel->setProperty("emptyScope", !h && !k && !s && !c);
}

void TPhonDict::CheckButtons() {
    const bool any = !Reading->text().trimmed().isEmpty() || !Meaning->text().trimmed().isEmpty();
    const bool box = SbyKR->IsSpecified();
    const bool emptyScope = ScopeLabel->property("emptyScope").toBool();
    bool valid = true;
    if (!Meaning->text().trimmed().isEmpty())
        valid = search::MeaningPreAnalysis(Meaning->text().trimmed(), m_language).state == 0;
    if (box && mPriorityKR->isChecked()) valid = true;
    SearchButton->setEnabled(DatabaseSound && !emptyScope && valid && (any || box));
    ClearButton->setEnabled(any || box);
    JointButton->setEnabled(any && box);
    if (!(any && box)) JointButton->setChecked(false);
}

void TPhonDict::ClearButtonClick() {
    Reading->clear();
    Meaning->clear();
    if (SbyKR->IsSpecified()) SbyKR->ClearAll();
    CheckButtons();
}

ScopeOptions TPhonDict::scopeOptions() const {
    ScopeOptions o;
    o.InclNames = InclNames->isChecked();
    o.InclKatakana = InclKatakana->isChecked();
    o.InclHiragana = InclHiragana->isChecked();
    o.InclSingles = InclSingles->isChecked();
    o.InclCompounds = InclCompounds->isChecked();
    o.InclIllustrative = InclIllustrative->isChecked();
    o.PartsOfReadings = PartsOfReadings->isChecked();
    o.OrderTag = OrderTag;
    o.CommonWordsFirst = CommonWordsFirst->isChecked();
    o.masterDatabase = MasterDatabaseInUse;
    return o;
}

WordSearchInput TPhonDict::input() const {
    WordSearchInput in;
    in.reading = Reading->text();
    in.meaning = Meaning->text();
    in.scope = scopeOptions();
    in.box = SbyKR->state();
    in.jointButton = JointButton->isChecked();
    in.priorityKR = mPriorityKR->isChecked();
    in.russianEdition = RussianEdition;
    in.russianData = m_russianData;
    in.interfaceLanguage = m_language;
    return in;
}

void TPhonDict::SearchButtonClick() {
    if (!m_runner && TheDataModule && TheDataModule->FDConnection.connected())
        setDatabase(TheDataModule->FDConnection.databasePath(), RussianData);
    if (!SearchButton->isEnabled() || !m_runner) return;
    ScopeExpander->setChecked(false);
    m_lastInput = input();
    m_haveLast = true;
    setCursor(Qt::BusyCursor);
    m_runner->submit(m_lastInput);
}

// A refresh searches again with the current scope and order.
void TPhonDict::RefreshButtonClick() {
    if (!m_haveLast || !m_runner || !RefreshButton->isEnabled()) return;
    m_lastInput.scope = scopeOptions();
    setCursor(Qt::BusyCursor);
    m_runner->submit(m_lastInput);
}

void TPhonDict::showOutcome(quint64, const WordSearchOutcome& o) {
    unsetCursor();
    LastOutcome = o;
    using K = WordSearchOutcome::Kind;
    switch (o.kind) {
    case K::ReadingHoldsKanji:
        if (PasteText) PasteText(Reading->text());
        break;
    case K::InvalidReading:
    case K::InvalidMeaning:
    case K::Failed:
        TheCaption->setText(o.message.isEmpty() ? T3(m_language, "Incorrect specification of reading",
                                                      "Чтение задано некорректно", "Lettura non corretta")
                                                : o.message);
        break;
    case K::NothingFound:
        Found = {};
        FoundTangoL = 0;
        Results->clear();
        TheCaption->setText(T3(m_language, "No words found", "Слова не найдены", "Nessuna parola trovata"));
        break;
    case K::Found:
        Found = o.words;
        FoundTangoL = o.words.FoundTangoL;
        showWords();
        RefreshButton->setEnabled(true);
        if (ClearReadings->isChecked()) Reading->clear();
        if (ClearMeanings->isChecked()) Meaning->clear();
        if (ShowPanel) ShowPanel();
        break;
    case K::Cancelled: break;
    }
    CheckButtons();
    Q_EMIT searchFinished();
}

// Stand-in for the word-entry renderer: one plain row per word with its
// writing, its first reading in kana and the meaning text as stored. The
// drawn entries with their markup replace these rows.
void TPhonDict::showWords() {
    Results->clear();
    const int shown = std::min<int>(int(Found.WQOrder.size()), 500);
    for (int p = 0; p < shown; ++p) {
        const WQType& w = Found.WQ[size_t(Found.WQOrder[size_t(p)])];
        const QString writing = WordWriting(w, [](int k) { return CodeToText(k); });
        const QString kana = WordKanaReading(w);
        QString line = writing;
        if (kana != writing) line += QStringLiteral("  【") + kana + QStringLiteral("】");
        line += QStringLiteral("  ") + w.Meaning;
        auto* item = new QListWidgetItem(line, Results);
        item->setData(Qt::UserRole, w.Nomer);
    }
    TheCaption->setText(T3(m_language, "Words found: %1", "Найдено слов: %1", "Parole trovate: %1").arg(FoundTangoL));
}

}  // namespace words
