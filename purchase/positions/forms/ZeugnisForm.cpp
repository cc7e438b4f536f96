/*
 * Builds the edit form for one `zeugnis` record and hands the work of its buttons and of its save
 * to functions that run on the form's own data session. The constructor opens the record, binds
 * the input fields to its cursor and attaches the folder tree. The handlers later read that cursor
 * again instead of the widgets, so the cursor is the state they share. The linked purchase
 * position appears in an unbound label, which has to be reloaded by hand whenever the link
 * changes.
 */
#include "purchase/positions/forms/ZeugnisForm.h"
#include "purchase/positions/forms/Formfeld.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/positions/Pruefzeugnisse.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/RightsCheck.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>

namespace mivo::purchase::positions::forms {

namespace F = mivo::fields;
namespace Z = F::zeugnis;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The navigator as picker; without it "Auswahl nicht verfügbar" and nothing picked.
std::optional<ui::LookupPick> waehlen(int ntype, const QString& suche, QWidget* parent) {
    return ui::navigatorPick({ntype, 0, suche, parent});
}

}  // namespace

ZeugnisForm::ZeugnisForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("zeugnis"));
    setWindowTitle(QStringLiteral("Prüfzeugnis"));
    titleLabel()->hide();
    const QString alias = n(Z::kTable);
    // If the record cannot be opened, construction stops here: geoeffnet_ stays false and the
    // public widget pointers stay null, so a caller has to ask geoeffnet() before using them.
    if (!openMainRecord(alias, n(Z::zeu_nid), id, QStringLiteral("nicht gefunden")))
        return;
    db::Cursor& c = *session().cursor(alias);
    // A new certificate starts with today's date; an existing one keeps its stored date, even an
    // empty one.
    if (id <= 0)
        c.setValue(n(Z::zeu_ddatum), db::Value(QDate::currentDate()));
    auto* g = new QGridLayout;
    int z = 0;
    // Each call takes the next grid row through z++, so the order of the calls below is the order
    // on screen. Rows added without this helper must advance z themselves, on the last widget of
    // the row.
    const auto feld = [&](const char* text, const char* field, int breite) {
        gebundenesFeld(*this, *g, z++, 0, QString::fromUtf8(text), alias, field, breite, 2);
    };
    g->addWidget(new ui::BaseLabel(QStringLiteral("Lieferant"), this), z, 0);
    lieferant = new ui::BaseComboText(this);
    lieferant->setObjectName(n(Z::zeu_nadrid));
    lieferant->settings.ntype = 1;
    lieferant->settings.ctable = n(F::adresse::kTable);
    lieferant->settings.canzeigefeld = n(F::adresse::adr_cmatch);
    binder().bind(*lieferant, alias, n(Z::zeu_nadrid));
    g->addWidget(lieferant, z++, 1, 1, 2);
    feld("Nr.", Z::zeu_cnr, 200);
    feld("Ausstellungsdatum", Z::zeu_ddatum, 110);
    feld("Aussteller", Z::zeu_caussteller, 300);
    feld("Art", Z::zeu_cart, 200);
    feld("Werkstoff-Nr.", Z::zeu_cwerkstoff, 260);
    feld("Material", Z::zeu_cartikel, 260);
    feld("Restblech-Nr.", Z::zeu_crest, 260);
    feld("Abmessungen", Z::zeu_cabmess, 260);
    feld("Charge", Z::zeu_ccharge, 200);
    feld("Probe", Z::zeu_cprobe, 200);
    feld("Auftrag", Z::zeu_cauftrag, 300);
    feld("Zuschnitt", Z::zeu_czuschnitt, 300);
    // The two memo fields share one layout: the label sits at the top of its cell because the edit
    // box beside it is several lines high.
    for (const auto& [text, field] : {std::pair{"Bemerkungen", Z::zeu_mbem}, std::pair{"Anhänge", Z::zeu_mdatei}}) {
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(text), this), z, 0, Qt::AlignTop);
        auto* e = new ui::BaseEdit(this);
        e->setObjectName(n(field));
        e->setMaximumHeight(70);
        binder().bind(*e, alias, n(field));
        g->addWidget(e, z++, 1, 1, 2);
    }
    auto* bp = new ui::BaseLabel(QStringLiteral("Bestellposition"), this);
    // This hides the caption alone; the label with the number and the buttons are added in either
    // case.
    bp->setVisible(frame::appContext().run.nsystem != 3);
    g->addWidget(bp, z, 0);
    bestellposition = new ui::BaseLabel(QString(), this);
    bestellposition->setObjectName(QStringLiteral("lblBestellposition"));
    g->addWidget(bestellposition, z, 1);
    auto* knoepfe = new QHBoxLayout;
    suchen = new ui::BaseButton(QStringLiteral("..."), this);
    suchen->setObjectName(QStringLiteral("cmdSuchen"));
    suchen->setToolTip(QStringLiteral("Suchen"));
    oeffnen = new ui::BaseButton(QStringLiteral(">"), this);
    oeffnen->setObjectName(QStringLiteral("cmdOeffnen"));
    oeffnen->setToolTip(QStringLiteral("Öffnen"));
    knoepfe->addWidget(suchen);
    knoepfe->addWidget(oeffnen);
    g->addLayout(knoepfe, z++, 2);
    ablegen = new ui::BaseButton(QStringLiteral("in Auftragsordner speichern"), this);
    ablegen->setObjectName(QStringLiteral("cmdAuftragsordner"));
    g->addWidget(ablegen, z++, 1, 1, 2);
    // The three handlers run inside geschuetzt under the form's title, so a new button that
    // touches the database should be connected the same way.
    connect(suchen, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Prüfzeugnis"), [this] { positionSuchen(); }); });
    connect(oeffnen, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Prüfzeugnis"), [this] { positionOeffnen(); }); });
    connect(ablegen, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Prüfzeugnis"), [this] { inAuftragsordner(); }); });

    ordner = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);
    ordner->ntype = kTyp;
    // The tree gets its type and the id of the opened record before start() is called with the
    // folder. The id is taken from the cursor, since the constructor's id may be 0 for a new
    // record.
    ordner->nzuord = c.id();
    ordner->start(nkat);
    auto* zeile = new QHBoxLayout;
    zeile->addLayout(g, 3);
    zeile->addWidget(ordner, 1);
    contentLayout()->addLayout(zeile);
    bestellpositionZeigen();
    resize(820, 620);
    // init() runs last, when the fields are bound and laid out; its result decides whether the
    // form counts as opened.
    geoeffnet_ = init();
}

// Shows the linked position as order number, slash, position number: order 4711 with position 10
// gives "4711/10". The text is emptied when the join finds nothing, as with a link to a deleted
// position. The deleted mark is tested on the position, not on its order.
void ZeugnisForm::bestellpositionZeigen() {
    namespace B = F::bestelldetails;
    namespace S = F::bestell;
    db::Database& database = session().database();
    const qint64 bdtid = session().cursor(n(Z::kTable))->value(n(Z::zeu_nbdtid)).toInt();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT s.{}, p.{} FROM {} p JOIN {} s ON s.{} = p.{} WHERE p.{} = ? AND p.\"row_deleted\" = %1",
                                            S::bes_nextid, B::bdt_npos, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nid)
                                    .arg(database.falseLiteral()),
                                {bdtid});
    bestellposition->setText(q.next() ? q.value(0).toString().trimmed() + QLatin1Char('/') + q.value(1).toString().trimmed() : QString());
}

// Links the certificate to a picked purchase position. Cancelling the picker, or picking something
// without a position, leaves before the question is asked and before anything is linked.
void ZeugnisForm::positionSuchen() {
    db::Cursor& c = *session().cursor(n(Z::kTable));
    // This local holds the supplier id stored in the record and hides the combo box member of the
    // same name. With id 57 the picker gets a filter ending in "= 57"; without a supplier the
    // search text is empty and the picker is not limited.
    const qint64 lieferant = c.value(n(Z::zeu_nadrid)).toInt();
    const std::optional<ui::LookupPick> pick = waehlen(12, lieferant > 0 ? QStringLiteral("filter:%1 = %2").arg(QLatin1String(F::bestell::bes_nadrid)).arg(lieferant) : QString(), this);
    if (!pick || pick->pos <= 0)
        return;
    const bool alle = frame::basemsgbox(QStringLiteral("Haben Sie alle Prüfzeugnisse für diese Position erhalten ?"), frame::ButtonsYesNo | frame::IconQuestion,
                                        QStringLiteral("Zeugnisse erhalten")) == frame::ResultYes;
    zeugnisVerknuepfen(session(), pick->pos, alle);
    // The label is not bound, so it is reloaded separately from the bound fields, which the binder
    // refreshes from the cursor.
    bestellpositionZeigen();
    binder().refresh();
}

void ZeugnisForm::positionOeffnen() {
    const qint64 bdtid = session().cursor(n(Z::kTable))->value(n(Z::zeu_nbdtid)).toInt();
    // Without a linked position the click does nothing.
    if (bdtid > 0)
        nav::openEntryForm({QStringLiteral("position2"), {bdtid}, true});
}

// Files the certificate's documents under the orders named in the record. If that field is blank,
// the user picks an order, whose number is used for this one call and is not written into the
// record. Cancelling the picker files nothing.
void ZeugnisForm::inAuftragsordner() {
    db::Cursor& c = *session().cursor(n(Z::kTable));
    QString auftraege = c.value(n(Z::zeu_cauftrag)).toString().trimmed();
    if (auftraege.isEmpty()) {
        const std::optional<ui::LookupPick> pick = waehlen(11, {}, this);
        if (!pick || pick->id <= 0)
            return;
        namespace A = F::auftrag;
        // The picker returns the order's id, while the filing works with order numbers, so the
        // number is looked up first.
        auftraege = session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid), {pick->id}).toString().trimmed();
    }
    zeugnisInAuftragsordner(session(), frame::getglobsetting(QStringLiteral("documentpath")), auftraege, zeugnisdateien(c.value(n(Z::zeu_mdatei)).toString()));
}

bool ZeugnisForm::beforeSave() {
    // A refusal by zeugnisSpeichern is passed on as false, and in that case the record is not
    // announced as saved.
    if (!zeugnisSpeichern(session(), frame::getglobsetting(QStringLiteral("documentpath"))))
        return false;
    gespeichertMelden(false, session().cursor(n(Z::kTable))->id());
    return true;
}

}  // namespace mivo::purchase::positions::forms
