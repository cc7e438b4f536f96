/*
 * Stores groups, positions and a unit in the test database, opens the document as the form would
 * and builds its position tree for tests to inspect. A test inserts rows through gruppe and pos
 * first; baum then calls oeffnen, which fills doc with four open tables, and hands that document
 * to positionsbaum. The lookup helpers read only the tree they are given, while stand reads
 * straight from the database.
 */
#pragma once

#include "platform/db/Cursor.h"
#include "sales/documents/editor/Positionsbaum.h"
#include "sales/documents/editor/SalesDocument.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::test {

// A stored document with groups and positions, and the form's object on it with the cursors
// open as the opening leaves them.
class BaumTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"mengeneinheit", "auftragquoten"});
        // The base set-up comes first because it provides db; the unit's id is kept as the default
        // for positions made by pos.
        stueck = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stk")}});
    }
    void TearDown() override {
        // The document was built on *db, so it is released before the base class tears down.
        doc.reset();
        BelegTenant::TearDown();
    }

public:
    // The arguments win over equal keys in v, and the sort number rises with each call: the first
    // group of a test gets 1, the next 2, whichever document they belong to.
    qint64 gruppe(qint64 auf, const char* nummer, const char* name, qint64 eltern = 0, QVariantMap v = {}) {
        v.insert(s("pog_naufid"), auf);
        v.insert(s("pog_cpos"), s(nummer));
        v.insert(s("pog_cgrp"), s(name));
        v.insert(s("pog_npogid"), eltern);
        v.insert(s("pog_nsort"), ++sortierung);
        return insert("posgruppen", "pog_nid", v);
    }
    qint64 pos(qint64 auf, const char* nummer, const char* vk = "10", const char* menge = "1", QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nummer));
        // A unit passed in v is kept, even a null one, because only the presence of the key
        // counts.
        if (!v.contains(s("adt_neinid")))
            v.insert(s("adt_neinid"), stueck);
        return position(auf, vk, menge, v);
    }
    // The form's object on the stored document `auf`.
    sales::SalesDocument& oeffnen(qint64 auf) {
        // Assigning here destroys the document of an earlier call, so references and cursors taken
        // from that one must no longer be used.
        doc = std::make_unique<sales::SalesDocument>(*db);
        db::DataSession& ses = doc->session();
        ses.openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::byKey(s("auf_nid"), auf));
        ses.openTable(s("auftragdetail"), s(sales::SalesDocument::kPositionen), db::OpenSpec::byKey(s("adt_naufid"), auf));
        db::OpenSpec zusatz;
        // These rows are found through the ids of the document's positions, not by a document id
        // of their own.
        zusatz.where = s("\"adz_nadtid\" IN (SELECT \"adt_nid\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?)");
        zusatz.params = {auf};
        ses.openTable(s("adtzusatz"), s(sales::SalesDocument::kPosZusatz), zusatz);
        ses.openTable(s("posgruppen"), s(sales::SalesDocument::kGruppen), db::OpenSpec::byKey(s("pog_naufid"), auf));
        // The cursor must stand on the row before its auf_nstatus is read below.
        doc->auftrag().first();
        doc->aufnid = auf;
        doc->stand.nid = auf;
        doc->stand.lsaved = true;
        doc->nstatus = int(doc->auftrag().value(s("auf_nstatus")).toInt());
        return *doc;
    }
    sales::Positionsbaum baum(qint64 auf, const sales::BaumSchalter& schalter = {}, const sales::BaumZustand* vorher = nullptr) {
        return sales::positionsbaum(oeffnen(auf), schalter, vorher);
    }
    // The pointer leads into b, so the tree must be kept in a variable for as long as the node is
    // used.
    static const sales::BaumKnoten* knoten(const sales::Positionsbaum& b, qint64 nummer) {
        for (const sales::BaumKnoten& k : b.knoten)
            if (k.nummer == nummer)
                return &k;
        return nullptr;
    }
    static QString text(const sales::Positionsbaum& b, qint64 nummer, sales::BaumFeld feld) {
        const sales::BaumKnoten* k = knoten(b, nummer);
        for (int i = 0; k && i < int(b.spalten.size()); ++i)
            if (b.spalten[std::size_t(i)].feld == feld)
                return sales::baumText(b, *k, i);
        // Returned when either the node or the column is absent, so that a missing cell differs
        // from an empty one.
        return s("<fehlt>");
    }
    static const sales::BaumSpalte* spalte(const sales::Positionsbaum& b, sales::BaumFeld feld) {
        for (const sales::BaumSpalte& sp : b.spalten)
            if (sp.feld == feld)
                return &sp;
        return nullptr;
    }
    // Every row's row version, to see that a step wrote nothing.
    QString stand(const char* table) {
        QStringList v;
        // Sorting by the first column gives two snapshots the same row order, so they can be
        // compared as plain text.
        QSqlQuery q = db->exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(s(table)));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            v << row.join(u'|');
        }
        return v.join(u'\n');
    }

    std::unique_ptr<sales::SalesDocument> doc;
    qint64 stueck = 0;
    int sortierung = 0;
};

}  // namespace mivo::test
