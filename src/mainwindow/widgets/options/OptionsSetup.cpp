#include "mainwindow/widgets/options/OptionsSetup.h"

#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/BmpOrFontPage.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/widgets/Entry.h"
#include "settings/DisplayEnvironment.h"
#include "settings/EntryFormatSettings.h"
#include "settings/widgets/EntryFormatPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/StatisticsPage.h"
#include "settings/widgets/TranscriptionPage.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/Transcription.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

void renovateEntry(TLookUp& lu) {
    if (lu.Entry && lu.Entry->CurrentKanji > 0 && lu.Entry->isVisible()) lu.Entry->InsertEntry(lu.Entry->CurrentKanji);
}

// Pages whose contents belong to other parts of the program say so until
// those parts plug in their own (stand-ins).
QLabel* notYetPage() {
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("NotYetPage"));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumSize(300, 80);
    return l;
}

void addNotYetPage(TOptsFrame* frame, OptionsSubPage page, QString en, QString ru) {
    QLabel* l = notYetPage();
    // The texts follow the interface language at each opening.
    frame->SetSubPage(page, l, [l, en, ru] { l->setText(Tr3(ru, en, en)); });
}

}  // namespace

TOptsFrame* OptionsPageOf(TLookUp& lu) { return lu.Opts ? lu.Opts->findChild<TOptsFrame*>() : nullptr; }

TOptsFrame* InstallOptionsPage(TLookUp& lu) {
    auto* frame = new TOptsFrame(lu.Opts);
    auto* layout = new QVBoxLayout(lu.Opts);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    auto* general = new TGeneralSettingsPage(lu);
    frame->SetSubPage(OptionsSubPage::General, general, [general] { general->JustBeforeShow(); });
    general->SpeakersChanged = [&lu] {
        CurrentEntryOptions.UtilityMarksInEntry = lu.Settings.UtilityMarksInEntry;
        CurrentEntryOptions.SpeakerInEntry = lu.Settings.SpeakerInEntry;
        CurrentEntryOptions.TranscriptionOnSpeaker = lu.Settings.TranscriptionOnSpeaker;
        renovateEntry(lu);
    };

    auto* tr = new TTranscriptionForm(&lu.Settings.TranscriptionSettingsString);
    tr->SampleText = [] {
        return ApplyLongVowelMarks(TranscribeReading(u"to:kyo: ni sumimasu. shinbun hha chotto tsuduku", 0))
            .normalized(QString::NormalizationForm_C);
    };
    tr->SettingsChanged = [&lu] { renovateEntry(lu); };
    frame->SetSubPage(OptionsSubPage::Transcription, tr, [tr] { tr->JustBeforeFrameShow(); });
    frame->SwitchLanguage();

    addNotYetPage(frame, OptionsSubPage::UtilityGroups,
                  QStringLiteral("The utility groups and search scope are set on the radical table's scope page."),
                  QStringLiteral("Группы употребимости задаются на странице поля поиска таблицы радикалов."));
    addNotYetPage(frame, OptionsSubPage::QuilloSettings,
                  QStringLiteral("The Quillo settings are set in the handwriting pad's menu."),
                  QStringLiteral("Установки Quillo задаются в меню панели рукописного ввода."));
    addNotYetPage(frame, OptionsSubPage::Fonts, QStringLiteral("The fonts and colours page is not built yet."),
                  QStringLiteral("Страница шрифтов и цветов ещё не готова."));

    auto* fresh = new TFreshDataPage;
    frame->SetSubPage(OptionsSubPage::FreshData, fresh, [fresh] {
        fresh->SwitchLanguage();
        fresh->FrSortOut();
    });

    auto* ef = new TEFForm(&lu.Settings.EntryFormatSettingsString);
    ef->LiveChanged = [&lu](const EntryFormatSettings& f) {
        ApplyEntryFormat(CurrentEntryOptions, f);
        renovateEntry(lu);
    };
    frame->SetSubPage(OptionsSubPage::EntryFormat, ef, [ef] {
        ef->SwitchLanguage();
        ef->FormatInitialSetting();
    });

    auto* bof = new TBmpOrFontPage(&lu.Settings.BmpOrFontSettingsString);
    bof->Changed = [&lu] { renovateEntry(lu); };
    frame->SetSubPage(OptionsSubPage::TTorBitmap, bof, [bof] { bof->ShowEverything(); });

    auto* stats = new TStatisticsPage;
    frame->SetSubPage(OptionsSubPage::Statistics, stats, [stats] {
        stats->LargeButtons = RadicalButtonSize > 16;
        stats->ShowStatistics();
    });

    general->LanguageChanged = [&lu, frame, tr, ef, bof, fresh] {
        frame->SwitchLanguage();
        tr->SwitchLanguage();
        ef->SwitchLanguage();
        bof->SwitchLanguage();
        fresh->SwitchLanguage();
        if (lu.Entry) lu.Entry->SwitchLanguage();
        frame->OpenSubPage(OptionsSubPage::General);
    };

    frame->SubPageChanged = [&lu](OptionsSubPage p) { lu.Settings.OptionsStartPage = OptionsSubPageSetting(p); };

    // Left toolbar: Words, List, Radical, Options, Help.
    if (lu.LeftToolBarButtons.size() > 3) {
        QPushButton* options = lu.LeftToolBarButtons[3];
        options->setObjectName(QStringLiteral("OptionsButton"));
        QObject::connect(options, &QPushButton::clicked, frame, [&lu] { ShowOptionsPage(lu); });
        for (int i = 0; i < lu.LeftToolBarButtons.size(); ++i) {
            if (i == 3) continue;
            QObject::connect(lu.LeftToolBarButtons[i], &QPushButton::clicked, frame, [&lu, i] {
                lu.Opts->hide();
                lu.LeftToolBarButtons[3]->setChecked(false);
                (void)i;
            });
        }
    }
    return frame;
}

void ShowOptionsPage(TLookUp& lu) {
    TOptsFrame* frame = OptionsPageOf(lu);
    if (!frame) return;
    for (QFrame* f : {lu.PhD, lu.UnR, lu.RInf, lu.Hlp}) f->hide();
    for (int i = 0; i < lu.LeftToolBarButtons.size(); ++i) lu.LeftToolBarButtons[i]->setChecked(i == 3);
    lu.Opts->show();
    lu.Opts->raise();
    frame->OpenFromMainWindow(lu.Settings.OptionsStartPage);
}

void ApplyOptionsSettings(TLookUp& lu) {
    const SettingsValues& s = lu.Settings;
    ApplyEntryFormat(CurrentEntryOptions,
                     EntryFormatSettings::FromString(s.EntryFormatSettingsString, InterfaceLanguage == LangRussian));
    CurrentEntryOptions.UtilityMarksInEntry = s.UtilityMarksInEntry;
    CurrentEntryOptions.SpeakerInEntry = s.SpeakerInEntry;
    CurrentEntryOptions.TranscriptionOnSpeaker = s.TranscriptionOnSpeaker && (s.SpeakerInEntry || s.SpeakerInPhD);
    // A scale chosen by hand for a second monitor wins over the screen's own.
    if (s.CustomScalePercent >= 100 && s.CustomScalePercent <= 300) {
        SavedScale = s.CustomScalePercent / 100.0;
        TakeScalingFactor();
    }
}

void StoreOptionsSettings(TLookUp& lu) {
    // The scale chosen on the general page is kept for the next start.
    if (SavedScale > 0) lu.Settings.CustomScalePercent = int(std::lround(SavedScale * 100));
}
