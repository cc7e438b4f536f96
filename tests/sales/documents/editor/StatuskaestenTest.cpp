#include "tests/sales/documents/editor/FlagsTenant.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/Statuskaesten.h"

#include <QSqlRecord>
#include <map>

namespace mivo {
namespace {

using sales::SalesDocument;
using sales::Statuskasten;
using test::s;

class Statuskaesten : public test::FlagsTenant {
public:
    bool speichern(SalesDocument& doc) { return sales::speichern(doc.session(), doc.auftrag(), doc.stand); }
    // The box of the field, set by the user to `wert` and handed to the form's handler.
    void klicken(SalesDocument& doc, const QString& feld, bool wert) {
        for (const Statuskasten& k : sales::statuskaesten(doc, false))
            if (k.feld == feld) {
                db::Cursor& c = doc.auftrag().hasField(feld) ? doc.auftrag() : doc.cursor(SalesDocument::kZusatz);
                c.setValue(feld, wert);
                sales::statuskastenGeaendert(doc, k);
                return;
            }
        ADD_FAILURE() << "no box " << feld.toStdString();
    }
    QStringList positionen(qint64 auf, const char* felder) {
        QStringList r;
        QSqlQuery q = db->exec(s("SELECT %1 FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_nid\"").arg(s(felder)), {auf});
        while (q.next()) {
            QStringList zeile;
            for (int i = 0; i < q.record().count(); ++i)
                zeile << db::fromVariant(q.value(i)).toDecimal().normalized().toString();
            r << zeile.join(u'/');
        }
        return r;
    }
    QStringList meldungenSeit(std::size_t vorher) {
        QStringList r;
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            r << messages.shown()[i].text;
        return r;
    }
};

TEST_P(Statuskaesten, EachKindShowsItsBoxesEnabledByReadOnlyStateAndRights) {
    const qint64 intern = adresse("WERK", {{s("adr_lintern"), true}});
    struct Fall {
        const char* name;
        int kind;
        bool internerKunde;
        std::vector<int> ohneRechte;
        bool lesend;
        // field -> "caption|enabled" of the boxes checked
        std::map<const char*, const char*> erwartet;
        std::vector<const char*> fehlen;
    };
    const Fall faelle[] = {
        {"inquiry", 9, false, {}, false,
         {{"auf_lpruefk", "Technische Machbarkeit|1"}, {"auf_lprueft", "in Bearbeitung|1"}, {"auf_lfrei", "Angebot erstellen|1"}},
         {"auf_lab", "auf_lrev"}},
        {"offer", 10, false, {}, false,
         {{"auf_lfrei", "Angebot verschickt|1"}, {"auf_lan", "Angebot gedruckt|1"}, {"auf_lrev", "neue Revision erstellt|1"}},
         {"auf_lpruefk"}},
        {"order of an outside customer without right 15", 11, false, {15}, false,
         {{"auf_lpruefk", "kaufmännisch geprüft|0"}, {"auf_lprueft", "technisch geprüft|1"}, {"auf_lls", "Lieferschein kompl. erstellt|0"},
          {"auf_lplanok", "Fertigung abgeschlossen|1"}},
         {"auf_llager", "auf_ldurch"}},
        {"order of an internal address: right 17 counts, not 15", 11, true, {15}, false,
         {{"auf_lpruefk", "kaufmännisch geprüft|1"}}, {}},
        {"order of an internal address without right 17", 11, true, {17}, false, {{"auf_lpruefk", "kaufmännisch geprüft|0"}}, {}},
        {"read-only order: rights still decide, the rest is off", 11, false, {22}, true,
         {{"auf_lpruefk", "kaufmännisch geprüft|1"}, {"auf_lkonst", "Konstruktion erfolgt|0"}, {"auf_lqs", "QS erfolgt|0"},
          {"auf_lab", "Auftragsbestätigung gedruckt|0"}},
         {}},
        {"delivery note without right 21", 14, false, {21}, false,
         {{"auf_lfrei", "Rechnungsfreigabe|0"}, {"afz_lversendet", "Ware versendet|1"}}, {"auf_lpruefk"}},
        {"invoice", 13, false, {}, false, {{"auf_ldurch", "durchlaufender Posten|1"}}, {"auf_lfrei", "auf_lpruefk"}},
        {"burn order", 666, false, {}, false, {{"auf_lbestellt", "Bestellungen komplett|1"}, {"auf_lkomplett", "Wareneingang komplett|1"}},
         {"auf_lqs"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM \"berechtigungen\""));
        frame::invalidateRights();
        for (int r : f.ohneRechte)
            verweigern(r);
        auto doc = oeffnen(mitZusatz(f.kind, {{s("auf_nadrid"), f.internerKunde ? intern : kunde}}));
        std::map<QString, QString> gezeigt;
        for (const Statuskasten& k : sales::statuskaesten(*doc, f.lesend))
            gezeigt[k.feld] = k.caption + (k.aktiv ? s("|1") : s("|0"));
        for (const auto& [feld, text] : f.erwartet)
            EXPECT_EQ(gezeigt[s(feld)], s(text)) << feld;
        for (const char* feld : f.fehlen)
            EXPECT_EQ(gezeigt.count(s(feld)), 0u) << feld;
    }
}

TEST_P(Statuskaesten, TheStockCostCentreBoxNeedsItsSettingAndStaysEnabled) {
    ASSERT_TRUE(frame::saveglobsetting(s("lagernichtauftrag"), s("1")));
    auto doc = oeffnen(mitZusatz(11));
    bool gefunden = false;
    for (const Statuskasten& k : sales::statuskaesten(*doc, true))
        if (k.feld == u"auf_llager") {
            gefunden = true;
            EXPECT_TRUE(k.aktiv && k.immerAktiv);
            EXPECT_EQ(sales::statuskastenTooltip(*doc, k), s("Bei diesem Auftrag werden Zubuchungen auf Lager gebucht"));
        }
    EXPECT_TRUE(gefunden);
}

TEST_P(Statuskaesten, ChangesAreRecordedAsJournalEntriesOrChangeEntriesAndShownAsTooltips) {
    const qint64 id = mitZusatz(11);
    auto doc = oeffnen(id);
    klicken(*doc, s("auf_lpruefk"), true);
    klicken(*doc, s("auf_lqs"), true);
    klicken(*doc, s("auf_lqs"), false);
    klicken(*doc, s("afz_lpmc"), true);  // not recorded
    for (const Statuskasten& k : sales::statuskaesten(*doc, false)) {
        if (k.feld == u"auf_lqs") {
            const QString t = sales::statuskastenTooltip(*doc, k);
            EXPECT_TRUE(t.contains(s("Meyer >> Haken entfernt")) && t.contains(s("Meyer >> Haken gesetzt"))) << t.toStdString();
        }
        if (k.feld == u"auf_lpruefk") {
            EXPECT_TRUE(sales::statuskastenTooltip(*doc, k).contains(s("Meyer >>")));
        }
    }
    ASSERT_TRUE(speichern(*doc));
    EXPECT_EQ(journal(id), (QStringList{s("1"), s("QS erfolgt: Haken gesetzt"), s("QS erfolgt: Haken entfernt")}));
}

TEST_P(Statuskaesten, OfferSenderAndDispatchAreFilledWhenTickedAndClearedAsTheirBoxSays) {
    const qint64 angebot = mitZusatz(10, {{s("auf_nsuser"), 3}, {s("auf_dsdatum"), QDate(2026, 1, 2)}});
    auto doc = oeffnen(angebot);
    klicken(*doc, s("auf_lfrei"), false);  // clearing keeps sender and date
    EXPECT_EQ(doc->auftrag().value(s("auf_nsuser")).toInt(), 3);
    EXPECT_EQ(doc->auftrag().value(s("auf_dsdatum")).toDate(), QDate(2026, 1, 2));
    klicken(*doc, s("auf_lfrei"), true);
    EXPECT_EQ(doc->auftrag().value(s("auf_nsuser")).toInt(), kUser);
    EXPECT_EQ(doc->auftrag().value(s("auf_dsdatum")).toDate(), QDate::currentDate());

    auto ls = oeffnen(mitZusatz(14));
    db::Cursor& z = ls->cursor(SalesDocument::kZusatz);
    klicken(*ls, s("afz_lversendet"), true);
    EXPECT_EQ(z.value(s("afz_nperidversendet")).toInt(), kUser);
    EXPECT_LE(z.value(s("afz_tversendet")).toDateTime().secsTo(QDateTime::currentDateTime()), 5);
    klicken(*ls, s("afz_lversendet"), false);
    EXPECT_EQ(z.value(s("afz_nperidversendet")).toInt(), 0);
    EXPECT_TRUE(z.value(s("afz_tversendet")).isEmpty());
}

TEST_P(Statuskaesten, WithoutChargeSetsEveryDifferingPositionAndTellsTheCount) {
    const qint64 id = mitZusatz(14);
    for (int i = 0; i < 3; ++i)
        position(id, "10.00", "1");
    auto doc = oeffnen(id);
    const auto klick = [&](bool ohne) {
        const std::size_t vorher = messages.shown().size();
        doc->auftrag().setValue(s("auf_lohne"), ohne);
        const int n = sales::ohneBerechnungGeaendert(*doc);
        return std::pair{n, meldungenSeit(vorher)};
    };
    EXPECT_EQ(klick(true), (std::pair{3, QStringList{s("3 Position(en) wurden auf ohne Berechnung gesetzt")}}));
    EXPECT_EQ(klick(false), (std::pair{3, QStringList{s("3 Position(en) wurden auf  berechnen gesetzt")}}));
    EXPECT_EQ(klick(false), (std::pair{0, QStringList{}}));
    EXPECT_TRUE(doc->changed);
    // The positions follow in the buffers: nothing is stored before the save.
    EXPECT_EQ(positionen(id, "\"adt_lober\""), (QStringList{s("0"), s("0"), s("0")}));
    klick(true);
    ASSERT_TRUE(speichern(*doc));
    EXPECT_EQ(positionen(id, "\"adt_lober\""), (QStringList{s("1"), s("1"), s("1")}));
    EXPECT_EQ(journal(id).size(), 4);
}

TEST_P(Statuskaesten, ProductionDoneAsksAndSetsTheOpenPositionsProducedQuantities) {
    struct Fall {
        const char* name;
        bool schalter;     // feature switch "Fertigung abgeschlossen" "1"
        bool haken;        // the box's new value
        int antwort;       // answer to the question (0: none expected)
        QStringList nachher;  // adt_lplanok/adt_ngefertigt/adt_ninfert per position
    };
    const Fall faelle[] = {
        {"ticked, Yes", false, true, frame::ResultYes, {s("1/5/0"), s("1/2/0")}},
        {"ticked, No", false, true, frame::ResultNo, {s("0/1/2"), s("1/2/0")}},
        {"cleared, Yes: only the flag", false, false, frame::ResultYes, {s("0/1/2"), s("0/2/0")}},
        {"switch on: no question", true, true, 0, {s("0/1/2"), s("1/2/0")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(frame::savetestsetting(s("Fertigung abgeschlossen"), f.schalter ? s("1") : s("0")));
        const qint64 id = mitZusatz(11, {{s("auf_lplanok"), !f.haken}});
        position(id, "10.00", "5", {{s("adt_ngefertigt"), 1}, {s("adt_ninfert"), 2}});
        position(id, "10.00", "2", {{s("adt_lplanok"), true}, {s("adt_ngefertigt"), 2}});
        auto doc = oeffnen(id);
        const std::size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        klicken(*doc, s("auf_lplanok"), f.haken);
        const QStringList fragen = meldungenSeit(vorher);
        if (f.antwort)
            EXPECT_EQ(fragen, QStringList{s("Soll bei allen Positionen der Haken \"Fertigung abgeschlossen\" %1 werden?")
                                              .arg(f.haken ? s("gesetzt") : s("entfernt"))});
        else
            EXPECT_TRUE(fragen.isEmpty());
        ASSERT_TRUE(speichern(*doc));
        EXPECT_EQ(positionen(id, "\"adt_lplanok\", \"adt_ngefertigt\", \"adt_ninfert\""), f.nachher);
        EXPECT_EQ(flag("auf_lplanok", id), f.haken);
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
    }
}

TEST_P(Statuskaesten, AFreeMarkerIsJournaledAndCopiedIntoThePositions) {
    const qint64 id = mitZusatz(11);
    position(id, "10.00", "1");
    auto doc = oeffnen(id);
    doc->auftrag().setValue(s("auf_lf2"), true);
    EXPECT_TRUE(sales::kugelGeaendert(*doc, 2));
    EXPECT_FALSE(sales::kugelGeaendert(*doc, 7));
    EXPECT_TRUE(sales::kugelTooltip(*doc, 2).contains(s("Meyer >>")));
    EXPECT_TRUE(sales::kugelTooltip(*doc, 3).isEmpty());
    ASSERT_TRUE(speichern(*doc));
    EXPECT_EQ(journal(id), QStringList{s("1002")});
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adtzusatz\" WHERE \"adz_lf2\" = ?"), {true}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Statuskaesten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
