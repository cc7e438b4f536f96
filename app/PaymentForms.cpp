#include "app/PaymentForms.h"

#include "app/EntryFormSetup.h"
#include "frame/dialogs/MessageService.h"
#include "sales/receivables/forms/ZahlungForm.h"

namespace mivo::app {

namespace {
// A missing or empty argument counts as 0; anything else must be a whole number.
std::optional<qint64> zahl(const QVariantList& args, int i) {
    const QVariant v = args.value(i);
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}
}  // namespace

void registerPaymentForms() {
    nav::registerEntryForm(QStringLiteral("zahlungen"), [](const nav::EntryFormCall& call) {
        const auto zah = zahl(call.args, 0), kat = zahl(call.args, 1), adr = zahl(call.args, 2), auf = zahl(call.args, 3);
        if (!zah || !kat || !adr || !auf) {
            frame::basemsgbox(QStringLiteral("Die Zahlung kann mit diesen Angaben nicht geöffnet werden."), frame::IconStop);
            return false;
        }
        return showEntryForm(std::make_unique<sales::ZahlungForm>(entryFormSetup(QStringLiteral("zahlungen"), sales::ZahlungForm::kTyp),
                                                                  *zah, *kat, *adr, *auf),
                             call.modal);
    });
}

}  // namespace mivo::app
