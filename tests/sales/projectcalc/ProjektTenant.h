#pragma once

#include "articles/KalkDienste.h"
#include "articles/Rekursion.h"
#include "articles/bom/Registration.h"
#include "frame/procs/BomCopy.h"
#include "platform/db/Cursor.h"
#include "sales/projectcalc/ProjektkalkDienste.h"
#include "sales/projectcalc/Projektkalkulation.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {

// A project (kind 777, number "P-7") of a customer with the tables of its calculations, their
// articles and lines, material capture, cost types and units (piece, hour), and the bill of
// material's real services. The global settings live in the scratch folder.
class ProjektTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"artikel", "artzusatz", "artlief", "stueckliste", "stueckliste2", "sollzeit", "stugrp", "mengeneinheit",
                                 "materf", "masartikel", "artschneid", "merkmale", "postexte", "kalkpara", "zwerte", "zpositionen",
                                 "preisgrp", "stbeschichtungen", "aenderung_katzuordnung", "formsize", "columnsort", "uiconfig",
                                 "texte", "bestell", "bestelldetails", "artikellng", "adrmatch"});
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        articles::bom::registerBomServices();
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("MEYER")}, {s("adr_cname"), s("Meyer Metallbau")}});
        stk = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stk")}, {s("ein_ntyp"), 4}});
        std_ = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Std")}, {s("ein_ntyp"), 5}});
        projekt = beleg(777, {{s("auf_cfaufnr"), s("P-7")}, {s("auf_nadrid"), kunde}, {s("auf_ckonr"), s("Halle 3")}});
    }
    void TearDown() override {
        sales::projectcalc::setProjektkalkDienste({});
        articles::setRekursion({});
        frame::setBomExplosion({});
        articles::setKalkDienste({});
        BelegTenant::TearDown();
    }

public:
    // A calculation of the project in `rev`, with its calculation article when `mitArtikel`.
    qint64 kalkulation(const char* nummer, int rev, QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nummer));
        v.insert(s("adt_nrev"), rev);
        v.insert(s("adt_naufid"), projekt);
        if (!v.contains(s("adt_nmenge")))
            v.insert(s("adt_nmenge"), 1);
        return insert("auftragdetail", "adt_nid", std::move(v));
    }
    qint64 kalkArtikel(qint64 adtid, QVariantMap v = {}) {
        v.insert(s("art_nfert"), 4);
        v.insert(s("art_nadtid"), adtid);
        return insert("artikel", "art_nid", std::move(v));
    }
    qint64 artikel(const char* kurz, QVariantMap v = {}) {
        v.insert(s("art_ckbez"), s(kurz));
        return insert("artikel", "art_nid", std::move(v));
    }
    // A line priced as the line editor leaves it: price = purchase price (piece units).
    qint64 zeile(qint64 owner, qint64 komponente, const char* menge, const char* preis, QVariantMap v = {}) {
        v.insert(s("stu_nartid"), owner);
        v.insert(s("stu_nuartid"), komponente);
        v.insert(s("stu_nmenge"), s(menge));
        v.insert(s("stu_nek"), s(preis));
        v.insert(s("stu_npreis"), s(preis));
        if (!v.contains(s("stu_nkalk1")))
            v.insert(s("stu_nkalk1"), 1);
        if (!v.contains(s("stu_neinid2")))
            v.insert(s("stu_neinid2"), stk);
        if (!v.contains(s("stu_neinid")))
            v.insert(s("stu_neinid"), v.value(s("stu_neinid2")));
        return insert("stueckliste", "stu_nid", std::move(v));
    }
    std::unique_ptr<db::DataSession> sitzung;
    std::unique_ptr<sales::projectcalc::Projektkalkulation> editor;
    // The headless editor on a session of its own, opened as `aufruf` says.
    sales::projectcalc::ProjektkalkOeffnung oeffnen(const sales::projectcalc::ProjektkalkAufruf& aufruf) {
        editor.reset();
        sitzung = session();
        editor = std::make_unique<sales::projectcalc::Projektkalkulation>(*sitzung);
        return editor->oeffnen(aufruf);
    }
    QString text(const char* table, const char* f, const char* key, qint64 id) { return field(table, f, key, id).toString().trimmed(); }
    int zeilen(qint64 owner) {
        return count(s("SELECT COUNT(*) FROM \"stueckliste\" WHERE \"stu_nartid\" = ? AND \"row_deleted\" = ") + db->falseLiteral(), {owner});
    }

    qint64 kunde = 0, stk = 0, std_ = 0, projekt = 0;
};

}  // namespace mivo::test
