#include "mainwindow/widgets/options/OptionsSetup.h"

#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/options/BmpOrFontPage.h"
#include "drills/widgets/DGForm.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "search/RadicalTableInfo.h"
#include "search/UnfoldedList.h"
#include "search/widgets/UnfoldedRes.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/widgets/CalligraphyView.h"
#include "entry/widgets/Entry.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/RadicalNameText.h"
#include "toolkit/RadInfoString.h"
#include "settings/EntryFormatSettings.h"
#include "search/widgets/ScopePage.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "settings/HintText.h"
#include "settings/SpeechVoices.h"
#include "recogniser/RecogniserState.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/widgets/EntryFormatPage.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordResults.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "settings/widgets/StatisticsPage.h"
#include "settings/widgets/TranscriptionPage.h"
#include "data/KanjiArrays.h"
#include "entry/EntryLabels.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/ColourPicker.h"
#include "toolkit/widgets/FontPicker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

void renovateEntry(TLookUp& lu) {
    if (!lu.Entry || lu.Entry->CurrentKanji <= 0) return;
    if (lu.Entry->isVisible()) {
        lu.LeaveOtherEntryTabsBehind();
        lu.Entry->InsertEntry(lu.Entry->CurrentKanji);
        return;
    }
    // Another tab of the entry on view (decomposition, stroke order,
    // details, calligraphy) is drawn again with the new settings too.
    if (lu.EntryTabControl && lu.EntryTabControl->isVisible()) lu.RenovateActiveEntryTabIfVisible();
}

// Hides the hints of buttons and other interface elements while the
// "Popup hints for interface elements" box is off (key CH); hints of kanji,
// radicals and words are the views' own and stay.
class InterfaceHintFilter : public QObject {
public:
    InterfaceHintFilter(TLookUp& lu, QObject* parent) : QObject(parent), lu_(lu) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip && !lu_.Settings.PopupHintsForInterfaceElements &&
            qobject_cast<QAbstractButton*>(watched))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    TLookUp& lu_;
};

// The kanji hint as the hint choices (KH), the text size (HI) and the
// transcription ask for.
QString kanjiHintHtml(TLookUp& lu, int nomer) {
    if (nomer < 1 || size_t(nomer) >= KanjiArray.size()) return {};
    const TKanjiArrayElement& k = KanjiArray[size_t(nomer)];
    const HintChoices choices = HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings);
    constexpr int HintBaseFontSize = 10;
    const KanjiHintParts p = ComposeKanjiHint(k.Nick, k.Utility, k.Onyomi, k.KunText, choices, HintBaseFontSize,
                                              lu.Settings.HintFontSizeIncrement);
    if (!choices.AnyKanjiPart()) return {};
    const auto colour = [](QRgb c) { return QColor::fromRgba(c).name(); };
    QString meaning = p.meaning;
    if (meaning.endsWith(u'@')) meaning.chop(1);
    meaning = CapitalizeFirstLetter(ConvertDoubledQuotes(meaning, false));
    if (choices.Meaning && meaning.isEmpty()) meaning = QStringLiteral("---");
    if (p.notEdited && meaning == QLatin1String("---"))
        meaning = Tr3(QStringLiteral("Не отредактирован"), QStringLiteral("Not edited"), QStringLiteral("Non modificato"));
    QString html = QStringLiteral("<div style=\"font-size:%1pt\">").arg(std::max(6, p.pointSize));
    html += QStringLiteral("<span style=\"font-size:%1pt\">%2</span> ").arg(std::max(6, p.pointSize) * 2).arg(CodeToText(nomer));
    if (!meaning.isEmpty())
        html += p.meaningItalic ? QStringLiteral("<i>%1</i>").arg(meaning.toHtmlEscaped()) : meaning.toHtmlEscaped();
    if (!p.grade.isEmpty()) {
        const QString grade = p.gradeAsCaption ? GradeCaption(p.utility) : p.grade;
        html += QStringLiteral(" <span style=\"color:#606060\">%1</span>").arg(grade.toHtmlEscaped());
    }
    QStringList lines;
    if (p.showOn) {
        QString on;
        if (p.on.kokuji) {
            on = QStringLiteral("<span style=\"color:%1\">%2</span>")
                     .arg(colour(KokujiFont.Color), CapitalizeFirstLetter(TranscribeReading(u"kokuji", 0)));
        } else if (!p.on.readings.isEmpty()) {
            QString text;
            for (int i = 0; i < p.on.readings.size(); ++i) {
                text += UpperCaseCyr(ApplyLongVowelMarks(TranscribeReading(p.on.readings[i], 0)));
                if (i < p.on.separators.size()) text += p.on.separators[i] + QStringLiteral(" ");
            }
            if (p.on.more) text += QStringLiteral("...");
            on = QStringLiteral("<b style=\"color:%1\">%2</b>")
                     .arg(colour(p.on.pale ? OnyomiPaleFont.Color : OnyomiFont.Color), text.toHtmlEscaped());
        }
        if (!on.isEmpty()) lines << on;
    }
    if (p.showKun)
        lines << QStringLiteral("<span style=\"color:%1\">%2</span>")
                     .arg(colour(TranscriptionFont.Color),
                          ApplyLongVowelMarks(TranscribeReading(p.kun, 0)).toHtmlEscaped());
    if (!lines.isEmpty()) html += QStringLiteral("<br>") + lines.join(QStringLiteral("&nbsp;&nbsp;"));
    return html + QStringLiteral("</div>");
}

}  // namespace

QString KanjiHintForOptions(TLookUp& lu, int nomer) { return kanjiHintHtml(lu, nomer); }

TOptsFrame* OptionsPageOf(TLookUp& lu) { return lu.OptionsPanel.get(); }

TOptsFrame* BuiltOptionsPage(TLookUp& lu) { return lu.OptionsPanel.built(); }

TGeneralSettingsPage* GeneralSettingsPageOf(TLookUp& lu) {
    TOptsFrame* frame = OptionsPageOf(lu);
    return frame ? qobject_cast<TGeneralSettingsPage*>(frame->SubPage(OptionsSubPage::General)) : nullptr;
}

namespace {

// The options frame and its pages, made the first time they are needed.
TOptsFrame* buildOptionsPage(TLookUp& lu) {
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
        // The word dictionary's own marks and icons, from its next output on.
        if (auto* phd = static_cast<words::TPhonDict*>(lu.PhD); phd && phd->Results) {
            phd->Results->UtilityMarksInPhD = lu.Settings.UtilityMarksInPhD;
            phd->Results->SpeakerInPhD = lu.Settings.SpeakerInPhD;
            phd->Results->TranscriptionOnSpeaker = lu.Settings.TranscriptionOnSpeaker;
        }
    };

    auto* tr = new TTranscriptionForm(&lu.Settings.TranscriptionSettingsString);
    tr->SampleText = [] {
        return ApplyLongVowelMarks(TranscribeReading(u"to:kyo: ni sumimasu. shinbun hha chotto tsuduku", 0))
            .normalized(QString::NormalizationForm_C);
    };
    tr->SamplePicture = [] {
        const TranscriptionSettings& t = CurrentTranscriptionSettings;
        if (!t.B_hiragana() && !t.B_katakana()) return QPixmap();
        const QString readings = TranscribeReading(u"to:kyo: ni sumimasu, shinbun hha chotto tsuduku", 0);
        const int size = 18;
        QFont font = TranscriptionFont.Font.toQFont();
        font.setPixelSize(size);
        ImageSurface image(460, size + 10);
        PrepareImageBitmap(image, 0x00000000, 0);
        int x = 2;
        DrawReadingsText(image, x, 3, readings, TranscriptionFont.Color, font, size);
        EndImageScene(image);
        return QPixmap::fromImage(image.Bitmap.copy(0, 0, std::min(x + 4, image.Bitmap.width()), image.Bitmap.height()));
    };
    tr->SettingsChanged = [&lu] {
        renovateEntry(lu);
        // Every other view that shows readings follows at once, not at its
        // next drawing: the words, the unfolded list, the radical pages and
        // the extra entries.
        if (auto* phd = static_cast<words::TPhonDict*>(lu.PhD); phd && phd->Results) phd->Results->TranscriptionChanged();
        if (auto* list = qobject_cast<TUnfoldedRes*>(lu.UnR)) list->TranscriptionChanged();
        for (TRadInfo* r : lu.findChildren<TRadInfo*>()) r->TranscriptionChanged();
        for (TEntry* extra : lu.ExtraEntry)
            if (extra && extra->KAI > 0) {
                extra->SteppingThroughHistory = true;  // the same kanji again, not a new step
                extra->InsertEntry(extra->KAI);
                extra->SteppingThroughHistory = false;
            }
    };
    frame->SetSubPage(OptionsSubPage::Transcription, tr, [tr] { tr->JustBeforeFrameShow(); });
    frame->SwitchLanguage();

    auto* scope = new TScopeForm;
    scope->SearchScopeString = &lu.Settings.SearchScope;
    scope->Settings = &lu.Settings;
    scope->ShowHelpChapter = [&lu](const QString& chapter) { if (lu.ShowHelpChapter) lu.ShowHelpChapter(chapter); };
    frame->SetSubPage(OptionsSubPage::UtilityGroups, scope, [scope] {
        if (!scope->LabelsFilled) {
            scope->Connection = TheDataModule ? &TheDataModule->FDConnection : nullptr;
            scope->FillInLabels();
        }
        scope->SwitchLanguage();
    });
    lu.ScopePage = scope;
    auto* qzs = new TQuilloSettingsForm(&lu.Settings.QuilloSettingsString);
    qzs->RadicalButtonSize = [] { return RadicalButtonSize; };
    qzs->MakeSettingsFromString();  // again, at the table's button size
    qzs->Changed = [](const QuilloSettings& q) {
        // The pad and the recogniser read the string in force.
        recogniser::QuilloSettingsString = q.ToString().toStdString();
    };
    frame->SetSubPage(OptionsSubPage::QuilloSettings, qzs, [qzs] { qzs->FormShow(); });
    auto* fc = new TFACForm;
    fc->RadicalButtonsInForce = [&lu] { return lu.Settings.DrawRadicalButtons; };
    fc->PickFont = [fc, &lu](const TFontSpec& start, const fac::FontPickRange& range,
                             std::function<void(const TFontSpec&)> done) {
        auto* fd = new TFDForm(start.toQFont(), range.japanese, range.minSize, range.maxSize, fc, 1, range.russianSample);
        fd->setAttribute(Qt::WA_DeleteOnClose);
        // 90 right of the "Set font" button, its bottom 80 below the button's.
        const QPushButton* b = fc->SetTheFontButton;
        const QPoint corner = b->mapTo(&lu, QPoint(b->width(), b->height()));
        fd->PlaceAt(lu.frameGeometry().topLeft() + QPoint(corner.x() + 90, corner.y() + 80 - 312));
        fd->Chosen = [done, start](const QFont& f) {
            TFontSpec spec = start;
            spec.Family = f.family();
            spec.Size = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
            spec.Bold = f.bold();
            spec.Italic = f.italic();
            done(spec);
        };
        fd->show();
    };
    fc->PickColour = [fc, &lu](QRgb start, std::function<void(QRgb)> done) {
        auto* cd = new TCDForm(start, fc);
        cd->setAttribute(Qt::WA_DeleteOnClose);
        // Beside the font picker's place, 70 lower: it is the shorter dialog.
        const QPushButton* b = fc->SetTheFontButton;
        const QPoint corner = b->mapTo(&lu, QPoint(b->width(), b->height()));
        cd->PlaceAt(lu.frameGeometry().topLeft() + QPoint(corner.x() + 90, corner.y() + 80 - 242));
        cd->Chosen = std::move(done);
        cd->show();
    };
    fc->Applied = [&lu](fac::Tab, bool radicalButtons) {
        lu.Settings.DrawRadicalButtons = radicalButtons;
        ApplyDisplayFontsAndColours(lu);
    };
    fc->OpenBitmapOrFont = [frame] { frame->OpenSubPage(OptionsSubPage::TTorBitmap); };
    fc->BmpOrFontDigits = [&lu] { return lu.Settings.BmpOrFontSettingsString; };
    fc->Transcribe = [](const QString& reading) { return TranscribeReading(reading, 0); };
    fc->WordCardBackgroundChosen = [&lu](QRgb colour) {
        SingleTangoRectangleColor = colour;
        if (auto* phd = static_cast<words::TPhonDict*>(lu.PhD); phd && phd->Results && phd->Results->SingleTango)
            phd->Results->SingleTango->update();
    };
    // Kanji pictures of contexts set to the sheets, drawn as the views draw them.
    const auto fromSheets = [](QPainter& p, const QRect& box, const QString& kanji, QRgb colour) {
        const int number = kanji.isEmpty() ? 0 : KanjiNumberOfCharacter(kanji.toUcs4().value(0));
        if (number <= 0 || box.isEmpty()) return false;
        const int side = std::min(box.width(), box.height());
        ImageSurface s(side, side);
        s.Bitmap = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        s.Bitmap.fill(Qt::transparent);
        {
            SceneGuard scene(s);
            if (side == 24) DrawGlyph24FromAtlas(s, number, 0, 0, colour);
            else DrawGlyph48FromAtlas(s, number, 0, 0, colour, side);
        }
        p.drawImage(box.topLeft() + QPoint((box.width() - side) / 2, (box.height() - side) / 2), s.Bitmap);
        return true;
    };
    fc->Mockup(fac::EntryTab)->DrawFromSheets = fromSheets;
    fc->Mockup(fac::OthersTab)->DrawFromSheets = fromSheets;
    // Kana transcriptions drawn by the reading drawer as the views draw them,
    // from the kana sheets or from the font: the sample's kana back into a
    // reading, its brackets, commas and tilde as the drawer writes them.
    const auto kanaDrawer = [](bool fromSheets) {
        return [fromSheets](QPainter* p, const QRectF& box, const QString& text, const QFont& font, QRgb colour) {
            const QImage picture = KanaSamplePicture(text, font, colour, fromSheets);
            if (p) p->drawImage(QPointF(box.left(), box.top() - KanaSampleHeadroom()), picture);
            return double(picture.width() - 3);
        };
    };
    const auto kanaFromSheets = kanaDrawer(true);
    fc->Mockup(fac::EntryTab)->DrawKanaFromFont = kanaDrawer(false);
    fc->Mockup(fac::OthersTab)->DrawKanaFromFont = kanaDrawer(false);
    fc->Mockup(fac::EntryTab)->DrawKanaFromSheets = kanaFromSheets;
    fc->Mockup(fac::OthersTab)->DrawKanaFromSheets = kanaFromSheets;
    // The tab open at the last close (key FT) opens again; the one open now is kept.
    if (lu.Settings.FontsPageTab == 1) fc->SetCurrentTab(fac::OthersTab);
    QObject::connect(fc->PageControl, &QTabWidget::currentChanged, fc,
                     [&lu](int index) { lu.Settings.FontsPageTab = index == 1 ? 1 : 0; });
    frame->SetSubPage(OptionsSubPage::Fonts, fc, [fc] { fc->JustBeforeFormShow(); });

    auto* fresh = new TFreshDataPage;
    // "View" lists the kanji of the ticked batches in the unfolded list.
    fresh->ShowKanji = [&lu](const QList<int>& kanji) {
        search::UnfoldedHeadingInput h;
        h.mode = search::UnfoldedFreshData;
        h.n = int(kanji.size());
        static_cast<TUnfoldedRes*>(lu.UnR)->ShowList(std::vector<int>(kanji.begin(), kanji.end()), h);
    };
    frame->SetSubPage(OptionsSubPage::FreshData, fresh, [fresh] {
        fresh->SwitchLanguage();
        fresh->FrSortOut();
    });

    auto* ef = new TEFForm(&lu.Settings.EntryFormatSettingsString);
    ef->LiveChanged = [&lu](const EntryFormatSettings& f) {
        const bool shortened = CurrentEntryOptions.ShortenBox;
        ApplyEntryFormat(CurrentEntryOptions, f);
        // The axe button shows the same option: it follows the box.
        if (CurrentEntryOptions.ShortenBox != shortened) lu.ModifyAxeButton(false);
        renovateEntry(lu);
    };
    frame->SetSubPage(OptionsSubPage::EntryFormat, ef, [ef] {
        ef->FormatInitialSetting();
        ef->SwitchLanguage();
        // "Save" is enabled here only for a stored string the boxes cannot
        // show as it is; the page goes on view first so that it can take the focus.
        ef->show();
        ef->FormatOKButton->setFocus();
    });

    auto* bof = new TBmpOrFontPage(&lu.Settings.BmpOrFontSettingsString);
    bof->Changed = [&lu] {
        renovateEntry(lu);
        // The group editor's tiles follow their glyph setting at once.
        if (TDGForm* groups = lu.GroupsPanel.built()) {
            groups->Tiles1->relayout();
            groups->Tiles2->relayout();
        }
    };
    frame->SetSubPage(OptionsSubPage::TTorBitmap, bof, [bof] { bof->ShowEverything(); });

    auto* stats = new TStatisticsPage;
    frame->SetSubPage(OptionsSubPage::Statistics, stats, [stats] {
        stats->LargeButtons = RadicalButtonSize > 16;
        stats->ShowStatistics();
    });

    general->LanguageChanged = [&lu, frame, tr, ef, bof, fresh, fc, qzs] {
        frame->SwitchLanguage();
        qzs->SwitchLanguage();
        fc->SwitchLanguage();
        SwitchCalligraphyLanguage(lu);
        tr->SwitchLanguage();
        ef->SwitchLanguage();
        bof->SwitchLanguage();
        fresh->SwitchLanguage();
        if (lu.Entry) lu.Entry->SwitchLanguage();
        frame->OpenSubPage(OptionsSubPage::General);
    };

    // The axe may have turned the shortening over before the page was made:
    // its box is that option (the stored string keeps its digit).
    if (auto* shorten = ef->findChild<QCheckBox*>(QStringLiteral("ShortenBox"))) {
        const QSignalBlocker quiet(shorten);
        shorten->setChecked(CurrentEntryOptions.ShortenBox);
    }

    frame->SubPageChanged = [&lu](OptionsSubPage p) { lu.Settings.OptionsStartPage = OptionsSubPageSetting(p); };
    return frame;
}

}  // namespace

int KanaSampleHeadroom() { return ScaleInt(4) + 1; }

QImage KanaSamplePicture(const QString& kanaSample, const QFont& font, QRgb colour, bool fromSheets) {
    // The sample back in the notation the reading drawer reads: kana runs
    // as readings, the full-width marks as the data writes them.
    QString readings, kana;
    const auto flush = [&] {
        readings += KanaTextToNotation(kana);
        kana.clear();
    };
    for (const QChar ch : kanaSample) {
        const char16_t c = ch.unicode();
        const char16_t mark = c == u'［' ? u'[' : c == u'］' ? u']' : c == u'（' ? u'(' : c == u'）' ? u')'
                            : c == u'、' ? u',' : c == u'～' ? u'~' : 0;
        if (mark) {
            flush();
            readings += QChar(mark);
        } else {
            kana += ch;
        }
    }
    flush();
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    QFont f = font;
    f.setPixelSize(std::max(1, int(std::lround(size))));
    // Room enough that nothing is cut; the picture is cut to the drawing after.
    const int top = KanaSampleHeadroom();
    const int height = top + QFontMetrics(f).height() + 2 + int(std::lround(size));
    ImageSurface image(400 + int(std::lround(size)) * int(kanaSample.size()), height);
    PrepareImageBitmap(image, 0x00000000, 0);
    image.Font = f;
    // The page's own choice of sheets or font whatever the views' digit
    // says; the tilde in hiragana; the views' plain copies and kana record
    // untouched.
    const bool sheets = DrawThisAsBitmap, tilda = TildaDrawing;
    const int source = BoF[BoFCount - 1];
    const QString drawn = DrawnKanaText;
    ReadingPlainCopy* copy = ReadingCopy;
    DrawThisAsBitmap = fromSheets;
    BoF[BoFCount - 1] = fromSheets ? GlyphSourceSheets : GlyphSourceFont;
    TildaDrawing = readings.startsWith(QLatin1Char('~'));
    ReadingCopy = nullptr;
    int x = 1;
    DrawReadingsText(image, x, top, readings, colour, f, size);
    DrawThisAsBitmap = sheets;
    BoF[BoFCount - 1] = source;
    TildaDrawing = tilda;
    DrawnKanaText = drawn;
    ReadingCopy = copy;
    EndImageScene(image);
    return image.Bitmap.copy(0, 0, std::min(x + 3, image.Bitmap.width()), image.Bitmap.height());
}

void InstallOptionsPage(TLookUp& lu) {
    lu.OptionsPanel.setMaker([&lu] { return buildOptionsPage(lu); });
    InstallCalligraphyTab(lu);
    // The kanji hint of the entry's pictures follows the hint choices.
    if (lu.Entry) lu.Entry->services.KanjiHint = [&lu](int nomer) { return kanjiHintHtml(lu, nomer); };
    if (lu.Entry) lu.Entry->services.EntryFormatClick = [&lu] { ShowOptionsPage(lu); if (TOptsFrame* f = BuiltOptionsPage(lu)) f->OpenSubPage(OptionsSubPage::EntryFormat); };
    qApp->installEventFilter(new InterfaceHintFilter(lu, lu.Opts));

    // Left toolbar: Words, List, Radical, Options, Help.
    if (lu.LeftToolBarButtons.size() > 3) {
        QPushButton* options = lu.LeftToolBarButtons[3];
        options->setObjectName(QStringLiteral("OptionsButton"));
        QObject::connect(options, &QPushButton::clicked, lu.Opts, [&lu] { ShowOptionsPage(lu, true); });
        for (int i = 0; i < lu.LeftToolBarButtons.size(); ++i) {
            if (i == 3) continue;
            QObject::connect(lu.LeftToolBarButtons[i], &QPushButton::clicked, lu.Opts, [&lu, i] {
                lu.Opts->hide();
                lu.LeftToolBarButtons[3]->setChecked(false);
                (void)i;
            });
        }
    }
}

void ShowOptionsPage(TLookUp& lu, bool fromBar) {
    TOptsFrame* frame = OptionsPageOf(lu);
    if (!frame) return;
    // Opened from elsewhere (the pad, the entry, the nothing-found panel), the
    // page comes as from its bar button: with fewer panels its column is shown first.
    if (!fromBar) lu.SidePanelButtonClicked(true, panelrules::LeftOptions);
    lu.FoldAll();
    for (QFrame* f : {lu.PhD, lu.UnR, lu.RInf, lu.Hlp}) f->hide();
    for (int i = 0; i < lu.LeftToolBarButtons.size(); ++i) lu.LeftToolBarButtons[i]->setChecked(i == 3);
    lu.Opts->show();
    lu.Opts->raise();
    frame->OpenFromMainWindow(lu.Settings.OptionsStartPage);
}

void ApplyDisplayFontsAndColours(TLookUp& lu) {
    // The entry, the radical table and the panels draw from the display
    // records; each is drawn again.
    if (lu.RM) {
        lu.RM->RadMenuButtonsOn = lu.Settings.DrawRadicalButtons;
        if (!lu.RM->BackgroundLayer.isNull()) lu.RM->DrawTable();
        if (lu.RM->Canvas) lu.RM->Canvas->update();
        lu.RM->update();
    }
    for (QWidget* w : {static_cast<QWidget*>(lu.PhD), static_cast<QWidget*>(lu.LUR)})
        if (w) w->update();
    if (TClgrFrame* clgr = CalligraphyViewOf(lu)) clgr->update();
    renovateEntry(lu);
}

namespace {

// The voice list of this run, kept by the window it was made for.
class StartUpVoiceList : public QObject {
public:
    using QObject::QObject;
    VoiceChoice choice;
};

}  // namespace

const VoiceChoice& StartUpVoices(TLookUp& lu) {
    static const QString name = QStringLiteral("StartUpVoices");
    auto* held = static_cast<StartUpVoiceList*>(lu.findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    if (!held) {
        // Scanned once: a voice installed later is seen at the next start,
        // and the online item keeps the language of this moment.
        held = new StartUpVoiceList(&lu);
        held->setObjectName(name);
        held->choice = ChooseVoice(FindJapaneseVoices(), lu.Settings.ChosenVoiceID, InterfaceLanguage);
    }
    return held->choice;
}

int ChooseVoiceIndex(const VoiceChoice& voices, const QString& id) {
    for (int i = 0; i < int(voices.items.size()); ++i)
        if (!id.isEmpty() && voices.items[size_t(i)].id == id) return i;
    return 0;
}

void ApplyOptionsSettings(TLookUp& lu) {
    const SettingsValues& s = lu.Settings;
    MaxBitmapWidth = s.MaxBitmapWidth;
    MaxBitmapHeight = s.MaxBitmapHeight;
    WorkingBitmapHeightLimit = std::min(WorkingBitmapHeightLimit, MaxBitmapHeight);
    SwitchCalligraphyLanguage(lu);  // made before the interface language was read
    // The box that had the focus at close gets it back once the window is up.
    QTimer::singleShot(0, lu.Opts, [&lu] { RestoreInputFocus(lu); });
    {
        // A damaged or short pad string is written anew, as its page would (the page reads it when made).
        // Its radical cells follow the table's button size of this run, which
        // the window takes from the settings only later in the start.
        bool rebuilt = false;
        const QuilloSettings q = QuilloSettings::FromString(lu.Settings.QuilloSettingsString, s.RadicalButtonSize,
                                                            QuilloSettings{}, &rebuilt);
        if (rebuilt) lu.Settings.QuilloSettingsString = q.ToString();
        if (TOptsFrame* frame = BuiltOptionsPage(lu))
            if (auto* qzs = qobject_cast<TQuilloSettingsForm*>(frame->SubPage(OptionsSubPage::QuilloSettings)))
                qzs->MakeSettingsFromString();
        recogniser::QuilloSettingsString = lu.Settings.QuilloSettingsString.toStdString();
    }
    if (lu.RM) {
        lu.RM->RadMenuButtonsOn = s.DrawRadicalButtons;
        // The number of "Selected" cells (SC); an unknown number gives four.
        if (lu.RM->Box.LayoutTag != s.SelectedCellsTag) lu.RM->SetSelectedCellsLayout(s.SelectedCellsTag);
    }
    {
        // A saved voice that is gone falls back to the first of the list.
        const VoiceChoice& voices = StartUpVoices(lu);
        lu.Settings.ChosenVoiceID = voices.items[size_t(ChooseVoiceIndex(voices, s.ChosenVoiceID))].id;
    }
    ApplyEntryFormat(CurrentEntryOptions,
                     EntryFormatSettings::FromString(s.EntryFormatSettingsString, InterfaceLanguage == LangRussian));
    CurrentEntryOptions.UtilityMarksInEntry = s.UtilityMarksInEntry;
    CurrentEntryOptions.SpeakerInEntry = s.SpeakerInEntry;
    CurrentEntryOptions.TranscriptionOnSpeaker = s.TranscriptionOnSpeaker && (s.SpeakerInEntry || s.SpeakerInPhD);
    // A scale chosen by hand for a second monitor wins over the screen's own.
    if (s.CustomScalePercent >= 100 && s.CustomScalePercent <= 300) {
        SavedScale = s.CustomScalePercent / 100.0;
        TakeScalingFactor();
        GetScreenParameters();  // the work area in the new scale's units
    }
}

namespace {

// The text boxes key LF names: 1-3 the radical table's reading, meaning and
// stroke boxes, 4 and 5 the word dictionary's meaning and reading boxes.
QLineEdit* focusBox(TLookUp& lu, int code) {
    auto* phd = qobject_cast<words::TPhonDict*>(lu.PhD);
    switch (code) {
    case 1: return lu.Reading;
    case 2: return lu.Meaning;
    case 3: return lu.StrokesNumber;
    case 4: return phd ? phd->Meaning : nullptr;
    case 5: return phd ? phd->Reading : nullptr;
    default: return nullptr;
    }
}

}  // namespace

int InputFocusSetting(TLookUp& lu) {
    for (int code = 1; code <= 5; ++code) {
        QLineEdit* box = focusBox(lu, code);
        // Only a box on view counts.
        if (box && box->hasFocus() && box->isVisible()) return code;
    }
    return 0;
}

void RestoreInputFocus(TLookUp& lu) {
    QLineEdit* box = focusBox(lu, lu.Settings.StartFocusBox);
    if (box && box->isVisible()) box->setFocus();
}

void StoreOptionsSettings(TLookUp& lu) {
    StoreCalligraphySettings(lu);
    lu.Settings.StartFocusBox = InputFocusSetting(lu);
    // OT is the page button pressed at close: "General settings" (0) while
    // the page has not been opened in this run.
    const TOptsFrame* opts = BuiltOptionsPage(lu);
    lu.Settings.OptionsStartPage = opts ? OptionsSubPageSetting(opts->CurrentSubPage()) : 0;
    // A page never made leaves the string as it was read.
    if (TOptsFrame* frame = BuiltOptionsPage(lu))
        if (auto* qzs = qobject_cast<TQuilloSettingsForm*>(frame->SubPage(OptionsSubPage::QuilloSettings)))
            lu.Settings.QuilloSettingsString = qzs->FormQuilloString();
    if (lu.RM) lu.Settings.SelectedCellsTag = lu.RM->Box.LayoutTag;
    // The scale chosen on the general page is kept for the next start.
    if (SavedScale > 0) lu.Settings.CustomScalePercent = int(std::lround(SavedScale * 100));
}
