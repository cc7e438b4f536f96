#include "app/PurchaseForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/data/StandardHooks.h"
#include "frame/nav/Subsystems.h"
#include "frame/text/Anzahl.h"
#include "masters/EmlMail.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/forms/BestellvorschlagForm.h"
#include "purchase/forms/Registration.h"

#include <QApplication>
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

// bestellvorschlag(zeilen: the marked rows as {artikel, menge}): the proposal dialog before a
// purchase run; answers "ok" and the rows in "curValues". Nothing marked: ok without a dialog,
// the run says so itself.
bool bestellvorschlag(const QVariantMap& args, QVariantMap& answer) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return false;
    std::vector<purchase::VorschlagsArtikel> artikel;
    for (const QVariant& v : args.value(QStringLiteral("zeilen")).toList()) {
        const QVariantMap m = v.toMap();
        const QString menge = m.value(QStringLiteral("menge")).toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        artikel.push_back({m.value(QStringLiteral("artikel")).toLongLong(), db::Decimal::parse(menge).value_or(db::Decimal())});
    }
    answer.insert(QStringLiteral("ok"), false);
    std::vector<purchase::Vorschlagszeile> zeilen = purchase::vorschlagszeilen(*db, frame::appContext().user.nuserlogin, artikel);
    if (zeilen.empty()) {
        answer.insert(QStringLiteral("ok"), true);
        answer.insert(QStringLiteral("curValues"), QVariantList{});
        return true;
    }
    purchase::forms::BestellvorschlagForm form(std::move(zeilen), QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return true;
    answer.insert(QStringLiteral("ok"), true);
    answer.insert(QStringLiteral("curValues"), purchase::alsCurValues(form.zeilen()));
    return true;
}

// BestellvorschlagLöschen(ids: the ticked article rows of the proposal list).
bool bestellvorschlagLoeschen(const QVariantMap& args, QVariantMap&) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return false;
    const QList<qint64> ids = args.value(QStringLiteral("ids")).value<QList<qint64>>();
    if (ids.isEmpty())
        return true;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich %1 löschen").arg(frame::eintraege(ids.size())),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Bestellvorschläge")) != frame::ResultYes)
        return true;
    db::DataSession session(*db);
    frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
    try {
        purchase::vorschlaegeLoeschen(session, std::vector<qint64>(ids.begin(), ids.end()));
    } catch (const db::DbError& e) {
        frame::basemsgbox(QStringLiteral("Die Bestellvorschläge wurden nicht gelöscht.\n%1").arg(e.message()), frame::IconStop,
                          QStringLiteral("Bestellvorschläge"));
        return false;
    }
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

}  // namespace

void registerPurchaseForms() {
    purchase::forms::registerPurchaseFormServices();
    nav::registerSubsystem(QStringLiteral("bestellvorschlag"), bestellvorschlag);
    nav::registerSubsystem(QStringLiteral("BestellvorschlagLöschen"), bestellvorschlagLoeschen);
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
