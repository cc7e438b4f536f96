// Proposed position numbers (pure rules).
#include "sales/positions/Positionsnummern.h"
#include "sales/positions/PositionsSatz.h"

#include <gtest/gtest.h>

namespace mivo::sales {
namespace {

QStringList nrn(std::initializer_list<const char*> list) {
    QStringList r;
    for (const char* s : list)
        r << QString::fromUtf8(s);
    return r;
}

TEST(Positionsnummern, Schritt) {
    EXPECT_EQ(positionsSchritt(0, QStringLiteral("1")), 1);
    EXPECT_EQ(positionsSchritt(5, QStringLiteral("1")), 5) << "the customer's step wins";
    EXPECT_EQ(positionsSchritt(0, QStringLiteral("0")), 1);
    EXPECT_EQ(positionsSchritt(0, QStringLiteral("10")), 10);
    EXPECT_EQ(positionsSchritt(0, QStringLiteral("abc")), 1);
    EXPECT_EQ(positionsSchritt(-3, QStringLiteral("2")), 1);
}

TEST(Positionsnummern, Hauptposition) {
    struct Fall {
        const char* name;
        QStringList vorhanden;
        int schritt;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"leeres Dokument", {}, 1, "001"},
        {"leeres Dokument, Schritt 10", {}, 10, "0010"},
        {"nach 999", nrn({"999"}), 1, "1000"},
        {"nach 1000 keine Doppelte", nrn({"999", "1000", "001"}), 1, "1001"},
        {"Unterposition 004.400", nrn({"004", "004.400"}), 1, "005"},
        {"Unterposition 004.600 hebt nicht an", nrn({"004", "004.600"}), 1, "005"},
        {"Reklamation liest 0", nrn({"R-003", "002"}), 1, "003"},
        {"Schritt 5", nrn({"005", "010"}), 5, "015"},
        {"anders breit getippt", nrn({"1.2", "7"}), 1, "008"},
        {"Leerzeichen", nrn({" 003  "}), 1, "004"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(naechsteHauptnummer(f.vorhanden, f.schritt), QString::fromUtf8(f.erwartet)) << f.name;
}

TEST(Positionsnummern, Unterposition) {
    struct Fall {
        const char* name;
        QStringList vorhanden;
        const char* eltern;
        int schritt;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"erste", nrn({"001"}), "001", 1, "001.001"},
        {"nur direkte Kinder", nrn({"001", "001.001", "001.002.001"}), "001", 1, "001.002"},
        {"nach 999 keine Doppelte", nrn({"002", "002.999", "002.1000"}), "002", 1, "002.1001"},
        {"fremder Präfix zählt nicht", nrn({"002", "0020.005", "002.001"}), "002", 1, "002.002"},
        {"Schritt 10", nrn({"003", "003.0010"}), "003", 10, "003.0020"},
        {"tiefer", nrn({"001.002", "001.002.003"}), "001.002", 1, "001.002.004"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(naechsteUnternummer(f.vorhanden, QString::fromUtf8(f.eltern), f.schritt), QString::fromUtf8(f.erwartet))
            << f.name;
}

TEST(Positionsnummern, Reklamation) {
    EXPECT_EQ(reklamationsnummer({}, QStringLiteral("003")), QStringLiteral("R-003"));
    EXPECT_EQ(reklamationsnummer(nrn({"R-003"}), QStringLiteral("003 ")), QStringLiteral("R-0031"));
    EXPECT_EQ(reklamationsnummer(nrn({"R-003", "R-0031"}), QStringLiteral("003")), QStringLiteral("R-0032"));
    EXPECT_EQ(reklamationsnummer(nrn({"R-003", "R-00399"}), QStringLiteral("003")), QStringLiteral("R-003100"))
        << "the 100th complaint gets a number of its own";
    EXPECT_EQ(reklamationsnummer(nrn({"R-003.001"}), QStringLiteral("003")), QStringLiteral("R-003"));
}

TEST(Positionsnummern, Nachtragsangebot) {
    EXPECT_EQ(nachtragsPosition(10, 2, QStringLiteral("1"), QStringLiteral("004")), QStringLiteral("N2-004"));
    EXPECT_EQ(nachtragsPosition(10, 0, QStringLiteral("1"), QStringLiteral("004")), QString()) << "no supplement";
    EXPECT_EQ(nachtragsPosition(10, 2, QStringLiteral("0"), QStringLiteral("004")), QString());
    EXPECT_EQ(nachtragsPosition(11, 2, QStringLiteral("1"), QStringLiteral("004")), QString()) << "orders never";
}

TEST(Positionsnummern, Praefixregel) {
    EXPECT_TRUE(istUnterposition(QStringLiteral("001"), QStringLiteral("001.001")));
    EXPECT_TRUE(istUnterposition(QStringLiteral("001 "), QStringLiteral("001.001.002")));
    EXPECT_FALSE(istUnterposition(QStringLiteral("001"), QStringLiteral("0010")));
    EXPECT_FALSE(istUnterposition(QStringLiteral("001"), QStringLiteral("002")));
    EXPECT_FALSE(istUnterposition(QStringLiteral("001"), QStringLiteral("001")));
    EXPECT_TRUE(istUnterposition(QStringLiteral("1"), QStringLiteral("1.2"))) << "other widths stay as typed";
    EXPECT_FALSE(istUnterposition(QStringLiteral("a"), QStringLiteral("A.1"))) << "case-sensitive";
}

}  // namespace
}  // namespace mivo::sales
