/*
 * Prepares a database for tests of customer-dependent document values and offers helpers around
 * it. A test first inserts its master data, then gets an open document from neu or vorhanden, and
 * reads the open document through feld, text or zahl. Dialogs collect in messages over the whole
 * test, and gezeigt and wieOft search all of them.
 */
#pragma once

#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <memory>

namespace mivo::test {

// The document tenant with the master tables the customer values read (payment terms and
// their languages, notes, countries, salutations), the customer-value routines registered, and
// documents opened through the real opening.
class KundenTenant : public DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        createSchemaTables(*db, {"skonto", "skontolng", "notizen", "isoland", "anrede"});
        ctx().nav = frame::NavContext{};
        ctx().nav.akt_ckey = s("AU");
        // Starts from an empty set of services and replaces the registered one, so a routine that
        // one test adds does not reach the next.
        sales::BelegformDienste d;
        sales::kundenwerteEintragen(d);
        sales::setBelegformDienste(d);
    }

public:
    // zahlungsziel("3", 10, 30, text) stores 3 % within 10 days and 30 days net. The second
    // discount tier stays 0 unless given.
    qint64 zahlungsziel(const char* sko1, int tag1, int netto, const char* text, const char* sko2 = "0", int tag2 = 0) {
        return insert("skonto", "sko_nid",
                      {{s("sko_nsko1"), s(sko1)}, {s("sko_ntag1"), tag1}, {s("sko_nsko2"), s(sko2)}, {s("sko_ntag2"), tag2},
                       {s("sko_ntag"), netto}, {s("sko_mbem"), s(text)}});
    }
    // The tests use art 0 for the postal block, 1 for the invoice address and 2 for the delivery
    // address.
    void block(qint64 adresse, int art, const char* text) {
        insert("anschrift", "ans_nid", {{s("ans_nadrid"), adresse}, {s("ans_nstans"), art}, {s("ans_mans"), s(text)}});
    }
    // A new document of `art` for `kunde` as the opening leaves it.
    std::unique_ptr<sales::SalesDocument> neu(int art, qint64 fuer) {
        auto doc = std::make_unique<sales::SalesDocument>(*db);
        frame::attachStandardHooks(doc->session(), kUser);
        sales::BelegAufruf a;
        a.nart = art;
        a.nadrid = fuer;
        // ASSERT_EQ cannot be used in a function that returns a value. A failed opening is
        // therefore reported, but the document is still returned.
        EXPECT_EQ(sales::belegOeffnen(*doc, a), sales::BelegOeffnung::Offen);
        return doc;
    }
    // A stored document opened as the form opens it.
    std::unique_ptr<sales::SalesDocument> vorhanden(qint64 id) {
        auto doc = std::make_unique<sales::SalesDocument>(*db);
        frame::attachStandardHooks(doc->session(), kUser);
        sales::BelegAufruf a;
        a.nid = id;
        EXPECT_EQ(sales::belegOeffnen(*doc, a), sales::BelegOeffnung::Offen);
        return doc;
    }
    QVariant feld(sales::SalesDocument& doc, const char* f) { return wert(doc, sales::SalesDocument::kAuftrag, f); }
    QString text(sales::SalesDocument& doc, const char* f) { return feld(doc, f).toString().trimmed(); }
    double zahl(sales::SalesDocument& doc, const char* f) { return feld(doc, f).toDouble(); }
    // An empty titel matches a dialog of whatever title.
    bool gezeigt(const QString& text, const QString& titel = {}) {
        for (const frame::ShownDialog& d : messages.shown())
            if (d.text == text && (titel.isEmpty() || d.title == titel))
                return true;
        return false;
    }
    int wieOft(const QString& text) {
        int n = 0;
        for (const frame::ShownDialog& d : messages.shown())
            n += d.text == text ? 1 : 0;
        return n;
    }
};

}  // namespace mivo::test
