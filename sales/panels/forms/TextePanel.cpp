/*
 * Builds the tabbed page of text blocks from the table textbloecke() and lets the user fill a
 * block from the navigator or empty it. The constructor creates tabs, editors and buttons, then
 * drops the pages the settings do not name. setCtyp binds the remaining editors to the table and
 * fields of the document type and stores that type, which neutext passes on, so it has to run
 * before a text is picked. Picking changes the data behind the editors, and auffrischen then shows
 * it again.
 */
#include "sales/panels/forms/TextePanel.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/Geschuetzt.h"
#include "sales/panels/Textbausteine.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/Binder.h"
#include "ui/base/CtlResize.h"
#include "ui/base/StandardIcons.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::panels::forms {

namespace {

QString n(const char* text) { return QString::fromUtf8(text); }

QToolButton* knopf(QWidget* parent, QStyle::StandardPixmap bild, const QString& name, const QString& tipp) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ui::standardIcon(*parent, bild));
    b->setToolTip(tipp);
    b->setFocusPolicy(Qt::NoFocus);  // the Tab key goes from box to box
    b->setAutoRaise(true);
    return b;
}

// The navigator as picker for the type; 0 when cancelled or when there is none.
qint64 navigatorWahl(int typcode, QWidget* fenster) {
    // An unset picker is a normal case: the user gets a message and the caller the same 0 as after
    // a cancel.
    const ui::LookupPicker& picker = ui::lookupPicker();
    if (!picker) {
        frame::nichtVerfuegbar("lookupPicker", QStringLiteral("Auswahl nicht verfügbar"), frame::ButtonsOk | frame::IconExclamation);
        return 0;
    }
    const std::optional<ui::LookupPick> wahl = picker({typcode, 0, QString(), fenster});
    return wahl ? wahl->id : 0;
}

}  // namespace

TextePanel::TextePanel(TexteHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("texte"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);  // with the page's own margin 10 from every edge
    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("Basepageframe1"));
    l->addWidget(seiten_);

    std::vector<QWidget*> tabs;
    std::vector<QString> titel;
    QGridLayout* g = nullptr;
    int zeile = 0;
    for (const Textblock& b : textbloecke()) {
        // Starts a new tab when a block's page number exceeds the tabs made so far: pages 1, 1, 2
        // give two tabs, the first with two rows. The table must therefore be sorted by page
        // without gaps, as page k is later looked up at tabs[k - 1]. The tab's title comes from
        // its first block.
        if (int(tabs.size()) < b.seite) {
            auto* tab = new QWidget(seiten_);
            tab->setObjectName(QStringLiteral("Page%1").arg(b.seite));
            g = new QGridLayout(tab);
            g->setColumnStretch(1, 1);
            tabs.push_back(tab);
            titel.push_back(n(b.caption));
            zeile = 0;
        }
        QWidget* tab = tabs.back();
        Block block;
        block.typcode = b.typcode();
        block.edit = new ui::BaseEdit(tab);
        block.edit->setObjectName(QStringLiteral("Edit%1").arg(b.typcode()));
        block.edit->setTabChangesFocus(false);  // a Tab is text in a block
        block.waehlen = knopf(tab, QStyle::SP_FileDialogContentsView, QStringLiteral("cmdSuchen%1").arg(b.typcode()),
                              QStringLiteral("Textbaustein auswählen"));
        block.leeren = knopf(tab, QStyle::SP_DialogDiscardButton, QStringLiteral("cmdLoeschen%1").arg(b.typcode()),
                             QStringLiteral("Text leeren"));
        auto* knoepfe = new QVBoxLayout;
        knoepfe->addWidget(block.waehlen);
        knoepfe->addWidget(block.leeren);
        knoepfe->addStretch(1);
        // An empty label leaves column 0 free; the pointer itself must not be null.
        if (*b.label)
            g->addWidget(new QLabel(n(b.label), tab), zeile, 0, Qt::AlignTop);
        g->addWidget(block.edit, zeile, 1);
        g->addLayout(knoepfe, zeile, 2);
        // Equal stretch shares the height of a page evenly among its blocks.
        g->setRowStretch(zeile, 1);
        ++zeile;
        bloecke_.push_back(block);
    }
    for (std::size_t i = 0; i < tabs.size(); ++i)
        seiten_->addTab(tabs[i], titel[i]);

    // Pages 8 down to 2 are named, or removed, by the global settings.
    const std::vector<Textblock>& alle = textbloecke();
    for (auto it = alle.rbegin(); it != alle.rend(); ++it) {
        if (it->seite == 1)
            continue;
        // Looked up by widget, because a tab's index no longer has to match its page number once
        // others are removed.
        const int index = seiten_->indexOf(tabs[std::size_t(it->seite - 1)]);
        if (const std::optional<QString> t = seitenTitel(*it)) {
            seiten_->setTabText(index, *t);
            continue;
        }
        // removeTab only takes the page out of the tab widget and does not delete it. Its entries
        // leave bloecke_ before the delete below, since their editor and buttons are children of
        // the page and die with it.
        seiten_->removeTab(index);
        for (auto b = bloecke_.begin(); b != bloecke_.end();)
            b = b->typcode == it->typcode() ? bloecke_.erase(b) : b + 1;
        delete tabs[std::size_t(it->seite - 1)];
    }
    // Connected only after the removal, because the lambdas keep the index i: erasing an entry
    // later would make them reach the wrong block.
    for (std::size_t i = 0; i < bloecke_.size(); ++i) {
        connect(bloecke_[i].waehlen, &QToolButton::clicked, this,
                [this, i] { frame::geschuetzt(QStringLiteral("Texte"), [&] { blockWaehlen(bloecke_[i]); }); });
        connect(bloecke_[i].leeren, &QToolButton::clicked, this,
                [this, i] { frame::geschuetzt(QStringLiteral("Texte"), [&] { blockLeeren(bloecke_[i]); }); });
    }
    ui::reinitReadOnly(this, host_.lesend());
    // The buttons are switched here on their own, following the same flag as the editors.
    for (const Block& b : bloecke_) {
        b.waehlen->setEnabled(!host_.lesend());
        b.leeren->setEnabled(!host_.lesend());
    }
    ui::ctlresize(this);
}

// A block whose type code has no entry in the table stays unbound.
void TextePanel::setCtyp(const QString& ctyp) {
    ctyp_ = ctyp;
    const QString tabelle = texteTabelle(ctyp);
    for (const Block& b : bloecke_)
        if (const Textblock* t = blockZuTyp(b.typcode))
            host_.binder().bind(*b.edit, tabelle, blockFeld(*t, ctyp));
    // The read-only state is applied again after the editors have been bound.
    ui::reinitReadOnly(this, host_.lesend());
}

void TextePanel::auffrischen() {
    for (const Block& b : bloecke_)
        b.edit->refreshFromCursor();
}

void TextePanel::neutext(int typcode, int cursor, int laenge) {
    // The host window is maximised while the navigator picks, as it opens over it.
    QWidget* fenster = window();
    const Qt::WindowStates vorher = fenster->windowState();
    // A window that is hidden or already maximised is left alone, so the old state is restored
    // only where it was changed.
    const bool maximieren = fenster->isVisible() && !(vorher & Qt::WindowMaximized);
    if (maximieren)
        fenster->setWindowState(vorher | Qt::WindowMaximized);
    panels::neutext(host_.session(), ctyp_, typcode, Cursorstelle{cursor, laenge},
                    [fenster](int typ) { return navigatorWahl(typ, fenster); });
    if (maximieren)
        fenster->setWindowState(vorher);
    auffrischen();
}

// Without a cursor position: std::nullopt is passed in its place, and the window keeps its size.
void TextePanel::neutext(int typcode) {
    panels::neutext(host_.session(), ctyp_, typcode, std::nullopt, [this](int typ) { return navigatorWahl(typ, window()); });
    auffrischen();
}

void TextePanel::blockWaehlen(const Block& block) {
    if (host_.lesend())
        return;
    // What was typed in any block is in the buffer before the panel shows the buffer again.
    for (const Block& b : bloecke_)
        b.edit->confirm();
    // Position and length are counted in the text as shown: with "Guten Tag" and the cursor behind
    // "Guten", 5 and 9 are passed.
    neutext(block.typcode, block.edit->textCursor().position(), int(block.edit->toPlainText().size()));
}

// Empties the block through the editor and not in the buffer directly, so the change takes the
// same way as typing.
void TextePanel::blockLeeren(const Block& block) {
    if (host_.lesend())
        return;
    block.edit->setPlainText(QString());  // counts as typed: written into the field
    block.edit->confirm();
}

}  // namespace mivo::sales::panels::forms
