/*
 * Builds the button bar of a bill-of-material line page and carries out its clicks. The handlers
 * work on two cursors of the page's session: the buffered `stueckliste`, whose current line is
 * edited, and the list cursor, whose current row decides the laser button and the target box. Most
 * handlers change data through the bill functions and then report the kind of change and a line id
 * to the page with zeilenGeaendert(); a new part goes through komponenteGewaehlt() instead. The
 * target box is refilled by fremdleistungen(), and the page calls zeileGewechselt() when the line
 * changes.
 */
#include "articles/bom/forms/Zeilenknoepfe.h"

#include "articles/ArtikelSpeichern.h"
#include "articles/bom/BaugruppeAktualisieren.h"
#include "articles/bom/Fremdleistungen.h"
#include "articles/bom/Neuteil.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/Zeilenoperationen.h"
#include "articles/bom/forms/Sortieren.h"
#include "articles/bom/forms/Zeilenseite.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeite.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/nav/Subsystems.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kZeilen = QStringLiteral("stueckliste");
}  // namespace

Zeilenknoepfe::Zeilenknoepfe(Zeilenseite& seite, ArtikelSeitenKontext& kontext, bool baum, QWidget* parent)
    : QWidget(parent), seite_(seite), kontext_(kontext), baum_(baum) {
    setObjectName(QStringLiteral("zeilenknoepfe"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    const auto knopf = [&](const char* text, const char* name, const char* tip) {
        auto* b = new ui::BaseButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        if (tip)
            b->setToolTip(QString::fromUtf8(tip));
        h->addWidget(b);
        return b;
    };
    neu = knopf("&Hinzufügen", "Basebutton3", nullptr);
    einfuegen = knopf("&Zeile einfügen", "Basebutton18", nullptr);
    kopie = knopf("&Kopieren", "Basebutton12", nullptr);
    weg = knopf("&Löschen", "Basebutton4", nullptr);
    // With `baum` set, the button carries only an icon, so its caption moves into the tooltip.
    sortierKnopf = knopf(baum ? "" : "&Sortieren", "Basebutton10", baum ? "Sortieren" : nullptr);
    if (baum)
        sortierKnopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    teil = knopf("Neu", "Basebutton14", "Neues Teil");
    baugruppe = knopf("Baugruppe aktualisieren", "Basebutton17", "Aktualisiert die Einzelteile und Sollzeiten der Baugruppen aus den Stammdaten");
    baugruppe->hide();  // shown only by a form configuration script
    laser = knopf("  Laserteil  ", "cmdlaser", nullptr);
    zielLabel = new QLabel(QStringLiteral("Stücklistenteil"), this);
    zielLabel->setObjectName(QStringLiteral("lblfremdleistung"));
    ziel = new QComboBox(this);
    ziel->setObjectName(QStringLiteral("Basecombo5"));
    ziel->setMinimumContentsLength(20);
    h->addWidget(zielLabel);
    h->addWidget(ziel, 1);
    h->addStretch();
    // Label and box stay hidden until fremdleistungen() finds targets for the current line.
    zielLabel->hide();
    ziel->hide();
    const bool lesen = kontext_.form.lreadonly();
    for (ui::BaseButton* b : {neu, einfuegen, kopie, weg, sortierKnopf, teil, baugruppe})
        b->setEnabled(!lesen);

    connect(neu, &QPushButton::clicked, this, [this] { hinzufuegen(false); });
    connect(einfuegen, &QPushButton::clicked, this, [this] { hinzufuegen(true); });
    connect(kopie, &QPushButton::clicked, this, &Zeilenknoepfe::kopieren);
    connect(weg, &QPushButton::clicked, this, &Zeilenknoepfe::loeschen);
    connect(sortierKnopf, &QPushButton::clicked, this, &Zeilenknoepfe::sortieren);
    connect(teil, &QPushButton::clicked, this, &Zeilenknoepfe::neuesTeil);
    connect(baugruppe, &QPushButton::clicked, this, &Zeilenknoepfe::baugruppeAktualisieren);
    connect(laser, &QPushButton::clicked, this, &Zeilenknoepfe::laserteil);
    // `activated` comes from a choice by the user, not from setCurrentIndex(). The item's data is
    // the id of the target line and goes into the current line's buffer.
    connect(ziel, &QComboBox::activated, this, [this](int i) {
        if (fuellen_)
            return;
        db::Cursor* l = seite_.session().cursor(kZeilen);
        if (l && !l->eof() && !l->bof())
            l->setValue(n(stu::stu_nstuid), db::Value(ziel->itemData(i).toLongLong()));
    });
}

// With the setting at "0" the whole target box is rebuilt for the new line. Otherwise only the
// laser button follows the line, and the box keeps its content until the next call of
// fremdleistungen().
void Zeilenknoepfe::zeileGewechselt() {
    if (frame::gettestsetting(QStringLiteral("Fremdleistungen")) == u"0")
        fremdleistungen();
    else if (const db::Cursor* c = seite_.session().cursor(kCurStueckliste))
        laser->setEnabled(!c->eof() && !c->bof() && laserteilMoeglich(seite_.session(), c->value(n(stu::stu_nuartid)).toInt()));
}

// Line changes may have passed without a refill, so the box is brought up to date whenever the bar
// appears.
void Zeilenknoepfe::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fremdleistungen();
}

// Both add buttons end here. `vorZeile` 0 means append, so inserting while no line is current
// behaves like adding. An id of 0 from neueZeile() means no line was created, and the page is not
// told of a change.
void Zeilenknoepfe::hinzufuegen(bool einfuegenVor) {
    db::DataSession& s = seite_.session();
    NeueZeileAufruf a;
    a.owner = seite_.eigner();
    a.grpid = seite_.getgrpid();
    a.vorZeile = einfuegenVor ? seite_.aktuelleZeile() : 0;
    // The overhead of the customer the form was opened for.
    if (const auto* form = dynamic_cast<const ArtikelForm*>(&kontext_.form); form && form->oeffnung().ngk > 0)
        a.ngk = db::Decimal::fromDouble(form->oeffnung().ngk).value_or(db::Decimal());
    const qint64 id = neueZeile(s, a);
    if (id == 0)
        return;
    // An insert without a line to stand in front of adds at the end.
    seite_.zeilenGeaendert(a.vorZeile != 0 ? Zeilenaenderung::Eingefuegt : Zeilenaenderung::Hinzugefuegt, id);
    if (frame::gettestsetting(QStringLiteral("Fremdleistungen")) == u"0")
        fremdleistungen();
}

void Zeilenknoepfe::kopieren() {
    db::DataSession& s = seite_.session();
    const db::Cursor* l = s.cursor(kZeilen);
    if (!l || l->eof() || l->bof())
        return;
    // The copy stands in the bill that holds its source: on the tree page a line of a
    // component's own bill is copied within that bill.
    const qint64 bill = l->value(n(stu::stu_nartid)).toInt();
    // A line without a bill id goes to the page's owner. With owner 12, a line whose stu_nartid is
    // 40 is copied within bill 40, one with 0 into bill 12.
    const qint64 id = zeileKopieren(s, bill != 0 ? bill : seite_.eigner(), l->id());
    if (id == 0)
        return;
    // Takes the page's owner even when the copy went into a component's bill.
    eignerHalten(s, seite_.eigner());
    seite_.zeilenGeaendert(Zeilenaenderung::Kopiert, id);
}

// Order matters: the current line is remembered, the list of deletable lines is built around it,
// the dialog lets the user decide, and only then are the ticked lines deleted. Leaving at the
// dialog or with nothing deleted skips the repositioning and the report to the page.
void Zeilenknoepfe::loeschen() {
    db::DataSession& s = seite_.session();
    // Read before the deletion, since afterwards the cursor may stand elsewhere or the line may be
    // gone.
    const qint64 vorher = seite_.aktuelleZeile();
    seite_.loeschlisteAufbauen(vorher);
    if (frame::loeschen(s, QStringLiteral("Löschen"), false, this))
        return;  // cancelled
    // The tree page leaves the outside work of a deleted line alone.
    if (!zeilenLoeschen(s, seite_.eigner(), angekreuzt(s), !baum_))
        return;
    // The line current before, else the owner's first line.
    if (db::Cursor* l = s.cursor(kZeilen); l && (vorher == 0 || !l->locateById(vorher))) {
        const qint64 owner = seite_.eigner();
        // With no line of the owner left, the cursor goes to rowCount(), one past the last index
        // (5 for rows 0 to 4), so that it does not rest on a line of another bill.
        if (!l->locate([owner](const db::Cursor& k) { return k.value(n(stu::stu_nartid)).toInt() == owner; }))
            l->go(l->rowCount());
    }
    seite_.zeilenGeaendert(Zeilenaenderung::Geloescht, vorher);
    if (!baum_)
        fremdleistungen();
}

// The dialog shares the page's session and so works on the same buffered lines. Its result is not
// evaluated: the page is told `Sortiert` after a cancel as well, with id 0 because no particular
// line is meant.
void Zeilenknoepfe::sortieren() {
    seite_.vorSortieren();
    ui::FormSetup setup;
    setup.database = &seite_.session().database();
    setup.sharedSession = &seite_.session();
    Sortieren dialog(setup, this);
    dialog.exec();
    seite_.zeilenGeaendert(Zeilenaenderung::Sortiert, 0);
}

// Bundles the ways to folders, rights and the article form as callbacks, so that the functions
// creating parts need no knowledge of this bar. The form callback captures `this`, so the result
// must not be used after the bar is destroyed; both callers pass it on directly.
TeilWege Zeilenknoepfe::wege() {
    TeilWege w;
    w.ordner = [](int typ, bool ohneKopie, const OrdnerAntwort& vorgabe) {
        QVariantMap antwort;
        const QVariantMap args = {{QStringLiteral("typ"), typ},
                                  {QStringLiteral("lnocheck"), ohneKopie},
                                  {QStringLiteral("ckey"), vorgabe.ckey},
                                  {QStringLiteral("lverschieben"), true}};
        // A subsystem that does not run counts as an abort: the last member of the answer is true.
        if (!nav::runSubsystem(QStringLiteral("ordner"), args, antwort))
            return OrdnerAntwort{{}, 0, 0, true};
        // A type without folders keeps the preset key and target type with folder 0.
        const int typZiel = antwort.value(QStringLiteral("ntyp_ziel")).toInt();
        // A missing key in the answer reads as 0 or false. If "ntyp_ziel" is missing and the
        // preset type is 3, the result carries type 3 and folder 0.
        return OrdnerAntwort{antwort.value(QStringLiteral("ckey"), vorgabe.ckey).toString(), antwort.value(QStringLiteral("nwohin")).toLongLong(),
                             typZiel != 0 ? typZiel : vorgabe.ntypZiel, antwort.value(QStringLiteral("labort")).toBool()};
    };
    w.berechtigung = [](const QString& key, int recht) { return frame::berechtigung(key, recht); };
    w.artikelform = [this](const ArtikelformAufruf& a) -> qint64 {
        // The host need not be an ArtikelForm. Without one the user gets a message and the caller
        // 0, meaning no article.
        auto* form = dynamic_cast<ArtikelForm*>(&kontext_.form);
        if (!form) {
            frame::nichtVerfuegbar("artikelform", QStringLiteral("Das Artikelformular ist nicht verfügbar."), frame::IconStop);
            return 0;
        }
        return form->zweiteForm(a.artikel, a.ordner, a.art, a.kunde, 0, a.zeile);
    };
    return w;
}

void Zeilenknoepfe::neuesTeil() {
    db::DataSession& s = seite_.session();
    // The `bom::` is required, because the method of the same name hides the free function.
    const qint64 neuesArtikel = bom::neuesTeil(s.database(), kontext_.stand.naufid, wege());
    db::Cursor* l = s.cursor(kZeilen);
    if (neuesArtikel <= 0 || !l || l->eof() || l->bof())
        return;
    // The new article goes into the line and the box first, and the box is marked as changed;
    // komponenteGewaehlt() comes last, so that it finds both in agreement.
    l->setValue(n(stu::stu_nuartid), db::Value(neuesArtikel));
    seite_.komponente().setValue(neuesArtikel);
    seite_.komponente().changed = true;
    seite_.komponenteGewaehlt();
}

// Answering No skips reload and recalculation but still reports `Geaendert` to the page. Only an
// update that returns false leaves the page untouched.
void Zeilenknoepfe::baugruppeAktualisieren() {
    db::DataSession& s = seite_.session();
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich die Baugruppen aktualisieren,\nalle Unterartikel und Sollzeiten werden neu "
                                         "aus den Stammdaten geladen?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Baugruppen aktualisieren")) == frame::ResultYes) {
        if (!baugruppenAktualisieren(s, seite_.eigner()))
            return;  // nothing changed; the page stays as it was
        seite_.neuBerechnen();
    }
    seite_.zeilenGeaendert(Zeilenaenderung::Geaendert, 0);
}

void Zeilenknoepfe::laserteil() {
    db::DataSession& s = seite_.session();
    db::Cursor* l = s.cursor(kZeilen);
    if (!l || l->eof() || l->bof())
        return;
    // Kept because the steps below may move the cursor; the line is found again by this id.
    const qint64 id = l->id();
    // Runs before the laser part function, so that pending edits of the line are handed over
    // first.
    frame::mivo_tblupdate(s, kZeilen);
    const auto* form = dynamic_cast<const ArtikelForm*>(&kontext_.form);
    bom::laserteil(id, l->value(n(stu::stu_nuartid)).toInt(), form ? form->oeffnung().nadrid : 0, wege());
    // If the line no longer exists, nothing is recalculated, yet the page is still told of the
    // change. The price flag must be set before neuBerechnen(), which would otherwise run without
    // it.
    if (l->locateById(id)) {
        seite_.lpreisaktualisieren = true;
        seite_.neuBerechnen();
    }
    seite_.zeilenGeaendert(Zeilenaenderung::Geaendert, id);
    seite_.komponente().setFocus();
}

void Zeilenknoepfe::fremdleistungen() {
    // The line of the line cursor's current row: the grid's signals reach this bar before the page
    // has moved its buffer.
    db::DataSession& s = seite_.session();
    const db::Cursor* liste = s.cursor(kCurStueckliste);
    const bool da = liste && !liste->eof() && !liste->bof();
    const qint64 id = da ? liste->value(n(stu::stu_nid)).toInt() : 0;
    laser->setEnabled(da && laserteilMoeglich(s, liste->value(n(stu::stu_nuartid)).toInt()));
    // Keeps the handler of `ziel` from writing into the line while the box is emptied and
    // refilled.
    fuellen_ = true;
    ziel->clear();
    // No value means the line can have no target, and label and box disappear. An empty list is
    // still a value and shows an empty box.
    const auto ziele = da ? fremdleistungsZiele(s, seite_.eigner(), id) : std::nullopt;
    zielLabel->setVisible(bool(ziele));
    ziel->setVisible(bool(ziele));
    if (ziele) {
        qint64 wert = 0;
        if (const db::Cursor* l = s.cursor(kZeilen))
            for (int r = 0; r < l->rowCount(); ++r)
                if (l->value(r, l->fieldIndex(n(stu::stu_nid))).toInt() == id)
                    wert = l->value(r, l->fieldIndex(n(stu::stu_nstuid))).toInt();
        for (const FremdleistungsZiel& z : *ziele)
            ziel->addItem(z.name, z.stuid);
        // findData() gives -1 when no target matches, which leaves the box without a selection.
        ziel->setCurrentIndex(ziel->findData(wert));
    }
    fuellen_ = false;
}

}  // namespace mivo::articles::bom
