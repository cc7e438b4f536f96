#include "masters/forms/AdrAnschriften.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "masters/AdresseFormStand.h"
#include "masters/Lieferanschriften.h"
#include "masters/Postanschrift.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::masters {

namespace S = mivo::fields::anschrift;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

}  // namespace

const QString AdrAnschriften::kNeuFrage = QStringLiteral(
    "Sie haben die Anschrift geändert,möchten Sie auch die Standard-Postanschrift neu erzeugen lassen ?");

AdrAnschriften::AdrAnschriften(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Anschriften1"));
    frame::use_table(form_.session(), n(S::kTable), n(S::kTable), n(S::ans_nadrid), stand_.nadrid);
    auto* layout = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Postanschrift:"), this));
    block = new ui::BaseEdit(this);
    block->setObjectName(n(S::ans_mans));
    links->addWidget(block, 1);
    layout->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Lieferanschriften, Suche:"), this));
    suche = new QLineEdit(this);
    suche->setObjectName(QStringLiteral("suche"));
    kopf->addWidget(suche, 1);
    anzahl = new QLabel(this);
    anzahl->setObjectName(QStringLiteral("anzahl"));
    kopf->addWidget(anzahl);
    rechts->addLayout(kopf);
    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grdLieferans"));
    grid->verticalHeader()->setDefaultSectionSize(70);
    rechts->addWidget(grid, 1);
    layout->addLayout(rechts, 2);
    connect(suche, &QLineEdit::textChanged, this, [this] { lieferans(); });
}

void AdrAnschriften::auffrischen() {
    db::Cursor& c = *form_.session().cursor(n(S::kTable));
    if (!c.locate([&](const db::Cursor& k) {
            return k.value(n(S::ans_nadrid)).toInt() == stand_.nadrid && k.value(n(S::ans_nstans)).toInt() == 0;
        })) {
        frame::neuer_datensatz(form_.session(), n(S::kTable), n(S::ans_nid));
        c.setValue(n(S::ans_nadrid), db::Value(stand_.nadrid));
        c.setValue(n(S::ans_nstans), db::Value(0));
        c.setValue(n(S::ans_lsbrief), db::Value(true));
    }
    setUpdatesEnabled(false);
    bool neu = c.value(n(S::ans_mans)).toString().trimmed().isEmpty();
    if (!neu && stand_.address_changed && !form_.lreadonly())
        neu = frame::basemsgbox(kNeuFrage, frame::ButtonsYesNo | frame::IconQuestion,
                                QStringLiteral("Postanschrift neu")) == frame::ResultYes;
    if (neu && !form_.lreadonly()) {
        QString text, anrede;
        postanschrift(form_.session(), text, anrede);
        c.setValue(n(S::ans_mans), db::Value::memo(text));
        c.setValue(n(S::ans_cbranrede), db::Value(anrede));
    }
    // Asked once: "No" keeps the stored block and is not asked again.
    stand_.address_changed = false;
    form_.titelSetzen();
    form_.binder().bind(*block, n(S::kTable), n(S::ans_mans));
    form_.binder().refresh();
    lieferans();
    setUpdatesEnabled(true);
}

void AdrAnschriften::lieferans() {
    const int zeilen = lieferanschriftenLaden(form_.session(), stand_.nadrid, suche->text());
    grid->setRecordSource(form_.session(), kLieferAnsCursor,
                          {{QStringLiteral("adresse"), QStringLiteral("adresse"), QStringLiteral("Adresse")},
                           {QStringLiteral("anschrift"), QStringLiteral("anschrift"), QStringLiteral("Anschrift")},
                           {QStringLiteral("ort"), QStringLiteral("ort"), QStringLiteral("Ort")},
                           {QStringLiteral("land"), QStringLiteral("land"), QStringLiteral("Land")}});
    anzahl->setText(QStringLiteral("Anzahl : %1").arg(zeilen));
}

}  // namespace mivo::masters
