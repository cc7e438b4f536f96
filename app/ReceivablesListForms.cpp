#include "app/ReceivablesListForms.h"

#include "app/EntryFormSetup.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/main/services/Hauptliste.h"
#include "sales/receivables/forms/RechnungsausgangForm.h"
#include "sales/receivables/forms/ZahlungseingangForm.h"

namespace mivo::app {

namespace {

// The main window's ticks as the dialog's own `curerg` (its id and tick only): the dialog keeps
// its own session, and "Nur ausgewählte Rechnungen" reads the ticked entries there.
void hauptlisteUebernehmen(db::DataSession& session) {
    const db::Cursor* haupt = nav::hauptliste();
    if (!haupt || !haupt->hasField(QStringLiteral("interne_id")) || !haupt->hasField(QStringLiteral("auswahl")))
        return;
    const int id = haupt->fieldIndex(QStringLiteral("interne_id"));
    const int auswahl = haupt->fieldIndex(QStringLiteral("auswahl"));
    db::Cursor& erg = session.createCursor(QStringLiteral("curerg"), {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                                                     {QStringLiteral("interne_id"), db::FieldType::Integer}});
    for (int r = 0; r < haupt->rowCount(); ++r) {
        if (!haupt->isVisible(r))
            continue;
        erg.append();
        erg.setValue(QStringLiteral("auswahl"), db::Value(haupt->value(r, auswahl).toBool()));
        erg.setValue(QStringLiteral("interne_id"), db::Value(qint64(haupt->value(r, id).toInt())));
    }
}

}  // namespace

void registerReceivablesListForms() {
    // rechnungsausgang(nart): 13 (also empty or any other value) or 9013; modal, the lists go
    // to the preview.
    nav::registerEntryForm(QStringLiteral("rechnungsausgang"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("rechnungsausgang");
        auto form = std::make_unique<sales::forms::RechnungsausgangForm>(listDialogSetup(name, sales::forms::RechnungsausgangForm::kTyp),
                                                                         call.args.value(0).toInt());
        hauptlisteUebernehmen(form->session());
        return showEntryForm(std::move(form), true);
    });
    // zahlungseingang: modal; to the preview.
    nav::registerEntryForm(QStringLiteral("zahlungseingang"), [](const nav::EntryFormCall&) {
        const QString name = QStringLiteral("zahlungseingang");
        return showEntryForm(
            std::make_unique<sales::forms::ZahlungseingangForm>(listDialogSetup(name, sales::forms::ZahlungseingangForm::kTyp)),
            true);
    });
}

}  // namespace mivo::app
