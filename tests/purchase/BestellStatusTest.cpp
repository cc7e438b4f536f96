// The status panel of the purchase document form by kind: which groups stand under which
// caption and how the sent and completion marks read.
#include "purchase/BestellStatus.h"
#include "schema/Fields.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace mivo;
namespace S = mivo::fields::bestell;

namespace {

const purchase::StatusFeld* finde(const std::vector<purchase::StatusGruppe>& gruppen, const char* feld) {
    for (const auto& g : gruppen)
        for (const auto& f : g.felder)
            if (std::strcmp(f.feld, feld) == 0)
                return &f;
    return nullptr;
}

}  // namespace

TEST(BestellStatus, GroupsAndMarksFollowTheKind) {
    const struct {
        int art;
        QStringList gruppen;
        const char* versandt;  // null: no sent box
        const char* erledigt;
        bool erledigtAm;
        const char* storno;    // null: no cancel box
    } faelle[] = {
        {0, {"Bestellvorgang", "Wareneingang", "Rechnungsprüfung", "Terminsicherung", "Auftragsbestätigung", "Sonstiges"},
         "Best. versandt am", "vollständig", true, "Storno"},
        {1, {"Preisanfrage", "Antwort", "Sonstiges"}, "Angefragt", "erhalten", true, "Lieferant kann z.Zt. nicht liefern"},
        {2, {"Rücksendung", "Antwort", "Rechnungsprüfung", "Sonstiges"}, "versandt", "Gutschrift", true, nullptr},
        {3, {"Vertragsabschluss", "Ausführung", "Sonstiges"}, "Abschluss", "Ausgeführt", true, nullptr},
        {4, {"Lagerabbuchung", "Anforderung", "Sonstiges"}, nullptr, "vom Lager", true, "Storno"},
        {5, {"", "Sonstiges"}, nullptr, "Erledigt", false, nullptr},
        {6, {"Bestellvorgang", "", ""}, "Best. versandt am", "Erledigt", false, nullptr},
        {10, {"", "Bestellung", "Sonstiges"}, "Gedruckt am", "Bestellung", true, nullptr},
        {11, {"Preisanfrage", "Sonstiges"}, nullptr, "Preisanfrage", true, nullptr},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        const auto gruppen = purchase::bestellStatus(fall.art, false);
        QStringList titel;
        for (const auto& g : gruppen)
            titel << g.titel;
        EXPECT_EQ(titel, fall.gruppen);
        const purchase::StatusFeld* versandt = finde(gruppen, S::bes_lbestellt);
        ASSERT_EQ(versandt != nullptr, fall.versandt != nullptr);
        if (versandt) {
            EXPECT_EQ(versandt->caption, QString::fromUtf8(fall.versandt));
            EXPECT_EQ(versandt->aktion, purchase::StatusAktion::Versandt);
        }
        const purchase::StatusFeld* erledigt = finde(gruppen, S::bes_lerledigt);
        ASSERT_TRUE(erledigt) << "every kind has its completion mark";
        EXPECT_EQ(erledigt->caption, QString::fromUtf8(fall.erledigt));
        EXPECT_EQ(erledigt->aktion, purchase::StatusAktion::Erledigt) << "never a plain bound box";
        EXPECT_EQ(finde(gruppen, S::bes_dldate2) != nullptr, fall.erledigtAm);
        const purchase::StatusFeld* storno = finde(gruppen, S::bes_lohne);
        ASSERT_EQ(storno != nullptr, fall.storno != nullptr);
        if (storno) {
            EXPECT_EQ(storno->caption, QString::fromUtf8(fall.storno));
        }
        EXPECT_TRUE(finde(gruppen, S::bes_nbearb)) << "the clerk on every kind";
        EXPECT_FALSE(finde(gruppen, S::bes_lmangel)) << "the defect mark only under its setting";
    }
    EXPECT_TRUE(finde(purchase::bestellStatus(0, true), S::bes_lmangel));
    EXPECT_FALSE(finde(purchase::bestellStatus(1, true), S::bes_lmangel)) << "orders only";
}
