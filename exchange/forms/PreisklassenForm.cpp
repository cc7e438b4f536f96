#include "exchange/forms/PreisklassenForm.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {
namespace P = fields::preisklassen;
QString n(const char* feld) { return QString::fromLatin1(feld); }
}  // namespace

PreisklassenForm::PreisklassenForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("preisklassen"));
    setWindowTitle(QStringLiteral("Preisklassen"));
    titleLabel()->setText(QStringLiteral("Preisklassen"));
    const QString alias = n(P::kTable);
    frame::use_table(session(), alias);
    setMainCursor(alias);
    autosperr = false;  // the whole table is edited, no single record
    grid = new ui::BaseGrid(this, false);
    grid->setObjectName(QStringLiteral("grdPreisklassen"));
    std::vector<ui::GridColumn> spalten;
    for (const auto& [feld, titel] : {std::pair{P::prk_cbez, "Bezeichnung"}, std::pair{P::prk_nrab, "Rabatt"},
                                      std::pair{P::prk_nzuschlag, "Zuschlag"}, std::pair{P::prk_nstatus, "Status"},
                                      std::pair{P::prk_npreisgew, "PreisKg"}, std::pair{P::prk_crabcode, "RabattCode"},
                                      std::pair{P::prk_npreisflaeche, "Preism2"}})
        spalten.push_back({n(feld), n(feld), QString::fromUtf8(titel)});
    grid->setRecordSource(session(), alias, std::move(spalten));
    grid->setColumnWidth(0, 260);  // the name holds up to 50 characters
    contentLayout()->addWidget(grid);
    const ui::NeuLoeschen knoepfe = ui::neuLoeschen(contentLayout(), this);
    neuKnopf = knoepfe.neu;
    loeschenKnopf = knoepfe.loeschen;
    connect(neuKnopf, &QPushButton::clicked, this, [this] { neu(); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    resize(920, 420);  // all seven columns without scrolling
    geoeffnet_ = init();
}

void PreisklassenForm::neu() {
    frame::neuer_datensatz(session(), n(P::kTable), n(P::prk_nid));
    grid->refresh();
}

void PreisklassenForm::loeschen() {
    db::Cursor* c = session().cursor(n(P::kTable));
    if (!c || c->rowCount() == 0)
        return;
    c->markDeleted();
    grid->refresh();
}

}  // namespace mivo::exchange::forms
