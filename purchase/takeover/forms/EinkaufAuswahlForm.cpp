/*
 * Offers one button for each kind of purchase document and makes the chosen one for the given
 * address and article. The new id goes to `oeffnen_`, and the dialog closes as accepted only when
 * a document was made; otherwise it stays open for another choice.
 */
#include "purchase/takeover/forms/EinkaufAuswahlForm.h"

#include "frame/core/AppContext.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Database.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::purchase::takeover::forms {

EinkaufAuswahlForm::EinkaufAuswahlForm(qint64 adrid, qint64 artid, ArtikelbelegDialoge dialoge, BelegOeffnen oeffnen, QWidget* parent)
    : QDialog(parent), adrid_(adrid), artid_(artid < 0 ? -artid : artid), dialoge_(std::move(dialoge)), oeffnen_(std::move(oeffnen)) {
    setObjectName(QStringLiteral("einkauf_auswahl"));
    setWindowTitle(QStringLiteral("Einkauf"));
    auto* layout = new QVBoxLayout(this);
    const std::pair<const char*, int> wahl[] = {{"Preisanfrage", 1}, {"Bestellung", 0}, {"Materialanfrage", 11}, {"Materialanforderung", 10}};
    for (const auto& [text, art] : wahl) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(text));
        b->setMinimumHeight(32);
        // `gemacht` is set only after `waehlen` has returned, so a call that ends early leaves it
        // false and the dialog open.
        connect(b, &QPushButton::clicked, this, [this, art = art] {
            bool gemacht = false;
            frame::geschuetzt(QStringLiteral("Einkauf"), [&] { gemacht = waehlen(art).has_value(); });
            if (gemacht)
                accept();
        });
        layout->addWidget(b);
    }
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(abbrechen);
}

// Gives none without a tenant database or when `artikelbelegAnlegen` makes nothing; `oeffnen_` is
// then not called.
std::optional<qint64> EinkaufAuswahlForm::waehlen(int art) {
    db::Database* tenant = frame::appContext().tenant.database;
    if (!tenant)
        return std::nullopt;
    const std::optional<qint64> neu = artikelbelegAnlegen(*tenant, artid_, art, adrid_, dialoge_);
    if (neu && oeffnen_)
        oeffnen_(*neu);
    return neu;
}

}  // namespace mivo::purchase::takeover::forms
