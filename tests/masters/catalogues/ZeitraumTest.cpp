// The period dialog's rules: what each caller's arguments show, and what OK and Cancel give back.
#include "tests/masters/catalogues/CatalogueTenant.h"

#include "frame/core/LocalSettings.h"
#include "masters/catalogues/Zeitraum.h"

#include <functional>

namespace mivo {
namespace {

namespace mc = masters::catalogues;
using test::s;

class Zeitraum : public test::CatalogueTenant {};

const QDate kHeute(2026, 5, 20);
const QStringList kDrucker = {s("Etiketten"), s("Büro"), s("Lager")};

struct Aufruf {
    const char* name;
    std::function<mc::Zeitraumaufruf()> argumente;
    std::function<mc::Zeitraumwerte()> vorgaben;
    std::function<void(const mc::Zeitraumanzeige&)> gezeigt;
};

mc::Zeitraumaufruf mahnlauf() {
    mc::Zeitraumaufruf a;
    a.ctext1 = s("Direkt zum Drucker");
    a.lOneDate = true;
    a.cCaption = s("Zahlungen berücksichtigt bis");
    a.ldrucker = true;
    a.lcaption = true;
    return a;
}
mc::Zeitraumaufruf nachkalkulation() {
    mc::Zeitraumaufruf a;
    a.ctext1 = s("Material anzeigen");
    a.ctext2 = s("Summen pro Arbeitsschritt anzeigen");
    a.lnachkalk = true;
    a.ctext3 = s("Details anzeigen");
    a.ctext4 = s("Übersicht drucken");
    return a;
}

TEST_P(Zeitraum, TheCallersSeeWhatTheirArgumentsAsk) {
    const Aufruf faelle[] = {
        {"no arguments, nothing declared", [] { return mc::Zeitraumaufruf{}; }, [] { return mc::Zeitraumwerte{}; },
         [](const mc::Zeitraumanzeige& a) {
             EXPECT_EQ(a.caption, s("Zeitraum"));
             EXPECT_EQ(a.datumLabel, s("Zeitraum"));
             EXPECT_EQ(a.von, kHeute.addDays(-1));
             EXPECT_EQ(a.bis, kHeute);
             EXPECT_TRUE(a.vonSichtbar && a.bisSichtbar);
             for (bool sichtbar : a.checkSichtbar)
                 EXPECT_FALSE(sichtbar);
             EXPECT_FALSE(a.sortSichtbar || a.auswahlSichtbar || a.druckerSichtbar || a.mehrereSichtbar);
         }},
        {"dunning run", mahnlauf,
         [] {
             mc::Zeitraumwerte w;
             w.l1 = false;
             return w;
         },
         [](const mc::Zeitraumanzeige& a) {
             EXPECT_EQ(a.caption, s("Zahlungen berücksichtigt bis"));
             EXPECT_EQ(a.datumLabel, s("Datum"));
             EXPECT_EQ(a.von, kHeute.addDays(-1)) << "dvon is no date";
             EXPECT_FALSE(a.bisSichtbar);
             EXPECT_TRUE(a.checkSichtbar[0]);
             EXPECT_EQ(a.check[0], s("Direkt zum Drucker"));
             EXPECT_FALSE(a.checkWert[0]);
             EXPECT_TRUE(a.druckerSichtbar);
             EXPECT_EQ(a.druckerIndex, 1) << "the default printer";
             EXPECT_TRUE(a.mehrereSichtbar);
             EXPECT_TRUE(a.mehrere) << "\"Ausdruck\" defaults to 1";
         }},
        {"post-costing page", nachkalkulation,
         [] {
             mc::Zeitraumwerte w;
             w.dvon = QDate(2026, 1, 10).addDays(-90);
             w.dbis = kHeute.addDays(10);
             w.l2 = w.l4 = true;
             w.nOrder = 1;
             return w;
         },
         [](const mc::Zeitraumanzeige& a) {
             EXPECT_EQ(a.von, QDate(2026, 1, 10).addDays(-90));
             EXPECT_EQ(a.bis, kHeute.addDays(10));
             EXPECT_TRUE(a.sortSichtbar);
             EXPECT_EQ(a.sort, 1);
             for (bool sichtbar : a.checkSichtbar)
                 EXPECT_TRUE(sichtbar);
             EXPECT_FALSE(a.checkWert[0]);
             EXPECT_TRUE(a.checkWert[1]);
             EXPECT_TRUE(a.checkWert[3]);
             EXPECT_FALSE(a.mehrereSichtbar || a.druckerSichtbar);
         }},
        {"day-record correction",
         [] { return mc::Zeitraumaufruf{}; },
         [] {
             mc::Zeitraumwerte w;
             w.labort = true;
             w.dvon = w.dbis = kHeute;
             return w;
         },
         [](const mc::Zeitraumanzeige& a) {
             EXPECT_EQ(a.von, kHeute);
             EXPECT_EQ(a.bis, kHeute);
         }},
        {"only a date and no period",
         [] {
             mc::Zeitraumaufruf a;
             a.lkeinZeitraum = true;
             a.lauswahl = true;
             a.cCaption = s("Liste");
             return a;
         },
         [] { return mc::Zeitraumwerte{}; },
         [](const mc::Zeitraumanzeige& a) {
             EXPECT_FALSE(a.vonSichtbar);
             EXPECT_TRUE(a.auswahlSichtbar);
             EXPECT_TRUE(a.nachAuswahl);
             EXPECT_EQ(a.caption, s("Liste"));
         }},
    };
    for (const Aufruf& f : faelle) {
        SCOPED_TRACE(f.name);
        mc::Zeitraumwerte w = f.vorgaben();
        const mc::Zeitraumanzeige a = mc::zeitraumOeffnen(f.argumente(), w, kHeute, kDrucker, s("Büro"));
        f.gezeigt(a);
        EXPECT_EQ(w.cDrucker, f.argumente().ldrucker ? s("Büro") : QString()) << "the default printer at opening";
    }
}

TEST_P(Zeitraum, OkWritesTheResultsAndCancelOnlyLabort) {
    // Dunning: a date, the printer changed, several prints off.
    mc::Zeitraumwerte w;
    w.cDrucker = s("vorher");
    mc::Zeitraumanzeige a = mc::zeitraumOeffnen(mahnlauf(), w, kHeute, kDrucker, s("Fax"));
    EXPECT_EQ(a.druckerIndex, 0) << "a default not among them: the first";
    EXPECT_EQ(w.cDrucker, s("Fax"));
    mc::zeitraumDruckerWaehlen(a, 2, w);
    EXPECT_EQ(w.cDrucker, s("Lager"));
    mc::Zeitraumwerte abgebrochen = w;
    mc::zeitraumAbbrechen(abgebrochen);
    EXPECT_TRUE(abgebrochen.labort);
    EXPECT_EQ(abgebrochen.cDrucker, s("Lager")) << "Cancel after a printer change keeps cDrucker";
    EXPECT_EQ(abgebrochen.dvon, QDate()) << "nothing else written";
    a.mehrere = false;
    a.checkWert[0] = true;
    a.checkWert[1] = true;  // a hidden box gives unticked
    a.von = QDate(2026, 4, 30);
    mc::zeitraumOk(mahnlauf(), a, w);
    EXPECT_FALSE(w.labort);
    EXPECT_EQ(w.dvon, QDate(2026, 4, 30));
    EXPECT_TRUE(w.l1);
    EXPECT_FALSE(w.l2);
    EXPECT_EQ(w.nMehrereAusdrucke, 0);
    EXPECT_EQ(frame::getsetting(s("Ausdruck"), s("x")).toString(), s("0"));

    // Post-costing: sort by name kept; "Ausdruck" untouched; "Alle" gives false, then reopens on
    // "Nach Auswahl".
    mc::Zeitraumwerte n;
    n.nMehrereAusdrucke = 5;
    mc::Zeitraumaufruf nk = nachkalkulation();
    nk.lauswahl = true;
    mc::Zeitraumanzeige b = mc::zeitraumOeffnen(nk, n, kHeute, {}, {});
    b.sort = 2;
    b.nachAuswahl = false;
    mc::zeitraumOk(nk, b, n);
    EXPECT_EQ(n.nOrder, 2);
    EXPECT_FALSE(n.lauswahl);
    EXPECT_EQ(n.nMehrereAusdrucke, 0);
    EXPECT_EQ(frame::getsetting(s("Ausdruck"), s("x")).toString(), s("0")) << "the dunning's choice stays";
    mc::Zeitraumwerte wieder;
    const mc::Zeitraumanzeige c = mc::zeitraumOeffnen(nk, wieder, kHeute, {}, {});
    EXPECT_EQ(c.sort, 2);
    EXPECT_TRUE(c.nachAuswahl);
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeitraum, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
