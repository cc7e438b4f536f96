/*
 * Edits a purchase position that stands on its own, without a document. The constructor opens the
 * row, builds the bound fields and lets type code 17 decide captions and whether the delivery box
 * shows. A new row stores minus its type code as document id, and verknuepfen() reads that id back
 * to choose what the picker lists. Order and position number are plain labels outside the binding,
 * so verknuepfungZeigen() has to run after each change of the link.
 */
#include "purchase/positions/forms/Position3Form.h"
#include "purchase/positions/forms/Formfeld.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>

namespace mivo::purchase::positions::forms {

namespace F = mivo::fields;
namespace B = F::bestelldetails;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

Position3Form::Position3Form(const ui::FormSetup& setup, qint64 id, int typ, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("bestellpos3"));
    const bool anfrage = typ == 17;
    setWindowTitle(anfrage ? QStringLiteral("Preisanfrage") : QStringLiteral("Bestellung"));
    titleLabel()->hide();
    const QString alias = n(B::kTable);
    // When the record cannot be opened, no widget is made and geoeffnet() stays false.
    if (!openMainRecord(alias, n(B::bdt_nid), id, QStringLiteral("nicht gefunden")))
        return;
    db::Cursor& c = *session().cursor(alias);
    // Type code 17 is stored as -17, the value verknuepfen() tests later. A row that already
    // exists keeps its document id.
    if (id <= 0)
        c.setValue(n(B::bdt_nbesid), db::Value(qint64(-typ)));
    auto* g = new QGridLayout;
    int z = 0;
    // The row counter comes in by reference and moves on with each call, so the order of the calls
    // is the order of the rows on screen.
    const auto feld = [&](QGridLayout* grid, int& zeile, const char* text, const char* field, int breite) {
        gebundenesFeld(*this, *grid, zeile++, 0, QString::fromUtf8(text), alias, field, breite);
    };
    // The parameter typ is the kind of lookup and hides the constructor's type code inside this
    // lambda.
    const auto nachschlagen = [&](QGridLayout* grid, int& zeile, const char* text, const char* field, int typ, const char* table, const char* shown) {
        // The grid g has no parent widget until contentLayout() takes it at the end. What is
        // created without parent here gets the form as parent then; the boxes of lg belong to the
        // group box from the start.
        grid->addWidget(new ui::BaseLabel(QString::fromUtf8(text), grid->parentWidget()), zeile, 0);
        auto* b = new ui::BaseComboText(grid->parentWidget());
        b->setObjectName(n(field));
        b->settings.ntype = typ;
        b->settings.ctable = n(table);
        b->settings.canzeigefeld = n(shown);
        binder().bind(*b, alias, n(field));
        grid->addWidget(b, zeile++, 1, 1, 2);
        return b;
    };
    g->addWidget(new ui::BaseLabel(QStringLiteral("Material"), this), z, 0, Qt::AlignTop);
    auto* text = new ui::BaseEdit(this);
    text->setObjectName(n(B::bdt_mpos));
    binder().bind(*text, alias, n(B::bdt_mpos));
    g->addWidget(text, z++, 1, 1, 2);
    feld(g, z, "Menge / Anzahl", B::bdt_nmenge, 110);
    feld(g, z, "Preis", B::bdt_npreis, 110);
    erledigt = new ui::BaseCheckBox(anfrage ? QStringLiteral("angefragt") : QStringLiteral("bestellt"), this);
    erledigt->setObjectName(n(B::bdt_lerledigt));
    binder().bind(*erledigt, alias, n(B::bdt_lerledigt));
    g->addWidget(erledigt, z++, 1);
    feld(g, z, "Datum", B::bdt_ddatum, 110);
    zustaendig = nachschlagen(g, z, "Zuständig", B::bdt_nperid, 8, F::person::kTable, F::person::per_cname);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Auftrags-Nr."), this), z, 0);
    auftragsnr = new ui::BaseLabel(QString(), this);
    auftragsnr->setObjectName(QStringLiteral("lblAuftragsnr"));
    g->addWidget(auftragsnr, z, 1);
    link = new ui::BaseButton(QStringLiteral("..."), this);
    link->setObjectName(QStringLiteral("cmdVerknuepfen"));
    link->setToolTip(QStringLiteral("von vorhandener Position kopieren"));
    g->addWidget(link, z++, 2);
    g->addWidget(new ui::BaseLabel(QStringLiteral("PositionsNr"), this), z, 0);
    positionsnr = new ui::BaseLabel(QString(), this);
    positionsnr->setObjectName(QStringLiteral("lblPositionsnr"));
    g->addWidget(positionsnr, z++, 1);
    auto* box = new QGroupBox(this);
    lieferung = box;
    auto* lg = new QGridLayout(box);
    int lz = 0;
    lagerort = nachschlagen(lg, lz, "Lagerort", B::bdt_nlplid, 7, F::lagerplatz::kTable, F::lagerplatz::lpl_cbez);
    feld(lg, lz, "Liefermenge", B::bdt_nmenge2, 110);
    feld(lg, lz, "geliefert am ", B::bdt_dldate2, 110);
    feld(lg, lz, "LS-Nr.", B::bdt_clsnr, 200);
    // The delivery fields are only hidden for a price request. They exist and stay bound, so the
    // pointers are valid for both kinds.
    box->setVisible(!anfrage);
    g->addWidget(box, z++, 0, 1, 3);
    contentLayout()->addLayout(g);
    connect(link, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Position"), [this] { verknuepfen(); }); });
    verknuepfungZeigen();
    resize(560, 460);
    geoeffnet_ = init();
}

void Position3Form::verknuepfungZeigen() {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    db::Database& database = session().database();
    const qint64 adtid = session().cursor(n(B::kTable))->value(n(B::bdt_nadtid)).toInt();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT a.{}, d.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE d.{} = ?", A::auf_cfaufnr, D::adt_npos, D::kTable,
                                            A::kTable, A::auf_nid, D::adt_naufid, D::adt_nid),
                                {adtid});
    // Without a link, or when the sales position or its order is not found, the join gives no row
    // and both labels are emptied.
    const bool da = q.next();
    auftragsnr->setText(da ? q.value(0).toString().trimmed() : QString());
    positionsnr->setText(da ? q.value(1).toString().trimmed() : QString());
}

void Position3Form::verknuepfen() {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    db::Cursor& c = *session().cursor(n(B::kTable));
    // The customer comes from the order the position is linked to now. It narrows the picker to
    // that customer's documents; without a customer the search text stays empty and the picker
    // opens unfiltered.
    const qint64 kunde = session()
                             .database()
                             .scalar(db::sqlText(u"SELECT a.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE d.{} = ?", A::auf_nadrid, D::kTable, A::kTable,
                                                 A::auf_nid, D::adt_naufid, D::adt_nid),
                                     {c.value(n(B::bdt_nadtid)).toInt()})
                             .toLongLong();
    ui::LookupPickRequest r;
    // A document id of -17 marks a price request and leads to kind 10, other ids to kind 11.
    r.ntype = c.value(n(B::bdt_nbesid)).toInt() == -17 ? 10 : 11;
    r.searchText = kunde > 0 ? QStringLiteral("filter:%1 = %2").arg(QLatin1String(A::auf_nadrid)).arg(kunde) : QString();
    r.parent = this;
    const std::optional<ui::LookupPick> pick = ui::navigatorPick(r);
    // The link needs a position, so a pick that names only a document is ignored.
    if (!pick || pick->pos <= 0)
        return;
    // The new link is committed at once and for this row alone; it does not wait for the form's
    // OK.
    c.setValue(n(B::bdt_nadtid), db::Value(pick->pos));
    if (!session().commit(c, db::CommitScope::CurrentRow))
        frame::basemsgbox(QStringLiteral("Datensatz wurde nicht gespeichert"), frame::IconStop);
    // The labels are not bound, so the binder's refresh alone would leave the old numbers
    // standing.
    verknuepfungZeigen();
    binder().refresh();
}

}  // namespace mivo::purchase::positions::forms
