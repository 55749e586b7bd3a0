#include "mainwindow/widgets/help/HelpSetup.h"

#include "data/ProgramState.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/KanjiCommands.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "search/widgets/LookUpRes.h"
#include "toolkit/widgets/FloatingHint.h"
#include "radicals/widgets/RadInfoFrame.h"

#include <QCheckBox>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace helpframe {

namespace {
// Gives the left container back its own room when the help is hidden by
// another panel while it was spread over the middle column.
class WideRestorer : public QObject {
public:
    WideRestorer(TLookUp& w, QObject* parent) : QObject(parent), m_w(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide) restore();
        return QObject::eventFilter(o, e);
    }
    void widen() {
        QFrame* c = m_w.LeftFramesContainer;
        if (m_w.PanelsN < 2 || !c->isVisible()) return;
        if (!m_saved.isValid()) m_saved = c->geometry();
        // The help stands 1 px inside the container: the container reaches
        // 1 px past the entry on both sides, or the entry's edge shows.
        QRect entry = m_w.EntryTabControl->geometry();
        for (QWidget* x : {static_cast<QWidget*>(m_w.EntryHeadingLabel), static_cast<QWidget*>(m_w.EntryButtonRow)})
            if (x && x->isVisible()) entry |= x->geometry();
        const int left = std::max(0, std::min(c->x(), entry.x() - 1));
        const int right = std::max(c->geometry().right(), entry.right() + 1);
        c->setGeometry(left, c->y(), right - left + 1, c->height());
        c->raise();
        // The results panel and its heading step aside while the help is wide.
        // A help widened again (a chapter loaded, then shown big) keeps the
        // list of what it put aside: those are hidden by now.
        for (QWidget* x : {static_cast<QWidget*>(m_w.LURHeading), static_cast<QWidget*>(m_w.LUR)})
            if (x && x->isVisible() && !m_hidden.contains(x)) {
                x->hide();
                m_hidden << x;
            }
        m_w.Hlp->setGeometry(1, 1, c->width() - 2, c->height() - 2);
        // The strips between the columns have no columns to part now.
        m_w.LeftResizingStrip->hide();
        m_w.RightResizingStrip->hide();
    }
    void restore() {
        if (!m_saved.isValid()) return;
        for (QWidget* x : m_hidden) x->show();
        m_hidden.clear();
        m_w.LeftFramesContainer->setGeometry(m_saved);
        m_w.Hlp->setGeometry(1, 1, m_saved.width() - 2, m_saved.height() - 2);
        m_saved = QRect();
        const int mode = m_w.LayoutMode;
        m_w.LeftResizingStrip->setVisible(mode == 2 || mode == 3);
        m_w.RightResizingStrip->setVisible(mode == 3 || mode == 4);
        if (m_w.LeftResizingStrip->isVisibleTo(&m_w)) m_w.ArrangeLeftResizingStrip();
        if (m_w.RightResizingStrip->isVisibleTo(&m_w)) m_w.ArrangeRightResizingStrip();
    }

private:
    TLookUp& m_w;
    QRect m_saved;
    QList<QWidget*> m_hidden;
};

void showHelpPanel(TLookUp& w) {
    int closed = 0, n = 0;
    for (QFrame* f : {w.PhD, w.UnR, w.RInf, w.Opts}) {
        ++n;
        if (f && f->isVisible() && !closed) closed = n;
        if (f) f->hide();
    }
    if (THelpForm* help = FrameOf(w)) help->TabClosedBeforeHelp = closed;
    w.Hlp->show();
    w.Hlp->raise();
    for (int i = 0; i < w.LeftToolBarButtons.size(); ++i) w.LeftToolBarButtons[i]->setChecked(i == 4);
    if (!w.LeftFramesContainer->isVisible()) w.ManagePanels(1);
}
}  // namespace

THelpForm* FrameOf(TLookUp& w) { return w.Hlp ? w.Hlp->findChild<THelpForm*>() : nullptr; }

void PointFoldButtons(TLookUp& w) {
    THelpForm* help = FrameOf(w);
    if (!help) return;
    const bool swapped = w.LRSwapped();
    help->FoldDownButton->setText(swapped ? QStringLiteral("»") : QStringLiteral("«"));
    help->UnfoldButton->setText(swapped ? QStringLiteral("«") : QStringLiteral("»"));
}

THelpForm* Install(TLookUp& w) {
    auto* help = new THelpForm(w.Hlp);
    auto* layout = new QVBoxLayout(w.Hlp);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(help);
    help->FormCreate(InterfaceLanguage, RussianEdition, ItalianDatabase);
    help->WelcomeCheckBox->setChecked(w.Settings.OpenHelpAtStart);

    auto* restorer = new WideRestorer(w, help);
    w.Hlp->installEventFilter(restorer);
    TLookUp* lu = &w;
    help->BeforeChapter = [lu] {
        lu->HideExtraEntry(1);
        lu->FoldAll();
        showHelpPanel(*lu);
    };
    help->ArrangeInWindow = [lu, help, restorer](bool wide) {
        // The side panels read what the help shows (100: the detailed help).
        lu->Hlp->setProperty("Tag", help->Tag);
        if (!wide) {
            restorer->restore();
            return;
        }
        // The wide help spreads over the middle column: a mode that has the
        // left column alone opens the middle one first. The switch folds a
        // wide help; this one is about to spread.
        const int mode = lu->PanelsN == 2 && lu->LayoutMode == 6 ? 4 : lu->PanelsN == 3 && lu->LayoutMode == 1 ? 2 : 0;
        if (mode) {
            help->IsFolded = true;
            lu->ChangeLayoutMode(mode, false);
            help->IsFolded = false;
        }
        restorer->widen();
    };
    help->HideKanjiHint = [lu] {
        if (TFloatingHint* hint = FloatingHintOf(*lu)) hint->HideHint();
    };
    help->ShowAbout = [lu] {
        SplashMode = false;
        auto* about = new TAboutForm(lu);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->RetrieveOldDates = [lu] { lu->RetrieveOldDates(); };
        about->ClosesOnClickOrFocusLoss = true;
        about->ShowIt();
        about->activateWindow();
    };
    help->PopupWebResources = [lu](QPoint at) { kanjicommands::WebResourcesPopupMenu(*lu)->popup(at); };
    help->WelcomeChanged = [lu](bool on) { lu->Settings.OpenHelpAtStart = on; };
    // In layout mode 3 the right panel follows the chapter read.
    help->PageLoaded = [lu](const QString& page) {
        if (lu->LayoutMode != 3 || lu->RightToolBarButtons.size() < 5) return;
        const QString file = page.section(QLatin1Char('#'), 0, 0);
        int button = -1;
        if (file == QLatin1String("table.htm") || file == QLatin1String("highlight.htm") ||
            file == QLatin1String("search.htm"))
            button = 1;
        else if (file == QLatin1String("quillo.htm")) button = 2;
        else if (file == QLatin1String("drill.htm")) button = 3;
        else if (file == QLatin1String("drillgroups.htm")) button = 4;
        if (button > 0 && !lu->RightToolBarButtons[button]->isChecked()) lu->RightToolBarButtons[button]->click();
    };

    // The help buttons of the panels, F1 and F2.
    w.ShowHelpChapter = [lu](const QString& chapter) { ShowChapter(*lu, chapter); };
    for (TRadInfo* r : w.findChildren<TRadInfo*>())
        r->ShowHelp = [lu](const QString& chapter) { ShowChapter(*lu, chapter); };
    // The left panel's "Help" button: the help as it was, the welcome page the first time.
    QObject::connect(w.LeftToolBarButtons[4], &QPushButton::clicked, help, [lu, help] {
        showHelpPanel(*lu);
        if (help->HelpPageName.isEmpty()) help->ShowIt(1);
    });
    PointFoldButtons(w);
    return help;
}

void ApplyLanguage(TLookUp& w) {
    THelpForm* h = FrameOf(w);
    if (!h) return;
    const QString page = h->HelpPageName;
    h->FormCreate(InterfaceLanguage, RussianEdition, ItalianDatabase);
    h->WelcomeCheckBox->setChecked(w.Settings.OpenHelpAtStart);
    if (!page.isEmpty()) h->Nav(page);
}

void ShowChapter(TLookUp& w, const QString& chapter) {
    if (THelpForm* h = FrameOf(w)) h->ShowChapter(chapter);
}

void ShowDocument(TLookUp& w, int index) {
    THelpForm* h = FrameOf(w);
    if (!h) return;
    showHelpPanel(w);
    h->ShowIt(index);
}

}  // namespace helpframe
