#include "app/ArticleSearchServices.h"

#include "app/EntryFormSetup.h"
#include "articles/ArtikelSchliessen.h"
#include "articles/forms/Artikelimport.h"
#include "articles/forms/MaxdataImport.h"
#include "articles/forms/ArtikelSucheDienste.h"
#include "articles/forms/ArtikelSucheFenster.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/rights/Rights.h"
#include "masters/forms/OrdnerForm.h"
#include "schema/Fields.h"
#include "stock/StockSettings.h"
#include "navigator/Hauptfrm.h"
#include "navigator/entries/EntryCopy.h"
#include "navigator/entries/EntryDelete.h"
#include "navigator/services/StartForm.h"

#include <QPointer>
#include <cstdlib>

namespace F = mivo::fields;

namespace mivo::app {

namespace {

// The navigator's type, key and folder while a command on one article runs; put back after.
class NavigatorAuf {
public:
    NavigatorAuf(const nav::MenuBaumRow& row) : vorher_(frame::appContext().nav) {
        frame::NavContext& n = frame::appContext().nav;
        n.akt_ntyp = row.nstatus;
        n.akt_ckey = row.key;
        n.akt_nkategorie = 0;
    }
    ~NavigatorAuf() {
        frame::NavContext& n = frame::appContext().nav;
        n.akt_ntyp = vorher_.akt_ntyp;
        n.akt_ckey = vorher_.akt_ckey;
        n.akt_nkategorie = vorher_.akt_nkategorie;
    }

private:
    frame::NavContext vorher_;
};

const nav::MenuBaumRow* zeileMitKey(const std::vector<nav::MenuBaumRow>& rows, const QString& key) {
    for (const nav::MenuBaumRow& r : rows)
        if (r.key.compare(key, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

}  // namespace

void registerArticleSearchServices(db::Database& db, RegistryRows rows, QWidget* frame) {
    QPointer<QWidget> fenster(frame);
    // The folder dialog needs no tenant of its own: registerArticleSearchForms has it in place.
    articles::ArtikelSucheDienste d = articles::artikelSucheDienste();
    d.kopieren = [rows, &db, fenster](qint64 artikel, int typ, bool revision) {
        const nav::MenuBaumRow* row = nav::findType(*rows, typ);
        if (!row)
            return false;
        const NavigatorAuf auf(*row);
        if (fenster)
            fenster->setEnabled(false);
        navigator::entries::CopyRequest r;
        r.listType = row->nstatus;
        r.table = row->table;
        r.idField = row->katfield;
        r.weitere = row->weitere;
        r.ids = {artikel};
        r.lrevision = revision;
        const navigator::entries::CopyOutcome o = navigator::entries::eintragKopieren(db, r, frame::appContext().user.nuserlogin);
        if (fenster)
            fenster->setEnabled(true);
        if (o.openForm > 0)
            nav::openEntryForm({QStringLiteral("artikel"), {o.openForm}, false, false});
        return o.result && !o.copies.empty();
    };
    d.loeschen = [rows, &db, fenster](qint64 artikel) {
        const nav::MenuBaumRow* material = zeileMitKey(*rows, QStringLiteral("S1_1"));
        navigator::DeleteRequest r;
        r.listType = 2;
        r.table = QStringLiteral("ARTIKEL");
        r.keyField = F::artikel::art_nid;
        r.rightsKey = material ? material->key : QStringLiteral("S1_1");
        r.weitere = material ? material->weitere : QStringList();
        r.ids = {artikel};
        r.fromOutside = true;
        r.fibu = frame::getglobsetting(QStringLiteral("Fibu"), QStringLiteral("0")).toInt();
        r.stockSettings = stock::readPostingSettings();
        r.berechtigung = [](const QString& key, int right) { return frame::berechtigung(key, right); };
        r.pickEntry = [rows, &db, fenster](int type) {
            frame::appContext().pick = {};
            navigator::openPicker(db, *rows, type, fenster);
            return frame::appContext().pick.nnummer;
        };
        if (fenster)
            fenster->setEnabled(false);
        const navigator::DeleteOutcome o = navigator::eintragLoeschen(db, r, frame::appContext().user.nuserlogin);
        if (fenster)
            fenster->setEnabled(true);
        return o.result.value_or(false) && o.deleted > 0;
    };
    d.erweiterteAuswahl = [rows, &db](int ntype, int, QWidget* parent) -> qint64 {
        // The article chooser gives no type code: its search then offers the materials.
        frame::appContext().pick = {};
        navigator::openPicker(db, *rows, ntype != 0 ? std::abs(ntype) : 2, parent);
        return frame::appContext().pick.nnummer > 0 ? frame::appContext().pick.nnummer : -1;
    };
    articles::setArtikelSucheDienste(std::move(d));
    // `artikelauswahl` of the article form: the article search as picker of the type code.
    articles::setArtikelPicker([&db, fenster](int typ) -> qint64 {
        ui::FormSetup setup;
        setup.database = &db;
        articles::ArtikelSucheFenster f(setup, {true, true, typ, 0}, fenster);
        f.nauswahl = -1;
        f.exec();
        return f.nauswahl > 0 ? f.nauswahl : 0;
    });
}

void registerArticleSearchForms() {
    articles::ArtikelSucheDienste dienste = articles::artikelSucheDienste();
    dienste.ordnerWaehlen = [](bool neuerEintrag, QWidget* parent) -> std::optional<articles::GewaehlterOrdner> {
        masters::OrdnerAufruf a;
        a.ntype = 997;
        a.lordnerwahl = true;
        a.lNichtPruefen = !neuerEintrag;
        const masters::OrdnerErgebnis e = masters::ordner(a, {}, parent);
        if (e.labort || e.nwohin == 0)
            return std::nullopt;
        return articles::GewaehlterOrdner{e.nwohin, e.ckey, e.ckategorie, e.ntyp_ziel};
    };
    articles::setArtikelSucheDienste(std::move(dienste));
    nav::registerEntryForm(QString::fromUtf8(articles::ArtikelSucheFenster::kName), [](const nav::EntryFormCall& call) {
        const articles::ArtikelSucheFenster::Aufruf a{call.args.value(0).toBool(), call.args.value(1).toBool(), call.args.value(2).toInt(),
                                                      call.args.value(3).toInt()};
        const QString name = QString::fromUtf8(articles::ArtikelSucheFenster::kName);
        return showEntryForm(std::make_unique<articles::ArtikelSucheFenster>(entryFormSetup(name, 0), a), call.modal || a.lauswahl);
    });
    // artikelimport([entry type]) and the toolbar's DATANORM import artikelimport2, the same
    // form for record files only.
    for (const bool datanorm : {false, true}) {
        const QString name = QString::fromUtf8(datanorm ? articles::Artikelimport::kNameDatanorm : articles::Artikelimport::kName);
        nav::registerEntryForm(name, [name, datanorm](const nav::EntryFormCall& call) {
            const int typ = call.args.isEmpty() ? frame::appContext().nav.akt_ntyp : call.args.value(0).toInt();
            return showEntryForm(std::make_unique<articles::Artikelimport>(entryFormSetup(name, 0), typ, datanorm), true);
        });
    }
    nav::registerEntryForm(QString::fromUtf8(articles::MaxdataImport::kName), [](const nav::EntryFormCall&) {
        const QString name = QString::fromUtf8(articles::MaxdataImport::kName);
        return showEntryForm(std::make_unique<articles::MaxdataImport>(entryFormSetup(name, 0)), true);
    });
}

std::optional<std::optional<ui::LookupPick>> articleSearchPick(db::Database& db, const ui::LookupPickRequest& request) {
    const int code = std::abs(request.ntype);
    if ((code != 62 && code != 2 && code != 2002) ||
        frame::getglobsetting(QStringLiteral("alteBasecomboNeueArtikelAuswahl"), QStringLiteral("0")) != u"1")
        return std::nullopt;
    ui::FormSetup setup;
    setup.database = &db;
    articles::ArtikelSucheFenster f(setup, {true, true, request.ntype, request.subtype}, request.parent);
    f.nauswahl = -1;
    f.exec();
    if (f.nauswahl <= 0)
        return std::optional<ui::LookupPick>();
    return std::optional<ui::LookupPick>(ui::LookupPick{f.nauswahl, 0});
}

}  // namespace mivo::app
