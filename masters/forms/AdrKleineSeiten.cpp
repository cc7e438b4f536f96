/*
 * Builds the smaller pages of the address form, each a widget around a list, a tree or a group of
 * bound controls. Kategorie, Notizen, Werbematerial and Stellenbeschreibung reload in auffrischen,
 * while Frachtkosten opens its rows once in the constructor. Vertreter, Zusatztext and
 * Liefertermine only register their controls with the form's binder, under the address table and a
 * field name. Pages that keep form_ and stand_ hold them as references, so both must outlive the
 * page.
 */
#include "masters/forms/AdrKleineSeiten.h"

#include "frame/data/RecordAccess.h"
#include "masters/AdresseFormStand.h"
#include "masters/forms/AdresseForm.h"
#include "masters/forms/WichtigeHinweise.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseList.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/KatTreeView.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace mivo::masters {

namespace A = mivo::fields::adresse;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Walks from the item up to its root and prepends each text, so the root comes first: C below B
// below A gives A\B\C. A null item gives an empty text.
QString pfad(const QTreeWidgetItem* item) {
    QStringList teile;
    for (const QTreeWidgetItem* i = item; i; i = i->parent())
        teile.prepend(i->text(0));
    return teile.join(QLatin1Char('\\'));
}

}  // namespace

// ---- Kategorie

AdrKategorie::AdrKategorie(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Kategorie1"));
    auto* layout = new QHBoxLayout(this);
    kattreeview1 = new ui::KatTreeView(form_, ui::loggedInUserRights(), this);
    kattreeview1->setObjectName(QStringLiteral("kattreeview1"));
    baselist1 = new ui::BaseList(this);
    baselist1->setObjectName(QStringLiteral("baselist1"));
    baselist1->setColumns({QStringLiteral("Ordner")});
    layout->addWidget(kattreeview1, 1);
    layout->addWidget(baselist1, 1);
    // A tick set or removed by the user changes an item, which rebuilds the list beside the tree.
    connect(kattreeview1, &QTreeWidget::itemChanged, this, [this] { auffrischen(); });
}

void AdrKategorie::auffrischen() {
    // The tree is started on the first refresh that finds it empty, with its type and assignment
    // set beforehand. Signals are blocked until the end of this block, since items changed while
    // start runs would otherwise call auffrischen again through itemChanged, in the middle of
    // filling.
    if (kattreeview1->nodeCount() == 0) {
        QSignalBlocker still(kattreeview1);
        kattreeview1->ntype = stand_.ntyp;
        kattreeview1->nzuord = stand_.nadrid;
        kattreeview1->start(stand_.nkat);
    }
    baselist1->clear();
    // Visits the nodes of all levels. Only fully checked ones are listed; a partly checked parent
    // is not.
    for (QTreeWidgetItemIterator it(kattreeview1); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            baselist1->addRow({pfad(*it)});
}

// ---- Notizen

const QColor AdrNotizen::kEigene(228, 228, 228);
const QColor AdrNotizen::kVonAnsprechpartner(120, 120, 220);

AdrNotizen::AdrNotizen(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    namespace N = mivo::fields::notizen;
    setObjectName(QStringLiteral("Notizen1"));
    auto* layout = new QVBoxLayout(this);
    // Comes before the grid takes the notizen cursor as its source.
    WichtigeHinweise::notizenOeffnen(form_, stand_.nadrid);
    grid1 = new ui::BaseGrid(this, form_.lreadonly());
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->setRecordSource(form_.session(), n(N::kTable),
                           {{n(N::not_datum), n(N::not_datum), QStringLiteral("Datum")},
                            {n(N::not_cuserkz), n(N::not_cuserkz), QStringLiteral("Kürzel")},
                            {n(N::not_wichtig), n(N::not_wichtig), QStringLiteral("Wichtig"), true},
                            {n(N::not_text), n(N::not_text), QStringLiteral("Notiz")}});
    // Copied into the callback, which therefore compares with the address the page was built for.
    // With address 12, a note of 12 is painted in kEigene and one of 57 in kVonAnsprechpartner.
    const qint64 adresse = stand_.nadrid;
    grid1->cursorModel()->dynamicBackColor = [adresse](const db::Cursor& c, int row) {
        return c.value(row, c.fieldIndex(n(N::not_nadrid))).toInt() != adresse ? kVonAnsprechpartner : kEigene;
    };
    layout->addWidget(grid1);
}

void AdrNotizen::auffrischen() {
    // The model first, so that the grid redraws from current rows.
    grid1->cursorModel()->refresh();
    grid1->refresh();
}

// ---- Werbematerial

AdrWerbematerial::AdrWerbematerial(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Werbematerial1"));
    auto* layout = new QVBoxLayout(this);
    basegrid1 = new ui::BaseGrid(this, true);
    basegrid1->setObjectName(QStringLiteral("basegrid1"));
    layout->addWidget(basegrid1);
}

// Runs the query anew on each refresh and then hands its cursor to the grid, so the select has to
// come first.
void AdrWerbematerial::auffrischen() {
    namespace Z = mivo::fields::matzuordnung;
    namespace M = mivo::fields::material;
    // Braces take table and field names, question marks take the values, here the same address
    // twice. LEFT JOIN keeps an assignment whose material row is missing, with an empty name. A
    // row matching in both address columns still appears once.
    const QString sql = db::sqlText(u"SELECT z.{} AS nr, z.{} AS datum, z.{} AS menge, m.{} AS material FROM {} z "
                                    u"LEFT JOIN {} m ON m.{} = z.{} WHERE z.{} = ? OR z.{} = ? ORDER BY z.{}",
                                    Z::mzu_nid, Z::mzu_ddatum, Z::mzu_nmenge, M::mat_cbez, Z::kTable, M::kTable,
                                    M::mat_nid, Z::mzu_nmatid, Z::mzu_nadrid, Z::mzu_nadrid2, Z::mzu_ddatum);
    // A firm also lists what went to its contacts (their main address is the firm).
    form_.session().select(QStringLiteral("curmaterial"), sql, {stand_.nadrid, stand_.nadrid});
    basegrid1->setRecordSource(form_.session(), QStringLiteral("curmaterial"),
                               {{QStringLiteral("nr"), QStringLiteral("nr"), QStringLiteral("Nr")},
                                {QStringLiteral("datum"), QStringLiteral("datum"), QStringLiteral("Datum")},
                                {QStringLiteral("menge"), QStringLiteral("menge"), QStringLiteral("Menge")},
                                {QStringLiteral("material"), QStringLiteral("material"), QStringLiteral("Material")}});
}

// ---- Stellenbeschreibung

AdrStellenbeschreibung::AdrStellenbeschreibung(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Stellenbeschreibung1"));
    // auffrischen uses both grids without a check, so they have to exist from here on.
    zweiListen(basegrid1, basegrid2);
}

void AdrStellenbeschreibung::auffrischen() {
    namespace T = mivo::fields::aufgaben;
    // One query text serves both grids, run once for type 901 and once for 902. nr is fetched but
    // not displayed.
    const QString sql = db::sqlText(u"SELECT {} AS taetigkeit, {} AS beschreibung, {} AS nr FROM {} WHERE {} = ? AND {} = ?",
                                    T::auf_cbetreff, T::auf_mmemo, T::auf_nid, T::kTable, T::auf_nadrid, T::auf_ntyp);
    const std::pair<ui::BaseGrid*, int> listen[] = {{basegrid1, 901}, {basegrid2, 902}};
    for (const auto& [grid, typ] : listen) {
        // Two aliases, as both grids are on the page together and each needs its own rows.
        const QString alias = typ == 901 ? QStringLiteral("curaufgaben2") : QStringLiteral("curaufgaben3");
        form_.session().select(alias, sql, {stand_.nadrid, typ});
        grid->setRecordSource(form_.session(), alias,
                              {{QStringLiteral("taetigkeit"), QStringLiteral("taetigkeit"), QStringLiteral("Tätigkeit")},
                               {QStringLiteral("beschreibung"), QStringLiteral("beschreibung"), QStringLiteral("Beschreibung")}});
    }
}

// ---- Frachtkosten

AdrFrachtkosten::AdrFrachtkosten(AdresseForm& form, AdresseFormStand& stand, QWidget* parent) : AdrSeitenInhalt(parent) {
    namespace R = mivo::fields::frachtkosten;
    setObjectName(QStringLiteral("Frachtkosten1"));
    auto* layout = new QVBoxLayout(this);
    // Opened before the grid takes it as its source; first puts the cursor on the first row.
    // Neither form nor stand is kept, so the rows belong to the address the page was created for.
    frame::use_table(form.session(), n(R::kTable), n(R::kTable), n(R::fra_nadrid), stand.nadrid).first();
    Basegrid1 = new ui::BaseGrid(this, form.lreadonly());
    Basegrid1->setObjectName(QStringLiteral("Basegrid1"));
    Basegrid1->setRecordSource(form.session(), n(R::kTable),
                               {{n(R::fra_cvon), n(R::fra_cvon), QStringLiteral("Von PLZ")},
                                {n(R::fra_cbis), n(R::fra_cbis), QStringLiteral("Bis PLZ")},
                                {n(R::fra_ngewicht), n(R::fra_ngewicht), QStringLiteral("Bis Gewicht")},
                                {n(R::fra_npreis), n(R::fra_npreis), QStringLiteral("Preis")}});
    layout->addWidget(Basegrid1);
}

// ---- Vertreter

namespace {
// The five representative slots of an address: who, and at what commission.
constexpr const char* kVertreter[] = {A::adr_nvtrid1, A::adr_nvtrid2, A::adr_nvtrid3, A::adr_nvtrid4, A::adr_nvtrid5};
// Parallel to kVertreter: the same index must name the same slot, because the page pairs the two
// by position.
constexpr const char* kProvisionen[] = {A::adr_nprv1, A::adr_nprv2, A::adr_nprv3, A::adr_nprv4, A::adr_nprv5};
}  // namespace

AdrVertreter::AdrVertreter(AdresseForm& form, AdresseFormStand&, QWidget* parent) : AdrSeitenInhalt(parent) {
    setObjectName(QStringLiteral("Vertreter1"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Vertreter"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Provision %"), this), 0, 2);
    for (int i = 1; i <= 5; ++i) {
        layout->addWidget(new QLabel(QStringLiteral("%1.").arg(i), this), i, 0);
        const QString vtr = n(kVertreter[i - 1]);
        const QString prv = n(kProvisionen[i - 1]);
        // Each slot fills one layout row below the captions: i = 3 puts adr_nvtrid3 in column 1
        // and adr_nprv3 in column 2 of row 3.
        for (const QString& feld : {vtr, prv}) {
            auto* box = new ui::BaseTextBox(this);
            box->setObjectName(feld);
            form.binder().bind(*box, n(A::kTable), feld);
            layout->addWidget(box, i, feld == vtr ? 1 : 2);
        }
    }
    // Row 6 lies below the five slots and takes the spare height, which keeps them together at the
    // top.
    layout->setRowStretch(6, 1);
}

// ---- Zusatztext

AdrZusatztext::AdrZusatztext(AdresseForm& form, AdresseFormStand&, QWidget* parent) : AdrSeitenInhalt(parent) {
    setObjectName(QStringLiteral("Zusatztext1"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new ui::BaseEdit(this);
    text->setObjectName(n(A::adr_mzusatz));
    // The page has no load or save of its own; the text is tied to the address record by this
    // binding alone.
    form.binder().bind(*text, n(A::kTable), n(A::adr_mzusatz));
    layout->addWidget(text);
}

// ---- Liefertermine

AdrLiefertermine::AdrLiefertermine(AdresseForm& form, AdresseFormStand&, QWidget* parent) : AdrSeitenInhalt(parent) {
    setObjectName(QStringLiteral("Liefertermine1"));
    auto* layout = new QVBoxLayout(this);
    auto* tage = new QHBoxLayout;
    const char* const namen[7] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    for (int i = 1; i <= 7; ++i) {
        auto* tag = new ui::BaseCheckBox(QString::fromLatin1(namen[i - 1]), this);
        // The field name is built from the day number, Monday 1 to Sunday 7, so Wednesday is
        // adr_ltag3. The order of namen therefore has to follow the numbering of the fields.
        const QString feld = QStringLiteral("adr_ltag%1").arg(i);
        tag->setObjectName(feld);
        form.binder().bind(*tag, n(A::kTable), feld);
        tage->addWidget(tag);
    }
    tage->addStretch(1);
    layout->addWidget(new QLabel(QStringLiteral("Liefertermin an den Tagen:"), this));
    layout->addLayout(tage);
    layout->addWidget(new QLabel(QStringLiteral("Warnhinweis Liefertermin:"), this));
    auto* hinweis = new ui::BaseEdit(this);
    hinweis->setObjectName(n(A::adr_chinweistermin));
    form.binder().bind(*hinweis, n(A::kTable), n(A::adr_chinweistermin));
    layout->addWidget(hinweis, 1);
}

}  // namespace mivo::masters
