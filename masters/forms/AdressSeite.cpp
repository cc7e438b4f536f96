/*
 * Builds the main page of the address form: names, address and numbers, six kinds of
 * communication, nine free fields, the contact list and a block of personal data that is created
 * on demand. Controls are bound to session cursors, and edits also set change flags in the shared
 * form state. aktualisieren is the central step that derives labels, visibility and locks from
 * record and state, and handlers that change one of these inputs call it again. Checks on leaving
 * a text box run through eventFilter, which hands each box to its method and holds the focus there
 * when the entry is refused.
 */
#include "masters/forms/AdressSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/WebLinks.h"
#include "masters/AdressSeiteRegeln.h"
#include "masters/AdresseFormStand.h"
#include "masters/Anrufen.h"
#include "masters/forms/Fokusfolge.h"
#include "masters/forms/Subadressen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "frame/nav/EntryForms.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::masters {

namespace A = mivo::fields::adresse;
namespace K = mivo::fields::kommunikation;

namespace {
// Turns the schema's character constants into QString for binder, cursors and object names.
QString f(const char* name) { return QString::fromUtf8(name); }
QString adr() { return f(A::kTable); }
QString komm(int art) { return QStringLiteral("curkomm%1").arg(art); }

// Describes one row of the communication block. The row for kind art sits at index art - 1, and
// the two place texts stand for the values 1 and 2 of kom_nartlfd.
struct KommArt {
    const char* platz1;
    const char* platz2;
    const char* marke;  // nullptr: no mark
    const char* knopf;  // nullptr: no button
};
const std::array<KommArt, 6> kKomm{{
    {"Telefon gesch.", "Telefon gesch.2", "Standard", "Anrufen"},
    {"Telefon privat", "Telefon privat 2", "Standard", "Anrufen"},
    {"Fax", "Fax2", "Standard", nullptr},
    {"Mobiltelefon", "Mobiltelefon2", "Standard", "Anrufen"},
    {"eMail", "eMail2", "Serienemail", "Mail"},
    {"Internetseite", "Internetseite2", nullptr, "Öffnen"},
}};

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }
}  // namespace

AdressSeite::AdressSeite(ui::StandardForm2& form, AdresseFormStand& stand, QWidget* parent)
    : QWidget(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("adressdaten"));
    // The salutation table feeds the combo in baueNamen and the lookup in aktualisieren, so it has
    // to be open before either runs. The session may already have it open.
    if (!form_.session().isOpen(f(mivo::fields::anrede::kTable)))
        form_.session().openTable(f(mivo::fields::anrede::kTable));

    auto* links = new QVBoxLayout;
    links->addWidget(baueNamen());
    links->addWidget(baueKommunikation());
    links->addStretch();

    // The person block above the contacts is made when a salutation first asks for it.
    rechts_ = new QVBoxLayout;
    subadressen = new Subadressen(form_, stand_, this);
    rechts_->addWidget(subadressen, 1);

    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 3);
    oben->addLayout(rechts_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addWidget(baueFreifelder());

    // Comes last because aktualisieren touches controls from each of the blocks built above, the
    // contact list included.
    subadressen->subadressen(0, true);
    aktualisieren();
}

// Makes a text box bound to one field and watched by this page. The event filter is what brings
// its loss of focus to eventFilter, so a box created without this helper gets no check on leaving.
// A maxLength of 0 sets no limit here.
ui::BaseTextBox* AdressSeite::box(const QString& alias, const char* field, int maxLength) {
    auto* b = new ui::BaseTextBox(this);
    b->setObjectName(f(field));
    form_.binder().bind(*b, alias, f(field));
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    b->installEventFilter(this);
    return b;
}

QWidget* AdressSeite::baueNamen() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    g->addWidget(label(QStringLiteral("Anrede :"), w), r, 0);
    anrede = new ui::BaseCombo(w);
    anrede->setObjectName(f(A::adr_canrede));
    anrede->setRowSource(form_.session(), f(mivo::fields::anrede::kTable), f(mivo::fields::anrede::anr_cbez),
                         f(mivo::fields::anrede::anr_cbez));
    form_.binder().bind(*anrede, adr(), f(A::adr_canrede));
    // The salutation decides between person and company layout, so labels, search term rules and
    // the person block have to be worked out anew after a change.
    connect(anrede, &ui::BaseCombo::userChanged, this, [this] {
        adresseGeaendert();
        aktualisieren();
    });
    g->addWidget(anrede, r, 1);
    g->addWidget(label(QStringLiteral("Suchbegriff:"), w), r, 2);
    suchbegriff = box(adr(), A::adr_cmatch);
    suchbegriff->setMinimumWidth(200);
    g->addWidget(suchbegriff, r++, 3);

    firmaLabel = label(QStringLiteral("Firma:"), w);
    firma = label(QString(), w);
    firma->setObjectName(QStringLiteral("firma"));
    g->addWidget(firmaLabel, r, 0);
    g->addWidget(firma, r, 1, 1, 2);
    detailsButton = new QPushButton(QStringLiteral("Details"), w);
    detailsButton->setFocusPolicy(Qt::NoFocus);
    connect(detailsButton, &QPushButton::clicked, this, &AdressSeite::details);
    g->addWidget(detailsButton, r++, 3, Qt::AlignLeft);

    name1Label = label(QString(), w);
    name2Label = label(QString(), w);
    name3Label = label(QString(), w);
    name1 = box(adr(), A::adr_cvname);
    name2 = box(adr(), A::adr_cname);
    name3 = box(adr(), A::adr_czus1);
    // textEdited fires for typing but not for values set by code, so filling the box from the
    // record marks nothing as changed. The rule returns no value when the search term should stay
    // as it is; person_ is read at each keystroke and thus follows the current salutation.
    connect(name1, &QLineEdit::textEdited, this, [this] {
        if (auto s = suchbegriffBeiVorname(person_, name1->text(), name2->text()))
            suchbegriffSetzen(*s);
        adresseGeaendert();
    });
    connect(name2, &QLineEdit::textEdited, this, [this] {
        if (auto s = suchbegriffBeiNachname(person_, name1->text(), name2->text()))
            suchbegriffSetzen(*s);
        adresseGeaendert();
    });
    connect(name3, &QLineEdit::textEdited, this, &AdressSeite::adresseGeaendert);
    for (auto [l, b] : {std::pair{name1Label, name1}, {name2Label, name2}, {name3Label, name3}}) {
        g->addWidget(l, r, 0);
        g->addWidget(b, r++, 1, 1, 3);
    }

    g->addWidget(label(QStringLiteral("Straße :"), w), r, 0);
    strasse = box(adr(), A::adr_cstrasse);
    g->addWidget(strasse, r++, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Länderkürzel/Plz/Ort"), w), r, 0);
    land = box(adr(), A::adr_cland);
    plz = box(adr(), A::adr_cplz);
    ort = box(adr(), A::adr_cort);
    auto* plzZeile = new QHBoxLayout;
    plzZeile->addWidget(land, 1);
    plzZeile->addWidget(plz, 2);
    plzZeile->addWidget(ort, 5);
    g->addLayout(plzZeile, r++, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Postfach PLZ/Nr."), w), r, 0);
    pplz = box(adr(), A::adr_cpplz, 10);
    postfach = box(adr(), A::adr_cpostf);
    auto* pfZeile = new QHBoxLayout;
    pfZeile->addWidget(pplz, 2);
    pfZeile->addWidget(postfach, 5);
    g->addLayout(pfZeile, r++, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Bundesland/Land"), w), r, 0);
    bland = box(adr(), A::adr_cbland);
    landlang = box(adr(), A::adr_clandlang);
    auto* blZeile = new QHBoxLayout;
    blZeile->addWidget(bland, 1);
    blZeile->addWidget(landlang, 1);
    g->addLayout(blZeile, r++, 1, 1, 3);
    // These fields make up the address itself and set address_changed as well as changed. The
    // PO-box number below sets just changed.
    for (ui::BaseTextBox* b : {strasse, land, plz, ort, pplz, bland, landlang})
        connect(b, &QLineEdit::textEdited, this, &AdressSeite::adresseGeaendert);
    connect(postfach, &QLineEdit::textEdited, this, [this] { stand_.changed = true; });

    kdnrLabel = label(QStringLiteral("Adress-Nr."), w);
    g->addWidget(kdnrLabel, r, 0);
    kdnr = box(adr(), A::adr_ckdnr);
    // A typed number is kept at saving instead of a drawn one.
    connect(kdnr, &QLineEdit::textEdited, this, [this] {
        // The -1 records in the form state that the number was typed by hand.
        stand_.nid = -1;
        stand_.changed = true;
    });
    g->addWidget(kdnr, r, 1);
    zentrale = new ui::BaseCheckBox(QStringLiteral("Zentrale"), w);
    zentrale->setFocusPolicy(Qt::NoFocus);
    form_.binder().bind(*zentrale, adr(), f(A::adr_lzentrale));
    connect(zentrale, &ui::BaseCheckBox::userChanged, this, [this] {
        stand_.changed = true;
        aktualisieren();
    });
    g->addWidget(zentrale, r++, 3);
    g->addWidget(label(QStringLiteral("Debitor-Nr"), w), r, 0);
    deb = box(adr(), A::adr_cdeb, 20);
    g->addWidget(deb, r, 1);
    g->addWidget(label(QStringLiteral("Kreditor-Nr"), w), r, 2);
    kred = box(adr(), A::adr_ckred, 20);
    g->addWidget(kred, r++, 3);
    g->addWidget(label(QStringLiteral("UST-ID"), w), r, 0);
    ust = box(adr(), A::adr_cust, 20);
    g->addWidget(ust, r, 1);
    g->addWidget(label(QStringLiteral("Steuer-Nr."), w), r, 2);
    stnr = box(adr(), A::adr_cstnr, 20);
    g->addWidget(stnr, r++, 3);
    lieferantenNr = box(adr(), A::adr_ckdlief, 20);
    kundenNr = box(adr(), A::adr_ckdkund, 20);
    // Labels and boxes alternate, which lets the loop use the index as grid column: 0 and 2 for
    // the labels, 1 and 3 for the boxes. aktualisieren shows or hides the four together.
    hauptFelder_ = {label(QStringLiteral("Lieferanten-Nr. beim Kunden"), w), lieferantenNr,
                    label(QStringLiteral("Kunden-Nr. beim Lieferanten"), w), kundenNr};
    for (int i = 0; i < 4; ++i)
        g->addWidget(hauptFelder_[std::size_t(i)], r, i);
    ++r;
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return w;
}

// Called by aktualisieren the first time a salutation needs the block. Its controls are bound
// late, and the binder refresh at the end of aktualisieren is what fills them from the record.
void AdressSeite::bauePerson() {
    personBlock = new QWidget(this);
    personBlock->setObjectName(QStringLiteral("person"));
    auto* h = new QHBoxLayout(personBlock);
    h->setContentsMargins(0, 0, 0, 0);
    personEtikett = label(QString(), personBlock);
    personEtikett->setObjectName(QStringLiteral("personEtikett"));
    h->addWidget(personEtikett);
    auto* g = new QGridLayout;
    h->addLayout(g, 1);
    // One line of the table below. A null tip means no tooltip, and a max of 0 means no length
    // limit.
    struct Feld {
        const char* caption;
        const char* field;
        const char* tip;
        int max;
    };
    const Feld felder[] = {
        {"Akademischer Grad:", A::adr_cakgr, "Dipl. Ing. / Dipl. Kfm.", 0},
        {"Titel:", A::adr_ctitel, "Dr. / Prof.", 0},
        {"Geburtsdatum:", A::adr_dgeb, nullptr, 0},
        {"Geburtsort:", A::adr_cgebort, nullptr, 0},
        {"Geburtsname:", A::adr_cgebname, nullptr, 50},
        {"Beruf:", A::adr_cberuf, nullptr, 0},
        {"Position:", A::adr_cposition, "Wird in der Ansprechpartnerübersicht angezeigt", 0},
        {"Abteilung:", A::adr_cabteil, nullptr, 0},
        {"Vollmacht:", A::adr_crechtf, "i.A. / i.V. / ppa", 0},
    };
    int r = 0;
    for (const Feld& fd : felder) {
        g->addWidget(label(QString::fromUtf8(fd.caption), personBlock), r, 0);
        ui::BaseTextBox* b = box(adr(), fd.field, fd.max);
        if (fd.tip)
            b->setToolTip(QString::fromUtf8(fd.tip));
        // Compares the pointers, not the text. That works because the table rows were filled from
        // these same constants; a copied string with equal text would not match.
        if (fd.field == A::adr_dgeb)
            geburtsdatum = b;
        if (fd.field == A::adr_cposition)
            position = b;
        g->addWidget(b, r++, 1, 1, 2);
    }
    g->addWidget(label(QStringLiteral("Kinder/Familienstand:"), personBlock), r, 0);
    ui::BaseTextBox* kinder = box(adr(), A::adr_nkinder);
    kinder->setToolTip(QStringLiteral("Anzahl Kinder"));
    g->addWidget(kinder, r, 1);
    auto* familienstand = new ui::BaseCombo(personBlock);
    familienstand->setObjectName(f(A::adr_nstand));
    familienstand->setRowSource({QStringLiteral("ledig"), QStringLiteral("verheir."), QStringLiteral("verwitwet"),
                                 QStringLiteral("geschieden")});
    form_.binder().bind(*familienstand, adr(), f(A::adr_nstand));
    g->addWidget(familienstand, r++, 2);
    g->addWidget(label(QStringLiteral("Nachname:"), personBlock), r, 0);
    ui::BaseTextBox* ehe = box(adr(), A::adr_cname2, 50);
    ehe->setToolTip(QStringLiteral("Nachnahme Ehepartner"));
    g->addWidget(ehe, r++, 1, 1, 2);
    g->addWidget(label(QStringLiteral("Vorname:"), personBlock), r, 0);
    ui::BaseTextBox* eheV = box(adr(), A::adr_cvname2, 50);
    eheV->setToolTip(QStringLiteral("Vorname Ehepartner"));
    g->addWidget(eheV, r++, 1, 1, 2);
    g->setColumnStretch(1, 1);
    // Index 0 places the block above the contact list, which the constructor has already put into
    // this layout. The focus order is then adjusted to the same sequence.
    rechts_->insertWidget(0, personBlock);
    fokusVor(*personBlock, *subadressen);
    // Controls made after the form's init follow its read-only state.
    if (form_.lreadonly())
        ui::reinitReadOnly(personBlock, true);
}

// Builds one row per kind of communication, each bound to its own cursor "curkomm1" to "curkomm6".
// A cursor can hold two places of a kind, and the combo in front selects which one the value box
// shows.
QWidget* AdressSeite::baueKommunikation() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        const int art = i + 1;
        const KommArt& k = kKomm[std::size_t(i)];
        auto* platz = new QComboBox(w);
        platz->setObjectName(QStringLiteral("platz%1").arg(art));
        platz->addItems({QString::fromUtf8(k.platz1), QString::fromUtf8(k.platz2)});
        platz->setFocusPolicy(Qt::NoFocus);
        // activated fires for a choice by the user only. The setCurrentIndex call in aktualisieren
        // therefore does not come back here and switch the place again.
        connect(platz, &QComboBox::activated, this, [this, art](int index) { platzWaehlen(art, index + 1); });
        plaetze[std::size_t(i)] = platz;
        g->addWidget(platz, i, 0);
        ui::BaseTextBox* wert = box(komm(art), K::kom_cwert);
        // box names the control after its field, which would give six boxes the same name, so each
        // gets a numbered one right after.
        wert->setObjectName(QStringLiteral("wert%1").arg(art));
        werte[std::size_t(i)] = wert;
        g->addWidget(wert, i, 1);
        if (k.marke) {
            auto* m = new ui::BaseCheckBox(QString(), w);
            m->setObjectName(QStringLiteral("marke%1").arg(art));
            m->setToolTip(QString::fromUtf8(k.marke));
            m->setFocusPolicy(Qt::NoFocus);
            // For e-mail the mark is the separate field kom_lsemail and the binding alone handles
            // it. The other kinds bind kom_nstan, and a click also runs standardSetzen, which
            // works on the cursor of that kind.
            form_.binder().bind(*m, komm(art), f(art == 5 ? K::kom_lsemail : K::kom_nstan));
            if (art != 5)
                connect(m, &ui::BaseCheckBox::userChanged, this, [this, art, m] { standardSetzen(art, m->isChecked()); });
            marken[std::size_t(i)] = m;
            g->addWidget(m, i, 2);
        }
        if (k.knopf) {
            auto* b = new QToolButton(w);
            b->setText(QString::fromUtf8(k.knopf));
            b->setFocusPolicy(Qt::NoFocus);
            // Kind 5 writes a mail, kind 6 opens the web page, and the remaining kinds with a
            // button place a call. The call handler needs this->wert because the local text box of
            // the same name hides the method.
            if (art == 5)
                connect(b, &QToolButton::clicked, this, &AdressSeite::mailSchreiben);
            else if (art == 6)
                connect(b, &QToolButton::clicked, this, &AdressSeite::webOeffnen);
            else
                connect(b, &QToolButton::clicked, this, [this, art] { anrufen(this->wert(art), suchbegriff->text()); });
            g->addWidget(b, i, 3);
        }
    }
    auto* karte = new QToolButton(w);
    karte->setText(QStringLiteral("Karte"));
    karte->setToolTip(QStringLiteral("Die Adresse mit Google Maps suchen"));
    karte->setFocusPolicy(Qt::NoFocus);
    connect(karte, &QToolButton::clicked, this, &AdressSeite::karteZeigen);
    auto* suche = new QToolButton(w);
    suche->setText(QStringLiteral("Websuche"));
    suche->setToolTip(QStringLiteral("Die Firma mit Google suchen"));
    suche->setFocusPolicy(Qt::NoFocus);
    connect(suche, &QToolButton::clicked, this, &AdressSeite::websuche);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(karte);
    knoepfe->addWidget(suche);
    knoepfe->addStretch();
    g->addLayout(knoepfe, 6, 0, 1, 4);
    g->setColumnStretch(1, 1);
    return w;
}

// Builds nine name and value pairs. Name and value use the same column name, kdz_feld1 to
// kdz_feld9, but different cursors. Text box and list of one field are both bound to the same
// value, and aktualisieren decides which of them is visible.
QWidget* AdressSeite::baueFreifelder() {
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("freifelder"));
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    const QString werteAlias = f(mivo::fields::kdzusatz::kTable);
    const QString namenAlias = QStringLiteral("kdzusatz1");
    for (int i = 0; i < 9; ++i) {
        const QString feld = QStringLiteral("kdz_feld%1").arg(i + 1);
        auto* name = new ui::BaseTextBox(w);
        name->setObjectName(QStringLiteral("feldname%1").arg(i + 1));
        name->setMaxLength(80);
        form_.binder().bind(*name, namenAlias, feld);
        auto* wert = new ui::BaseTextBox(w);
        wert->setObjectName(QStringLiteral("feldwert%1").arg(i + 1));
        form_.binder().bind(*wert, werteAlias, feld);
        connect(wert, &QLineEdit::textEdited, this, [this] { stand_.zf_changed = true; });
        // Names and lists take the focus by click only, so the tab key runs from one value box to
        // the next.
        name->setFocusPolicy(Qt::ClickFocus);
        auto* wahl = new ui::BaseCombo(w);
        wahl->setObjectName(QStringLiteral("feldwahl%1").arg(i + 1));
        wahl->setFocusPolicy(Qt::ClickFocus);
        form_.binder().bind(*wahl, werteAlias, feld);
        connect(wahl, &ui::BaseCombo::userChanged, this, [this] {
            stand_.zf_changed = true;
            aktualisieren();
        });
        auto* bearbeiten = new QToolButton(w);
        bearbeiten->setText(QStringLiteral("…"));
        bearbeiten->setToolTip(QStringLiteral("Auswahl bearbeiten"));
        bearbeiten->setFocusPolicy(Qt::NoFocus);
        bearbeiten->setVisible(!stand_.lpersonal);
        connect(bearbeiten, &QToolButton::clicked, this, [this, n = i + 1] { auswahlBearbeiten(n); });
        feldNamen[std::size_t(i)] = name;
        feldWerte[std::size_t(i)] = wert;
        feldWahl[std::size_t(i)] = wahl;
        // Three fields share a row and each takes four columns. Field 5 has i = 4 and lands in row
        // 1, starting at column 4.
        const int spalte = (i % 3) * 4;
        g->addWidget(name, i / 3, spalte);
        g->addWidget(wert, i / 3, spalte + 1);
        g->addWidget(wahl, i / 3, spalte + 2);
        g->addWidget(bearbeiten, i / 3, spalte + 3);
        g->setColumnStretch(spalte + 1, 1);
    }
    return w;
}

// Works out the page's appearance from the current record and the form state, in an order that
// matters: first the layout from the salutation, then the person block that may have to be built,
// then visibility and locks, and the binder refresh at the end. It can be called repeatedly; the
// person block and the choice lists are built just once here. A missing cursor or one without a
// current row counts as an empty salutation.
void AdressSeite::aktualisieren() {
    db::DataSession& s = form_.session();
    db::Cursor* a = s.cursor(adr());
    const QString anredeText = a && a->position() >= 0 ? a->value(f(A::adr_canrede)).toString().trimmed() : QString();
    QString floskel;
    if (db::Cursor* anr = s.cursor(f(mivo::fields::anrede::kTable))) {
        // The search moves the cursor of the salutation table. Without a hit the former row is
        // restored, provided there was one, and the empty phrase goes into personenLayout.
        const int pos = anr->position();
        const QString cbez = f(mivo::fields::anrede::anr_cbez);
        if (anr->locate([&](const db::Cursor& c) { return c.value(cbez).toString().trimmed() == anredeText; }))
            floskel = anr->value(f(mivo::fields::anrede::anr_cfloskel)).toString();
        else if (pos >= 0)
            anr->go(pos);
    }
    person_ = masters::personenLayout(floskel);
    const NamenBeschriftung n = namenBeschriftung(person_);
    name1Label->setText(n.name1);
    name2Label->setText(n.name2);
    name3Label->setText(n.name3);
    // An address counts as a contact or a branch when either the form state or the stored record
    // says so. With adr_nadrid 17 the company line and its button appear and the partner numbers
    // are hidden.
    const bool kontakt = stand_.nparent > 0 || (a && a->position() >= 0 && a->value(f(A::adr_nadrid)).toInt() > 0);
    const bool filiale = stand_.nzentrale > 0 || (a && a->position() >= 0 && a->value(f(A::adr_nzentrale)).toInt() > 0);
    const bool personSichtbar = personenBlockSichtbar(person_, anredeText, stand_.lpersonal);
    if (personSichtbar && !personBlock)
        bauePerson();
    if (personBlock) {
        personBlock->setVisible(personSichtbar);
        personEtikett->setText(personenBlockEtikett(kontakt, stand_.lpersonal));
    }
    firmaLabel->setText(stand_.firmaIstZentrale ? QStringLiteral("Zentrale") : QStringLiteral("Firma:"));
    firma->setText(stand_.firma);
    // Customer number and the numbers between the business partners belong to main addresses.
    for (QWidget* w : hauptFelder_)
        w->setVisible(!kontakt && !filiale);
    for (QWidget* w : {static_cast<QWidget*>(firmaLabel), static_cast<QWidget*>(firma), static_cast<QWidget*>(detailsButton)})
        w->setVisible(kontakt || filiale);
    detailsButton->setEnabled(!form_.lreadonly());
    // With automatic debtor and creditor numbers both boxes are locked against typing.
    deb->setLocked(stand_.lautodebkred);
    kred->setLocked(stand_.lautodebkred);
    // A free field is typed in its text box or chosen in its list, never both.
    for (int i = 0; i < 9; ++i) {
        // The personal form uses free text throughout. Elsewhere the callback is asked with the
        // field number from 1 to 9, and without a callback the field is free as well.
        const bool frei = stand_.lpersonal || !checkauswahl || checkauswahl(i + 1);
        feldWerte[std::size_t(i)]->setVisible(frei);
        feldWahl[std::size_t(i)]->setVisible(!frei);
    }
    if (!auswahlGebaut_)
        auswahlListenBauen();
    // Brings each place combo in line with the row its cursor stands on: kom_nartlfd 2 selects the
    // second entry, and other values the first.
    for (int art = 1; art <= 6; ++art)
        if (db::Cursor* k = s.cursor(komm(art)); k && k->position() >= 0)
            plaetze[std::size_t(art - 1)]->setCurrentIndex(k->value(f(K::kom_nartlfd)).toInt() == 2 ? 1 : 0);
    subadressen->bereichAktualisieren(person_);
    // Must stay last, since controls created or cursors moved further up would otherwise show old
    // contents.
    form_.binder().refresh();
}

// The entries are passed both as display texts and as values, so the chosen text itself ends up in
// the field. Without a callback the lists are empty.
void AdressSeite::auswahlListenBauen() {
    for (int i = 0; i < 9; ++i) {
        const QStringList eintraege = combosource ? combosource(i + 1) : QStringList{};
        feldWahl[std::size_t(i)]->setRowSource(eintraege, QVariantList(eintraege.begin(), eintraege.end()));
    }
    auswahlGebaut_ = true;
}

// Lets the user edit the choices of field n, through the callback if one is set and otherwise
// through the entry form "kdzusatz2". The lists are refilled before aktualisieren runs because
// that method skips building them once they exist.
void AdressSeite::auswahlBearbeiten(int n) {
    if (opendialog)
        opendialog(n);
    else
        nav::openEntryForm({QStringLiteral("kdzusatz2"), {n, 0}, true, false});
    stand_.freifeldNurAuswahl.reset();  // the edited lists may restrict their fields otherwise now
    auswahlListenBauen();
    aktualisieren();
}

void AdressSeite::adresseGeaendert() {
    stand_.changed = true;
    stand_.address_changed = true;
}

void AdressSeite::suchbegriffSetzen(const QString& text) { suchbegriff->setValue(db::Value(text)); }

QString AdressSeite::wert(int art) const { return werte[std::size_t(art - 1)]->text().trimmed(); }

// The city choice floats over the other controls.
QTreeWidget* AdressSeite::orteListe() {
    if (orte)
        return orte;
    orte = new QTreeWidget(this);
    orte->setObjectName(QStringLiteral("orte"));
    orte->setColumnCount(2);
    orte->setHeaderHidden(true);
    orte->setRootIsDecorated(false);
    orte->hide();
    orte->installEventFilter(this);
    connect(orte, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { orteWaehlen(orte->indexOfTopLevelItem(it)); });
    connect(orte, &QTreeWidget::itemDoubleClicked, this, [this] { orte->hide(); });
    return orte;
}

// Looks up the typed postcode for the country in the land box. One hit fills city and state,
// several hits open the choice list, and no hit leaves the city as it is. It returns true in each
// case, so an unknown postcode does not hold the focus.
bool AdressSeite::plzVerlassen() {
    plz->confirm();
    // Rows of an earlier lookup are removed first; otherwise an emptied or unknown postcode would
    // leave the old cities on screen.
    orteListe()->clear();
    orte->hide();
    const QString eingabe = plz->text().trimmed();
    if (eingabe.isEmpty())
        return true;
    const std::vector<PlzTreffer> treffer = plzSuchen(form_.session().database(), plzLandKuerzel(land->text()), eingabe);
    if (treffer.size() == 1) {
        const PlzTreffer& t = treffer.front();
        ort->setValue(db::Value(t.ort));
        bland->setValue(db::Value(t.bland));
        // An area code "030" puts "030/" into the empty business phone and fax boxes. Numbers
        // already entered stay, and a box whose cursor has no current row is passed over because
        // there is no record to write to.
        if (!t.vorwahl.isEmpty()) {
            // Only the shown business-phone and fax places, and only where empty.
            for (int art : {1, 3})
                if (ui::BaseTextBox* w = werte[std::size_t(art - 1)]; w->isBound() && w->BoundControl::cursor() &&
                                                                       w->BoundControl::cursor()->position() >= 0 && w->text().trimmed().isEmpty())
                    w->setValue(db::Value(t.vorwahl.trimmed() + QLatin1Char('/')));
        }
        adresseGeaendert();
    } else if (treffer.size() > 1) {
        // The previous city may not belong to the new postcode, so the box stays empty until a row
        // is picked.
        ort->setValue(db::Value(QString()));
        for (const PlzTreffer& t : treffer) {
            auto* it = new QTreeWidgetItem(orte, {t.plz, t.ort});
            // The state is not shown in the list but travels with the row, so that orteWaehlen can
            // fill it in without a second lookup.
            it->setData(0, Qt::UserRole, t.bland);
        }
        orte->setCurrentItem(orte->topLevelItem(0));
        // The list is a child of the page and not of the grid cell, so the lower edge of the city
        // box is converted to page coordinates. It is at least 260 pixels wide even under a narrow
        // box.
        const QPoint unter = ort->mapTo(this, QPoint(0, ort->height()));
        orte->setGeometry(unter.x(), unter.y(), std::max(ort->width(), 260), 160);
        orte->show();
        orte->raise();
    }
    return true;
}

// Takes postcode, city and state from the chosen row, so the postcode always fits the city picked.
// A row number outside the list gives a null item and changes nothing.
void AdressSeite::orteWaehlen(int row) {
    QTreeWidgetItem* it = orte ? orte->topLevelItem(row) : nullptr;
    if (!it)
        return;
    plz->setValue(db::Value(it->text(0)));
    ort->setValue(db::Value(it->text(1)));
    bland->setValue(db::Value(it->data(0, Qt::UserRole).toString()));
    adresseGeaendert();
}

bool AdressSeite::landVerlassen() {
    land->confirm();
    if (land->text().trimmed().isEmpty())
        return true;
    // A known abbreviation fills in the country name and also replaces the typed text with the
    // stored spelling. An unknown one stays as typed and is not refused.
    if (const auto l = landNachKuerzel(form_.session().database(), land->text())) {
        landlang->setValue(db::Value(l->name));
        land->setValue(db::Value(l->kuerzel));
    }
    return true;
}

bool AdressSeite::landlangVerlassen() {
    landlang->confirm();
    if (landlang->text().trimmed().isEmpty())
        return true;
    // The reverse direction: the name finds the abbreviation, while the name itself is kept as
    // typed.
    if (const auto l = landNachName(form_.session().database(), landlang->text()))
        land->setValue(db::Value(l->kuerzel));
    return true;
}

// Shared by customer, debtor and creditor number. The check runs before confirm, so a refused
// number is not written to the record.
bool AdressSeite::nummerVerlassen(ui::BaseTextBox* b, int art) {
    const QString nummer = b->text().trimmed();
    const db::Cursor* a = form_.session().cursor(adr());
    // Passing the record's own id keeps its present number from being reported as taken by itself.
    const qint64 eigene = a ? a->id() : 0;
    if (!nummerAnnehmbar(form_.session().database(), Nummernart(art), nummer, eigene)) {
        frame::basemsgbox(kNummerVergeben, frame::IconStop);
        return false;
    }
    return b->confirm();
}

// After an accepted number, the category decides whether it is also entered as creditor or debtor
// number. An emptied number is not copied, so clearing the box leaves the other two as they are.
bool AdressSeite::kundennummerVerlassen() {
    if (!nummerVerlassen(kdnr, int(Nummernart::Kunde)))
        return false;
    const QString nummer = kdnr->text().trimmed();
    if (!nummer.isEmpty()) {
        switch (kundennummerZiel(form_.session().database(), stand_.nkat)) {
        case KundennummerZiel::Kreditor: kred->setValue(db::Value(nummer)); break;
        case KundennummerZiel::Debitor: deb->setValue(db::Value(nummer)); break;
        case KundennummerZiel::Keins: break;
        }
    }
    aktualisieren();
    return true;
}

bool AdressSeite::debitorVerlassen() { return nummerVerlassen(deb, int(Nummernart::Debitor)); }
bool AdressSeite::kreditorVerlassen() { return nummerVerlassen(kred, int(Nummernart::Kreditor)); }

bool AdressSeite::postfachPlzVerlassen() {
    // Tested on the raw text before confirm, so a refused postcode is not written to the record.
    if (!nurZiffern(pplz->text())) {
        frame::basemsgbox(kPostfachPlzNurZiffern, frame::IconExclamation);
        return false;
    }
    if (!pplz->confirm())
        return false;
    return true;
}

void AdressSeite::platzWaehlen(int art, int platz) {
    db::Cursor* k = form_.session().cursor(komm(art));
    if (!k)
        return;
    // The box writes to the row its cursor stands on. Confirming before the switch keeps typed
    // text with the old place; the other way round it would land in the newly chosen one.
    werte[std::size_t(art - 1)]->confirm();
    kommPlatzWaehlen(*k, art, platz);
    aktualisieren();
}

// The mark is set through the cursor, not through the box that was clicked, and the refresh then
// brings the bound controls in line with what the cursor holds.
void AdressSeite::standardSetzen(int art, bool an) {
    if (db::Cursor* k = form_.session().cursor(komm(art))) {
        kommStandardSetzen(*k, an);
        stand_.changed = true;
    }
    form_.binder().refresh();
}

void AdressSeite::mailSchreiben() {
    const QString adresse = wert(5);
    if (!adresse.isEmpty())
        frame::openUrl(QUrl(QStringLiteral("mailto:") + adresse));
}

void AdressSeite::webOeffnen() {
    // webAdresse turns the typed text into the target, and an empty result opens nothing.
    const QString ziel = webAdresse(wert(6));
    if (!ziel.isEmpty())
        frame::openUrl(QUrl::fromUserInput(ziel));
}

void AdressSeite::karteZeigen() {
    // The form is saved first, and a failed save cancels the map.
    if (!form_.saveall())
        return;
    frame::googlemaps(strasse->text().trimmed(), plz->text().trimmed(), ort->text().trimmed());
}

void AdressSeite::websuche() {
    // simplified removes the gaps that empty name parts leave behind, so three blank parts give an
    // empty text and not two spaces.
    const QString text =
        (name1->text().trimmed() + QLatin1Char(' ') + name2->text().trimmed() + QLatin1Char(' ') + name3->text().trimmed())
            .simplified();
    frame::GoogleSearch(text);
}

// Opens the superordinate address. The main address of a contact takes precedence over the head
// office: adr_nadrid 0 with adr_nzentrale 42 opens 42, while 17 with 42 opens 17. With neither set
// nothing happens.
void AdressSeite::details() {
    const db::Cursor* a = form_.session().cursor(adr());
    if (!a || a->position() < 0)
        return;
    const qint64 haupt = a->value(f(A::adr_nadrid)).toInt();
    const qint64 id = haupt > 0 ? haupt : a->value(f(A::adr_nzentrale)).toInt();
    if (id > 0)
        nav::openEntryForm({QStringLiteral("adresse"), {id}, false, false});
}

// Runs before the box handles its own loss of focus. Returning true swallows the event, so the box
// does not process a refused entry; returning false lets it continue normally. On a read-only form
// no check is made.
bool AdressSeite::eventFilter(QObject* watched, QEvent* event) {
    // The city list is watched only to hide it when the user goes elsewhere.
    if (orte && watched == orte && event->type() == QEvent::FocusOut) {
        orte->hide();
        return false;
    }
    if (event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    auto* b = qobject_cast<ui::BaseTextBox*>(watched);
    if (!b || form_.lreadonly())
        return QWidget::eventFilter(watched, event);
    // The focus is still moving while this event is handled, so setting it back has to wait until
    // control returns to the event loop. Naming the box as context drops the call if the box is
    // destroyed in the meantime.
    const auto zurueck = [b] { QTimer::singleShot(0, b, [b] { b->setFocus(); }); };
    // The PO-box postcode is checked before the box writes it, so a refused entry stays typed.
    if (b == pplz) {
        if (!postfachPlzVerlassen()) {
            zurueck();
            return true;
        }
        return false;
    }
    // Boxes left without a change skip lookups and number checks. Merely tabbing through therefore
    // neither overwrites the city nor queries the database.
    if (!b->lChanged())
        return QWidget::eventFilter(watched, event);
    bool ok = true;
    if (b == plz)
        ok = plzVerlassen();
    else if (b == land)
        ok = landVerlassen();
    else if (b == landlang)
        ok = landlangVerlassen();
    else if (b == kdnr)
        ok = kundennummerVerlassen();
    else if (b == deb)
        ok = debitorVerlassen();
    else if (b == kred)
        ok = kreditorVerlassen();
    else if (b == ort && !ort->text().trimmed().isEmpty() && orte)
        orte->hide();
    // Of the methods called above, the three number checks can refuse; postcode and country
    // lookups return true even without a hit.
    if (!ok) {
        zurueck();
        return true;
    }
    return false;
}

}  // namespace mivo::masters
