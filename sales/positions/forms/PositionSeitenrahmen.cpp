/*
 * Runs the page choice of the position form: a tab widget with a hidden tab bar, whose pages,
 * buttons and activation are kept by `seiten_`. A page change arrives through currentChanged, goes
 * to aktivieren and from there to `seiten_`, which calls back into bauen when a page needs its
 * content. The constructor adds the main page alone and seitenAnlegen adds the rest, so captions
 * looked up before that call find only the main page. The red mark on the sales text is a one-way
 * state kept beside this.
 */
#include "sales/positions/forms/PositionSeitenrahmen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "sales/positions/forms/ArbeitsschritteSeite.h"
#include "sales/positions/forms/AuftragFertstufen.h"
#include "sales/positions/forms/PositionOptionenLeiste.h"
#include "sales/positions/forms/SeitenInhalte.h"
#include "sales/positions/forms/StummeReiterleiste.h"
#include "schema/Fields.h"
#include "ui/base/Binder.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/Zusatzfelder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QAbstractButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;

namespace {
// The container class of a page whose content another subsystem provides.
QString containerKlasse(const QString& caption) {
    // The keys must equal the captions letter for letter, umlauts included. "Staffelpreise", for
    // example, matches no branch in bauen, falls to its last else and becomes a ContainerSeite
    // with the class "staffelpreise".
    static const QHash<QString, QString> klassen = {
        {QStringLiteral("Bestellungen"), QStringLiteral("bestellungen")},
        {QStringLiteral("Nachkalk."), QStringLiteral("nachkalk2")},
        {QStringLiteral("Umsatzplan"), QStringLiteral("auftragplan")},
        {QStringLiteral("8D-Report"), QStringLiteral("reklamation")},
        {QStringLiteral("Oberflächenbehandlung"), QStringLiteral("oberflaechen")},
        {QStringLiteral("Staffelpreise"), QStringLiteral("staffelpreise")},
        {QStringLiteral("Arbeitsschritte"), QStringLiteral("arbeitsschritte")},
        {QStringLiteral("Zeugnis"), QStringLiteral("zeugnis")},
    };
    // A caption without an entry yields an empty string, which bauen hands on unchanged.
    return klassen.value(caption);
}
}  // namespace

// `seiten_` is initialized from `kontext_.form`, so `kontext_` has to stay declared ahead of it in
// the class.
PositionSeitenrahmen::PositionSeitenrahmen(PositionSeitenKontext kontext, QWidget* hauptseite, QWidget* parent)
    : QTabWidget(parent), kontext_(kontext), seiten_(*this, kontext_.form, [this](ui::LazyPages::Seite& s) { return bauen(s); }) {
    setObjectName(QStringLiteral("Basepageframe1"));
    // Qt requires a custom tab bar to be set before the first page is added.
    setTabBar(new StummeReiterleiste(this));
    tabBar()->hide();
    QWidget* erste = nullptr;
    if (hauptseite) {
        // The main page with its strips is taller than a low screen: there it scrolls instead
        // of squeezing its fields.
        hauptRolle_ = new ui::Rollbereich(this);
        hauptRolle_->setObjectName(QStringLiteral("scrHaupt"));
        // The holder measures what it is given, and the page is measured again when the window
        // shows: it is given an empty frame, which the built page then goes into.
        auto* inhalt = new QWidget;
        inhalt->setObjectName(QStringLiteral("hauptInhalt"));
        auto* l = new QVBoxLayout(inhalt);
        l->setContentsMargins(0, 0, 0, 0);
        hauptRolle_->setInhalt(inhalt);
        l->addWidget(hauptseite);
        erste = hauptRolle_;
    } else {
        // Without a main page an empty holder takes place 0, so the first entry exists in both
        // cases; the front() calls here and in aktivieren rely on it.
        erste = leereSeite(0);
    }
    seiten_.hinzufuegen(positionsSeiten().front(), erste);
    knoepfeOrdnen();
    // The start state is set by hand and the signal connected only afterwards, so adding the first
    // tab does not run aktivieren while the frame is still being set up.
    seiten_.alle().front().knopf->setChecked(true);
    seiten_.setAktiv(&seiten_.alle().front());
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        // The page can also change without a click on its button, so the button is brought in line
        // here. An index without a page, or a page without a button, skips this step.
        if (ui::LazyPages::Seite* s = seiten_.seiteAn(i); s && s->knopf)
            s->knopf->setChecked(true);
        aktivieren(i);
    });
}

QAbstractButton* PositionSeitenrahmen::knopf(const QString& caption) const { return seiten_.knopf(caption); }

// Only the first call counts: a second one returns at once, even with a different list in `ohne`.
void PositionSeitenrahmen::seitenAnlegen(const QStringList& ohne) {
    if (angelegt_)
        return;
    angelegt_ = true;
    const QStringList alle = positionsSeiten();
    // Starts at 1 because the constructor has already added the main page. `i` counts the left-out
    // pages too, so with the page at place 2 missing, the one at place 3 is still named "Page4".
    for (int i = 1; i < alle.size(); ++i)
        if (!ohne.contains(alle[i]))
            seiten_.hinzufuegen(alle[i], leereSeite(i));
    knoepfeOrdnen();
}

QWidget* PositionSeitenrahmen::leereSeite(int platz) {
    auto* tab = new QWidget(this);
    auto* l = new QVBoxLayout(tab);
    l->setContentsMargins(2, 2, 2, 2);
    tab->setObjectName(QStringLiteral("Page%1").arg(platz + 1));
    return tab;
}

// At most seven buttons a row.
void PositionSeitenrahmen::knoepfeOrdnen() { seiten_.knoepfeOrdnen(7); }

QStringList PositionSeitenrahmen::seiten() const { return seiten_.seiten(); }

int PositionSeitenrahmen::index(const QString& caption) const { return seiten_.index(caption); }

bool PositionSeitenrahmen::zeigen(const QString& caption) { return seiten_.zeigen(caption); }

// Every content the frame builds is a page of the form.
PositionSeite* PositionSeitenrahmen::inhalt(const QString& caption) const {
    return static_cast<PositionSeite*>(seiten_.inhalt(caption));
}

int PositionSeitenrahmen::aufgebaut(const QString& caption) const { return seiten_.aufgebaut(caption); }

// Picks the content class by caption and gives it the page's tab as parent. The comparisons are
// exact, so a renamed caption would drop silently into the ContainerSeite branch.
PositionSeite* PositionSeitenrahmen::bauen(ui::LazyPages::Seite& s) {
    const QString& c = s.caption;
    PositionSeite* inhalt = nullptr;
    if (c == u"Vertriebstext") {
        auto* v = new VertriebstextSeite(kontext_, s.tab);
        // Lets the caption turn red as soon as the text changes instead of at the next refresh.
        connect(v, &VertriebstextSeite::textGeaendert, this, [this] { vertriebstextMarkieren(); });
        inhalt = v;
    } else if (c == u"Bemerkungen")
        inhalt = new MemoSeite(kontext_, QStringLiteral("Bemerkung"), QString::fromUtf8(F::auftragdetail::adt_mbem), s.tab);
    else if (c == u"Hinweistext Fertigung") {
        auto* m = new MemoSeite(kontext_, QStringLiteral("Hinweistext für Fertigung"), QString::fromUtf8(F::auftragdetail::adt_mtext2), s.tab);
        hinweistextEinrichten(kontext_, *m->edit);
        inhalt = m;
    }
    else if (c == u"Bild")
        inhalt = new BildSeite(kontext_, s.tab);
    else if (c == u"Planung")
        inhalt = new PlanungSeite(kontext_, s.tab);
    else if (c == u"Tech. Daten")
        inhalt = new ZusatzfelderSeite(kontext_, 120, s.tab);
    else if (c == u"Zusatzfelder")
        inhalt = new ZusatzfelderSeite(kontext_, 121, s.tab);
    else if (c == u"Texte") {
        auto* t = new TexteSeite(kontext_, s.tab);
        // The buttons go below what TexteSeite has already laid out, so its constructor must have
        // set a layout. The callback runs the page's own activation again to redraw the grid after
        // a change.
        t->layout()->addWidget(texteKnoepfe(kontext_, t, [t] { t->aktivieren(false); }));
        inhalt = t;
    } else if (c == u"Arbeitsschritte")
        inhalt = new ArbeitsschritteSeite(kontext_, s.tab);
    else if (c == u"Termine")
        inhalt = new TermineSeite(kontext_, s.tab);
    else if (c == u"Motor-ID")
        inhalt = new MotorSeite(kontext_, s.tab);
    else if (c == u"Fertigungsstufen")
        inhalt = new AuftragFertstufen(kontext_, s.tab);
    else
        inhalt = new ContainerSeite(kontext_, c, containerKlasse(c), s.tab);
    return inhalt;
}

// The switch is reported to `seiten_` for the main page and for an index without a page as well,
// which is why wechseln comes before the early return.
void PositionSeitenrahmen::aktivieren(int i) {
    ui::LazyPages::Seite* s = seiten_.seiteAn(i);
    seiten_.wechseln(s);
    if (!s || s == &seiten_.alle().front())
        return;  // the main page is the form's own
    // Set before the content is activated and not reset here: one visit to the page is enough for
    // the save to see it.
    if (s->caption == u"Nachkalk.")
        kontext_.edit.nachkalkGezeigt = true;  // read by the save
    seiten_.aktivieren(*s);
}

void PositionSeitenrahmen::auffrischen() {
    seiten_.auffrischen();
    vertriebstextMarkieren();
}

// Each early return leaves the flag unset, so the next refresh or text change tests again. A text
// of blanks alone counts as empty because of trimmed().
void PositionSeitenrahmen::vertriebstextMarkieren() {
    ui::LazyPages::Seite* s = seiten_.seite(QStringLiteral("Vertriebstext"));
    if (!s || vertriebstextRot_)
        return;  // once red, it stays so while the form is open
    // The text is read from the session's cursor, not from the page, so the mark also works while
    // the page has never been opened.
    db::Cursor* p = kontext_.edit.session().cursor(QString::fromLatin1(PositionEdit::kPosition));
    if (!p || p->eof() || p->value(QString::fromUtf8(F::auftragdetail::adt_mposrtf)).toString().trimmed().isEmpty())
        return;
    vertriebstextRot_ = true;
    // The tab bar is hidden, so the colour is also passed to `seiten_` for the visible caption.
    tabBar()->setTabTextColor(indexOf(s->tab), QColor(Qt::red));
    seiten_.beschriftung(s->caption, QColor(Qt::red), true);
}

// A page not built yet gives null and is skipped; it has no panel to clear.
void PositionSeitenrahmen::zusatzfelderLeeren() {
    for (const char* c : {"Tech. Daten", "Zusatzfelder"})
        if (auto* z = inhalt<ZusatzfelderSeite>(QString::fromUtf8(c)))
            z->panel->Clear();
}

}  // namespace mivo::sales::forms
