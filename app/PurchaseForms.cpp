#include "app/PurchaseForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "masters/EmlMail.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/forms/Registration.h"

#include <QCoreApplication>

namespace mivo::app {

namespace {

// (nid, nkat, nadrid, naufid, naufid2, ltexte, mail item); a value that is no number is refused.
std::optional<purchase::BestellAufruf> aufruf(const QVariantList& args) {
    purchase::BestellAufruf a;
    qint64* zahlen[] = {&a.nid, &a.nkat, &a.nadrid, &a.naufid, &a.naufid2};
    for (int i = 0; i < 5 && i < args.size(); ++i) {
        if (!args.at(i).isValid() || args.at(i).isNull())
            continue;
        bool ok = false;
        *zahlen[i] = args.at(i).toLongLong(&ok);
        if (!ok) {
            frame::basemsgbox(QStringLiteral("Die Bestellung lässt sich mit diesen Angaben nicht öffnen."), frame::IconStop);
            return std::nullopt;
        }
    }
    a.ltexte = args.size() > 5 && args.at(5).toBool();
    return a;
}

}  // namespace

void registerPurchaseForms() {
    purchase::forms::registerPurchaseFormServices();
    nav::registerEntryForm(QStringLiteral("bestell"), [](const nav::EntryFormCall& call) {
        const std::optional<purchase::BestellAufruf> a = aufruf(call.args);
        if (!a)
            return false;
        frame::NavContext& nav = frame::appContext().nav;
        const bool readOnlyBefore = nav.lreadonly;
        nav.lreadonly = readOnlyBefore || call.readOnly;
        // The mail item arrives as a saved .eml file.
        std::unique_ptr<masters::EmlMail> mail;
        if (call.args.size() > 6 && !call.args.at(6).toString().trimmed().isEmpty()) {
            const QString pfad = call.args.at(6).toString().trimmed();
            mail = std::make_unique<masters::EmlMail>();
            if (!mail->laden(pfad)) {
                frame::basemsgbox(QStringLiteral("Die Nachricht %1 lässt sich nicht lesen.").arg(pfad), frame::IconExclamation);
                mail.reset();
            }
        }
        auto form = std::make_unique<purchase::forms::BestellForm>(entryFormSetup(QStringLiteral("bestell"), purchase::forms::BestellForm::kTyp), *a,
                                                                   mail.get());
        nav.lreadonly = readOnlyBefore;
        QObject::connect(form.get(), &purchase::forms::BestellForm::laufBeendet, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return showEntryForm(std::move(form), call.modal);
    });
}

}  // namespace mivo::app
