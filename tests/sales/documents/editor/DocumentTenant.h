/*
 * Gives the tests of the sales document commands a database and a navigator file to run against,
 * with short helpers that insert rows and mostly hand back the new id. A test stores a document
 * with dokument(), passes its id to geoeffnet() and gets a SalesDocument whose session holds the
 * stored rows, so a command can run on it without any window. The rows refer to each other by
 * these ids, so a customer, article or parent document has to be inserted before the row that
 * names it. The form services live outside the fixture, which is why both SetUp and TearDown reset
 * them.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDir>
#include <QFile>

namespace mivo::test {

// A sales tenant with every table the sales document form opens, saves and shows (document,
// positions and groups, addresses, VAT rates and accounts, folders, the position editor's
// tables), a customer, a piece unit and a navigator registry with the document kinds.
class DocumentTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"artikel", "artzusatz", "artlief", "artpreis", "masartikel", "preisgrp", "stueckliste",
                                 "sollzeit", "mengeneinheit", "oberfläche", "poszuordnung", "postexte", "kdfelder", "fertgrp",
                                 "fertigungsstufe", "fertstufe_pos", "posschritte", "tagplan", "zeichnungen", "positionstyp",
                                 "texte", "bearbeitungsteam", "zpositionen", "istzeit", "planung",
                                 "lagerbewegungen", "artikellng", "sprachen", "seriennr", "aufparam", "lieferans", "konten",
                                 "aufgaben", "auftragquoten", "zfelder", "zwerte", "bestell", "bestelldetails", "artschneid",
                                 "merkmale", "kalkpara", "auftragbestell", "materf"});
        // These inserts have to follow createSchemaTables, because "mengeneinheit" is one of the
        // tables made just above. Both ids are kept as members: dokument() falls back on the
        // customer, and tests compare against it.
        kunde = adresse("MEYER", {{s("adr_ckdnr"), s("10001")}});
        stueck = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stk")}, {s("ein_ntyp"), 4}});
        // The fixture's rate of 19 % is valid since long ago for VAT kind 1.
        db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_nart\" = 1, \"ums_nguel\" = ? WHERE \"ums_nid\" = ?"),
                 {QDate(2000, 1, 1), ust19});
        // Definition files are looked up in the fixture's own folder, the same one registry()
        // writes its menu file into.
        frame::AppContext& ctx = context->context();
        ctx.paths.cdefpath = folder.path();
        registry({{9, "Anfragen"}, {10, "Angebote"}, {11, "Aufträge"}, {13, "Rechnungen"}, {14, "Lieferscheine"},
                  {51, "Gutschriften"}, {777, "Projekte"}});
        // Starts each test with empty services, so that nothing set by an earlier test in the same
        // process is called.
        sales::setBelegformDienste({});
    }
    void TearDown() override {
        sales::setBelegformDienste({});
        BelegTenant::TearDown();
    }

public:
    // The navigator registry file with one node per kind.
    void registry(const std::vector<std::pair<int, const char*>>& kinds) {
        // QFile does not create missing directories, so without the mkpath the open below would
        // fail.
        QDir(folder.path()).mkpath(s("menu"));
        QFile f(folder.filePath(s("menu/menubaum.csv")));
        // Truncate makes a further call replace the whole registry instead of adding to it.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString text = s("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n");
        text += s("VERTRIEB;;Vertrieb;;1;0;;;;;;1111;\n");
        int pos = 10;
        // %1 occurs twice in the line, as the key after "K" and as the status, and both are filled
        // by the first arg(). The third pair of SetUp, {11, "Aufträge"}, gets position 12 and
        // becomes "K11;VERTRIEB;Aufträge;;12;11;;auftrag;;auftrag;auf_nid;1111;".
        for (const auto& [kind, name] : kinds)
            text += s("K%1;VERTRIEB;%2;;%3;%1;;auftrag;;auftrag;auf_nid;1111;\n").arg(kind).arg(s(name)).arg(pos++);
        f.write(text.toUtf8());
    }
    // The match name given as the first argument replaces an "adr_cmatch" already in the map,
    // since insert() overwrites an existing key. artikel() treats its number the same way.
    qint64 adresse(const char* match, QVariantMap v = {}) {
        v.insert(s("adr_cmatch"), s(match));
        return insert("adresse", "adr_nid", std::move(v));
    }
    // A contact of a main address.
    qint64 kontakt(qint64 haupt, const char* anrede, const char* vorname, const char* name) {
        return insert("adresse", "adr_nid",
                      {{s("adr_nadrid"), haupt}, {s("adr_canrede"), s(anrede)}, {s("adr_cvname"), s(vorname)}, {s("adr_cname"), s(name)}});
    }
    // The document opened as the form leaves it: its row, side row, positions with their side
    // rows and groups in the document's session with the standard hooks.
    std::unique_ptr<sales::SalesDocument> geoeffnet(qint64 auf) {
        auto doc = std::make_unique<sales::SalesDocument>(*db);
        // The hooks go in before the first openTable, so they are in place for every cursor opened
        // here.
        frame::attachStandardHooks(doc->session(), kUser);
        db::DataSession& ss = doc->session();
        db::Cursor& a = ss.openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::byKey(s("auf_nid"), auf));
        // The cursor is put on the document's row here because its status is read from it further
        // down.
        a.first();
        ss.openTable(s("auftragzusatz"), s(sales::SalesDocument::kZusatz), db::OpenSpec::byKey(s("afz_naufid"), auf)).first();
        ss.openTable(s("auftragdetail"), s(sales::SalesDocument::kPositionen), db::OpenSpec::byKey(s("adt_naufid"), auf));
        db::OpenSpec zusatz;
        // These side rows are selected by position id, not by document id, so they are found
        // through the positions of the document. A document without positions gives an empty
        // cursor, not an error.
        zusatz.where = s("\"adz_nadtid\" IN (SELECT \"adt_nid\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?)");
        zusatz.params = {auf};
        ss.openTable(s("adtzusatz"), s(sales::SalesDocument::kPosZusatz), zusatz);
        ss.openTable(s("posgruppen"), s(sales::SalesDocument::kGruppen), db::OpenSpec::byKey(s("pog_naufid"), auf));
        // The commands read these members beside the cursors, so they have to agree with the
        // opened row.
        doc->aufnid = auf;
        doc->nstatus = a.value(s("auf_nstatus")).toInt();
        doc->stand.nid = auf;
        return doc;
    }
    // A document of `kind` for the customer.
    qint64 dokument(int kind, QVariantMap v = {}) {
        // Defaults are filled in only for keys that are absent. A caller can therefore pass an
        // empty number or a customer id without an address row, and the value is stored as given.
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        if (!v.contains(s("auf_cfaufnr")))
            v.insert(s("auf_cfaufnr"), s("A-100"));
        return beleg(kind, std::move(v));
    }
    qint64 gruppe(qint64 auf, const char* name, qint64 eltern = 0, int sort = 0) {
        return insert("posgruppen", "pog_nid",
                      {{s("pog_naufid"), auf}, {s("pog_cgrp"), s(name)}, {s("pog_npogid"), eltern}, {s("pog_nsort"), sort}});
    }
    qint64 artikel(const char* nummer, QVariantMap v = {}) {
        v.insert(s("art_nnr"), s(nummer));
        return insert("artikel", "art_nid", std::move(v));
    }
    // The rate is passed as text, not as a floating-point number, so no rounding can creep in on
    // the way to the insert.
    qint64 ust(int art, const QDate& ab, const char* satz, const char* konto = "") {
        return insert("umsatzsteuer", "ums_nid",
                      {{s("ums_nart"), art}, {s("ums_nguel"), ab}, {s("ums_nsatz"), s(satz)}, {s("ums_cerlkto"), s(konto)}});
    }
    qint64 konto(const char* nummer) { return insert("konten", "kon_nid", {{s("kon_ckonto"), s(nummer)}}); }
    qint64 ordner(const char* key, const char* text, int typ = 0, qint64 werk = 0) {
        return insert("kategorien", "kat_nid",
                      {{s("kat_ckey"), s(key)}, {s("kat_ctext"), s(text)}, {s("kat_ntyp"), typ}, {s("kat_nwerid"), werk}});
    }
    void ablegen(qint64 eintrag, qint64 ordnerId, int status) {
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), eintrag}, {s("akt_nkatid"), ordnerId}, {s("akt_nstatus"), status}});
    }
    frame::AppContext& ctx() { return context->context(); }
    QVariant wert(sales::SalesDocument& doc, const char* alias, const char* feld) {
        return doc.cursor(alias).value(s(feld)).toVariant();
    }

    // Both stay 0 until SetUp has inserted the rows.
    qint64 kunde = 0;
    qint64 stueck = 0;
};

}  // namespace mivo::test
