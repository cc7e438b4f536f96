/*
 * Edits one stock place together with its folders and the links to its subordinate places. The
 * place and its links sit in two session cursors tied by id_, and the text boxes, the option group
 * and the check box are bound to the first. Adding and removing work on the link cursor, flag the
 * form as changed and rebuild the table from it; neither method commits. The place record has to
 * be open first, because the link filter and the folder tree both take its id.
 */
#include "stock/inventory/forms/LagerplForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/inventory/Unterplaetze.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::stock::inventory::forms {

namespace P = mivo::fields::lagerplatz;
namespace U = mivo::fields::lagerpl2;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }
const QString kLinks = QStringLiteral("lagerpl2");
}  // namespace

LagerplForm::LagerplForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("lagerpl"));
    setWindowTitle(QStringLiteral("Lagerplatz"));
    const QString alias = n(P::kTable);
    // On failure the constructor returns with geoeffnet_ false and the widget pointers null, so
    // the other methods must not be called then.
    if (!openMainRecord(alias, n(P::lpl_nid), nid, QStringLiteral("Lagerplatz nicht gefunden")))
        return;
    id_ = session().cursor(alias)->id();
    if (nid <= 0)  // a new place is the firm's own until told otherwise
        session().cursor(alias)->setValue(n(P::lpl_nlagart), db::Value(qint64(1)));
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", U::la2_nlagid);
    spec.params = {id_};
    session().openTable(n(U::kTable), kLinks, spec);

    auto* felder = new QGridLayout;
    const auto box = [&](const char* field, int row) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(field));
        binder().bind(*b, alias, n(field));
        felder->addWidget(b, row, 1);
        return b;
    };
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), 0, 0);
    bezeichnung = box(P::lpl_cbez, 0);
    bezeichnung->setMaxLength(50);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Beschreibung"), this), 1, 0);
    beschreibung = box(P::lpl_cbez2, 1);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Lagerplatz-Nr."), this), 2, 0);
    nummer = box(P::lpl_nid, 2);
    // The number is the id of the record itself, to which the links refer, hence shown but not
    // editable.
    nummer->setLocked(true);
    lagerart = new ui::BaseOptGrp(QStringLiteral("Lagerart"), this);
    lagerart->setObjectName(n(P::lpl_nlagart));
    lagerart->addOption(QStringLiteral("Eigenlager"));
    lagerart->addOption(QStringLiteral("Konsilager"));
    lagerart->addOption(QStringLiteral("Mischlager"));
    binder().bind(*lagerart, alias, n(P::lpl_nlagart));
    felder->addWidget(lagerart, 3, 0, 1, 2);
    standard = new ui::BaseCheckBox(QStringLiteral("Standardvorgabe für Lagerbuchungen"), this);
    standard->setObjectName(n(P::lpl_lstd));
    binder().bind(*standard, alias, n(P::lpl_lstd));
    felder->addWidget(standard, 4, 0, 1, 2);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Nummer der Funktionstaste im Scanner"), this), 5, 0);
    scan = box(P::lpl_nscan, 5);
    scan->setLocked(true);
    felder->setColumnStretch(1, 1);

    auto* gruppe = new QGroupBox(QStringLiteral("Untergeordnete Lagerplätze"), this);
    auto* gl = new QVBoxLayout(gruppe);
    unterplaetze = new QTableWidget(0, 1, gruppe);
    unterplaetze->setObjectName(QStringLiteral("unterplaetze"));
    unterplaetze->setHorizontalHeaderLabels({QStringLiteral("Lagerort")});
    unterplaetze->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    unterplaetze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    unterplaetze->setSelectionBehavior(QAbstractItemView::SelectRows);
    gl->addWidget(unterplaetze);
    auto* gk = new QHBoxLayout;
    plus = new QPushButton(QStringLiteral("Hinzufügen"), gruppe);
    plus->setObjectName(QStringLiteral("hinzufuegen"));
    minus = new QPushButton(QStringLiteral("Löschen"), gruppe);
    minus->setObjectName(QStringLiteral("loeschen"));
    gk->addWidget(plus);
    gk->addWidget(minus);
    gk->addStretch(1);
    gl->addLayout(gk);

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(gruppe, 1);
    // rights is moved into the tree and must not be read after this line. Type and place id are
    // set before start(), which receives the folder nkat.
    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->ntype = kTyp;
    ordner->nzuord = id_;
    ordner->start(nkat);
    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 2);
    contentLayout()->addLayout(zeile);

    // An empty answer from the picker turns into nullopt, which hinzufuegen() ignores. Asking is
    // kept apart from adding, so hinzufuegen() also works with an id that did not come from the
    // picker.
    connect(plus, &QPushButton::clicked, this, [this] {
        const auto pick = ui::navigatorPick({kTyp, 0, {}, this});
        hinzufuegen(pick ? std::optional<qint64>(pick->id) : std::nullopt);
    });
    connect(minus, &QPushButton::clicked, this, &LagerplForm::loeschen);
    listeAufbauen();
    resize(720, 540);
    geoeffnet_ = init();
}

void LagerplForm::listeAufbauen() {
    const db::Cursor* c = session().cursor(kLinks);
    // The qualifier picks the free function; the bare name would mean the table member of this
    // class.
    const auto liste = inventory::unterplaetze(session().database(), *c);
    unterplaetze->setRowCount(int(liste.size()));
    for (int r = 0; r < int(liste.size()); ++r) {
        auto* item = new QTableWidgetItem(liste[std::size_t(r)].name);
        // Keeps the zeile value behind the entry, as it need not equal the table row; loeschen()
        // reads it back to tell unterplatzEntfernen() what to remove. The values belong to the
        // cursor as it stands now, so both changing methods rebuild the table afterwards.
        item->setData(Qt::UserRole, liste[std::size_t(r)].zeile);
        unterplaetze->setItem(r, 0, item);
    }
}

void LagerplForm::hinzufuegen(std::optional<qint64> gewaehlt) {
    if (lreadonly() || !gewaehlt || *gewaehlt <= 0)
        return;
    // A non-empty answer is the reason for a refusal; the form is then not flagged as changed and
    // the table stays as it was.
    const QString fehler = unterplatzHinzufuegen(*session().cursor(kLinks), id_, *gewaehlt);
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconStop);
        return;
    }
    setLchangedreally(true);
    listeAufbauen();
}

void LagerplForm::loeschen() {
    if (lreadonly())
        return;
    // Null when no entry is current, as in an empty table.
    const QTableWidgetItem* item = unterplaetze->currentItem();
    if (!item)
        return;
    unterplatzEntfernen(*session().cursor(kLinks), item->data(Qt::UserRole).toInt());
    setLchangedreally(true);
    listeAufbauen();
}

}  // namespace mivo::stock::inventory::forms
