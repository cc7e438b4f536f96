// What a user reads over a column and beside a count: German words with blanks, the noun in
// the number the count asks for.
#include "frame/text/Anzahl.h"
#include "frame/text/FieldCaption.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace mivo::frame;

namespace {

class Captions : public FieldCaptionProvider {
public:
    QHash<QString, QString> captions;
    QString caption(const QString& fieldName) const override { return captions.value(fieldName); }
};

TEST(ColumnHeader, ColumnNamesReadAsGermanWords) {
    Captions fake;
    fake.captions = {{QStringLiteral("adr_ctel2"), QStringLiteral("Telefon_privat")},
                     {QStringLiteral("pog_nbesid"), QStringLiteral("pog_nbesid")},
                     {QStringLiteral("ums_nsatz"), QStringLiteral("Satz %")}};
    setFieldCaptionProvider(&fake);
    const struct {
        const char* name;
        bool restKlein;
        const char* kopf;
    } cases[] = {
        {"kunde", true, "Kunde"},
        {"betreff", true, "Betreff"},
        {"bereits_gezahlt", true, "Bereits gezahlt"},
        {"gew_skonto", true, "Gewährter Skonto"},
        {"fälliger_betrag", true, "Fälliger Betrag"},
        {"Skonto1_bis", true, "Skonto1 bis"},
        {"Betrag_mit_skonto1", true, "Betrag mit Skonto1"},
        {"betrag_mit_skonto2", true, "Betrag mit Skonto2"},
        {"sonstigerabzug", true, "Sonstiger Abzug"},
        {"Telefon_privat", true, "Telefon privat"},
        {"Preisänderung_am", true, "Preisänderung am"},
        {"poslv", true, "Pos. lt. LV"},
        {"erhalten_am", true, "Erhalten am"},
        {"tats_Liefertermin", true, "Tats. Liefertermin"},
        {"Artikelnr_Lieferant", true, "Artikelnr. Lieferant"},
        {"EP_vormonat", true, "EP Vormonat"},
        {"einheit2", true, "Einheit 2"},
        {"EK", true, "Ek"},
        {"ums_nsatz", true, "Satz %"},       // a field: its stored caption
        {"adr_ctel2", true, "Telefon privat"},  // a stored caption with "_" reads with a blank
        {"EP_vormonat", false, "EP Vormonat"},
        {"Preisänderung_am", false, "Preisänderung am"},
        {"cnummer", false, "Cnummer"},
        {"Tats_Liefertermin", false, "Tats. Liefertermin"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spaltenkopf(QString::fromUtf8(c.name), c.restKlein), QString::fromUtf8(c.kopf)) << c.name;
    // A caption that is the field's own name still says "no caption": the name stays.
    EXPECT_EQ(feldname(QStringLiteral("pog_nbesid")), QStringLiteral("pog_nbesid"));
    EXPECT_EQ(feldname(QStringLiteral("adr_ctel2")), QStringLiteral("Telefon privat"));
    setFieldCaptionProvider(nullptr);
}

TEST(Anzahl, OneEntryIsSingular) {
    const struct {
        qint64 n;
        const char* text;
    } cases[] = {{0, "0 Einträge"}, {1, "1 Eintrag"}, {2, "2 Einträge"}, {21, "21 Einträge"}, {-1, "-1 Eintrag"}};
    for (const auto& c : cases)
        EXPECT_EQ(eintraege(c.n), QString::fromUtf8(c.text)) << c.n;
    EXPECT_EQ(anzahlText(1, QStringLiteral("Revision"), QStringLiteral("Revisionen")), QStringLiteral("1 Revision"));
    EXPECT_EQ(anzahlText(3, QStringLiteral("Revision"), QStringLiteral("Revisionen")), QStringLiteral("3 Revisionen"));
}

}  // namespace
