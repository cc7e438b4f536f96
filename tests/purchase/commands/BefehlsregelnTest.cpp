// Which commands a kind offers, under which type codes it prints and mails, what a follow-up opens.
#include "purchase/commands/Befehlsregeln.h"
#include "purchase/commands/Preisvergleich.h"

#include <gtest/gtest.h>

using namespace mivo::purchase::commands;

TEST(Befehlsregeln, PrintAndMailTypeCodesByKind) {
    const struct {
        int kind;
        std::optional<int> druck, mail;
    } table[] = {{0, 12, 12},     {1, 19, 19},          {2, 2012, 2012},      {3, 3012, 3012}, {4, 4012, std::nullopt},
                 {5, 5012, 5012}, {6, 1214, std::nullopt}, {10, 112, std::nullopt}, {11, 119, std::nullopt}, {7, std::nullopt, std::nullopt}};
    for (const auto& r : table) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(drucktyp(r.kind), r.druck);
        EXPECT_EQ(mailtyp(r.kind), r.mail);
    }
}

TEST(Befehlsregeln, VisibleEnabledAndCaptionByKindAndState) {
    BefehlsLage order{0, false, false, true, QStringLiteral("werk"), true};
    EXPECT_TRUE(aktiv(Befehl::Wareneingang, order));
    BefehlsLage done = order;
    done.erledigt = true;
    EXPECT_FALSE(aktiv(Befehl::Wareneingang, done));
    BefehlsLage ohneRecht = order;
    ohneRecht.rechtWareneingang = false;
    EXPECT_FALSE(aktiv(Befehl::Wareneingang, ohneRecht));
    BefehlsLage billed = order;
    billed.berechnet = true;
    EXPECT_FALSE(aktiv(Befehl::Rgpruefung, billed));
    EXPECT_EQ(caption(Befehl::Rgpruefung, 0), QStringLiteral("Rg-prüfung"));
    BefehlsLage ret{2, false, true, true, {}, true};
    EXPECT_EQ(caption(Befehl::Rgpruefung, 2), QStringLiteral("Gutschrift prüfen"));
    EXPECT_TRUE(aktiv(Befehl::Rgpruefung, ret));
    ret.erledigt = true;
    EXPECT_FALSE(aktiv(Befehl::Rgpruefung, ret));
    EXPECT_FALSE(sichtbar(Befehl::Email, ret));
    EXPECT_EQ(caption(Befehl::Bestellung, 11), QStringLiteral("Materialanforderung"));
    EXPECT_EQ(caption(Befehl::Bestellung, 1), QStringLiteral("Bestellung"));

    const struct {
        Befehl befehl;
        std::vector<int> kinds;  // the kinds of 0..11 that show it
    } table[] = {{Befehl::Ruecksendung, {0}},         {Befehl::Bestellung, {1, 4, 5, 10, 11}}, {Befehl::WeiterePreis, {1, 4, 10, 11}},
                 {Befehl::Preisanfrage, {0, 4, 10, 11}}, {Befehl::Abrufbestellung, {0, 1}}, {Befehl::BeistellLs, {0}},
                 {Befehl::Lageranforderung, {}},        {Befehl::Wareneingang, {0}},         {Befehl::Rgpruefung, {0, 2}}};
    for (const auto& r : table) {
        for (int k : {0, 1, 2, 3, 4, 5, 6, 10, 11}) {
            SCOPED_TRACE(caption(r.befehl, k).toStdString() + " kind " + std::to_string(k));
            const bool erwartet = std::find(r.kinds.begin(), r.kinds.end(), k) != r.kinds.end();
            EXPECT_EQ(sichtbar(r.befehl, {k, false, false, true, {}, true}), erwartet);
        }
    }
    EXPECT_TRUE(aktiv(Befehl::Speichern, order));
    BefehlsLage lesend = order;
    lesend.lesend = true;
    EXPECT_FALSE(aktiv(Befehl::Speichern, lesend));
    // The internal order and inquiry belong to one firm login.
    EXPECT_FALSE(sichtbar(Befehl::IntAuftrag, order));
    EXPECT_TRUE(sichtbar(Befehl::IntAnfrage, {0, false, false, true, QStringLiteral(" Toblin-Nord"), true}));
    // The price comparison needs a price request with a number.
    EXPECT_TRUE(sichtbar(Befehl::Preisvergleich, {1, false, false, true, {}, true}));
    EXPECT_FALSE(sichtbar(Befehl::Preisvergleich, {1, false, false, true, {}, false}));
}

TEST(Befehlsregeln, FollowUpTargets) {
    const struct {
        Befehl befehl;
        int formTyp, ziel, dritter;
    } table[] = {{Befehl::Ruecksendung, 12, 2012, 0},   {Befehl::Bestellung, 19, 12, 19},  {Befehl::Bestellung, 119, 112, 10},
                 {Befehl::Preisanfrage, 12, 19, 19},    {Befehl::Abrufbestellung, 19, 5012, 19}, {Befehl::Lageranforderung, 12, 4012, 0}};
    for (const auto& r : table) {
        SCOPED_TRACE(r.formTyp);
        const auto a = folgeaufruf(r.befehl, r.formTyp);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->ziel, r.ziel);
        EXPECT_EQ(a->dritter, r.dritter);
    }
    EXPECT_FALSE(folgeaufruf(Befehl::Drucken, 12));
}

TEST(Befehlsregeln, ColumnLetters) {
    const std::pair<int, const char*> table[] = {{1, "A"}, {8, "H"}, {17, "Q"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
                                                 {702, "ZZ"}, {703, "AAA"}, {0, ""}};
    for (const auto& [spalte, buchstaben] : table)
        EXPECT_EQ(getletter(spalte), QString::fromLatin1(buchstaben)) << spalte;
    EXPECT_EQ(getletter(blockSpalte(1)), QStringLiteral("H"));
    EXPECT_EQ(getletter(blockSpalte(2)), QStringLiteral("Q"));
    EXPECT_EQ(getletter(blockSpalte(3)), QStringLiteral("Z"));
}
