#include "tests/sales/positions/editor/PositionTenant.h"

#include "articles/ArtikelKopieDienste.h"
#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/StoredValues.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/Beschriftungen.h"
#include "sales/positions/editor/Motoren.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/positions/editor/PositionVorgaben.h"
#include "sales/positions/editor/Registration.h"
#include "navigator/services/StartForm.h"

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
        createSchemaTables(*db, {"zfelder", "zwerte", "bestell", "bestelldetails", "artschneid", "merkmale", "kalkpara",
                                 "auftragbestell", "materf"});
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
        d.posPruefen = [this](db::DataSession&, qint64, qint64 adtid, int, bool) { geprueft.push_back(adtid); };
        sales::setPositionDienste(d);
        // The costing of a recalculation: no formula price, no set times; the program's `vkpreis`.
        articles::KalkDienste k;
        k.kalkulieren = [](db::DataSession&, const articles::KalkulierenAufruf&) { return db::Decimal(0); };
        k.zeitKalkulieren = [](db::DataSession&, const articles::ZeitKalkAufruf&) { return articles::ZeitErgebnis{}; };
        articles::setKalkDienste(k);
        sales::registerPositionServices();
        frame::invalidateRights();
    }
    void TearDown() override {
        sales::setPositionDienste({});
        articles::setKalkDienste({});
        sales::setVkPreisDienst({});
        PositionTenant::TearDown();
    }

public:
    // The opening; empty when a step built elsewhere is still a placeholder in this tree.
    PositionOeffnung oeffnen(sales::PositionEdit& edit, const PositionAufruf& a, const sales::PositionSperre& sperre = {}) {
        return sales::positionOeffnen(edit, a, sperre);
    }
    int positionen() { return count(s("SELECT COUNT(*) FROM \"auftragdetail\"")); }
    void verweigern(const char* key, int recht) {
        insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s(key)}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), recht}});
        frame::invalidateRights();
    }
    QString text(sales::PositionEdit& e, const char* f) { return e.position().value(s(f)).toString().trimmed(); }

    sales::PositionDienste dienste;
    std::vector<Kopie> kopien;
    std::vector<qint64> geprueft;  // positions whose delivered quantities the save checked
    QList<int> druckStatus;
};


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

// Every way of calling the editor, as one table: what the opening answers, the row it edits or
// saved, what it says, the record lock, and that nothing reaches the table before OK.
TEST_P(OeffnenTest, EveryOpeningMode) {
    const QDate termin(2026, 3, 12);
    const qint64 auf = dokument(11, {{s("auf_dldate"), termin}, {s("auf_ckonr"), s("K-77")}, {s("auf_nkw"), 11}, {s("auf_njahr"), 2026}});
    const qint64 p1 = position(auf, "10", "2", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Welle")}});
    position(auf, "10", "1", {{s("adt_npos"), s("001.001")}});
    const qint64 p3 = position(auf, "5", "3", {{s("adt_npos"), s("003")}, {s("adt_cprodukt"), s("Flansch")}});
    position(auf, "5", "1", {{s("adt_npos"), s("004.600")}});
    const qint64 art = artikel("W-1", {{s("art_ckbez"), s("Winkel")}, {s("art_nvk"), s("9.50")}});
    const qint64 angelegt = position(auf, "0", "0", {{s("adt_npos"), s("002")}});
    const qint64 kalkuliert = position(auf, "3", "1", {{s("adt_npos"), s("003.001")}, {s("adt_nartid2"), art}});
    const qint64 vorlage = position(beleg(77), "42", "5", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Vorlage")},
                                                         {s("adt_dldate"), QDate(2020, 1, 1)}});
    const qint64 gruppe = insert("posgruppen", "pog_nid", {{s("pog_naufid"), auf}, {s("pog_cgrp"), s("Montage")}});
    const qint64 gehalten = position(dokument(11), "1", "1", {{s("adt_npos"), s("001")}});
    const qint64 gesperrtBeleg = dokument(13, {{s("auf_lsperre"), true}});
    const qint64 gesperrt = position(gesperrtBeleg, "1", "1", {{s("adt_npos"), s("001")}});
    const qint64 gebucht = position(dokument(13, {{s("auf_tgebucht"), QDateTime(QDate(2026, 1, 5), QTime(9, 0))}}), "1", "1",
                                    {{s("adt_npos"), s("001")}});
    const qint64 waise = position(987654, "1", "1", {{s("adt_npos"), s("001")}});
    const qint64 leih = dokument(11, {{s("auf_laül"), true}});
    const qint64 leihPos = position(leih, "1", "1", {{s("adt_npos"), s("001")}});

    // Another workstation edits `gehalten`; this one locks through the lock dialog.
    auto meineSperren = db::RecordLockService::open(scratch->info());
    auto andereSperren = db::RecordLockService::open(scratch->info());
    frame::RecordLocks meine(*db, *meineSperren);
    frame::RecordLocks andere(*db, *andereSperren);
    ASSERT_EQ(andere.claim(s("auftragdetail"), gehalten, 99, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::Held);
    Sperrdialog dialog;
    int sperrversuche = 0;
    const sales::PositionSperre sperre = [&](sales::PositionEdit& e) {
        ++sperrversuche;
        const frame::SperrenResult r = frame::sperren(meine, {s("auftragdetail"), s("adt_nid"), e.position().id()}, dialog);
        return sales::SperrAntwort{r.open, r.readOnly};
    };
    std::vector<QVariantList> leiharbeit;
    const auto posReg = [&](const nav::EntryFormCall& call) {
        leiharbeit.push_back(call.args);
        return true;
    };

    using R = PositionOeffnung;
    const char* nichtMoeglich = "Nicht möglich";
    const char* schreibschutz = "Die Position ist schreibgeschützt und wird nicht gespeichert.";
    struct Fall {
        const char* name;
        PositionAufruf aufruf;
        R ergebnis = R::Offen;
        const char* meldung = "";        // the one message shown; empty: none
        const char* titel = nullptr;     // its title, nullptr: not looked at
        const char* nummer = nullptr;    // the row afterwards, nullptr: not looked at
        const char* menge = nullptr;
        const char* produkt = nullptr;
        const char* preis = nullptr;     // stored price after an unattended save
        qint64 artikel = -1;             // stored master article after an unattended save
        qint64 eltern = 0;
        qint64 gruppe = 0;
        int kopien = 0;
        bool nummerGegeben = false;
        int geschrieben = 0;             // rows the call added to the table
        bool lesend = false;
        bool gesperrt = false;           // the lock dialog was asked, with this answer
        int antwort = frame::SperreGiveUp;
        bool ohneDienste = false;        // no copy routine registered
        bool ohnePosReg = false;         // no labour-hours editor registered
    };
    const Fall faelle[] = {
        // Shown: the buffer holds the position, the table is untouched.
        {.name = "edit", .aufruf = {.nid = p1}, .nummer = "001", .menge = "2", .produkt = "Welle"},
        {.name = "new at the end", .aufruf = {.naufid = auf}, .nummer = "005", .menge = "1", .produkt = ""},
        {.name = "given number", .aufruf = {.naufid = auf, .cNewNumber = s("002")}, .nummer = "002", .menge = "1", .produkt = ""},
        {.name = "copy with a given number", .aufruf = {.naufid = auf, .ncopy = p3, .cNewNumber = s("003.010")}, .nummer = "003.010",
         .menge = "3", .produkt = "Flansch", .kopien = 1, .nummerGegeben = true},
        {.name = "in a group", .aufruf = {.naufid = auf, .npogid = gruppe}, .nummer = "005", .menge = "1", .produkt = "", .gruppe = gruppe},
        {.name = "sub-position", .aufruf = {.naufid = auf, .nadtid2 = p1}, .nummer = "001.002", .menge = "1", .produkt = "", .eltern = p1},
        {.name = "template copy", .aufruf = {.naufid = auf, .ncopy = vorlage}, .nummer = "005", .menge = "5", .produkt = "Vorlage",
         .kopien = 1},
        // The complaint flag stands in for the group; an empty quantity counts as 1.
        {.name = "complaint of quantity 0",
         .aufruf = {.naufid = auf, .ncopy = p3, .npogid = gruppe, .reklamation = true, .nmenge = db::Decimal(0)}, .nummer = "R-003",
         .menge = "1", .produkt = "Flansch", .kopien = 1},
        {.name = "complaint of quantity 4", .aufruf = {.naufid = auf, .ncopy = p3, .reklamation = true, .nmenge = db::Decimal(4)},
         .nummer = "R-003", .menge = "4", .produkt = "Flansch", .kopien = 1},
        // Read-only: locked or booked documents take no lock; another workstation's lock asks.
        {.name = "locked document", .aufruf = {.nid = gesperrt}, .nummer = "001", .lesend = true},
        {.name = "booked document", .aufruf = {.nid = gebucht}, .nummer = "001", .lesend = true},
        {.name = "second workstation: read-only", .aufruf = {.nid = gehalten}, .nummer = "001", .lesend = true, .gesperrt = true,
         .antwort = frame::SperreReadOnly},
        {.name = "second workstation: given up", .aufruf = {.nid = gehalten}, .ergebnis = R::Fehlgeschlagen, .gesperrt = true},
        // Not opened: nothing stays behind.
        {.name = "new position without a document", .aufruf = {}, .ergebnis = R::Fehlgeschlagen},
        {.name = "position not found", .aufruf = {.nid = 987}, .ergebnis = R::Fehlgeschlagen, .meldung = "Position nicht gefunden",
         .titel = nichtMoeglich},
        {.name = "document of the position not found", .aufruf = {.nid = waise}, .ergebnis = R::Fehlgeschlagen,
         .meldung = "Position kann nicht geöffnet werden", .titel = nichtMoeglich},
        {.name = "new position in a missing document", .aufruf = {.naufid = 987654}, .ergebnis = R::Fehlgeschlagen,
         .meldung = "Position kann nicht geöffnet werden", .titel = nichtMoeglich},
        {.name = "copy routine missing", .aufruf = {.naufid = auf, .ncopy = p1}, .ergebnis = R::Fehlgeschlagen,
         .meldung = "Das Kopieren der Position ist nicht verfügbar.", .ohneDienste = true},
        {.name = "article into a locked document, unattended", .aufruf = {.naufid = gesperrtBeleg, .nartid = art},
         .ergebnis = R::Fehlgeschlagen, .meldung = schreibschutz, .titel = nichtMoeglich},
        {.name = "import fill of a locked document's position", .aufruf = {.nid = gesperrt, .nartid = art, .lclose = true, .limport = true},
         .ergebnis = R::Fehlgeschlagen, .meldung = schreibschutz, .titel = nichtMoeglich},
        {.name = "recalculation of a booked document's position", .aufruf = {.nid = gebucht, .lclose = true, .lneuKalk = true},
         .ergebnis = R::Fehlgeschlagen, .meldung = schreibschutz, .titel = nichtMoeglich},
        // Labour leasing: the labour-hours editor opens with the first four arguments.
        {.name = "labour leasing, new", .aufruf = {.naufid = leih, .npogid = 3}, .ergebnis = R::Leiharbeit},
        {.name = "labour leasing, edit", .aufruf = {.nid = leihPos}, .ergebnis = R::Leiharbeit},
        {.name = "labour leasing without its editor", .aufruf = {.nid = leihPos}, .ergebnis = R::Leiharbeit, .meldung = "nicht verfügbar",
         .ohnePosReg = true},
        // Unattended: saved through OK, never shown (these write, so they come last).
        {.name = "import fill: quantity 1, price 0, no recalculation",
         .aufruf = {.nid = angelegt, .naufid = auf, .nartid = art, .lclose = true, .limport = true}, .ergebnis = R::Erledigt,
         .menge = "1", .preis = "0", .artikel = art},
        {.name = "recalculate and save", .aufruf = {.nid = kalkuliert, .lclose = true, .lneuKalk = true}, .ergebnis = R::Erledigt,
         .menge = "1", .artikel = art},
        {.name = "article taken over", .aufruf = {.naufid = auf, .nartid = art, .nmenge = db::Decimal(3)}, .ergebnis = R::Erledigt,
         .menge = "3", .artikel = art, .geschrieben = 1},
        {.name = "copy with a new quantity", .aufruf = {.naufid = auf, .ncopy = p1, .nartid = -1, .nmenge = db::Decimal(7)},
         .ergebnis = R::Erledigt, .menge = "7", .preis = "10", .artikel = 0, .kopien = 1, .geschrieben = 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kopien.clear();
        geprueft.clear();
        leiharbeit.clear();
        sales::setPositionDienste(f.ohneDienste ? sales::PositionDienste{} : dienste);
        if (f.ohnePosReg)
            nav::unregisterEntryForm(s("pos_reg"));
        else
            nav::registerEntryForm(s("pos_reg"), posReg);
        meine.releaseAll();
        dialog.antworten = {f.antwort};
        dialog.gefragt = 0;
        sperrversuche = 0;
        const int vorher = positionen();
        const std::size_t gezeigt = messages.shown().size();
        frame::appContext().refresh.laktualisieren = false;

        sales::PositionEdit edit(*db);
        const std::optional<R> r = oeffnen(edit, f.aufruf, sperre);
        ASSERT_EQ(*r, f.ergebnis) << messages.shownTexts().join(s(" | ")).toStdString();
        ASSERT_EQ(messages.shown().size(), gezeigt + (*f.meldung ? 1 : 0)) << messages.shownTexts().join(s(" | ")).toStdString();
        if (*f.meldung) {
            const frame::ShownDialog& m = messages.shown().back();
            EXPECT_EQ(m.text, s(f.meldung));
            if (f.titel) {
                EXPECT_EQ(m.title, s(f.titel));
            }
            if (f.titel || f.ohneDienste) {
                EXPECT_EQ(m.type & 0xF0, int(frame::IconExclamation));
            }
        }
        EXPECT_EQ(positionen(), vorher + f.geschrieben);
        EXPECT_EQ(dialog.gefragt, f.gesperrt ? 1 : 0);
        EXPECT_EQ(int(kopien.size()), f.kopien);
        if (f.kopien) {
            EXPECT_EQ(kopien[0].quelle, f.aufruf.ncopy);
            EXPECT_TRUE(kopien[0].kalkulation);
            EXPECT_EQ(kopien[0].nummerGegeben, f.nummerGegeben);
            if (f.ergebnis == R::Offen) {
                EXPECT_EQ(kopien[0].neu, edit.position().id());
            }
        }
        EXPECT_EQ(leiharbeit.size(), f.ergebnis == R::Leiharbeit && !f.ohnePosReg ? 1u : 0u);
        if (!leiharbeit.empty()) {
            EXPECT_EQ(leiharbeit[0], (QVariantList{f.aufruf.nid, f.aufruf.naufid, f.aufruf.ncopy, f.aufruf.npogid}));
        }

        if (f.ergebnis == R::Fehlgeschlagen || f.ergebnis == R::Leiharbeit) {
            EXPECT_FALSE(edit.session().hasPendingChanges()) << "a new row is dropped";
            EXPECT_EQ(edit.nadtid, 0);
            continue;
        }
        db::Cursor& pos = edit.position();
        const qint64 id = pos.id();
        if (f.ergebnis == R::Erledigt) {
            EXPECT_FALSE(edit.session().hasPendingChanges());
            EXPECT_NE(std::find(geprueft.begin(), geprueft.end(), id), geprueft.end()) << "saved through the save steps";
            EXPECT_TRUE(frame::appContext().refresh.laktualisieren) << "the closed editor has the list rebuilt";
            EXPECT_EQ(field("auftragdetail", "adt_nartid2", "adt_nid", id).toLongLong(), f.artikel);
            EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", id), QString::number(QString::fromUtf8(f.menge).toDouble(), 'f', 2));
            if (f.preis) {
                EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", id), QString::number(QString::fromUtf8(f.preis).toDouble(), 'f', 2));
            }
            continue;
        }
        // Shown.
        EXPECT_EQ(edit.nadtid, id);
        EXPECT_EQ(text(edit, "adt_npos"), s(f.nummer));
        EXPECT_EQ(edit.lreadonly, f.lesend);
        EXPECT_EQ(sperrversuche, f.lesend && !f.gesperrt ? 0 : 1) << "a locked or booked document takes no lock";
        EXPECT_EQ(meine.holds(s("auftragdetail"), id), !f.lesend);
        EXPECT_EQ(edit.ansicht.caption.endsWith(QStringLiteral("     ID %1").arg(id)), true) << edit.ansicht.caption.toStdString();
        EXPECT_EQ(edit.zusatz().value(s("adz_nadtid")).toInt(), id) << "the side record is there, in the buffer when new";
        if (!f.menge)
            continue;
        EXPECT_EQ(edit.ansicht.caption, QStringLiteral("A-100 MEYER     ID %1").arg(id));
        EXPECT_EQ(pos.value(s("adt_nmenge")).toDecimal(), *db::Decimal::parse(s(f.menge)));
        EXPECT_EQ(text(edit, "adt_cprodukt"), s(f.produkt));
        EXPECT_EQ(pos.value(s("adt_nadtid")).toInt(), f.eltern);
        EXPECT_EQ(pos.value(s("adt_lintpos")).toBool(), f.eltern != 0);
        EXPECT_EQ(pos.value(s("adt_npogid")).toInt(), f.gruppe);
        EXPECT_EQ(edit.naufid, auf);
        EXPECT_EQ(edit.belegArt, 11);
        EXPECT_EQ(edit.neu, f.aufruf.nid == 0);
        if (edit.neu) {
            // The header's values replace what a copy brought along.
            EXPECT_EQ(pos.value(s("adt_dldate")).toDate(), termin);
            EXPECT_EQ(text(edit, "adt_ckonr"), s("K-77"));
            EXPECT_EQ(pos.value(s("adt_nkw")).toInt(), 11);
            EXPECT_EQ(pos.value(s("adt_neinid")).toInt(), stueck);
        }
    }
    nav::unregisterEntryForm(s("pos_reg"));
}

// The positional arguments as callers hand them through the form registry: defaults for what
// is missing, empty, null or false, the complaint flag in fourth place, German decimals, and a
// quantity or id that is no number refused with a message.
TEST_P(OeffnenTest, ArgumentsOfTheCallsReadAsTheCallersMeanThem) {
    const QVariant null;
    struct Fall {
        const char* name;
        QVariantList args;
        PositionAufruf erwartet;
        const char* meldung = "";  // refused with this message
    };
    const Fall faelle[] = {
        {"none", {}, {}},
        {"edit", {9}, {.nid = 9}},
        {"new at the end", {0, 5}, {.naufid = 5}},
        {"given number, closed", {0, 5, 7, 0, 0, 0, 0, s("003"), true}, {.naufid = 5, .ncopy = 7, .cNewNumber = s("003"), .lclose = true}},
        {"null group and parent", {0, 5, 0, null, null}, {.naufid = 5}},
        {"complaint", {0, 5, 7, true, false, false, 3.0}, {.naufid = 5, .ncopy = 7, .reklamation = true, .nmenge = db::Decimal(3)}},
        {"import fill", {9, 5, false, false, false, 42, false, false, true, true},
         {.nid = 9, .naufid = 5, .nartid = 42, .lclose = true, .limport = true}},
        {"recalculate and save", {9, false, false, false, false, false, false, false, true, false, true},
         {.nid = 9, .lclose = true, .lneuKalk = true}},
        {"copy with a German quantity", {0, 5, 7, 0, 0, -1, s("2,5")},
         {.naufid = 5, .ncopy = 7, .nartid = -1, .nmenge = *db::Decimal::parse(u"2.5")}},
        {"empty quantity", {0, 5, 0, 0, 0, 42, s(" ")}, {.naufid = 5, .nartid = 42}},
        {"quantity no number", {0, 5, 0, 0, 0, 42, s("abc")}, {}, "Die Menge „abc“ ist keine Zahl."},
        {"id no number", {s("x1")}, {}, "Die Angabe „x1“ ist keine gültige Nummer."},
        {"fractional article id", {0, 5, 0, 0, 0, 1.5}, {}, "Die Angabe „1.5“ ist keine gültige Nummer."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::size_t gezeigt = messages.shown().size();
        const std::optional<PositionAufruf> a = sales::positionAufruf(f.args);
        ASSERT_EQ(messages.shown().size(), gezeigt + (*f.meldung ? 1 : 0)) << messages.shownTexts().join(s(" | ")).toStdString();
        if (*f.meldung) {
            EXPECT_FALSE(a);
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
            continue;
        }
        ASSERT_TRUE(a);
        const PositionAufruf& e = f.erwartet;
        EXPECT_EQ(a->nid, e.nid);
        EXPECT_EQ(a->naufid, e.naufid);
        EXPECT_EQ(a->ncopy, e.ncopy);
        EXPECT_EQ(a->npogid, e.npogid);
        EXPECT_EQ(a->reklamation, e.reklamation);
        EXPECT_EQ(a->nadtid2, e.nadtid2);
        EXPECT_EQ(a->nartid, e.nartid);
        EXPECT_EQ(a->nmenge, e.nmenge);
        EXPECT_EQ(a->cNewNumber, e.cNewNumber);
        EXPECT_EQ(a->lclose, e.lclose);
        EXPECT_EQ(a->limport, e.limport);
        EXPECT_EQ(a->lneuKalk, e.lneuKalk);
        EXPECT_EQ(sales::leiharbeitArgumente(*a), (QVariantList{e.nid, e.naufid, e.ncopy, e.reklamation ? QVariant(true) : QVariant(e.npogid)}));
    }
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
        const PositionOeffnung r = oeffnen(edit, bearbeiten(p));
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
    const PositionOeffnung r = oeffnen(edit, bearbeiten(p));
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
    const PositionOeffnung r2 = oeffnen(andere, bearbeiten(frei));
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
    const PositionOeffnung r = oeffnen(edit, bearbeiten(p));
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
        const PositionOeffnung r = oeffnen(edit, bearbeiten(p));
        ASSERT_EQ(r, PositionOeffnung::Offen);
        if (mitPlanung) {
            EXPECT_EQ(edit.position().value(s("adt_dldate")).toDate(), termin);
            ASSERT_EQ(gerechnet.size(), 1u);
            EXPECT_EQ(gerechnet[0], std::make_pair(p, termin));
        } else {
            EXPECT_FALSE(edit.position().value(s("adt_dldate")).toDate().isValid());
            ASSERT_EQ(messages.shown().size(), gezeigt + 1);
            EXPECT_EQ(messages.shown().back().text, s("Die Berechnung der gefertigten Menge ist noch nicht verfügbar."));
        }
    }
}

// Focus changes commit nothing: the activation keeps pending edits and re-reads the position
// only when nothing is pending, so that "Abbrechen" still reverts everything. Closing asks the
// navigator's list to rebuild.
TEST_P(OeffnenTest, ActivationRereadsOnlyWithoutPendingEditsAndCommitsNothing) {
    const qint64 auf = dokument(11);
    const qint64 p = position(auf, "1", "1", {{s("adt_npos"), s("001")}, {s("adt_cland"), s("AT")}, {s("adt_nvpe"), 1},
                                              {s("adt_cprodukt"), s("alt")}});
    sales::PositionEdit edit(*db);
    const PositionOeffnung r = oeffnen(edit, bearbeiten(p));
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

    frame::appContext().refresh.laktualisieren = false;
    sales::positionSchliessen(edit);
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
    EXPECT_FALSE(sales::positionAktivieren(edit)) << "a closed editor reads nothing again";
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

// The article copy enters a position through the unseen editor the program registers: a new
// position of the document under the given number, the article taken over and saved through
// OK inside the caller's transaction; a document that is not there stores nothing and fails.
TEST_P(OeffnenTest, ArticleCopyEntersItsPositionThroughTheRegisteredEditor) {
    sales::registerPositionEditorServices();
    struct Weg {
        ~Weg() { articles::setPositionsEditor({}); }
    } weg;
    const articles::PositionsEditor& editor = articles::positionsEditor();
    ASSERT_TRUE(editor);
    const qint64 art = artikel("P-1", {{s("art_ckbez"), s("Welle")}, {s("art_nvk"), s("25")}, {s("art_nfert"), 1}});
    const qint64 auf = dokument(11);
    position(auf, "1", "1", {{s("adt_npos"), s("004")}});
    db::DataSession session(*db);
    qint64 neu = 0;
    {
        db::Transaction tx(*db, db::Database::TxMode::Immediate);
        neu = editor(session, {auf, art, db::Decimal(3), s("004.001")});
        tx.commit();
    }
    ASSERT_NE(neu, 0);
    EXPECT_EQ(field("auftragdetail", "adt_npos", "adt_nid", neu).toString().trimmed(), s("004.001"));
    EXPECT_EQ(field("auftragdetail", "adt_naufid", "adt_nid", neu).toLongLong(), auf);
    EXPECT_EQ(field("auftragdetail", "adt_nartid2", "adt_nid", neu).toLongLong(), art);
    EXPECT_EQ(field("auftragdetail", "adt_cprodukt", "adt_nid", neu).toString().trimmed(), s("Welle"));
    EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", neu), s("3.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", neu), s("25.00"));
    EXPECT_NE(std::find(geprueft.begin(), geprueft.end(), neu), geprueft.end()) << "saved through the save steps";

    const int vorher = positionen();
    {
        db::Transaction tx(*db, db::Database::TxMode::Immediate);
        EXPECT_THROW(editor(session, {987654, art, db::Decimal(1), s("001")}), std::runtime_error);
    }
    EXPECT_EQ(positionen(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Engines, OeffnenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test

