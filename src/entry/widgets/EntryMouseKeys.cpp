// The entry's mouse, keys and menu: hints, clicks on the kanji, the panels
// and the links, the pop-up menu, scrolling.
#include "entry/widgets/Entry.h"
#include "entry/widgets/EntryShared.h"
#include "entry/widgets/GradePicture.h"
#include "entry/widgets/SectionPicture.h"
#include "entry/widgets/EntryPrinting.h"

#include "settings/SettingsKeys.h"

#include <algorithm>
#include <climits>

#include "data/DataModule.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryGeometry.h"
#include "entry/EntryImages.h"
#include "entry/EntryLabels.h"
#include "entry/KanjiRenaming.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/EntryWideColumns.h"
#include "platform/db/Database.h"
#include "search/HighlightLayer.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QScrollBar>
#include <memory>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>

// ------------------------------------------------------------------ mouse and keys

QString TEntry::kanjiHint(int nomer) const {
    // The callback answers before the range check, so it also receives numbers outside
    // 1..KanjiArrayCapacity. The check below guards the array index for the built-in text, where
    // the nick is escaped because the hint is rich text.
    if (services.KanjiHint) return services.KanjiHint(nomer);
    if (nomer < 1 || nomer > KanjiArrayCapacity) return QString();
    return QStringLiteral("<span style=\"font-size:24pt\">%1</span> %2")
        .arg(CodeToText(nomer), PTNick(KanjiArray[nomer].Nick, userName(nomer)).toHtmlEscaped());
}

// On a tablet a touch counts as the left button whatever the system reports;
// only the pen's or the mouse's right button keeps its own meaning.
static Qt::MouseButton actingButton(Qt::MouseButton button) {
    // The middle button becomes the left one here too, and so does NoButton, which Qt reports for
    // a move. A caller that passes a move's button must therefore sort out tablet moves first, as
    // panelMouse does.
    return ThisDeviceIsTabletPC == 1 && button != Qt::RightButton ? Qt::LeftButton : button;
}

// Returning true swallows the event, returning false lets the watched widget handle it as well.
// The order matters: the wheel is taken before the widget branches, so scrolling works alike over
// the splitter, the links and the pictures.
bool TEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CompoundReadingImage && event->type() == QEvent::Enter) {
        // The usage note's reading group: its raw reading under it, when
        // transcription hints are on.
        const QString raw = CompoundReadingImage->property("rawReading").toString();
        if (TFloatingHint::TranscriptionHintMode() >= 1 && services.ShowTranscriptionHint && !raw.isEmpty()) {
            QLabel* r = CompoundReadingImage;
            services.ShowTranscriptionHint(raw, r->mapToGlobal(QPoint(0, r->height())),
                                           r->mapToGlobal(QPoint(r->width(), r->height())), false);
        }
        return false;
    }
    // The filter sees labels of several kinds, so membership in OnLabel is what marks an on
    // reading. The hint is anchored to the label's two bottom corners in screen coordinates.
    if (auto* on = qobject_cast<QLabel*>(watched); on && event->type() == QEvent::Enter && OnLabel.contains(on)) {
        // On readings in kana: their stored reading, transcribed, under the label.
        const QString reading = on->property("reading").toString();
        if (!reading.isEmpty() && TFloatingHint::TranscriptionHintMode() > 0 && services.ShowTranscriptionHint)
            services.ShowTranscriptionHint(reading, on->mapToGlobal(QPoint(0, on->height())),
                                           on->mapToGlobal(QPoint(on->width(), on->height())), false);
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        // mapTo needs this entry to be an ancestor of the widget, hence the check before it.
        if (auto* w = qobject_cast<QWidget*>(watched); w && isAncestorOf(w)) {
            auto* we = static_cast<QWheelEvent*>(event);
            FrameMouseWheel(we->angleDelta().y(), w->mapTo(this, we->position().toPoint()));
            // Swallowed even when FrameMouseWheel moved nothing. Otherwise the scroll area under
            // the pointer would scroll by itself, past the choice made in scrollTarget.
            return true;
        }
    }
    if (watched == PanelSplitter) {
        // Only mouse presses and moves are mouse events; the splitter gets paints, resizes and the rest too.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            // The grab is the distance from the splitter's top to the point pressed, and -1 means
            // that no drag is going on. Zero is a valid grab, which is why the move tests for >=
            // 0.
            if (actingButton(me->button()) == Qt::LeftButton) m_splitterGrab = int(me->position().y());
            return true;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            // The mouse position is relative to the splitter, which itself moves during the drag,
            // so its present top is added and the grab taken off. With the splitter at 200,
            // grabbed at 3 and the pointer now at 10 inside it, the new top asked for is 207.
            const int y = PanelSplitter->mapTo(ContainerPanel, QPoint(0, 0)).y();
            if (m_splitterGrab >= 0) panelSplitterDrag(y + int(me->position().y()) - m_splitterGrab);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The drag ends; the button then acts as on the entry's background
            // (the right one opens the entry menu).
            m_splitterGrab = -1;
            auto* me = static_cast<QMouseEvent*>(event);
            const Qt::MouseButton button = actingButton(me->button());
            if (button == Qt::RightButton || button == Qt::LeftButton)
                FormMouseUp(button, me->globalPosition().toPoint(), redFrameShown());
            return true;
        }
        // Leaving ends the drag as a release does, but without the click that a release passes on,
        // and the splitter still gets the event.
        case QEvent::Leave: m_splitterGrab = -1; return false;
        default: break;
        }
    }
    if (auto* image = qobject_cast<QLabel*>(watched); image && LinkImage.contains(image)) {
        const int kanji = image->property("kanji").toInt();
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // A release outside the picture cancels the click, as with a push button. The event is
            // swallowed in both cases, since a label would pass it up to its parent and the
            // background's release handler could act on it too.
            if (me->button() == Qt::LeftButton && image->rect().contains(me->position().toPoint()))
                linkClick(kanji, me->modifiers());
            return true;
        }
        if (event->type() == QEvent::Enter) {
            const QPoint at = image->mapToGlobal(QPoint(-5, image->height() + 10));
            // Three choices in order of preference: the hint made for links, the ordinary kanji
            // hint, and a plain window hint with the text from kanjiHint. Enter and Leave are not
            // swallowed here, so the label sees them as well.
            if (services.ShowLinkKanjiHint) services.ShowLinkKanjiHint(kanji, at);
            else if (services.ShowKanjiHint) services.ShowKanjiHint(kanji, at);
            else ShowWindowHint(image, kanjiHint(kanji), at);
        } else if (event->type() == QEvent::Leave) {
            // Which of the hints was shown is not recorded, so both kinds are put away.
            if (services.HideKanjiHint) services.HideKanjiHint();
            HideWindowHint(image);
        }
    }
    if (watched == KanjiPanel && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The release is swallowed whether or not it lies inside the panel, so a cancelled click
        // on the big kanji does not turn into a click on the background.
        if (KanjiPanel->rect().contains(me->position().toPoint())) BigKanjiClick(me->button(), me->modifiers());
        return true;
    }
    auto* picture = qobject_cast<SectionPicture*>(watched);
    // Pictures without the section property are left alone, because panelMouse reads it to choose
    // the records to test. The events handed over there are not swallowed.
    if (picture && picture->property("section").isValid()) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Leave: panelMouse(picture, event); break;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}


// Ends a click for the background and the splitter. The right button returns early, so opening the
// menu leaves the radical highlighting as it is. The left one calls BlackAll when the frame is up
// or when the highlighted kanji is the one on show.
void TEntry::FormMouseUp(Qt::MouseButton button, const QPoint& globalPos, bool redFrameShown) {
    if (button == Qt::RightButton) {
        PopupEntryMenu(globalPos);
        return;
    }
    if (button == Qt::LeftButton && (redFrameShown || (CurrentKanji > 0 && CurrentKanji == HighlightedKanji)))
        if (services.BlackAll) services.BlackAll(false);
}

void TEntry::SearchForAllCompounds(int kanji, bool names) {
    if (kanji <= 0 || !services.SearchForAllCompounds) return;
    // Names are a table of the master database only; elsewhere the words are searched.
    const bool namesTable = names && MasterDatabaseInUse;
    // The flag holds for the duration of the call, so code run by the search can tell which table
    // is being searched. The earlier value is put back rather than false, which keeps a nested
    // call from clearing the flag of the outer one.
    const bool wasRunning = AllNamesSearchRunning;
    AllNamesSearchRunning = namesTable;
    services.SearchForAllCompounds(kanji, namesTable);
    AllNamesSearchRunning = wasRunning;
}

// Runs the big kanji through the same click handling as the other kanji images, with the entry's
// own code and frame. With no kanji shown KAI is not positive, and the click ends at the first
// test there.
void TEntry::BigKanjiClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Image1MouseUp(KAI, button, modifiers, RedFrame);
}

void TEntry::Image1MouseUp(int code, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QWidget* redFrame) {
    if (code <= 0) return;
    // Other modifier bits, such as the keypad's, are masked off so that the exact comparisons
    // below hold. Ctrl with Alt matches neither of them and goes on as an ordinary click.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (button == Qt::LeftButton && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        // The second argument is the side: 1 for Ctrl, 2 for Ctrl+Shift, the same numbers that
        // runPanelAction passes for left and right.
        if (services.OpenInExtraEntry) services.OpenInExtraEntry(code, mods == Qt::ControlModifier ? 1 : 2);
        return;
    }
    // When the callback is set it decides for all buttons, and the fixed assignments apply only
    // without it. A button that gets no function keeps -1 and falls to the default case, which
    // does nothing.
    int function = -1;
    if (services.ClickFunctionFor) function = services.ClickFunctionFor(button);
    else if (button == Qt::LeftButton) function = ClickSearchCompounds;
    else if (button == Qt::MiddleButton) function = ClickCopyKanji;
    else if (button == Qt::RightButton) function = ClickHighlightRadicals;
    switch (function) {
    case ClickSearchCompounds:
        if (services.SendToWordSearch) services.SendToWordSearch(code);
        break;
    case ClickSearchAllCompounds:
        SearchForAllCompounds(code, false);
        break;
    case ClickHighlightRadicals:
        if (services.HighlightRadicals) services.HighlightRadicals(code);
        // The frame says whose radicals are lit; the table's graying hid the others.
        if (redFrame && HighlightedKanji == code) {
            redFrame->setGeometry(redFrame->parentWidget()->rect());
            redFrame->show();
            redFrame->raise();
        }
        break;
    case ClickCopyKanji: QApplication::clipboard()->setText(CodeToText(code)); break;
    case ClickAddKanji: {
        QClipboard* c = QApplication::clipboard();
        // The character is appended to the clipboard's present text, so clicking 日 and then 本
        // gives 日本. An empty clipboard ends up with the single character.
        c->setText(c->text() + CodeToText(code));
        break;
    }
    default: break;
    }
}

// Handles the mouse over a kun or meaning picture. The pointer is turned into picture coordinates
// and HitTest names what lies there. A move then shows the matching hint and cursor, a press
// starts the drag count, and a release has PanelClickAction choose an action for runPanelAction to
// carry out. The press and drag fields are shared by all the pictures.
void TEntry::panelMouse(SectionPicture* picture, QEvent* event) {
    if (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress)
        if (services.HideKanjiHint) services.HideKanjiHint();
    // This must come before the cast below, as a Leave event is not a QMouseEvent.
    if (event->type() == QEvent::Leave) {
        HideWindowHint(picture);
        picture->unsetCursor();
        return;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    // A tablet has no hover: no hints, cursors or drag counting while the finger moves.
    if (event->type() == QEvent::MouseMove && ThisDeviceIsTabletPC == 1) return;
    const Qt::MouseButton button = actingButton(me->button());
    // Any section other than K reads the meaning records. The names belong there too, since they
    // are drawn in the meaning picture.
    const bool kun = picture->property("section").toString() == QLatin1String("K");
    const PanelRecords& records = kun ? m_kunPaint.Records : m_meaningPaint.Records;
    // Below a gap taken out of the part, the picture's rows lie lower.
    const QPoint p(me->position().toPoint().x(), picture->pictureRow(me->position().toPoint().y()));
    HoverOptions options;
    options.TranscriptionHintMode = TFloatingHint::TranscriptionHintMode();
    options.SpeakerInEntry = CurrentEntryOptions.SpeakerInEntry;
    options.SpeakerIconSize = (kun ? m_kunPaint : m_meaningPaint).SpeakerIconSize;
    // In the names box a speaker counts below the name readings only (anywhere without them).
    const bool names = NPanelScrollBox && picture == NPanelScrollBox->widget();
    if (names) {
        options.NamesWithoutHeading = NamesWithoutHeading();
        // If the line list is too short for this index, value() yields 0 instead of reading out of
        // bounds.
        options.FirstNamesEdge = m_meaningPaint.LineBottoms.value(m_namesLine + 1);
    }
    const EntryHit hit = HitTest(records, kun ? QLatin1Char('K') : names ? QLatin1Char('N') : QLatin1Char('M'), p.x(),
                                 p.y(), options);
    const QPoint global = me->globalPosition().toPoint();
    if (event->type() == QEvent::MouseMove) {
        // The count is of move events, not of pixels, and it grows only when the press began on a
        // panel and the left button is still down. If the release went elsewhere, the next move
        // without the button clears the flag, so a later release does not pass for the end of a
        // drag.
        if (m_panelMouseDown && (me->buttons() & Qt::LeftButton)) ++m_panelDragCount;
        else m_panelMouseDown = false;
        // The speaker's and the readings' hints stay while the pointer moves over them.
        if (hit.What != EntryHit::Kanji && hit.What != EntryHit::Speaker && hit.What != EntryHit::Transcription &&
            services.HideKanjiHint)
            services.HideKanjiHint();
        switch (hit.What) {
        case EntryHit::Kanji:
            picture->setCursor(Qt::PointingHandCursor);
            // A positive code is a kanji and a negative one an arrow. The kanji's hint goes by
            // HintCode, while a click works with Code. The break leaves the whole switch, so what
            // follows serves arrows, and kanji when the callback is not set.
            if (hit.Code > 0 && services.ShowKanjiHint) {
                services.ShowKanjiHint(hit.HintCode, global + QPoint(0, 22));
                break;
            }
            if (services.HideKanjiHint) services.HideKanjiHint();
            // An arrow's hint is a common hint, as the kanji hint would stand.
            ShowWindowHint(picture,
                           hit.Code < 0 ? ArrowHint(hit.ArrowKind, !services.KanjiHintsOn || services.KanjiHintsOn(),
                                                   InterfaceLanguage, RussianData)
                                        : kanjiHint(hit.HintCode),
                           global + QPoint(0, 22));
            break;
        case EntryHit::Transcription: {
            picture->unsetCursor();
            // A compound's readings keep their stored form: the transcription
            // hint shows it in the hint's own script, under the readings.
            const TTrHint& h = records.Hints[hit.Index];
            if (!h.T.isEmpty() && services.ShowTranscriptionHint) {
                const int from = picture->property("from").toInt();
                // The hint records count rows from the top of the whole picture, while the widget
                // shows a part that begins at row "from". A reading whose bottom is at 540 in a
                // part starting at 500 thus has its hint at row 40 of the widget.
                services.ShowTranscriptionHint(h.T, picture->mapToGlobal(QPoint(h.X1, h.Y2 - from)),
                                               picture->mapToGlobal(QPoint(h.X2, h.Y2 - from)), false);
            } else {
                if (services.HideKanjiHint) services.HideKanjiHint();
                ShowWindowHint(picture, hit.Tr, global + QPoint(0, 22));
            }
            break;
        }
        case EntryHit::Speaker:
            picture->setCursor(Qt::PointingHandCursor);
            if (CurrentEntryOptions.TranscriptionOnSpeaker) {
                const TTrHint& h = records.Hints[hit.Index];
                const int from = picture->property("from").toInt();
                // The speaker icon begins 5 pixels after the reading's right edge. With that edge
                // at 120 and an icon 16 wide, the hint spans 125 to 141. The offset has to agree
                // with where the icon is painted.
                const int left = h.X2 + 5, right = left + options.SpeakerIconSize;
                if (services.ShowTranscriptionHint && !h.T.isEmpty())
                    services.ShowTranscriptionHint(h.T, picture->mapToGlobal(QPoint(left, h.Y2 - from)),
                                                   picture->mapToGlobal(QPoint(right, h.Y2 - from)), true);
                else
                    ShowWindowHint(picture, h.Tr, global + QPoint(16, 0));
            }
            break;
        case EntryHit::SpecialMark:
            picture->unsetCursor();
            ShowWindowHint(picture, SpecialMarkHint(hit.Mark, InterfaceLanguage), global + QPoint(0, 22));
            break;
        case EntryHit::None:
            picture->unsetCursor();
            HideWindowHint(picture);
            break;
        }
        return;
    }
    // Nothing is carried out on the press, because whether it is a click or a drag shows only at
    // the release.
    if (event->type() == QEvent::MouseButtonPress) {
        HideWindowHint(picture);
        if (button == Qt::LeftButton) {
            m_panelMouseDown = true;
            m_panelDragCount = 0;
            if (services.HideWordCard) services.HideWordCard();
        }
        return;
    }
    // Release.
    const int drag = m_panelMouseDown ? m_panelDragCount : 0;
    m_panelMouseDown = false;
    m_panelDragCount = 0;
    runPanelAction(PanelClickAction(button, me->modifiers(), hit, drag), hit, global);
    // A left click puts the radical table back when it shows this kanji's radicals.
    if (button == Qt::LeftButton && (redFrameShown() || (CurrentKanji > 0 && CurrentKanji == HighlightedKanji)) &&
        services.BlackAll)
        services.BlackAll(false);
}

// Carries out what PanelClickAction chose. An action whose callback is not set does nothing, while
// opening a kanji and the menu are handled by the entry itself.
void TEntry::runPanelAction(PanelAction action, const EntryHit& hit, QPoint globalPos) {
    switch (action) {
    case PanelAction::AskTextView: {
        // A question at the mouse that stays while the click goes on; its
        // Yes shows the text tab (the message box's own kind).
        ShowAppMessageAt(14, 2, QStringLiteral("Переключиться на текстовый вывод для выделения текста?"),
                         QStringLiteral("Do you want to switch to rich text mode for selection?"),
                         QStringLiteral("Vuoi passare alla modalità RTF per la selezione?"), globalPos.x(),
                         globalPos.y());
        // Then what the click itself asks for.
        runPanelAction(PanelClickAction(Qt::LeftButton, QApplication::keyboardModifiers(), hit, 0), hit, globalPos);
        break;
    }
    case PanelAction::OpenKanji: InsertEntry(hit.Code); break;
    case PanelAction::OpenExtraLeft:
        if (services.OpenInExtraEntry) services.OpenInExtraEntry(hit.Code, 1);
        break;
    case PanelAction::OpenExtraRight:
        if (services.OpenInExtraEntry) services.OpenInExtraEntry(hit.Code, 2);
        break;
    case PanelAction::WordSearch:
        if (services.SendToWordSearch) services.SendToWordSearch(hit.Code);
        break;
    case PanelAction::AddToDrill:
        if (services.AddKanjiToDrill) services.AddKanjiToDrill(hit.Code);
        break;
    case PanelAction::WordCard:
        // Word cards are asked for with the sign reversed, since their hits carry negative codes:
        // a hit with code -37 opens card 37.
        if (services.ShowWordCard) services.ShowWordCard(-hit.Code, globalPos + QPoint(20, -30));
        break;
    case PanelAction::Pronounce:
        if (services.Pronounce) services.Pronounce(hit.SpeakerT, hit.SpeakerW);
        break;
    case PanelAction::PopupMenu: PopupEntryMenu(globalPos); break;
    case PanelAction::Nothing: break;
    }
}

// Builds the menu anew at each opening, so the enabled and checked states fit the kanji of the
// moment. Most items are added without a caption and carry an object name, by which
// SwitchMenuLanguage finds them and fills in the text.
void TEntry::PopupEntryMenu(const QPoint& globalPos) {
    EntryPopupMenu->clear();
    // The two clipboard items capture this copy. popup() returns at once, so the entry could
    // change while the menu is open, and these items still take the kanji the menu was opened for.
    // Printing reads KAI when it is chosen.
    const int kanji = KAI;
    QAction* print = EntryPopupMenu->addAction(QString(), this, [this] { PrintingClick(false); });
    print->setObjectName(QStringLiteral("BWPrintFromMenu"));
    QAction* colour = EntryPopupMenu->addAction(QString(), this, [this] { PrintingClick(true); });
    colour->setObjectName(QStringLiteral("ColorPrintFromMenu"));
    for (QAction* a : {print, colour}) a->setEnabled(KAI > 0);
    if (services.EntryFormatClick)
        EntryPopupMenu->addAction(QString(), this, &TEntry::EntryFormatClick)
            ->setObjectName(QStringLiteral("EntryFormat"));
    EntryPopupMenu->addSeparator();
    QAction* rename = EntryPopupMenu->addAction(QString(), this, &TEntry::RenameKanji);
    rename->setObjectName(QStringLiteral("RenameMenuItem"));
    // Renaming is offered in the main entry only, where the container tag is 0, and needs a kanji
    // that is in the database.
    rename->setEnabled(m_containerTag == 0 && CurrentKanji > 0 && !NotInTheDatabase);
    EntryPopupMenu->addAction(QString(), this, [kanji] { QApplication::clipboard()->setText(CodeToText(kanji)); })
        ->setObjectName(QStringLiteral("CopyToClipboard"));
    EntryPopupMenu->addAction(QString(), this, [kanji] {
                                  QClipboard* c = QApplication::clipboard();
                                  c->setText(c->text() + CodeToText(kanji));
                              })
        ->setObjectName(QStringLiteral("AddToClipboard"));
    if (services.ShowPlainTextTab)
        EntryPopupMenu->addAction(Tr3(QStringLiteral("Текстовый вывод"), QStringLiteral("Plain text"),
                                      QStringLiteral("Testo semplice")),
                                  this, [this] { services.ShowPlainTextTab(); })
            ->setObjectName(QStringLiteral("PlainTextMenuItem"));
    if (m_containerTag == 0) {
        EntryPopupMenu->addSeparator();
        const QString names[3][3] = {
            {QStringLiteral("В одну колонку"), QStringLiteral("One column"), QStringLiteral("Una colonna")},
            {QStringLiteral("В две колонки"), QStringLiteral("Two columns"), QStringLiteral("Due colonne")},
            {QStringLiteral("В три колонки"), QStringLiteral("Three columns"), QStringLiteral("Tre colonne")}};
        // The unfolding level is one more than the number of columns: level 2 is one column and
        // level 4 is three. The table of names starts at level 2, hence the index level - 2.
        for (int level = 2; level <= 4; ++level) {
            const auto& n = names[level - 2];
            QAction* a = EntryPopupMenu->addAction(Tr3(n[0], n[1], n[2]), this, [this, level] {
                // With the callback set, the owner is asked to change the size and the entry does
                // not touch its own level here.
                if (services.ChangeEntrySize) services.ChangeEntrySize(level);
                else SetUnfoldingLevel(level);
            });
            a->setObjectName(QStringLiteral("EntrySize%1").arg(level));
            a->setCheckable(true);
            a->setChecked(UnfoldingLevel == level);
        }
    }
    // Called before the captions are set, so items that the owner adds under a name from the table
    // in SwitchMenuLanguage get their text in the current language as well. Items it adds under
    // other names must bring their own.
    if (services.ConfigureEntryMenu) services.ConfigureEntryMenu(EntryPopupMenu, m_containerTag);
    SwitchMenuLanguage();
    EntryPopupMenu->popup(globalPos);
}

// Sets the captions by object name, so an item's name in the menu and in this table must stay the
// same. Rows whose item is not in the menu find nothing and do no harm. The table's columns run
// English, Russian, Italian, while Tr3 takes Russian first.
void TEntry::SwitchMenuLanguage() {
    static const struct {
        const char* name;
        const char *en, *ru, *it;
    } texts[] = {
        {"BWPrintFromMenu", "Print out", "Распечатать", "Stampare"},
        {"ColorPrintFromMenu", "Print in color", "Цветная печать", "Stampa a colori"},
        {"EntryFormat", "Edit entry format", "Формат статьи", "Modifica il formato della voce"},
        {"CloneEntryLeft", "Extra entry (left)", "Доп. статья слева", "Extra entry on the left"},
        {"CloneEntryRight", "Extra entry (right)", "Доп. статья справа", "Extra entry on the right"},
        {"RenameMenuItem", "Rename", "Переименовать", "Rinomina"},
        // The items' own captions say "kanji"; the language switch gives them these.
        {"CopyToClipboard", "Copy to clipboard", "Скопировать знак в буфер", "Copia negli appunti"},
        {"AddToClipboard", "Add to clipboard", "Добавить знак в буфер", "Aggiungi agli appunti"},
        {"PasteFromClipboard", "Paste from clipboard", "Вставить из буфера", "Incolla dagli appunti"},
        {"WebSearch", "Web search for kanji", "Поиск иероглифа в WWW", "Ricerca Web per kanji"},
        {"SaveImage1", "Save kanji image", "Сохранить изображение", "Salva l'immagine del kanji"},
        {"SearchInWikipedia", "Search in Wikipedia", "В японской Википедии", "Cerca in Wikipedia"},
        {"SearchInYahooJapan", "Search over Japanese Web", "В японском Интернете", "Cerca nel web giapponese"},
        {"SearchInYahooJapanDic", "Search in Yahoo! Japan dictionaries", "В словарях от Yahoo! Japan",
         "Cerca su Yahoo! dizionari giapponesi"},
    };
    for (const auto& t : texts) {
        const QString name = QString::fromLatin1(t.name);
        const QString text = Tr3(QString::fromUtf8(t.ru), QString::fromUtf8(t.en), QString::fromUtf8(t.it));
        // One name may belong to a submenu or to a plain action, so both are looked up.
        // findChildren searches nested children too, which reaches items inside submenus.
        for (QMenu* sub : EntryPopupMenu->findChildren<QMenu*>(name)) sub->setTitle(text);
        for (QAction* a : EntryPopupMenu->findChildren<QAction*>(name)) a->setText(text);
    }
}

void TEntry::PrintingClick(bool inColour) {
    // The menu greys the printing items without a kanji, but the check is repeated here because
    // KAI may have changed since the menu was built.
    if (KAI < 1) return;
    entryprint::PrintEntry(*this, inColour);
}

void TEntry::EntryFormatClick() {
    if (services.EntryFormatClick) services.EntryFormatClick();
}

// Returns true when the key was used, and keyPressEvent passes the rest to the base class. While
// the renaming panel is open no key is taken, so typing a name does not scroll the entry.
bool TEntry::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!RenamingPanel->isHidden()) return false;
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Ctrl+Home and Ctrl+End: the first and the last kanji of an extra
    // entry's history (the main entry keeps no history of its own here).
    if (m == Qt::ControlModifier && (key == Qt::Key_Home || key == Qt::Key_End)) {
        if (m_containerTag == 0 || KanjiRow.size() < 2) return false;
        // Index 0 of the row is not a destination, the history starts at 1. A row of four elements
        // goes to 1 on Home and 3 on End, and one with fewer than two has nowhere to go.
        const int to = key == Qt::Key_Home ? 1 : int(KanjiRow.size()) - 1;
        if (KanjiRow.value(to) < 1) return false;
        // The pointer is moved first and the flag is up only around InsertEntry, so that code run
        // inside it can tell a step through the history from a newly opened kanji. The value was
        // checked before this, so a refused key changes nothing.
        KanjiRowPointer = to;
        SteppingThroughHistory = true;
        InsertEntry(KanjiRow.value(to));
        SteppingThroughHistory = false;
        return true;
    }
    if (NotInTheDatabase) return false;
    const bool shift = m == Qt::ShiftModifier;
    bool up = false, down = false, home = false, end = false;
    if (m == Qt::NoModifier || shift) {
        up = key == Qt::Key_Up;
        down = key == Qt::Key_Down;
        home = key == Qt::Key_Home;
        end = key == Qt::Key_End;
    } else if (m == Qt::AltModifier) {
        // Alt+W and Alt+S act as the up and down arrows without Shift, so they start from the kun
        // box.
        up = key == Qt::Key_W;
        down = key == Qt::Key_S;
    }
    if (!(up || down || home || end)) return false;
    QList<int> edges;
    QScrollArea* box = scrollTarget(shift, &edges);
    if (!box) return false;
    QScrollBar* bar = box->verticalScrollBar();
    const int from = box->widget()->property("from").toInt();
    if (home) bar->setValue(0);
    else if (end) bar->setValue(bar->maximum());
    else {
        // Lines of this box, relative to its picture part.
        QList<int> own;
        for (int e : edges)
            if (e > from) own << e - from;
        const int top = bar->value();
        if (down) {
            int target = bar->maximum();
            for (int e : own)
                if (e - 1 > top) {
                    target = e - 1;
                    break;
                }
            bar->setValue(target);
        } else {
            int target = 0;
            for (int e : own)
                if (e - 1 < top) target = e - 1;
            bar->setValue(target);
        }
    }
    return true;
}

// Chooses the box that the keys and the wheel scroll, or null when nothing overflows. The edges
// are optional: the wheel passes null because it does not stop at lines.
QScrollArea* TEntry::scrollTarget(bool shift, QList<int>* edges) const {
    // The first kun box, unless Shift is held or its content fits: then the
    // names with Shift, else the last meaning box that overflows, and the
    // names only when nothing else is left to scroll.
    auto overflows = [](QScrollArea* b) { return b && !b->isHidden() && b->verticalScrollBar()->maximum() > 0; };
    if (!shift && overflows(KPanelScrollBox)) {
        if (edges) *edges = m_kunPaint.LineBottoms;
        return KPanelScrollBox;
    }
    QScrollArea* box = nullptr;
    if (shift && overflows(NPanelScrollBox)) box = NPanelScrollBox;
    else {
        // The loop runs to the end on purpose, so the last overflowing box is the one kept. The
        // names box is skipped here and gets its turn below.
        for (QScrollArea* b : MBoxes)
            if (b != NPanelScrollBox && overflows(b)) box = b;
        if (!box && overflows(NPanelScrollBox)) box = NPanelScrollBox;
    }
    // The names are drawn in the meaning picture, so they share its line edges.
    if (edges) *edges = m_meaningPaint.LineBottoms;
    return box;
}

bool TEntry::FrameMouseWheel(int delta, const QPoint& posInEntry) {
    // A false result tells wheelEvent to leave the event to the base class. A purely horizontal
    // wheel movement has a zero vertical delta and ends here.
    if (delta == 0 || NotInTheDatabase || !RenamingPanel->isHidden()) return false;
    // Below the middle of the splitter the wheel turns to the meanings, as Shift does for the keys.
    const bool lower = !PanelSplitter->isHidden() &&
                       posInEntry.y() > PanelSplitter->mapTo(this, QPoint(0, PanelSplitter->height() / 2)).y();
    QScrollArea* box = scrollTarget(lower, nullptr);
    if (!box) return false;
    QScrollBar* bar = box->verticalScrollBar();
    // The wheel moves by its own step and stays there: no snap to a line.
    const int value = std::clamp(bar->value() + (delta < 0 ? WheelStep : -WheelStep), 0, bar->maximum());
    // setValue runs the directly connected slots before it returns, so the resting value and the
    // flag have to be in place beforehand. Setting them afterwards would let such a slot take the
    // wheel's move for another kind of scrolling.
    box->setProperty("restedAt", value);
    m_wheelMoving = true;
    bar->setValue(value);
    m_wheelMoving = false;
    // True even when the bar was already at its end, so the wheel is not passed on to whatever
    // contains the entry.
    return true;
}

// Serves wheel events that reach the entry itself. Those over watched child widgets come through
// eventFilter, which maps their position first.
void TEntry::wheelEvent(QWheelEvent* event) {
    if (FrameMouseWheel(event->angleDelta().y(), event->position().toPoint())) event->accept();
    else QFrame::wheelEvent(event);
}

void TEntry::mousePressEvent(QMouseEvent* event) {
    if (services.HideWordCard) services.HideWordCard();
    QFrame::mousePressEvent(event);
}

// The background (header, headings, the space between boxes): the right
// button opens the menu as it does over the pictures.
void TEntry::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = actingButton(event->button());
    // On a tablet the middle button has become the left one by now, while elsewhere it goes to the
    // base class.
    if (button == Qt::RightButton || button == Qt::LeftButton)
        FormMouseUp(button, event->globalPosition().toPoint(), redFrameShown());
    else QFrame::mouseReleaseEvent(event);
}

void TEntry::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers())) QFrame::keyPressEvent(event);
}
