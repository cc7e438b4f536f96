/*
 * Drives the tab frame of the document form, with captions as the keys for pages, buttons and
 * object names. The constructor registers the header page alone; seitenAnlegen appends the others
 * once the document's pages are known. Each change of the current tab runs aktivieren, which tells
 * the page list about the switch, emits the signals for the form and then has the page built or
 * refreshed. Building goes back through bauen, the factory handed to the page list at
 * construction. Failures while a page is activated or refreshed by a click end in a message box,
 * so the form stays usable.
 */
#include "sales/documents/forms/BelegSeitenrahmen.h"

#include "sales/documents/forms/BelegNotizenSeite.h"
#include "sales/documents/forms/BelegOrdnerSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "sales/documents/editor/BelegAnsicht.h"
#include "sales/positions/forms/StummeReiterleiste.h"
#include "ui/base/KatTreeView.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {
constexpr int kKnoepfeJeReihe = 10;
const QString kDaten = QStringLiteral("Daten");
const QString kKategorien = QStringLiteral("Kategorien");
}  // namespace

// The lookup is exact, including case and umlauts, and an unknown caption gives an empty string.
// The numbers are not the tab positions and have gaps: 15, 17 and 20 do not occur, and "GAEB" and
// "Bild" carry names of their own. "Ordner", for example, gives "Page16".
QString BelegSeitenrahmen::mitglied(const QString& seite) {
    static const QHash<QString, QString> namen = {
        {QStringLiteral("Daten"), QStringLiteral("Page1")},          {QStringLiteral("Kategorien"), QStringLiteral("Page2")},
        {QStringLiteral("Texte"), QStringLiteral("Page3")},          {QStringLiteral("Konditionen"), QStringLiteral("Page4")},
        {QStringLiteral("Notizen"), QStringLiteral("Page5")},        {QStringLiteral("Aktivitäten"), QStringLiteral("Page6")},
        {QStringLiteral("Dokumente"), QStringLiteral("Page7")},      {QStringLiteral("Quoten"), QStringLiteral("Page8")}, {QStringLiteral("Nachkalkulation"), QStringLiteral("Page9")},
        {QStringLiteral("Grobplanung"), QStringLiteral("Page10")},   {QStringLiteral("Bestellungen"), QStringLiteral("Page11")},
        {QStringLiteral("Feinplanung"), QStringLiteral("Page12")},
        {QStringLiteral("Vertreter"), QStringLiteral("Page13")},     {QStringLiteral("Quot. Aufträge"), QStringLiteral("Page14")},
        {QStringLiteral("Ordner"), QStringLiteral("Page16")},        {QStringLiteral("GAEB"), QStringLiteral("gaebinfo")},
        {QStringLiteral("Termine"), QStringLiteral("Page18")},       {QStringLiteral("Bürgschaft"), QStringLiteral("Page19")},
        {QStringLiteral("Bild"), QStringLiteral("Bild")},            {QStringLiteral("Versand"), QStringLiteral("Page21")},
        {QStringLiteral("Logikal"), QStringLiteral("Page22")},
    };
    return namen.value(seite);
}

QString BelegSeitenrahmen::containerKlasse(const QString& seite) {
    static const QHash<QString, QString> klassen = {
        {QStringLiteral("Texte"), QStringLiteral("texte")},
        {QStringLiteral("Konditionen"), QStringLiteral("konditionen")},
        {QStringLiteral("Notizen"), QStringLiteral("notizen")},
        {QStringLiteral("Aktivitäten"), QStringLiteral("aktivitaeten")},
        {QStringLiteral("Dokumente"), QStringLiteral("dokumente")},
        {QStringLiteral("Quoten"), QStringLiteral("quoten")},
        {QStringLiteral("Nachkalkulation"), QStringLiteral("nachkalk2")},
        {QStringLiteral("Grobplanung"), QStringLiteral("grobplanung")},
        {QStringLiteral("Bestellungen"), QStringLiteral("bestellungen")},
        {QStringLiteral("Feinplanung"), QStringLiteral("feinplanung")},
        {QStringLiteral("Vertreter"), QStringLiteral("vertreter")},
        {QStringLiteral("Quot. Aufträge"), QStringLiteral("quotauf")},
        {QStringLiteral("Ordner"), QStringLiteral("ordner")},
        {QStringLiteral("GAEB"), QStringLiteral("gaebinfo")},
        {QStringLiteral("Termine"), QStringLiteral("termine")},
        {QStringLiteral("Bürgschaft"), QStringLiteral("buergschaft")},
        {QStringLiteral("Bild"), QStringLiteral("bild")},
        {QStringLiteral("Versand"), QStringLiteral("versand")},
        {QStringLiteral("Logikal"), QStringLiteral("logikal")},
    };
    // "Daten" and "Kategorien" have no entry, so they fall through to the empty string like an
    // unknown caption.
    return klassen.value(seite);
}

// The initialiser of seiten_ reads kontext_.form, so kontext_ must stay declared before seiten_ in
// the class. The frame keeps its own copy of the context, and bauen hands that copy to the pages.
BelegSeitenrahmen::BelegSeitenrahmen(BelegSeitenKontext kontext, QWidget* kopfseite, QWidget* kategorien, QWidget* parent)
    : QTabWidget(parent), kontext_(kontext), kategorien_(kategorien),
      seiten_(*this, kontext_.form, [this](ui::LazyPages::Seite& s) { return bauen(s); }) {
    setObjectName(QStringLiteral("Basepageframe1"));
    // Qt requires the tab bar to be replaced before the first tab is added.
    setTabBar(new StummeReiterleiste(this));
    tabBar()->hide();  // the page choice above the frame has room for every caption
    kopfseite->setObjectName(mitglied(kDaten));
    seiten_.hinzufuegen(kDaten, kopfseite);
    seiten_.knoepfeOrdnen(kKnoepfeJeReihe);
    // The signal is connected only further down, so the first page gets its checked button and its
    // active state by hand. This also keeps datenAktiviert from being emitted during construction.
    seiten_.alle().front().knopf->setChecked(true);
    seiten_.setAktiv(&seiten_.alle().front());
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        // Keeps the button in step when the page changes by other means than a click on it. An
        // index without a page skips this but still reaches aktivieren, which handles the null
        // page.
        if (ui::LazyPages::Seite* s = seiten_.seiteAn(i); s && s->knopf)
            s->knopf->setChecked(true);
        aktivieren(i);
    });
}

void BelegSeitenrahmen::seitenAnlegen(const QStringList& ohne) {
    if (angelegt_)
        return;
    // Set before the loop, so a second call changes nothing, even with another list in `ohne`.
    angelegt_ = true;
    for (const QString& caption : belegSeiten()) {
        if (caption == kDaten)
            continue;
        if (ohne.contains(caption)) {
            // The folder tree exists whether or not it becomes a page, so it still gets its object
            // name and must be hidden explicitly; other pages left out have no widget to deal
            // with.
            if (caption == kKategorien && kategorien_) {
                kategorien_->setObjectName(mitglied(caption));
                kategorien_->hide();  // the folder tree belongs to the form
            }
            continue;
        }
        // "Kategorien" brings its finished widget. Without one it gets an empty host like the
        // rest, which aktivieren then leaves empty because the cast to the tree fails.
        QWidget* tab = caption == kKategorien ? kategorien_ : nullptr;
        if (!tab) {
            tab = new QWidget(this);
            auto* l = new QVBoxLayout(tab);
            l->setContentsMargins(2, 2, 2, 2);
        }
        tab->setObjectName(mitglied(caption));
        seiten_.hinzufuegen(caption, tab);
    }
    // The buttons are arranged a second time because the constructor did so with "Daten" alone.
    seiten_.knoepfeOrdnen(kKnoepfeJeReihe);
}

QStringList BelegSeitenrahmen::seiten() const { return seiten_.seiten(); }

int BelegSeitenrahmen::index(const QString& caption) const { return seiten_.index(caption); }

bool BelegSeitenrahmen::zeigen(const QString& caption) {
    // Passes on the frame's own spelling and not the caller's, so "notizen" opens "Notizen". A
    // page the document does not have gives false.
    for (const QString& c : seiten_.seiten())
        if (c.compare(caption, Qt::CaseInsensitive) == 0)
            return seiten_.zeigen(c);
    return false;
}

// The cast relies on the contents coming from bauen, which returns a BelegSeite.
BelegSeite* BelegSeitenrahmen::inhalt(const QString& caption) const { return static_cast<BelegSeite*>(seiten_.inhalt(caption)); }

int BelegSeitenrahmen::aufgebaut(const QString& caption) const { return seiten_.aufgebaut(caption); }

void BelegSeitenrahmen::mousePressEvent(QMouseEvent* event) {
    QTabWidget::mousePressEvent(event);
    const ui::LazyPages::Seite* aktiv = seiten_.aktiv();
    if (aktiv && aktiv->caption == u"Dokumente")
        return;
    // An exception must not leave a Qt event handler, so a failed refresh is reported here.
    try {
        auffrischen();
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop);
    }
}

void BelegSeitenrahmen::auffrischen() {
    seiten_.auffrischen();
    // The caption depends on the document and not on the page's content, so it is renewed even
    // while "Notizen" has not been built.
    notizenBeschriften();
}

void BelegSeitenrahmen::notizenBeschriften() {
    static const QString notizen = QStringLiteral("Notizen");
    // No button means that the document was opened without this page.
    if (!seiten_.knopf(notizen))
        return;
    const bool hervor = belegHatNotizen(kontext_.doc);
    seiten_.beschriftung(notizen, hervor ? QColor(128, 0, 0) : QColor(0, 0, 128), hervor);
}

BelegSeite* BelegSeitenrahmen::bauen(ui::LazyPages::Seite& s) {
    return new BelegPanelSeite(kontext_, s.caption, containerKlasse(s.caption), s.tab);
}

void BelegSeitenrahmen::aktivieren(int i) {
    ui::LazyPages::Seite* s = seiten_.seiteAn(i);
    // The switch is reported first, also for a null page, so the page list knows the new active
    // page before signals or building run.
    seiten_.wechseln(s);
    if (!s)
        return;
    static const QStringList hinweiseBleiben = {QStringLiteral("Daten"), QStringLiteral("GAEB"), QStringLiteral("Bürgschaft"),
                                                 QStringLiteral("Bild"), QStringLiteral("Versand"), QStringLiteral("Logikal")};
    // "Kategorien" is not in the list, so it closes the notes window just as "Texte" does,
    // although it returns early below.
    if (!hinweiseBleiben.contains(s->caption))
        emit hinweiseSchliessen();
    if (s->caption == kDaten) {
        emit datenAktiviert();
        return;
    }
    if (s->caption == kKategorien) {
        // The folder tree is built with the form; an empty one is built again.
        if (auto* baum = qobject_cast<ui::KatTreeView*>(s->tab))
            ordnerSeiteAktivieren(*baum);
        return;
    }
    // Builds the page on its first activation and refreshes it later. "Daten" and "Kategorien"
    // have returned by now, as bauen has no container class for them.
    try {
        seiten_.aktivieren(*s);
    } catch (const std::exception& e) {
        // A failing container leaves its page empty; the form goes on.
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, s->caption);
    }
    // Runs after the try block, so the caption is brought up to date even when the page failed to
    // build.
    if (s->caption == u"Notizen")
        notizenBeschriften();
}

}  // namespace mivo::sales::forms
