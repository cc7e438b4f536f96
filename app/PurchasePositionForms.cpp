#include "app/PurchasePositionForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/ArtikelForm.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "masters/forms/OrdnerForm.h"
#include "purchase/positions/Artikelanlage.h"
#include "purchase/positions/forms/AufteilForm.h"
#include "purchase/positions/forms/Position3Form.h"
#include "purchase/positions/forms/PositionForm.h"
#include "purchase/positions/forms/SchnellerfassungForm.h"
#include "purchase/positions/forms/SerialsForm.h"
#include "purchase/positions/forms/SeriennrForm.h"
#include "purchase/positions/forms/TeillieferForm.h"
#include "purchase/positions/forms/ZeugnisForm.h"
#include "sales/positions/editor/PositionDienste.h"

#include <QApplication>

namespace mivo::app {

namespace {

namespace P = purchase::positions::forms;

qint64 zahl(const nav::EntryFormCall& call, int i) { return call.args.value(i).toLongLong(); }

}  // namespace

void registerPurchasePositionForms() {
    nav::registerEntryForm(QStringLiteral("position2"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<P::PositionForm>(entryFormSetup(QStringLiteral("position2"), P::PositionForm::kTyp), zahl(call, 0), zahl(call, 1),
                                                               zahl(call, 2)),
                             call.modal);
    });
    // The quick entry of a document's positions (document), modal after the document's save.
    nav::registerEntryForm(QStringLiteral("preisvergleich"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<P::SchnellerfassungForm>(entryFormSetup(QStringLiteral("preisvergleich"), P::SchnellerfassungForm::kTyp),
                                                                       zahl(call, 0)),
                             true);
    });
    // The split of a position over the sales positions it serves (position, document[, the
    // quantity the editor holds]).
    nav::registerEntryForm(QStringLiteral("bdtaufteil"), [](const nav::EntryFormCall& call) {
        std::optional<db::Decimal> menge;
        if (call.args.size() > 2 && !call.args.at(2).toString().trimmed().isEmpty())
            menge = db::Decimal::parse(call.args.at(2).toString().trimmed());
        return showEntryForm(std::make_unique<P::AufteilForm>(listDialogSetup(QStringLiteral("bdtaufteil"), P::AufteilForm::kTyp), zahl(call, 0),
                                                              zahl(call, 1), menge),
                             true);
    });
    nav::registerEntryForm(QStringLiteral("teilliefer"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<P::TeillieferForm>(entryFormSetup(QStringLiteral("teilliefer"), 12), zahl(call, 0), call.args.value(1).toBool()),
                             true);
    });
    nav::registerEntryForm(QStringLiteral("teilliefer2"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<P::Teillieferung2Form>(entryFormSetup(QStringLiteral("teilliefer2"), 12), zahl(call, 0), zahl(call, 1)), true);
    });
    nav::registerEntryForm(QStringLiteral("serials"), [](const nav::EntryFormCall& call) {
        const db::Decimal menge = db::Decimal::parse(call.args.value(1).toString()).value_or(db::Decimal());
        return showEntryForm(std::make_unique<P::SerialsForm>(listDialogSetup(QStringLiteral("serials"), 12), zahl(call, 0), menge), true);
    });
    nav::registerEntryForm(QStringLiteral("zeugnis"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<P::ZeugnisForm>(entryFormSetup(QStringLiteral("zeugnis"), P::ZeugnisForm::kTyp), zahl(call, 0), zahl(call, 1)),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("position3"), [](const nav::EntryFormCall& call) {
        const int typ = frame::appContext().nav.akt_ntyp;
        return showEntryForm(std::make_unique<P::Position3Form>(entryFormSetup(QStringLiteral("position3"), typ), zahl(call, 0), typ), call.modal);
    });
    nav::registerEntryForm(QStringLiteral("seriennr"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<P::SeriennrForm>(entryFormSetup(QStringLiteral("seriennr"), P::SeriennrForm::kTyp), zahl(call, 0), zahl(call, 1),
                                                               zahl(call, 2), zahl(call, 3)),
                             call.modal);
    });
    // "neuen Artikel anlegen": a folder of any article kind, then the article form called from the position.
    purchase::positions::ArtikelanlageWege wege;
    wege.ordner = []() -> std::optional<purchase::positions::ArtikelOrdner> {
        masters::OrdnerAufruf a;
        a.ntype = 997;
        a.lordnerwahl = true;
        masters::OrdnerErgebnis v;
        v.ckey = frame::appContext().nav.akt_ckey;
        const masters::OrdnerErgebnis e = masters::ordner(a, v, QApplication::activeWindow());
        if (e.labort)
            return std::nullopt;
        return purchase::positions::ArtikelOrdner{e.ckey.trimmed(), e.nwohin, e.ntyp_ziel};
    };
    wege.artikelform = [](qint64 ordner, int art, qint64 bdtid) -> qint64 {
        articles::ArtikelAufruf a;
        a.nkat = ordner;
        a.nsubtype = art;
        a.nbdtid = bdtid;
        articles::ArtikelForm form(entryFormSetup(QStringLiteral("artikel"), articles::ArtikelForm::kTyp), a);
        if (!form.geoeffnet())
            return 0;
        form.exec();
        return form.labort ? 0 : form.neuArtikel;
    };
    purchase::positions::setArtikelanlageWege(std::move(wege));
    sales::PositionDienste dienste = sales::positionDienste();
    dienste.seriennummerFormular = [](const QString&, qint64 katid, qint64 aufid, qint64 adtid) {
        nav::openEntryForm({QStringLiteral("seriennr"), {0, katid, aufid, adtid}, true});
    };
    sales::setPositionDienste(std::move(dienste));
}

}  // namespace mivo::app
