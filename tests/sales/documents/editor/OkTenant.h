#pragma once

#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/Registration.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/editor/PositionDienste.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDate>

namespace mivo::test {

// A sales tenant for closing documents: the tables OK and cancel write (stock, purchase,
// folders, dependants of a document), a customer "K-1" with a number range "AU-####" for the
// documents, a stock article on a parcel of 10, and the document form's cursors opened as the
// opening leaves them.
class OkTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"artikel", "artzusatz", "artlager", "lagerplatz", "lagerpl2", "lagerbewegungen", "fehlerprotokoll",
                                 "bestell", "bestelldetails", "stueckliste", "sollzeit", "mengeneinheit", "planung", "auftragquoten",
                                 "aufgaben", "versand", "versanddetail", "tagplan", "kapares", "aenderung_katzuordnung",
                                 "schluesselmarke"});
        range(s("AU"), s("AU-####"), 1, 9999, 0);
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("MEYER")}, {s("adr_ckdnr"), s("K-1")}});
        platz = insert("lagerplatz", "lpl_nid", {{s("lpl_cbez"), s("S")}, {s("lpl_lstd"), true}, {s("lpl_nlagart"), 1}});
        artikel = insert("artikel", "art_nid", {{s("art_nnr"), s("Schraube")}, {s("art_llager"), true}, {s("art_nlagart"), 1}});
        parcel = insert("artlager", "ala_nid", {{s("ala_nartid"), artikel}, {s("ala_nlagid"), platz}, {s("ala_nbestand"), 10}, {s("ala_nabestand"), 10}});
        sales::registerDocumentServices();
        sales::PositionDienste d;
        d.posPruefen = [this](db::DataSession&, qint64 aufid, qint64 adtid, int art, bool menge) {
            geprueft.push_back({aufid, adtid, art, menge});
        };
        sales::setPositionDienste(d);
    }
    void TearDown() override {
        sales::setPositionDienste({});
        stock::setPrepaymentLock({});
        BelegTenant::TearDown();
    }

public:
    struct Pruefung {
        qint64 aufid, adtid;
        int art;
        bool menge;
        bool operator==(const Pruefung&) const = default;
    };

    void global(const char* key, const char* value) { ASSERT_TRUE(frame::saveglobsetting(s(key), s(value))); }

    // A stored document of the customer, dated today unless given.
    qint64 dokument(int kind, QVariantMap v = {}) {
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        if (!v.contains(s("auf_deing")))
            v.insert(s("auf_deing"), QDate::currentDate());
        return beleg(kind, std::move(v));
    }
    // One position of the stock article.
    qint64 lagerposition(qint64 auf, const char* menge = "3", QVariantMap v = {}) {
        v.insert(s("adt_nartid"), artikel);
        v.insert(s("adt_nartid2"), artikel);
        if (!v.contains(s("adt_npos")))
            v.insert(s("adt_npos"), s("001"));
        return position(auf, "10.00", menge, std::move(v));
    }

    // The form on a stored document, or on a new one (`id` 0: a row appended with the values).
    std::unique_ptr<sales::SalesDocument> formular(qint64 id, int kind = 0, QVariantMap neu = {}) {
        auto doc = std::make_unique<sales::SalesDocument>(*db);
        frame::attachStandardHooks(doc->session(), kUser);
        doc->stand.ckey = s("AU");
        db::Cursor& a = doc->session().openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag),
                                                 id ? db::OpenSpec::byKey(s("auf_nid"), id) : db::OpenSpec::none());
        if (id) {
            a.first();
            doc->stand.nid = id;
            kind = int(a.value(s("auf_nstatus")).toInt());
        } else {
            a.appendWithDefaults(true);
            neu.insert(s("auf_nstatus"), kind);
            if (!neu.contains(s("auf_nust")))
                neu.insert(s("auf_nust"), ust19);
            if (!neu.contains(s("auf_deing")))
                neu.insert(s("auf_deing"), QDate::currentDate());
            if (!neu.contains(s("auf_nadrid")))
                neu.insert(s("auf_nadrid"), kunde);
            for (auto it = neu.begin(); it != neu.end(); ++it)
                a.setValue(it.key(), db::fromVariant(it.value()));
            doc->lneuerdatensatz = true;
        }
        doc->aufnid = a.id();
        doc->nstatus = kind;
        doc->session().openTable(s("auftragdetail"), s(sales::SalesDocument::kPositionen),
                                 db::OpenSpec::byKey(s("adt_naufid"), doc->aufnid));
        return doc;
    }

    QString nummer(qint64 id) { return field("auftrag", "auf_cfaufnr", "auf_nid", id).toString().trimmed(); }
    int bewegungen() { return count(s("SELECT COUNT(*) FROM \"lagerbewegungen\" WHERE \"row_deleted\" = ") + db->falseLiteral()); }
    QString bestand() { return amount("artlager", "ala_nbestand", "ala_nid", parcel); }
    int lebend(const char* table, const char* where, const QVariantList& p) {
        return count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"row_deleted\" = %2 AND %3").arg(s(table), db->falseLiteral(), s(where)), p);
    }

    qint64 kunde = 0, platz = 0, artikel = 0, parcel = 0;
    std::vector<Pruefung> geprueft;
};

}  // namespace mivo::test
