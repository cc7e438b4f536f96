#include "app/PositionForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/ArtikelForm.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/forms/OrdnerForm.h"
#include "production/papers/Fertigungsbestimmung.h"
#include "schema/Fields.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionHauptseite.h"
#include "sales/positions/forms/KleinePositionsdialoge.h"
#include "sales/positions/forms/PositionOptionenLeiste.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>

namespace mivo::app {

namespace {

// The navigator as picker, through the lookup boxes' picker; nothing when none is registered.
std::optional<ui::LookupPick> navigatorWahl(int typ, const QString& suche = {}) {
    return ui::navigatorPick({typ, 0, suche, QApplication::activeWindow()});
}

bool positionZeigen(const sales::PositionAufruf& aufruf, bool modal) {
    db::Database* tenant = frame::appContext().tenant.database;
    if (!tenant)
        return false;
    const QString name = QStringLiteral("position");
    auto form = std::make_unique<sales::forms::PositionForm>(entryFormSetup(name, sales::forms::PositionForm::kTyp), *tenant,
                                                             aufruf);
    // Done without a window: a labour-leasing document's positions went to `pos_reg`, which
    // the opening called; an unattended call was saved by the opening.
    if (form->oeffnung() == sales::PositionOeffnung::Leiharbeit || form->oeffnung() == sales::PositionOeffnung::Erledigt)
        return true;
    return showEntryForm(std::move(form), modal);
}

// A folder of the type code, proposed at the navigator's current key.
masters::OrdnerErgebnis ordnerWaehlen(int ntype) {
    masters::OrdnerAufruf a;
    a.ntype = ntype;
    a.lordnerwahl = true;
    masters::OrdnerErgebnis v;
    v.ckey = frame::appContext().nav.akt_ckey;
    return masters::ordner(a, v, QApplication::activeWindow());
}

}  // namespace

void registerPositionForms() {
    nav::registerEntryForm(QStringLiteral("position"), [](const nav::EntryFormCall& call) {
        const std::optional<sales::PositionAufruf> aufruf = sales::positionAufruf(call.args);
        if (!aufruf)
            return false;  // told by the argument check; nothing opened
        return positionZeigen(*aufruf, call.modal);
    });
    // `position4(nid, naufid, ncopy, nadtid)`, modal: the article form's laser calculation as a further position.
    nav::registerEntryForm(QStringLiteral("position4"), [](const nav::EntryFormCall& call) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        sales::Position4Aufruf a{call.args.value(0).toLongLong(), call.args.value(1).toLongLong(), call.args.value(2).toLongLong(),
                                 call.args.value(3).toLongLong()};
        sales::forms::Position4Dialog d(*tenant, a);
        if (!d.geoeffnet())
            return false;
        d.exec();
        return true;
    });
    // The production papers' "Kalkulation zurücksetzen ?": the position form in its close mode
    // with the recalculation, never shown; true once the position was saved with it.
    production::papers::papierdienste().kalkulationZuruecksetzen = [](qint64 adtnid) {
        sales::PositionAufruf a;
        a.nid = adtnid;
        a.lclose = true;
        a.lneuKalk = true;
        return adtnid > 0 && positionZeigen(a, true);
    };
    // What the editor reaches of itself through its registry: the second editor of a complaint
    // position.
    sales::PositionDienste dienste = sales::positionDienste();
    dienste.positionOeffnen = [](const sales::PositionAufruf& aufruf) { positionZeigen(aufruf, true); };
    // The serial number assigned from the navigator's list of serial numbers.
    dienste.seriennummerWaehlen = []() -> qint64 {
        const auto wahl = navigatorWahl(5001);
        return wahl ? wahl->id : 0;
    };
    // "neues Produkt": a folder of any article kind, then the article form for the new article.
    dienste.artikelOrdnerWaehlen = []() -> std::optional<sales::ArtikelOrdnerWahl> {
        const masters::OrdnerErgebnis e = ordnerWaehlen(997);
        if (e.labort)
            return std::nullopt;
        return sales::ArtikelOrdnerWahl{e.nwohin != 0 && !e.ckey.trimmed().isEmpty(), e.ckey.trimmed(), e.ntyp_ziel, e.nwohin};
    };
    dienste.artikelNeu = [](const sales::NeuerArtikelAufruf& aufruf) -> std::optional<sales::NeuerArtikel> {
        articles::ArtikelAufruf a;
        a.nkat = aufruf.ordner;
        a.nsubtype = aufruf.art;
        a.nadtid = aufruf.adtid;
        a.ncopy = aufruf.quelle;
        articles::ArtikelForm form(entryFormSetup(QStringLiteral("artikel"), articles::ArtikelForm::kTyp), a);
        if (!form.geoeffnet())
            return std::nullopt;
        form.exec();
        if (form.labort || form.neuArtikel == 0)
            return std::nullopt;
        return sales::NeuerArtikel{form.neuArtikel, form.neuPreis};
    };
    // The interactive calculation: the article form on the position's calculation article, and
    // the folder of a new laser part.
    dienste.kalkulationsformular = [](sales::PositionEdit&, const sales::KalkFormAufruf& k) {
        articles::ArtikelAufruf a;
        a.nid = k.artikel;
        a.nsubtype = k.art;
        a.nadrid = k.kunde;
        a.nadtid = k.adtid;
        a.ncopy = k.vorlage;
        a.nGK = k.gemeinkosten.toDouble();
        sales::KalkFormErgebnis ergebnis;
        articles::ArtikelForm form(entryFormSetup(QStringLiteral("artikel"), articles::ArtikelForm::kTyp), a);
        if (!form.geoeffnet())
            return ergebnis;
        form.exec();
        ergebnis.abgebrochen = form.labort;
        ergebnis.preisGeaendert = !form.stand().kalkchanged.isZero();
        return ergebnis;
    };
    dienste.laserteilOrdner = [](sales::PositionEdit&) -> std::optional<QString> {
        const masters::OrdnerErgebnis e = ordnerWaehlen(64);
        if (e.labort || e.ckey.trimmed().isEmpty())
            return std::nullopt;
        return e.ckey.trimmed();
    };
    dienste.textWaehlen = [](int typ) -> qint64 {
        const auto wahl = navigatorWahl(typ);
        return wahl ? wahl->id : 0;
    };
    // The position chosen in the list of documents of every sales kind; a negative customer restricts it.
    dienste.quellpositionWaehlen = [](qint64 kunde) -> qint64 {
        const QString filter =
            kunde < 0 ? QStringLiteral("filter:%1 = %2").arg(QLatin1String(mivo::fields::auftrag::auf_nadrid), QString::number(-kunde)) : QString();
        const auto wahl = navigatorWahl(998, filter);
        return wahl ? wahl->pos : 0;
    };
    // The folder picker in its short form: one folder is taken without asking.
    dienste.eintragsOrdner = [](int typ) -> std::optional<std::pair<QString, qint64>> {
        masters::OrdnerAufruf a;
        a.ntype = typ;
        a.lnocheck = true;
        masters::OrdnerErgebnis v;
        v.ckey = frame::appContext().nav.akt_ckey;
        const masters::OrdnerErgebnis e = masters::ordner(a, v, QApplication::activeWindow());
        if (e.labort || e.ckey.trimmed().isEmpty())
            return std::nullopt;
        return std::pair{e.ckey.trimmed(), e.nwohin};
    };
    sales::forms::registerPositionTextBefehle();
    sales::forms::registerPositionPreisBefehle();
    sales::setPositionDienste(std::move(dienste));
}

}  // namespace mivo::app
