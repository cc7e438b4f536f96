/*
 * Bundles what bill-of-material pages do with their current line: opening the line buffer,
 * choosing a line, taking over component, cost type and quantity, and releasing the dimension
 * boxes. The current line is the position of the session's cursor; this object only adds memory
 * beside it, such as the previous component and the last quantities. A page should change lines
 * through waehlen, which renews that memory; otherwise komponenteUebernehmen compares with the
 * component of another line. komponentenbox has to run before komponentenartZeigen, as it finds
 * out whether the box is bound.
 */
#include "articles/bom/forms/Seitenzeile.h"

#include "articles/bom/Abmessungsfreigabe.h"
#include "articles/bom/Komponentenuebernahme.h"
#include "articles/bom/Komponentenzeile.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/forms/Komponentenbox.h"
#include "articles/bom/forms/Kostenartenwahl.h"
#include "articles/bom/forms/Zeilenbausteine.h"
#include "articles/forms/ArtikelSeite.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/data/SaveRoutine.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"

#include <QComboBox>
#include <QLabel>
#include <QTabBar>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

Seitenzeile::Seitenzeile(ArtikelSeitenKontext& kontext) : kontext_(kontext), owner_(kontext.artnid) {
    db::DataSession& s = session();
    // A buffer already open in the session is used as it is, so unsaved changes in it are kept.
    if (s.cursor(kZeilenpuffer))
        return;
    db::OpenSpec spec = db::OpenSpec::byKey(n(stu::stu_nartid), owner_);
    // The id as second key gives lines with equal sort numbers a fixed order.
    spec.order = n(stu::stu_nsort) + QStringLiteral(",") + n(stu::stu_nid);
    s.openTable(n(stu::kTable), kZeilenpuffer, spec);
}

db::DataSession& Seitenzeile::session() const { return kontext_.form.session(); }

// Null without a usable line: no buffer, no current record, or one marked as deleted. The pointer
// is the session's cursor itself, so it follows later moves and does not hold on to this line.
db::Cursor* Seitenzeile::zeile() const {
    db::Cursor* l = session().cursor(kZeilenpuffer);
    return l && !l->eof() && !l->bof() && !l->isDeleted() ? l : nullptr;
}

qint64 Seitenzeile::zeilenId() const { return zeile() ? zeile()->id() : 0; }

void Seitenzeile::waehlen(qint64 id, bool fremdeAufnehmen) {
    db::Cursor* l = session().cursor(kZeilenpuffer);
    if (!l)
        return;
    // The order of the tests matters. Only a line not in the buffer and not fetched before leads
    // to a new query, and pending changes are committed first because the query refills the
    // buffer. If the commit fails, the buffer is left as it is.
    if (fremdeAufnehmen && id != 0 && !l->locateById(id) && !fremdeZeilen_.contains(id) &&
        frame::mivo_tblupdate(session(), kZeilenpuffer, true)) {
        fremdeZeilen_ << id;
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} = ? OR {} IN (", stu::stu_nartid, stu::stu_nid) + db::placeholders(fremdeZeilen_.size()) +
                     QStringLiteral(")");
        spec.params = {owner_};
        for (qint64 f : fremdeZeilen_)
            spec.params << f;
        // The order of the open buffer is taken over so that the lines do not change places.
        spec.order = l->openSpec().order;
        l->requery(spec);
    }
    // An id that cannot be found, such as 0 for none, falls back to the end of the buffer.
    if (!l->locateById(id))
        l->go(l->rowCount());
    const db::Cursor* z = zeile();
    // The starting point for komponenteUebernehmen: what the line held before the user chooses; 0
    // without a line.
    komponenteVorher_ = z ? z->value(n(stu::stu_nuartid)).toInt() : 0;
    if (z)
        letzteMengen_.merken(z->id(), z->value(n(stu::stu_nmenge)).toDecimal());
}

void Seitenzeile::kostenartenAnlegen(QWidget* parent, QTabBar*& seiten, QComboBox*& liste) {
    seiten = new QTabBar(parent);
    seiten->setObjectName(QStringLiteral("Basepageframe1"));
    liste = new QComboBox(parent);
    liste->setObjectName(QStringLiteral("Basecombo4"));
    // Hidden until kostenartenZeigen picks a control; gezeigteKostenart goes by this state.
    liste->hide();
}

void Seitenzeile::kostenartenLaden(QTabBar& seiten, QComboBox& liste, bool& sperre) {
    frame::setStatusText(QStringLiteral("Stücklistengruppen"));
    const frame::AppContext& ctx = frame::appContext();
    const int anzahl = kostenartenAufbauen(session(), owner_, ctx.nav.akt_nwerid, ctx.nav.akt_ckategorie);
    frame::setStatusText(QStringLiteral("Seiten aufbauen"));
    // sperre belongs to the page and is raised only while the controls are refilled, so its
    // handlers can tell these change signals from a user's choice. The cursor kCurGrp is read
    // here, so kostenartenAufbauen has to come before.
    sperre = true;
    kostenartenZeigen(*session().cursor(kCurGrp), anzahl, seiten, liste);
    sperre = false;
}

ui::BaseComboText* Seitenzeile::komponentenbox(QWidget* parent, ui::Binder& binder, bool nichtModal) {
    auto* box = zeilennachschlag(parent, binder, {"artikel", 2, mivo::fields::artikel::art_ckbez, stu::stu_nuartid}, &komponenteGebunden_);
    box->lcheckstate = true;
    box->lnotmodal = nichtModal;
    // Until a line's component kind is known, being bound is the only condition for using the box.
    komponenteDa_ = komponenteGebunden_;
    return box;
}

int Seitenzeile::komponentenartZeigen(QLabel& beschriftung, ui::BaseComboText& box) {
    const db::Cursor* l = zeile();
    // Without a line the kind is looked up for group 0, so that label and box still get a defined
    // state.
    const Komponentenart k = komponentenart(session(), l ? l->value(n(stu::stu_ngrpid)).toInt() : 0);
    beschriftung.setText(k.text);
    komponenteDa_ = komponentenboxEinstellen(box, komponenteGebunden_, k.typ);
    if (l)
        toteVerweiseLoesen(session());
    return k.typ;
}

qint64 Seitenzeile::komponenteUebernehmen(ui::BaseComboText& box, bool einzelneKostenart) {
    db::Cursor* l = zeile();
    if (!l)
        return 0;
    const qint64 neu = box.value();
    const qint64 id = l->id();
    // An emptied box or the same component again is no takeover; the line's id is returned without
    // any change. 0 is kept for a missing line or a refused takeover.
    if (neu == 0 || neu == komponenteVorher_)
        return id;
    if (!bom::komponenteUebernehmen(session(), owner_, id, neu, UebernahmeArt::gitter(einzelneKostenart)).ok) {
        // After a refusal the line is located anew, as the cursor may have moved, and gets its old
        // component back. Changing 5 to 9 and being refused leaves 5 in line and box, and
        // komponenteVorher_ is still 5 for the next try.
        if (db::Cursor* c = session().cursor(kZeilenpuffer); c->locateById(id))
            c->setValue(n(stu::stu_nuartid), db::Value(komponenteVorher_));
        box.Refresh();
        return 0;
    }
    komponenteVorher_ = neu;
    return id;
}

void Seitenzeile::komponenteAnsehen(ui::BaseComboText& box) {
    const db::Cursor* l = zeile();
    // The line is announced and its pending input committed before the box opens its form; 0
    // announces that there is none.
    setKomponentenzeile(l ? l->id() : 0);
    if (l)
        frame::mivo_tblupdate(session(), kZeilenpuffer);
    box.oeffnen();
}

bool Seitenzeile::kostenartUebernehmen(ui::BaseComboText& box) {
    db::Cursor* l = zeile();
    if (!l || !box.changed)
        return false;
    // Cleared at once, so a second call without a new choice returns false. The result is true
    // even if the cost type has no factor; the line's factor then stays as it was.
    box.changed = false;
    if (const auto f = kostenartFaktor(session().database(), box.value()))
        l->setValue(n(stu::stu_nkalk1), db::Value::numeric(*f, 4));
    return true;
}

bool Seitenzeile::mengeVerlassen() {
    const db::Cursor* l = zeile();
    if (!l)
        return false;
    // Works against the quantity that waehlen remembered for this line.
    letzteMengen_.verlassen(session(), *l);
    return true;
}

void Seitenzeile::abmessungenFreigeben(const Abmessungsboxen& b, const Freigabe& g, bool lesen) {
    db::Cursor* l = zeile();
    const struct {
        ui::BaseTextBox* box;
        bool frei;
        const char* feld;
    } boxen[] = {{b.laenge, g.laenge, stu::stu_nhoch}, {b.breite, g.breite, stu::stu_nbreit}, {b.tiefe, g.tiefe, stu::stu_ntief},
                 {b.dicke, g.dicke, stu::stu_ndick},   {b.du, g.du, stu::stu_ndu},             {b.du2, g.du2, stu::stu_ndu2}};
    for (const auto& x : boxen) {
        if (!x.box)
            continue;
        // A box is open only with a current line, a release for its dimension and a page that is
        // not read-only.
        x.box->setEnabled(l && x.frei && !lesen);
        // With gesperrteNullen a locked dimension is set to zero, except the length: a locked
        // width of 12.5 becomes 0, a locked length of 200 stays. Values already zero are not
        // written again, and dimensions without a box are never touched.
        if (l && g.gesperrteNullen && !x.frei && x.box != b.laenge && !l->value(n(x.feld)).toDecimal().isZero())
            l->setValue(n(x.feld), db::Value::numeric(Decimal(), 1));
    }
}

}  // namespace mivo::articles::bom
