/*
 * Fills the inner tabs of the article description page only when they are first shown. The
 * constructor adds one empty page per name, and seiteAktivieren is the single path that puts
 * content into a page and refreshes it on later visits. Four pages are built here from controls
 * bound to the form's article cursor or to extra cursors in the form's session; the others are
 * delegated to ContainerSeite. The tab index links the name list, the built flags and the
 * container map, so tabs are hidden and never removed. Edits go into cursors, and no code here
 * writes them to the database.
 */
#include "articles/forms/ArtikelBeschreibungSeiten.h"

#include "articles/ArtikelBeschreibungRegeln.h"
#include "articles/forms/ArtikelSeiten.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "frame/nav/EntryForms.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace stu = mivo::fields::stueckliste;
namespace alk = mivo::fields::artikel_logikal;
namespace arl = mivo::fields::artlief;
namespace ein = mivo::fields::mengeneinheit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// The form's article cursor. Bound controls and direct reads share it, so a value set through the
// cursor needs a refresh of the control that shows it.
const QString kArtikel = QStringLiteral("artikel");
// Session cursor behind the usage grid. verwendungAufbauen creates it and the double-click handler
// reads it, so both must use the same alias.
const QString kCurSt = QStringLiteral("curSt");
// Key path for reading and saving the details checkbox, not a visible label. Changing it makes the
// stored choice of every user unreachable.
const QString kDetailsPfad = QStringLiteral("Artikel->Beschreibung->Stückliste");

// Width and decimals stay 0 where the caller leaves them out, as for the integer columns.
db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0, int stellen = 0) {
    db::FieldMeta f;
    f.name = QString::fromUtf8(name);
    f.type = typ;
    f.width = breite;
    f.decimals = stellen;
    return f;
}

// Formats with four decimals and swaps the point for the decimal comma. The result is for display
// only and goes into unbound labels.
QString flaecheText(const Decimal& a, const Decimal& b) { return flaecheQm(a, b).toString(4).replace('.', ','); }

}  // namespace

// The order here is the tab order and the meaning of every tab index in this class. The texts are
// also compared literally when a page is built, hidden or disabled, so a renamed entry must be
// changed in each of those comparisons too.
const QStringList& ArtikelBeschreibungSeiten::namen() {
    static const QStringList s{QStringLiteral("Details"),       QStringLiteral("Abmessungen"),
                               QStringLiteral("EK-Preise"),     QStringLiteral("VK-Preise"),
                               QStringLiteral("Lagerbestände"), QStringLiteral("Lagerbuchungen"),
                               QStringLiteral("Zusatztext"),    QStringLiteral("Stücklisten"),
                               QStringLiteral("Erlöskonten"),   QStringLiteral("Logikal"),
                               QStringLiteral("Bundesland")};
    return s;
}

ArtikelBeschreibungSeiten::ArtikelBeschreibungSeiten(ui::StandardForm2& form, ArtikelFormStand& stand, QWidget* parent)
    : BasePageFrame(parent), form_(form), kontext_{form, stand} {
    setObjectName(QStringLiteral("seiten"));
    // Every page is filled when first shown, the form's own ones too: most openings never show
    // them, and a hidden page's controls would be styled, measured and laid out all the same.
    seitenSammeln([this] {
        // Tab and flag are appended in the same pass, which keeps gebaut_[i] in step with tab i
        // and namen()[i].
        for (const QString& name : namen()) {
            auto* seite = new QWidget(this);
            auto* l = new QVBoxLayout(seite);
            if (eigeneSeite(name))
                l->setContentsMargins(0, 0, 0, 0);  // the content brings the page's margins
            addTab(seite, name);
            gebaut_ << false;
        }
    });
    // A tab change while the widget is hidden builds nothing, for example the one einrichten may
    // cause before the form appears. showEvent makes up for it with whatever tab is current by
    // then.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible())
            seiteAktivieren(index);
    });
}

// Runs on each showing, not just the first, so the current page is also refreshed when the user
// comes back to it.
void ArtikelBeschreibungSeiten::showEvent(QShowEvent* event) {
    BasePageFrame::showEvent(event);
    seiteAktivieren(currentIndex());
}

// Gives -1 for an unknown name, which seiteAktivieren ignores through its range check.
int ArtikelBeschreibungSeiten::seite(const QString& name) const { return int(namen().indexOf(name)); }

// Parameter erste is a one-based position among the visible tabs, not an index. With "Details" and
// "EK-Preise" removed, 2 skips index 0, counts "Abmessungen" as 1 and selects "VK-Preise" at index
// 3. A value of 0, or one above the number of visible tabs, leaves the selection as it is.
void ArtikelBeschreibungSeiten::einrichten(const QStringList& entfernt, bool lagerAktiv, int erste) {
    for (int i = 0; i < count(); ++i) {
        const QString& name = namen().value(i);
        // Hiding keeps the index of the remaining tabs; removing a tab would shift them against
        // namen() and gebaut_.
        setTabVisible(i, !entfernt.contains(name));
        if (name == QStringLiteral("Lagerbestände") || name == QStringLiteral("Lagerbuchungen"))
            setTabEnabled(i, lagerAktiv);
    }
    // Counting has to wait until the first loop has set the visibility of all tabs.
    int sichtbar = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i) && ++sichtbar == erste) {
            setCurrentIndex(i);
            return;
        }
}

// Returns 0 when the cursor is not open or stands at its end. Callers pass that on as an ordinary
// id to their queries and forms.
qint64 ArtikelBeschreibungSeiten::artikelId() const {
    const db::Cursor* c = form_.session().cursor(kArtikel);
    return c && !c->eof() ? c->value(n(A::art_nid)).toInt() : 0;
}

// Works in two steps: create the content if this is the first visit, then load the data that bound
// controls do not bring along. The second step relies on the first, because the refresh methods
// use member pointers that are set only while the page is built.
void ArtikelBeschreibungSeiten::seiteAktivieren(int index) {
    if (index < 0 || index >= count())
        return;
    const QString name = namen().value(index);
    if (!gebaut_[index]) {
        // Set before building, so a nested activation of the same tab during construction cannot
        // build the page twice.
        gebaut_[index] = true;
        if (eigeneSeite(name)) {
            QWidget* inhalt = eigeneSeiteBauen(name, widget(index));
            widget(index)->layout()->addWidget(inhalt);
            // Controls built after the form's init follow its read-only state.
            if (form_.lreadonly())
                ui::reinitReadOnly(inhalt, true);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            inhalt->show();
        } else {
            // The id must be in the context before the page is constructed with it and activated.
            kontext_.artnid = artikelId();
            auto* inhalt = new ContainerSeite(kontext_, name, name, widget(index));
            widget(index)->layout()->addWidget(inhalt);
            inhalt->show();
            // Only delegated pages enter the map. For the four own pages the lookup on a later
            // visit yields null and the branch is skipped.
            container_.insert(index, inhalt);
            // True marks the first activation; later visits pass false.
            inhalt->aktivieren(true);
        }
    } else if (ArtikelSeite* inhalt = container_.value(index)) {
        inhalt->aktivieren(false);
    }
    // Runs on every visit, so these three pages pick up changes made on other tabs. "Zusatztext"
    // needs no step here, since its one control is bound to the article cursor.
    if (name == QStringLiteral("Stücklisten"))
        verwendungAufbauen();
    else if (name == QStringLiteral("EK-Preise"))
        ekPreiseAktivieren();
    else if (name == QStringLiteral("Logikal"))
        logikalAktivieren();
}

// Must name the same pages as eigeneSeiteBauen. It is asked twice: for the layout margins in the
// constructor and for the choice of builder on first activation.
bool ArtikelBeschreibungSeiten::eigeneSeite(const QString& name) {
    return name == QStringLiteral("Zusatztext") || name == QStringLiteral("Stücklisten") ||
           name == QStringLiteral("EK-Preise") || name == QStringLiteral("Logikal");
}

QWidget* ArtikelBeschreibungSeiten::eigeneSeiteBauen(const QString& name, QWidget* seite) {
    if (name == QStringLiteral("Zusatztext"))
        return zusatztextSeite(seite);
    if (name == QStringLiteral("Stücklisten"))
        return stuecklistenSeite(seite);
    if (name == QStringLiteral("EK-Preise"))
        return ekPreisSeite(seite);
    // "Logikal" is the fallthrough. A name added to eigeneSeite without its own branch above would
    // get this page.
    return logikalSeite(seite);
}

QWidget* ArtikelBeschreibungSeiten::zusatztextSeite(QWidget* seite) {
    auto* w = new QWidget(seite);
    auto* l = new QVBoxLayout(w);
    zusatztext = new ui::BaseEdit(w);
    zusatztext->setObjectName(n(A::art_mzusatz));
    form_.binder().bind(*zusatztext, kArtikel, n(A::art_mzusatz));
    l->addWidget(zusatztext);
    return w;
}

QWidget* ArtikelBeschreibungSeiten::stuecklistenSeite(QWidget* seite) {
    auto* w = new QWidget(seite);
    auto* l = new QVBoxLayout(w);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Dieser Artikel wird in folgenden Stücklisten verwendet"), w));
    kopf->addStretch();
    details = new ui::BaseCheckBox(QStringLiteral("Details anzeigen"), w);
    details->setToolTip(QStringLiteral("Wenn dieser Haken gesetzt ist, wird die Menge und die Positionsnummer aus der "
                                       "jeweiligen Stückliste mit angezeigt."));
    // The setting is stored as text, "1" for on; anything else, including the default "0", leaves
    // the box unchecked.
    details->setChecked(frame::getsetting(QStringLiteral("Details anzeigen"), QStringLiteral("0"), kDetailsPfad)
                            .toString() == QStringLiteral("1"));
    // Uses clicked rather than toggled, so only a user's click saves the setting and rebuilds the
    // list; checking the box in code does neither.
    connect(details, &QCheckBox::clicked, this, [this](bool an) {
        frame::savesetting(QStringLiteral("Details anzeigen"), an ? QStringLiteral("1") : QStringLiteral("0"),
                           kDetailsPfad);
        verwendungAufbauen();
    });
    kopf->addWidget(details);
    l->addLayout(kopf);
    verwendung = new ui::BaseGrid(w);
    verwendung->setObjectName(QStringLiteral("verwendung"));
    verwendung->setReadOnly(true);
    QFont klein = verwendung->font();
    klein.setPointSize(8);
    verwendung->setFont(klein);
    // Reads the target from the cursor's current row, not from the clicked index. An ntyp of 1
    // opens the article form, any other value the bill of material, each with the row's nid. An
    // empty list does nothing.
    connect(verwendung, &QAbstractItemView::doubleClicked, this, [this] {
        const db::Cursor* c = form_.session().cursor(kCurSt);
        if (!c || c->eof())
            return;
        const bool artikel = c->value(QStringLiteral("ntyp")).toInt() == 1;
        nav::openEntryForm({artikel ? QStringLiteral("artikel") : QStringLiteral("stueckliste2"),
                            {c->value(QStringLiteral("nid")).toInt()}, false, false});
    });
    l->addWidget(verwendung);
    return w;
}

// Rebuilds cursor and grid from scratch, because the checkbox changes the set of columns and not
// just the rows. The checkbox is read once, so the fields, the values and the grid columns agree;
// setting pos or menge without their fields would address columns that do not exist.
void ArtikelBeschreibungSeiten::verwendungAufbauen() {
    const bool mitDetails = details->isChecked();
    std::vector<db::FieldMeta> felder{feld("nr", db::FieldType::Character, 20),
                                      feld("revision", db::FieldType::Character, 2),
                                      feld("bezeichnung", db::FieldType::Character, 90)};
    if (mitDetails) {
        felder.push_back(feld("pos", db::FieldType::Character, 20));
        felder.push_back(feld("menge", db::FieldType::Numeric, 14, 3));
    }
    // These two are never shown as grid columns; they carry the target for the double-click.
    felder.push_back(feld("ntyp", db::FieldType::Integer));
    felder.push_back(feld("nid", db::FieldType::Integer));
    db::Cursor& c = form_.session().createCursor(kCurSt, felder);
    for (const Verwendung& v : verwendungsnachweis(form_.session().database(), artikelId(), mitDetails)) {
        c.append();
        c.setValue(QStringLiteral("nr"), v.nr);
        c.setValue(QStringLiteral("revision"), v.revision);
        c.setValue(QStringLiteral("bezeichnung"), v.bezeichnung);
        if (mitDetails) {
            c.setValue(QStringLiteral("pos"), v.pos);
            c.setValue(QStringLiteral("menge"), db::Value::numeric(v.menge, 3));
        }
        c.setValue(QStringLiteral("ntyp"), v.typ);
        c.setValue(QStringLiteral("nid"), v.id);
    }
    // Appending leaves the cursor on the last row, so it goes back to the top before the grid is
    // attached.
    c.first();
    std::vector<ui::GridColumn> spalten{{{}, QStringLiteral("nr"), QStringLiteral("Nr")},
                                        {{}, QStringLiteral("revision"), QStringLiteral("revision")},
                                        {{}, QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")}};
    if (mitDetails) {
        spalten.push_back({{}, QStringLiteral("pos"), QStringLiteral("Pos")});
        spalten.push_back({{}, QStringLiteral("menge"), QStringLiteral("Menge")});
    }
    verwendung->setRecordSource(form_.session(), kCurSt, spalten);
    verwendung->AutoFit();
}

QWidget* ArtikelBeschreibungSeiten::ekPreisSeite(QWidget* seite) {
    auto* w = new QWidget(seite);
    auto* g = new QGridLayout(w);
    // Creates a text box bound to one article field. The field name doubles as the object name,
    // and the price kind is set before binding.
    const auto box = [&](const char* field, ui::PriceKind art) {
        auto* b = new ui::BaseTextBox(w);
        b->setObjectName(n(field));
        b->setPriceKind(art);
        form_.binder().bind(*b, kArtikel, n(field));
        return b;
    };
    g->addWidget(new ui::BaseLabel(QStringLiteral("kalkulat. EK-Preis"), w), 0, 0);
    ekPreis = box(A::art_nek, ui::PriceKind::Purchase);
    ekPreis->setToolTip(QStringLiteral("dieser Preis wird für die Kalkulation benötigt"));
    g->addWidget(ekPreis, 0, 1);
    einheit = new ui::BaseLabel(QStringLiteral("per Stück"), w);
    g->addWidget(einheit, 0, 2);
    g->addWidget(new ui::BaseLabel(QStringLiteral("vom"), w), 0, 3);
    preisDatum = box(A::art_dpreis, ui::PriceKind::None);
    preisDatum->setToolTip(QStringLiteral("dieser Preis wurde zuletzt angepasst am"));
    g->addWidget(preisDatum, 0, 4);
    preisverlauf = new ui::BaseButton(QStringLiteral("..."), w);
    preisverlauf->setToolTip(QStringLiteral("Preisverlauf"));
    // The id is read at the click, not when the page is built, so the button follows the article
    // the form currently shows.
    connect(preisverlauf, &QPushButton::clicked, this,
            [this] { nav::openEntryForm({QStringLiteral("preisverlauf"), {artikelId()}, true, false}); });
    g->addWidget(preisverlauf, 0, 5);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Zuschlag für Verwendung in Stückliste in %"), w), 1, 0, 1, 3);
    ekZuschlag = box(A::art_nekzu, ui::PriceKind::Purchase);
    g->addWidget(ekZuschlag, 1, 3, 1, 2);
    preisStatus = new ui::BaseOptGrp(QStringLiteral("Preis aus letzter Bestellung aktualisieren"), w);
    for (const char* t : {"nach Abfrage", "Ja", "Nein"})
        preisStatus->addOption(QString::fromUtf8(t));
    form_.binder().bind(*preisStatus, kArtikel, n(A::art_npstat));
    g->addWidget(preisStatus, 2, 0, 1, 6);
    ekHinweis = new ui::BaseLabel({}, w);
    ekHinweis->setObjectName(QStringLiteral("ekHinweis"));
    g->addWidget(ekHinweis, 3, 0, 1, 6);
    g->setRowStretch(4, 1);
    g->setColumnStretch(6, 1);
    // A changed price dates itself today.
    const auto datieren = [this] {
        if (db::Cursor* c = form_.session().cursor(kArtikel); c && !c->eof()) {
            c->setValue(n(A::art_dpreis), QDate::currentDate());
            preisDatum->refreshFromCursor();
        }
    };
    connect(ekPreis, &ui::BaseTextBox::userChanged, this, datieren);
    connect(ekZuschlag, &ui::BaseTextBox::userChanged, this, datieren);
    return w;
}

// Decides whether the purchase price may be typed. It is derived when the article has rows in its
// bill of material or a supplier flagged as standard, and then the box is locked and the hint
// names the source.
void ArtikelBeschreibungSeiten::ekPreiseAktivieren() {
    db::Database& db = form_.session().database();
    const qint64 id = artikelId();
    const QString f = db.falseLiteral();
    // The braces are filled by sqlText, %1 by arg, and the question mark is bound as a parameter.
    // Boolean literals come from the database object because their spelling depends on the server.
    const int zeilen = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                             stu::kTable, stu::stu_nartid)
                                     .arg(f),
                                 {id})
                           .toInt();
    const int standard =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = %2 AND \"row_deleted\" = %1",
                              arl::kTable, arl::arl_nartid, arl::arl_lkz)
                      .arg(f, db.trueLiteral()),
                  {id})
            .toInt();
    const db::Cursor* c = form_.session().cursor(kArtikel);
    // An id of 0 means no unit and saves the query. Together with a blank unit name it ends in
    // "per Stück", while a unit named "kg" gives "per kg".
    const qint64 einheitId = c && !c->eof() ? c->value(n(A::art_neinid)).toInt() : 0;
    const QString name =
        einheitId ? db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", ein::ein_cbez, ein::kTable, ein::ein_nid),
                              {einheitId})
                        .toString()
                        .trimmed()
                  : QString();
    einheit->setText(name.isEmpty() ? QStringLiteral("per Stück") : QStringLiteral("per ") + name);
    // The bill of material wins over the supplier: with 3 rows and 1 standard supplier the hint
    // names the bill of material.
    const QString hinweis = zeilen > 0     ? QStringLiteral("EK-Preis ergibt sich aus der Stückliste")
                            : standard > 0 ? QStringLiteral("EK-Preis ergibt sich aus dem Preis des Standard-Lieferanten")
                                           : QString();
    ekHinweis->setText(hinweis);
    ekHinweis->setVisible(!hinweis.isEmpty());
    // Enabled again only if there is no hint and the form is not read-only. This must repeat the
    // read-only test, since it runs after reinitReadOnly and would otherwise unlock the box.
    ekPreis->setEnabled(hinweis.isEmpty() && !form_.lreadonly());
}

QWidget* ArtikelBeschreibungSeiten::logikalSeite(QWidget* seite) {
    auto* w = new QWidget(seite);
    auto* g = new QGridLayout(w);
    const auto box = [&](const char* field) {
        auto* b = new ui::BaseTextBox(w);
        b->setObjectName(n(field));
        form_.binder().bind(*b, kArtikel, n(field));
        return b;
    };
    g->addWidget(new ui::BaseLabel(QStringLiteral("Abwicklung (mm)"), w), 0, 0);
    abwicklung = box(A::art_nabwlng);
    g->addWidget(abwicklung, 0, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Beschichtung (m²)"), w), 0, 2);
    beschichtung = new ui::BaseLabel({}, w);
    beschichtung->setObjectName(QStringLiteral("beschichtung"));
    beschichtung->setToolTip(QStringLiteral("Abwicklung * Länge"));
    g->addWidget(beschichtung, 0, 3);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Sichtbare Fläche (mm)"), w), 1, 0);
    sichtflaeche = box(A::art_nsichtfl);
    g->addWidget(sichtflaeche, 1, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Sichtbare Obferfläche (m²)"), w), 1, 2);
    obflaeche = new ui::BaseLabel({}, w);
    obflaeche->setToolTip(QStringLiteral("Sichtbarefläche * Länge"));
    g->addWidget(obflaeche, 1, 3);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Ausführungen"), w), 2, 0);
    varianten = new ui::BaseGrid(w);
    varianten->setObjectName(QStringLiteral("varianten"));
    g->addWidget(varianten, 3, 0, 1, 4);
    auto* knoepfe = new QHBoxLayout;
    auto* neu = new ui::BaseButton(QStringLiteral("Hinzufügen"), w);
    auto* weg = new ui::BaseButton(QStringLiteral("Löschen"), w);
    connect(neu, &QPushButton::clicked, this, &ArtikelBeschreibungSeiten::varianteHinzufuegen);
    connect(weg, &QPushButton::clicked, this, &ArtikelBeschreibungSeiten::varianteLoeschen);
    knoepfe->addWidget(neu);
    knoepfe->addWidget(weg);
    knoepfe->addStretch();
    g->addLayout(knoepfe, 4, 0, 1, 4);
    connect(abwicklung, &ui::BaseTextBox::userChanged, this, &ArtikelBeschreibungSeiten::logikalAktivieren);
    return w;
}

// Opens the cursor on first use and keeps it afterwards, so rows added or marked as deleted in the
// session are not lost by reading again. The grid is attached anew on each call to show the
// current rows.
void ArtikelBeschreibungSeiten::variantenLesen() {
    const QString alias = n(alk::kTable);
    if (!form_.session().isOpen(alias))
        frame::use_table(form_.session(), alias, alias, n(alk::alk_nartid), artikelId());
    varianten->setRecordSource(form_.session(), alias,
                               {{{}, n(alk::alk_nartid2), QStringLiteral("Artikel2")}});
}

// The two areas are unbound labels, so they are recalculated from the cursor here, both on
// activation and after an edit of the Abwicklung box. The length is the article field art_nbhoch.
// Without a current article the old texts and rows stay.
void ArtikelBeschreibungSeiten::logikalAktivieren() {
    const db::Cursor* c = form_.session().cursor(kArtikel);
    if (!c || c->eof())
        return;
    const Decimal laenge = c->value(n(A::art_nbhoch)).toDecimal();
    beschichtung->setText(flaecheText(laenge, c->value(n(A::art_nabwlng)).toDecimal()));
    obflaeche->setText(flaecheText(laenge, c->value(n(A::art_nsichtfl)).toDecimal()));
    variantenLesen();
}

void ArtikelBeschreibungSeiten::varianteHinzufuegen() {
    const QString alias = n(alk::kTable);
    // Must come first: it makes sure the cursor is open, which the dereference below depends on.
    variantenLesen();
    frame::neuer_datensatz(form_.session(), alias, n(alk::alk_nid));
    db::Cursor& c = *form_.session().cursor(alias);
    // Ties the new row to the article. The second article starts as 0, meaning not chosen yet, and
    // is entered in the grid.
    c.setValue(n(alk::alk_nartid), artikelId());
    c.setValue(n(alk::alk_nartid2), 0);
    logikalAktivieren();
}

void ArtikelBeschreibungSeiten::varianteLoeschen() {
    db::Cursor* c = form_.session().cursor(n(alk::kTable));
    if (!c || c->eof())
        return;
    // Marks the current row in the cursor only; the refresh then attaches the grid again.
    c->markDeleted();
    logikalAktivieren();
}

}  // namespace mivo::articles
