#pragma once

#include "articles/ArtikelKopieDienste.h"
#include "articles/KalkDienste.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/DataSession.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/PositionDienste.h"
#include "tests/sales/positions/editor/PositionTenant.h"

#include <memory>

namespace mivo::test {

using db::Decimal;

// The position tenant with what the article take-over and the calculation article reach: the
// article copy's tables, the booking tables of the deletion checks, the program's `vkpreis`
// with a price group (`preisgruppe`) whose prices tell the taken price apart from the copied
// article's, and a `kalkulieren` without a formula price.
class UebernahmeTenant : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"artschneid", "merkmale", "kalkpara", "zwerte", "bestell", "bestelldetails", "auftragbestell",
                                 "materf"});
        articles::KalkDienste k;
        k.kalkulieren = [](db::DataSession&, const articles::KalkulierenAufruf&) { return Decimal(0); };
        articles::setKalkDienste(k);
        sales::registerPositionServices();
        preisgruppe = insert("preisgrp", "pgp_nid", {{s("pgp_cbez"), s("Handel")}});
    }
    void TearDown() override {
        sales::setVkPreisDienst({});
        articles::setKalkDienste({});
        articles::setStuecklisteAlsUnterpositionen({});
        sales::setPositionDienste({});
        PositionTenant::TearDown();
    }

public:
    // The article's price in the price group `preisgruppe`.
    void gruppenpreis(qint64 artid, const char* preis) {
        insert("artpreis", "apr_nid", {{s("apr_nartid"), artid}, {s("apr_npgpid"), preisgruppe}, {s("apr_nvk"), s(preis)}});
    }
    qint64 preisgruppe = 0;

    // The editor on position `adtid` as the opening leaves it: the position, its side record and
    // the document buffered in the editor's session.
    std::unique_ptr<sales::PositionEdit> editor(qint64 adtid) {
        auto e = std::make_unique<sales::PositionEdit>(*db);
        db::DataSession& session = e->session();
        db::Cursor& pos = session.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), adtid));
        pos.first();
        const qint64 aufid = pos.value(s("adt_naufid")).toInt();
        session.openTable(s("adtzusatz"), s(sales::PositionEdit::kZusatz), db::OpenSpec::byKey(s("adz_nadtid"), adtid)).first();
        db::Cursor& beleg = session.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), aufid));
        beleg.first();
        e->nid = e->nadtid = adtid;
        e->naufid = aufid;
        e->belegArt = int(beleg.value(s("auf_nstatus")).toInt());
        return e;
    }
    qint64 pos(qint64 auf, const char* nummer, QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nummer));
        return position(auf, "0", "1", std::move(v));
    }
    qint64 seite(qint64 adtid, QVariantMap v = {}) {
        v.insert(s("adz_nadtid"), adtid);
        return insert("adtzusatz", "adz_nid", std::move(v));
    }
    bool commit(sales::PositionEdit& e) { return e.session().commitAll().ok; }
    // Live rows of `table` where `where` holds.
    int lebend(const char* table, const QString& where, const QVariantList& p = {}) {
        return count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE (%2) AND row_deleted = %3")
                         .arg(s(table), where, db->falseLiteral()),
                     p);
    }
    QString text(const char* table, const char* f, const char* key, qint64 id) { return field(table, f, key, id).toString().trimmed(); }
    void schalter(const char* key, const char* wert) { frame::savetestsetting(s(key), s(wert)); }
    void global(const char* key, const char* wert) { frame::saveglobsetting(s(key), s(wert)); }
};

}  // namespace mivo::test
