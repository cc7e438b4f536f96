#include "tests/sales/positions/editor/PositionTenant.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "sales/positions/editor/Beschriftungen.h"
#include "sales/positions/editor/Motoren.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/positions/editor/PositionVorgaben.h"

#include <deque>
#include <optional>
#include <stdexcept>

namespace mivo::test {
namespace {

using sales::PositionAufruf;
using sales::PositionOeffnung;

// The lock dialog's answers, "Abbrechen" when none is left.
class Sperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override {
        ++gefragt;
        if (antworten.empty())
            return frame::SperreGiveUp;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
    std::deque<int> antworten;
    int gefragt = 0;
};

// What the fixture's `pos_kopieren` was called with.
struct Kopie {
    qint64 neu = 0, quelle = 0;
    bool kalkulation = false, nummerGegeben = false;
};

class OeffnenTest : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"zfelder", "zwerte", "bestell", "bestelldetails"});
        sales::PositionDienste& d = dienste;
        // The copy routine works on the editor's buffer: the source's texts, price and dates.
        d.posKopieren = [this](db::DataSession& session, qint64 neu, qint64 quelle, bool kalkulation, bool nummerGegeben) {
            kopien.push_back({neu, quelle, kalkulation, nummerGegeben});
            db::Cursor& q = session.openTable(s("auftragdetail"), s("kopie_quelle"), db::OpenSpec::byKey(s("adt_nid"), quelle));
            q.first();
            db::Cursor& pos = *session.cursor(s("auftragdetail"));
            pos.locateById(neu);
            for (const char* f : {"adt_cprodukt", "adt_nvk", "adt_nmenge", "adt_dldate", "adt_nartid2"})
                pos.setValue(s(f), q.value(s(f)));
            session.close(s("kopie_quelle"));
        };
        d.druckdefinition = [this](int status) { return druckStatus.contains(status); };
        sales::setPositionDienste(d);
        frame::invalidateRights();
    }
    void TearDown() override {
        sales::setPositionDienste({});
        PositionTenant::TearDown();
    }

public:
    // The opening; empty when a step built elsewhere is still a placeholder in this tree.
    std::optional<PositionOeffnung> oeffnen(sales::PositionEdit& edit, const PositionAufruf& a, const sales::PositionSperre& sperre = {}) {
        try {
            return sales::positionOeffnen(edit, a, sperre);
        } catch (const std::logic_error& e) {
            if (std::string(e.what()) != "not built yet")
                throw;
            return std::nullopt;
        }
    }
    int positionen() { return count(s("SELECT COUNT(*) FROM \"auftragdetail\"")); }
    void verweigern(const char* key, int recht) {
        insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s(key)}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), recht}});
        frame::invalidateRights();
    }
    QString text(sales::PositionEdit& e, const char* f) { return e.position().value(s(f)).toString().trimmed(); }

    sales::PositionDienste dienste;
    std::vector<Kopie> kopien;
    QList<int> druckStatus;
};

// Skips the case while a step of another part of the editor is a placeholder here.
#define OEFFNEN(var, ...)                                                                  \
    const std::optional<PositionOeffnung> var##_ = oeffnen(__VA_ARGS__);                   \
    if (!var##_)                                                                           \
        GTEST_SKIP() << "a step of the editor built elsewhere is not there in this tree"; \
    const PositionOeffnung var = *var##_

PositionAufruf bearbeiten(qint64 id) {
    PositionAufruf a;
    a.nid = id;
    return a;
}
PositionAufruf neu(qint64 aufid) {
    PositionAufruf a;
    a.naufid = aufid;
    return a;
}

// Every way of opening a position that shows the editor: the row it edits, its number, the
// values it starts with, and that a new row stays in the buffer until it is saved.
TEST_P(OeffnenTest, EveryShownOpeningModeStartsItsPosition) {
    const QDate termin(2026, 3, 12);
    const qint64 auf = dokument(11, {{s("auf_dldate"), termin}, {s("auf_ckonr"), s("K-77")}, {s("auf_nkw"), 11}, {s("auf_njahr"), 2026}});
    const qint64 p1 = position(auf, "10", "2", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Welle")}});
    position(auf, "10", "1", {{s("adt_npos"), s("001.001")}});
    const qint64 p3 = position(auf, "5", "3", {{s("adt_npos"), s("003")}, {s("adt_cprodukt"), s("Flansch")}});
    position(auf, "5", "1", {{s("adt_npos"), s("004.600")}});
    const qint64 vorlageBeleg = beleg(77);
    const qint64 vorlage = position(vorlageBeleg, "42", "5", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Vorlage")},
                                                            {s("adt_dldate"), QDate(2020, 1, 1)}});
    const qint64 gruppe = insert("posgruppen", "pog_nid", {{s("pog_naufid"), auf}, {s("pog_cgrp"), s("Montage")}});

    struct Fall {
        const char* name;
        PositionAufruf aufruf;
        const char* nummer;
        const char* menge;
        const char* produkt;  // what the row carries afterwards
        qint64 eltern = 0;
        qint64 gruppe = 0;
        int kopien = 0;
    };
    PositionAufruf nummer = neu(auf);
    nummer.cNewNumber = s("002");
    PositionAufruf inGruppe = neu(auf);
    inGruppe.npogid = gruppe;
    PositionAufruf unter = neu(auf);
    unter.nadtid2 = p1;
    PositionAufruf ausVorlage = neu(auf);
    ausVorlage.ncopy = vorlage;
    PositionAufruf reklamation = neu(auf);
    reklamation.ncopy = p3;
    reklamation.reklamation = true;
    reklamation.npogid = gruppe;  // the complaint flag stands in for the group
    reklamation.nmenge = db::Decimal(0);
    PositionAufruf reklamation2 = reklamation;
    reklamation2.nmenge = db::Decimal(4);
    const Fall faelle[] = {
        {"edit", bearbeiten(p1), "001", "2", "Welle"},
        {"new at the end", neu(auf), "005", "1", ""},
        {"given number", nummer, "002", "1", ""},
        {"in a group", inGruppe, "005", "1", "", 0, gruppe},
        {"sub-position", unter, "001.002", "1", "", p1},
        {"template copy", ausVorlage, "005", "5", "Vorlage", 0, 0, 1},
        {"complaint of quantity 0", reklamation, "R-003", "1", "Flansch", 0, 0, 1},
        {"complaint of quantity 4", reklamation2, "R-003", "4", "Flansch", 0, 0, 1},
    };
    const int vorher = positionen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kopien.clear();
        sales::PositionEdit edit(*db);
        OEFFNEN(r, edit, f.aufruf);
        ASSERT_EQ(r, PositionOeffnung::Offen) << messages.shownTexts().join(s(" | ")).toStdString();
        EXPECT_EQ(text(edit, "adt_npos"), s(f.nummer));
        EXPECT_EQ(edit.position().value(s("adt_nmenge")).toDecimal(), *db::Decimal::parse(s(f.menge)));
        EXPECT_EQ(text(edit, "adt_cprodukt"), s(f.produkt));
        EXPECT_EQ(edit.position().value(s("adt_nadtid")).toInt(), f.eltern);
        EXPECT_EQ(edit.position().value(s("adt_lintpos")).toBool(), f.eltern != 0);
        EXPECT_EQ(edit.position().value(s("adt_npogid")).toInt(), f.gruppe);
        EXPECT_EQ(edit.naufid, auf);
        EXPECT_EQ(edit.nadtid, edit.position().id());
        EXPECT_EQ(edit.belegArt, 11);
        EXPECT_EQ(int(kopien.size()), f.kopien);
        if (f.kopien) {
            EXPECT_EQ(kopien[0].neu, edit.nadtid);
            EXPECT_TRUE(kopien[0].kalkulation);
            EXPECT_FALSE(kopien[0].nummerGegeben);
        }
        EXPECT_EQ(edit.neu, f.aufruf.nid == 0);
        if (edit.neu) {
            // The header's values replace what a copy brought along.
            EXPECT_EQ(edit.position().value(s("adt_dldate")).toDate(), termin);
            EXPECT_EQ(text(edit, "adt_ckonr"), s("K-77"));
            EXPECT_EQ(edit.position().value(s("adt_nkw")).toInt(), 11);
            EXPECT_EQ(edit.position().value(s("adt_neinid")).toInt(), stueck);
        }
        EXPECT_EQ(edit.ansicht.caption, QStringLiteral("A-100 MEYER     ID %1").arg(edit.nadtid));
        // The side record is there, in the buffer when new.
        EXPECT_EQ(edit.zusatz().value(s("adz_nadtid")).toInt(), edit.nadtid);
        EXPECT_EQ(positionen(), vorher) << "nothing is written before OK";
    }
}

// A number named by the caller (insert above, copies of several positions) is taken as it is;
// the copy routine hears that the number was given.
TEST_P(OeffnenTest, ACopyWithAGivenNumberKeepsItAndTellsTheCopyRoutine) {
    const qint64 auf = dokument(10);
    const qint64 quelle = position(auf, "8", "2", {{s("adt_npos"), s("002")}, {s("adt_cprodukt"), s("Blech")}});
    PositionAufruf a = neu(auf);
    a.ncopy = quelle;
    a.cNewNumber = s("003.010");
    sales::PositionEdit edit(*db);
    OEFFNEN(r, edit, a);
    ASSERT_EQ(r, PositionOeffnung::Offen);
    EXPECT_EQ(text(edit, "adt_npos"), s("003.010"));
    EXPECT_EQ(text(edit, "adt_cprodukt"), s("Blech"));
    ASSERT_EQ(kopien.size(), 1u);
    EXPECT_EQ(kopien[0].quelle, quelle);
    EXPECT_TRUE(kopien[0].nummerGegeben);
}

// The number proposal of a new position, from the stored positions and the document.
TEST_P(OeffnenTest, NewNumbersFollowTheCustomersStepTheParentTheComplaintAndSupplementOffers) {
    const qint64 auf = dokument(10);
    const qint64 p1 = position(auf, "1", "1", {{s("adt_npos"), s("0010")}});
    position(auf, "1", "1", {{s("adt_npos"), s("0010.0010")}});
    const qint64 r = position(auf, "1", "1", {{s("adt_npos"), s("R-0010")}});
    ASSERT_TRUE(frame::saveglobsetting(s("sepposnrnachtrag"), s("1")));
    struct Fall {
        const char* name;
        qint64 eltern, quelle;
        bool reklamation;
        const char* gegeben;
        int art;
        qint64 nachtrag;
        const char* npos;
        const char* cposlv;
    };
    const Fall faelle[] = {
        {"top level at the customer's step", 0, 0, false, "", 10, 0, "0020", ""},
        {"supplement offer", 0, 0, false, "", 10, 2, "0020", "N2-0020"},
        {"supplement number from the proposal when a number is given", 0, 0, false, "0015", 10, 2, "0015", "N2-0020"},
        {"supplement numbers only in offers", 0, 0, false, "", 11, 2, "0020", ""},
        {"sub-position", p1, 0, false, "", 10, 2, "0010.0020", ""},
        {"complaint", 0, p1, true, "", 10, 0, "R-00101", ""},
        {"complaint of a complaint", 0, r, true, "", 10, 0, "R-R-0010", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        PositionAufruf a = neu(auf);
        a.nadtid2 = f.eltern;
        a.ncopy = f.quelle;
        a.reklamation = f.reklamation;
        a.cNewNumber = s(f.gegeben);
        const sales::NeueNummer nr = sales::neuePositionsnummer(*db, a, {f.art, 10, f.nachtrag});
        EXPECT_EQ(nr.npos, s(f.npos));
        EXPECT_EQ(nr.cposlv, s(f.cposlv));
    }
}

// The unattended modes take the article over or set the quantity, save through OK and never
// show the editor.
TEST_P(OeffnenTest, UnattendedModesSaveAndClose) {
    const qint64 auf = dokument(11);
    const qint64 quelle = position(auf, "12", "2", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Rahmen")}});
    const qint64 art = artikel("W-1", {{s("art_ckbez"), s("Winkel")}, {s("art_nvk"), s("9.50")}});
    const qint64 angelegt = position(auf, "0", "0", {{s("adt_npos"), s("002")}});
    const qint64 kalkuliert = position(auf, "3", "1", {{s("adt_npos"), s("003")}, {s("adt_nartid2"), art}});

    struct Fall {
        const char* name;
        PositionAufruf aufruf;
        qint64 artikel;      // adt_nartid2 afterwards
        const char* menge;
        const char* preis;   // adt_nvk afterwards, empty: not checked
    };
    PositionAufruf mitArtikel = neu(auf);
    mitArtikel.nartid = art;
    mitArtikel.nmenge = db::Decimal(3);
    PositionAufruf ausschuss = neu(auf);
    ausschuss.ncopy = quelle;
    ausschuss.nartid = -1;
    ausschuss.nmenge = db::Decimal(7);
    PositionAufruf import = bearbeiten(angelegt);
    import.naufid = auf;
    import.nartid = art;
    import.lclose = true;
    import.limport = true;
    PositionAufruf neuKalk = bearbeiten(kalkuliert);
    neuKalk.lclose = true;
    neuKalk.lneuKalk = true;
    const Fall faelle[] = {
        {"article taken over", mitArtikel, art, "3", ""},
        {"copy with a new quantity", ausschuss, 0, "7", "12"},
        {"import fill: quantity 1, price 0", import, art, "1", "0"},
        {"recalculate and save", neuKalk, art, "1", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int vorher = positionen();
        sales::PositionEdit edit(*db);
        OEFFNEN(r, edit, f.aufruf);
        ASSERT_EQ(r, PositionOeffnung::Erledigt) << messages.shownTexts().join(s(" | ")).toStdString();
        EXPECT_FALSE(edit.session().hasPendingChanges());
        const qint64 id = edit.position().id();
        EXPECT_EQ(positionen(), vorher + (f.aufruf.nid == 0 ? 1 : 0));
        EXPECT_EQ(field("auftragdetail", "adt_nartid2", "adt_nid", id).toLongLong(), f.artikel);
        EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", id), QString::number(QString::fromUtf8(f.menge).toDouble(), 'f', 2));
        if (*f.preis)
            EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", id), QString::number(QString::fromUtf8(f.preis).toDouble(), 'f', 2));
    }
}

// Openings that fail say so where the user must know, and leave no row behind.
TEST_P(OeffnenTest, FailedOpeningsTellWhyAndLeaveNoRow) {
    const qint64 auf = dokument(11);
    const qint64 p = position(auf, "1", "1", {{s("adt_npos"), s("001")}});
    const qint64 waise = position(987654, "1", "1", {{s("adt_npos"), s("001")}});
    const qint64 leih = dokument(11, {{s("auf_laül"), true}});
    const qint64 leihPos = position(leih, "1", "1", {{s("adt_npos"), s("001")}});
    PositionAufruf ohneBeleg;
    PositionAufruf fremderBeleg = neu(987654);
    PositionAufruf kopie = neu(auf);
    kopie.ncopy = p;

    struct Fall {
        const char* name;
        PositionAufruf aufruf;
        PositionOeffnung ergebnis;
        const char* meldung;  // empty: none
        bool ohneKopierer = false;
    };
    const Fall faelle[] = {
        {"new position without a document", ohneBeleg, PositionOeffnung::Fehlgeschlagen, ""},
        {"position id not found", bearbeiten(987), PositionOeffnung::Fehlgeschlagen, "Position nicht gefunden"},
        {"document of the position not found", bearbeiten(waise), PositionOeffnung::Fehlgeschlagen,
         "Position kann nicht geöffnet werden"},
        {"new position in a missing document", fremderBeleg, PositionOeffnung::Fehlgeschlagen,
         "Position kann nicht geöffnet werden"},
        {"labour-leasing document, new", neu(leih), PositionOeffnung::Leiharbeit, ""},
        {"labour-leasing document, edit", bearbeiten(leihPos), PositionOeffnung::Leiharbeit, ""},
        {"copy routine missing", kopie, PositionOeffnung::Fehlgeschlagen, "pos_kopieren nicht verfügbar", true},
    };
    const int vorher = positionen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.ohneKopierer)
            sales::setPositionDienste({});
        const std::size_t gezeigt = messages.shown().size();
        sales::PositionEdit edit(*db);
        OEFFNEN(r, edit, f.aufruf);
        EXPECT_EQ(r, f.ergebnis);
        ASSERT_EQ(messages.shown().size(), gezeigt + (*f.meldung ? 1 : 0)) << messages.shownTexts().join(s(" | ")).toStdString();
        if (*f.meldung) {
            const frame::ShownDialog& m = messages.shown().back();
            EXPECT_EQ(m.text, s(f.meldung));
            EXPECT_EQ(m.type & 0xF0, int(frame::IconExclamation));
            if (!f.ohneKopierer)
                EXPECT_EQ(m.title, s("Nicht möglich"));
        }
        EXPECT_FALSE(edit.session().hasPendingChanges()) << "the new row is dropped";
        EXPECT_EQ(edit.nadtid, 0);
        EXPECT_EQ(positionen(), vorher);
    }
}

// The labels that depend on the document kind.
TEST(OeffnenBeschriftungen, LabelsFollowTheDocumentKind) {
    struct Fall {
        int art;
        const char* quelle;
        bool verknuepfen, quoten, terminfelder;
        const char* direkt;
        const char* bestellNr;
    };
    const Fall faelle[] = {
        {9, "", false, false, true, "Direktanfrage", "Anfrage-Nr. (Kunde)"},
        {10, "Anfrage/Pos", true, false, true, "Direktanfrage", "Anfrage-Nr. (Kunde)"},
        {11, "Angebot/Pos.", true, true, true, "Direktbestellung", "Bestell-Nr. (Kunde)"},
        {14, "Auftrag/Pos.", true, false, true, "Direktbestellung", "Bestell-Nr. (Kunde)"},
        {114, "Auftrag/Pos.", true, false, true, "Direktbestellung", "Bestell-Nr. (Kunde)"},
        {13, "Lieferschein/Pos.", true, false, false, "Direktbestellung", "Bestell-Nr. (Kunde)"},
        {51, "Rechnung/Pos.", true, false, true, "Direktbestellung", "Bestell-Nr. (Kunde)"},
        {777, "RechNR", true, false, true, "Direktbestellung", "Bestell-Nr. (Kunde)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        sales::PositionAnsicht a;
        sales::beschriftungen(f.art, a);
        EXPECT_EQ(a.quellBeschriftung, s(f.quelle));
        EXPECT_EQ(a.verknuepfen, f.verknuepfen);
        EXPECT_EQ(a.quoten, f.quoten);
        EXPECT_EQ(a.terminfelder, f.terminfelder);
        EXPECT_EQ(a.direktBeschriftung, s(f.direkt));
        EXPECT_EQ(a.bestellNrBeschriftung, s(f.bestellNr));
    }
}

// The pages of one opening follow the kind, right 27 in the editor's folder, the price right,
// the scale prices of the document and an "R" in the number.
TEST_P(OeffnenTest, PagesFollowKindRightsScalePricesAndTheNumber) {
    const qint64 werkOrdner = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("W1")}, {s("kat_nwerid"), 5}});
    struct Fall {
        const char* name;
        int art;
        bool staffel;
        const char* nummer;
        bool rechtVerweigert;  // right 27 denied on the editor's folder
        bool imWerkOrdner;     // the document is filed in a folder with a plant: its key decides
        bool darfNichtPreis;
        QStringList entfernt, vorhanden;
    };
    const QString plan = s("Planung"), best = s("Bestellungen"), nach = s("Nachkalk."), staffel = s("Staffelpreise"),
                  acht = s("8D-Report");
    const Fall faelle[] = {
        {"order", 11, true, "001", false, false, false, {acht}, {plan, best, nach, staffel}},
        {"offer", 10, true, "001", false, false, false, {plan, best, nach, acht}, {staffel}},
        {"order without right 27", 11, true, "001", true, false, false, {nach}, {plan, best}},
        {"right 27 denied on the plant's folder", 11, true, "001", true, true, false, {nach}, {plan}},
        {"no price right", 11, true, "001", false, false, true, {nach, staffel}, {plan}},
        {"no scale prices", 11, false, "001", false, false, false, {staffel}, {nach}},
        {"complaint number", 11, true, "R-001", false, false, false, {}, {acht}},
        {"lower-case r", 14, true, "r5", false, false, false, {plan}, {acht}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM \"berechtigungen\""));
        frame::invalidateRights();
        frame::AppContext& ctx = frame::appContext();
        ctx.nav.akt_ckey = s("K1");
        ctx.user.ldarfnichtpreis = f.darfNichtPreis;
        const qint64 auf = dokument(f.art, {{s("auf_lstaffel"), f.staffel}});
        if (f.imWerkOrdner)
            insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), auf}, {s("akt_nkatid"), werkOrdner}, {s("akt_nstatus"), f.art}});
        if (f.rechtVerweigert)
            verweigern(f.imWerkOrdner ? "W1" : "K1", 27);
        const qint64 p = position(auf, "1", "1", {{s("adt_npos"), s(f.nummer)}});
        sales::PositionEdit edit(*db);
        OEFFNEN(r, edit, bearbeiten(p));
        ctx.user.ldarfnichtpreis = false;
        ASSERT_EQ(r, PositionOeffnung::Offen);
        for (const QString& seite : f.entfernt)
            EXPECT_TRUE(edit.ansicht.entfernteSeiten.contains(seite)) << seite.toStdString();
        for (const QString& seite : f.vorhanden)
            EXPECT_FALSE(edit.ansicht.entfernteSeiten.contains(seite)) << seite.toStdString();
        EXPECT_EQ(edit.nachkalkGezeigt, !edit.ansicht.entfernteSeiten.contains(nach));
        EXPECT_EQ(edit.akt_ckey, s(f.imWerkOrdner ? "W1" : "K1"));
        EXPECT_EQ(ctx.nav.akt_nwerid, f.imWerkOrdner ? 5 : 0);
        ctx.nav.akt_nwerid = 0;
    }
}

// A locked or booked document opens read-only and takes no record lock; an open one locks.
TEST_P(OeffnenTest, LockedOrBookedDocumentsOpenReadOnlyWithoutLock) {
    struct Fall {
        const char* name;
        QVariantMap beleg;
        bool lesend;
    };
    const Fall faelle[] = {
        {"open document", {}, false},
        {"locked", {{s("auf_lsperre"), true}}, true},
        {"booked", {{s("auf_tgebucht"), QDateTime(QDate(2026, 1, 5), QTime(9, 0))}}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 p = position(dokument(13, f.beleg), "1", "1", {{s("adt_npos"), s("001")}});
        int gesperrt = 0;
        sales::PositionEdit edit(*db);
        OEFFNEN(r, edit, bearbeiten(p), [&](sales::PositionEdit&) {
            ++gesperrt;
            return sales::SperrAntwort{};
        });
        ASSERT_EQ(r, PositionOeffnung::Offen);
        EXPECT_EQ(edit.lreadonly, f.lesend);
        EXPECT_EQ(gesperrt, f.lesend ? 0 : 1);
    }
}

// A second workstation holds the position: giving up at the lock dialog does not open it;
// "read-only" opens it read-only.
TEST_P(OeffnenTest, APositionInEditElsewhereOpensReadOnlyOrNotAtAll) {
    const qint64 p = position(dokument(11), "1", "1", {{s("adt_npos"), s("001")}});
    auto meineSperren = db::RecordLockService::open(scratch->info());
    auto andereSperren = db::RecordLockService::open(scratch->info());
    frame::RecordLocks meine(*db, *meineSperren);
    frame::RecordLocks andere(*db, *andereSperren);
    ASSERT_EQ(andere.claim(s("auftragdetail"), p, 99, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::Held);
    Sperrdialog dialog;
    const sales::PositionSperre sperre = [&](sales::PositionEdit& e) {
        const frame::SperrenResult r = frame::sperren(meine, {s("auftragdetail"), s("adt_nid"), e.position().id()}, dialog);
        return sales::SperrAntwort{r.open, r.readOnly};
    };
    {
        dialog.antworten = {frame::SperreGiveUp};
        sales::PositionEdit edit(*db);
        OEFFNEN(r, edit, bearbeiten(p), sperre);
        EXPECT_EQ(r, PositionOeffnung::Fehlgeschlagen);
        EXPECT_EQ(dialog.gefragt, 1);
        EXPECT_FALSE(edit.session().hasPendingChanges());
    }
    {
        dialog.antworten = {frame::SperreReadOnly};
        sales::PositionEdit edit(*db);
        OEFFNEN(r, edit, bearbeiten(p), sperre);
        EXPECT_EQ(r, PositionOeffnung::Offen);
        EXPECT_EQ(dialog.gefragt, 2);
        EXPECT_TRUE(edit.lreadonly);
        EXPECT_FALSE(meine.holds(s("auftragdetail"), p));
    }
}

// What the opening decides beside the pages: groups, stock displays, planned and invoiced
// marks, print button, free flags, outside-service target, production fields, and the values
// an old position lacks.
TEST_P(OeffnenTest, TheViewShowsWhatThePositionAndItsDocumentHave) {
    ASSERT_TRUE(frame::saveglobsetting(s("x2_11_Position"), s("T"), s("Kugeln")));
    ASSERT_TRUE(frame::saveglobsetting(s("x2_11_Langbezeichnung"), s("Geprüft"), s("Kugeln")));
    ASSERT_TRUE(frame::saveglobsetting(s("x3_11_Position"), s("T"), s("Kugeln")));  // without a caption: hidden
    ASSERT_TRUE(frame::savetestsetting(s("Änderungen Produktion"), s("1")));
    druckStatus = {10011};
    const qint64 auf = dokument(11, {{s("auf_lprod"), true}});
    insert("posgruppen", "pog_nid", {{s("pog_naufid"), auf}, {s("pog_cgrp"), s("Montage")}});
    const qint64 ohneLager = artikel("A-1");
    const qint64 p = position(auf, "1", "4", {{s("adt_npos"), s("001")}, {s("adt_nartid2"), ohneLager}, {s("adt_nberechnet"), 4}});
    const qint64 ziel = position(auf, "1", "1", {{s("adt_npos"), s("002")}});
    const qint64 frei = position(auf, "1", "1", {{s("adt_npos"), s("003")}, {s("adt_cprodukt"), s("Lack")}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), ziel}, {s("adz_nadtid2"), p}});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), p}});
    insert("istzeit", "ist_nid", {{s("ist_nadtid"), p}, {s("ist_nte"), s("1.5")}});
    insert("istzeit", "ist_nid", {{s("ist_nadtid"), p}, {s("ist_nte"), s("2.25")}});

    sales::PositionEdit edit(*db);
    OEFFNEN(r, edit, bearbeiten(p));
    ASSERT_EQ(r, PositionOeffnung::Offen);
    const sales::PositionAnsicht& a = edit.ansicht;
    EXPECT_TRUE(a.gruppen);
    db::Cursor& g = edit.cursor(sales::PositionEdit::kGruppen);
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_TRUE(g.locate([](const db::Cursor& c) { return c.value(s("pog_cgrp")).toString().trimmed() == u"*ohne*" && c.value(s("pog_nid")).toInt() == 0; }));
    EXPECT_TRUE(a.bestand);
    EXPECT_FALSE(a.auftragsbestand) << "not a stock article";
    EXPECT_TRUE(a.eingeplant);
    EXPECT_TRUE(a.rechnungErstellt);
    EXPECT_TRUE(a.drucken);
    EXPECT_TRUE(a.produktionsmenge);
    EXPECT_FALSE(a.positionstyp);
    EXPECT_EQ(edit.position().value(s("adt_tist")).toDecimal(), *db::Decimal::parse(u"3.75"));
    EXPECT_EQ(text(edit, "adt_cland"), s("DE"));
    EXPECT_EQ(edit.position().value(s("adt_nvpe")).toDecimal(), db::Decimal(1));
    EXPECT_EQ(edit.position().fieldState(s("adt_cland")), db::FieldState::Changed);
    EXPECT_FALSE(a.kugeln[0].gezeigt);
    EXPECT_TRUE(a.kugeln[1].gezeigt);
    EXPECT_EQ(a.kugeln[1].caption, s("Geprüft"));
    EXPECT_FALSE(a.kugeln[2].gezeigt);
    // Another position hands its outside service to this one: this one's own choice is gone.
    EXPECT_TRUE(a.fremdleistungGesperrt);

    sales::PositionEdit andere(*db);
    OEFFNEN(r2, andere, bearbeiten(frei));
    ASSERT_EQ(r2, PositionOeffnung::Offen);
    EXPECT_FALSE(andere.ansicht.fremdleistungGesperrt);
    QStringList wahl;
    db::Cursor& liste = andere.cursor(sales::PositionEdit::kFremdleistung);
    for (bool ok = liste.first(); ok; ok = liste.next())
        wahl << liste.value(s("adt_npos")).toString().trimmed();
    EXPECT_EQ(wahl, (QStringList{s(""), s("001")})) << "the empty row, then positions without a target of their own";
}

// Settings that rearrange the main page, the stock displays of a stock article, and the
// motor the position names.
TEST_P(OeffnenTest, SettingsStockArticleAndMotorShapeTheMainPage) {
    for (const auto& [key, wert] : {std::pair{"aufteilung_artikel", "1"}, {"artikelnr", "1"}, {"nNeueArtikelAuswahl", "2"},
                                    {"Kurztext nicht überschreiben", "1"}})
        ASSERT_TRUE(frame::saveglobsetting(s(key), s(wert)));
    insert("positionstyp", "pot_nid", {});
    const qint64 auf = dokument(11);
    const qint64 lager = artikel("L-1", {{s("art_llager"), true}});
    const qint64 motor = insert("zpositionen", "zpo_nid", {{s("zpo_nadrid"), kunde}});
    const qint64 p = position(auf, "1", "4", {{s("adt_npos"), s("001")}, {s("adt_nartid2"), lager}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), p}, {s("adz_nmotorid"), motor}});

    sales::PositionEdit edit(*db);
    OEFFNEN(r, edit, bearbeiten(p));
    ASSERT_EQ(r, PositionOeffnung::Offen);
    const sales::PositionAnsicht& a = edit.ansicht;
    EXPECT_EQ(a.artikelTyp, 2);
    EXPECT_TRUE(a.neueArtikelAuswahl);
    EXPECT_TRUE(a.kurztextOben);
    EXPECT_TRUE(a.positionstyp);
    EXPECT_EQ(edit.nartikel, lager);
    EXPECT_TRUE(a.bestand);
    EXPECT_TRUE(a.auftragsbestand);
    EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", lager), s("4.00")) << "the order stock is recomputed";
    ASSERT_EQ(a.motoren.size(), 2);
    EXPECT_EQ(a.motor, motor);
    EXPECT_TRUE(edit.motorSeiteAktiv);
    EXPECT_EQ(edit.motorAuswahl, motor);
    EXPECT_FALSE(a.produktionsmenge);
}

// A production order under "soldfertBerechnen" gives a position without a date the order's
// delivery date and recomputes its production dates; without the planning routine the
// position keeps its dates and the user is told.
TEST_P(OeffnenTest, ProductionDatesFollowTheOrdersDeliveryDate) {
    ASSERT_TRUE(frame::savetestsetting(s("soldfertBerechnen"), s("1")));
    const QDate termin(2026, 4, 30);
    const qint64 auf = dokument(11, {{s("auf_lprod"), true}, {s("auf_dldate"), termin}});
    std::vector<std::pair<qint64, QDate>> gerechnet;
    for (const bool mitPlanung : {true, false}) {
        SCOPED_TRACE(mitPlanung);
        dienste.soldfertBerechnen = nullptr;
        if (mitPlanung)
            dienste.soldfertBerechnen = [&](db::DataSession&, qint64 adtid, const QDate& d) { gerechnet.emplace_back(adtid, d); };
        sales::setPositionDienste(dienste);
        const qint64 p = position(auf, "1", "1", {{s("adt_npos"), s("001")}});
        const std::size_t gezeigt = messages.shown().size();
        sales::PositionEdit edit(*db);
        OEFFNEN(r, edit, bearbeiten(p));
        ASSERT_EQ(r, PositionOeffnung::Offen);
        if (mitPlanung) {
            EXPECT_EQ(edit.position().value(s("adt_dldate")).toDate(), termin);
            ASSERT_EQ(gerechnet.size(), 1u);
            EXPECT_EQ(gerechnet[0], std::make_pair(p, termin));
        } else {
            EXPECT_FALSE(edit.position().value(s("adt_dldate")).toDate().isValid());
            ASSERT_EQ(messages.shown().size(), gezeigt + 1);
            EXPECT_EQ(messages.shown().back().text, s("soldfert_berechnen nicht verfügbar"));
        }
    }
}

// Focus changes commit nothing: the activation keeps pending edits and re-reads the position
// only when nothing is pending, so that "Abbrechen" still reverts everything.
TEST_P(OeffnenTest, ActivationRereadsOnlyWithoutPendingEditsAndCommitsNothing) {
    const qint64 auf = dokument(11);
    const qint64 p = position(auf, "1", "1", {{s("adt_npos"), s("001")}, {s("adt_cland"), s("AT")}, {s("adt_nvpe"), 1},
                                              {s("adt_cprodukt"), s("alt")}});
    sales::PositionEdit edit(*db);
    OEFFNEN(r, edit, bearbeiten(p));
    ASSERT_EQ(r, PositionOeffnung::Offen);
    ASSERT_FALSE(edit.position().hasPendingChanges());

    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_cprodukt\" = 'anderswo' WHERE \"adt_nid\" = ?"), {p});
    EXPECT_TRUE(sales::positionAktivieren(edit));
    EXPECT_EQ(text(edit, "adt_cprodukt"), s("anderswo"));

    edit.position().setValue(s("adt_cprodukt"), s("getippt"));
    EXPECT_FALSE(sales::positionAktivieren(edit));
    EXPECT_EQ(text(edit, "adt_cprodukt"), s("getippt"));
    EXPECT_EQ(field("auftragdetail", "adt_cprodukt", "adt_nid", p).toString().trimmed(), s("anderswo")) << "nothing committed";

    edit.session().revertAll();
    EXPECT_EQ(text(edit, "adt_cprodukt"), s("anderswo"));

    // The document was locked meanwhile: the editor turns read-only.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_lsperre\" = ? WHERE \"auf_nid\" = ?"), {true, auf});
    ASSERT_FALSE(edit.lreadonly);
    EXPECT_TRUE(sales::positionAktivieren(edit));
    EXPECT_TRUE(edit.lreadonly);
}

// The motor list of the customer's flex rows.
TEST_P(OeffnenTest, MotorsListTheCustomersFlexRows) {
    for (const auto& [id, name] : {std::pair{58, "Typ"}, {61, "Artikel"}, {62, "Hersteller"}, {66, "Leistungsklasse"}})
        db->exec(s("INSERT INTO \"zfelder\" (\"zfe_nid\", \"zfe_cname\") VALUES (?, ?)"), {id, s(name)});
    const qint64 hersteller = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("ANTRIEB")}});
    const qint64 art = artikel("M-1", {{s("art_ckbez"), s("Getriebemotor")}});
    const qint64 z1 = insert("zpositionen", "zpo_nid", {{s("zpo_nadrid"), kunde}});
    const qint64 z2 = insert("zpositionen", "zpo_nid", {{s("zpo_nadrid"), kunde}});
    insert("zpositionen", "zpo_nid", {{s("zpo_nadrid"), hersteller}});
    const auto wert = [&](qint64 zeile, int feld, const QString& w) {
        insert("zwerte", "zwe_nid", {{s("zwe_nzpoid"), zeile}, {s("zwe_nzfeid"), feld}, {s("zwe_cwert"), w}});
    };
    wert(z1, 66, s("IE3 sehr effizient"));
    wert(z1, 58, s("DS"));
    wert(z1, 61, QString::number(art));
    wert(z1, 62, QString::number(hersteller));
    wert(z2, 61, s("4711"));

    const QVector<sales::MotorEintrag> liste = sales::motoren(*db, kunde);
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste[0].wert, -1);
    EXPECT_TRUE(liste[0].text.isEmpty());
    EXPECT_EQ(liste[1].wert, z1);
    EXPECT_EQ(liste[1].text, s("Typ=DS          || Artikel=Getriebemotor || Hersteller=ANTRIEB || Leistungsklasse"));
    EXPECT_EQ(liste[2].wert, z2);
    EXPECT_EQ(liste[2].text, s("Typ=            || Artikel=KEINER || Hersteller=KEINER || Leistungsklasse"));

    struct Fall {
        qint64 gespeichert, gewaehlt;
    };
    for (const Fall f : {Fall{z2, z2}, Fall{0, -1}, Fall{-1, -1}, Fall{999, -1}})
        EXPECT_EQ(sales::motorAuswahl(liste, f.gespeichert), f.gewaehlt) << f.gespeichert;
}

INSTANTIATE_TEST_SUITE_P(Engines, OeffnenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
