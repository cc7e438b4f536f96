#include "exchange/forms/SaldenlisteForm.h"

#include "exchange/accounting/Saldenliste.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "platform/db/DataSession.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace ac = accounting;

SaldenlisteForm::SaldenlisteForm(const ui::FormSetup& setup, std::vector<qint64> adressen, const QDate& heute, QWidget* parent)
    : StandardForm(setup, parent), adressen_(std::move(adressen)) {
    setObjectName(QStringLiteral("saldenliste"));
    setWindowTitle(QStringLiteral("Saldenliste"));
    drucker = [](const QString& bericht, const report::Rows& rows) {
        output::PrintContext druck;
        output::programmDruckkontext(druck);
        output::ReportData daten;
        daten.rows = &rows;
        output::ReportArgs args;
        args.creport = bericht;
        args.nformat = 0;
        output::prg_report(druck, daten, args);
    };
    const auto [vorVon, vorBis] = ac::saldenZeitraum(heute);
    auto* haupt = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    von = new QDateEdit(vorVon, this);
    von->setObjectName(QStringLiteral("datum1"));
    bis = new QDateEdit(vorBis, this);
    bis->setObjectName(QStringLiteral("datum2"));
    for (QDateEdit* d : {von, bis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    zeile->addWidget(new QLabel(QStringLiteral("Zeitraum"), this));
    zeile->addWidget(von);
    zeile->addWidget(new QLabel(QStringLiteral("bis"), this));
    zeile->addWidget(bis);
    zeile->addStretch();
    haupt->addLayout(zeile);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { abbrechenClick(); });
}

SaldenlisteForm::~SaldenlisteForm() = default;

void SaldenlisteForm::okClick() {
    const report::Rows rows = ac::saldenRows(ac::saldenliste(session().database(), adressen_, von->date(), bis->date()));
    if (drucker)
        drucker(ac::kSaldenBericht, rows);
}

void SaldenlisteForm::abbrechenClick() {
    // The form edits no table: it closes without asking, the caller sees it as cancelled.
    finish(QDialog::Rejected);
}

}  // namespace mivo::exchange::forms
