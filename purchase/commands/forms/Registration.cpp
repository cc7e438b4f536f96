/*
 * Gives the purchase form its command column and registers, under their names, the two dialogs
 * that the column's beistellschein() opens. It has to run before a purchase form is built, because
 * the form asks for the column just once, while laying out its pages.
 */
#include "purchase/commands/forms/Registration.h"

#include "frame/nav/EntryForms.h"
#include "purchase/commands/forms/BeistellDialoge.h"
#include "purchase/commands/forms/BestellBefehle.h"
#include "purchase/forms/BestellForm.h"

#include <QApplication>

namespace mivo::purchase::commands::forms {

void registerPurchaseCommandForms() {
    purchase::forms::setBefehlsspalte([](purchase::forms::BestellForm& form) { return new BestellBefehle(form, &form); });
    // (order, folder key): modal; the caller reads what was made from `uebernahmeergebnis`.
    const auto dialog = [](auto erstellen) {
        return [erstellen](const nav::EntryFormCall& call) {
            bool ok = false;
            const qint64 besid = call.args.value(0).toLongLong(&ok);
            if (!ok || besid <= 0)
                return false;
            // The dialog is destroyed on return, so the caller learns only whether it was
            // accepted.
            auto d = erstellen(besid, call.args.value(1).toString());
            return d->exec() == QDialog::Accepted;
        };
    };
    nav::registerEntryForm(QStringLiteral("posueber_beistell"), dialog([](qint64 besid, const QString& ckey) {
                               return std::make_unique<BeistellDialog>(besid, ckey, QApplication::activeWindow());
                           }));
    nav::registerEntryForm(QStringLiteral("ubestell"), dialog([](qint64 besid, const QString& ckey) {
                               return std::make_unique<BeistellListe>(besid, ckey, QApplication::activeWindow());
                           }));
}

}  // namespace mivo::purchase::commands::forms
