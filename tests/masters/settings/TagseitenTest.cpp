// The rules of the tagged pages "Texte", "Nachkalk." and "Vorkalk." and the font dialog's answer.
#include "masters/settings/Tagseiten.h"

#include <gtest/gtest.h>

using namespace mivo::masters::settings;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// What a missing key shows depends on page and kind: numbers show 0, texts on Texte and Nachkalk
// show the key itself, and Vorkalk texts stay empty. Font names are an exception on Texte, since
// even a stored value equal to the key is shown as empty.
TEST(Tagseiten, LoadRulesForMissingAndStoredKeys) {
    struct Fall {
        Tagseite seite;
        const char* key;
        bool zahl;
        // Without a value the key is missing; an empty string means it was stored blank.
        // Preisbindung stored blank therefore stays blank and does not show its key.
        std::optional<QString> gespeichert;
        const char* anzeige;
    };
    const Fall faelle[] = {
        {Tagseite::Texte, "Globaltext", false, std::nullopt, "Globaltext"},
        {Tagseite::Texte, "Bürgschaftstext1", false, std::nullopt, "Bürgschaftstext1"},
        {Tagseite::Texte, "Preisbindung", false, s(""), ""},
        {Tagseite::Texte, "Schriftart Angebotstext", false, std::nullopt, ""},
        {Tagseite::Texte, "Schriftart Angebotstext", false, s("Schriftart Angebotstext"), ""},
        {Tagseite::Texte, "Schriftart Angebotstext", false, s("Arial"), "Arial"},
        {Tagseite::Texte, "Schriftgröße Angebotstext", true, std::nullopt, "0"},
        {Tagseite::Texte, "Schriftgröße Angebotstext", true, s(" 12 "), "12"},
        {Tagseite::Nachkalk, "Lohn", false, std::nullopt, "Lohn"},
        {Tagseite::Nachkalk, "Materialzuschlag", true, std::nullopt, "0"},
        {Tagseite::Nachkalk, "VK-Zuschlag", true, s("7.5"), "7,5"},
        {Tagseite::Vorkalk, "Aufschlagsbezeichnung1", false, std::nullopt, ""},
        {Tagseite::Vorkalk, "Aufschlagswert1", true, s(""), "0"},
        {Tagseite::Vorkalk, "Aufschlagswert2", true, s("12,25"), "12,25"},
        {Tagseite::Vorkalk, "MK-Zuschlag", false, s(" 3 "), " 3 "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key);
        EXPECT_EQ(tagAnzeige(f.seite, s(f.key), f.zahl, f.gespeichert), s(f.anzeige));
    }
}

// Numbers lose trailing zeros, so "12,50" is saved as "12,5". A zero is kept on Texte but saved as
// empty on Vorkalk, where loading turns the empty value back into 0. Vorkalk texts keep their
// trailing blanks, matching the untrimmed " 3 " in the load cases.
TEST(Tagseiten, SaveRulesTrimExceptVorkalkTextsAndDropVorkalkZeros) {
    struct Fall {
        Tagseite seite;
        bool zahl;
        const char* box;
        const char* gespeichert;
    };
    const Fall faelle[] = {
        {Tagseite::Texte, false, " Angebot ", "Angebot"}, {Tagseite::Texte, true, "0", "0"},
        {Tagseite::Nachkalk, false, "Lohn  ", "Lohn"},     {Tagseite::Nachkalk, true, "12,50", "12,5"},
        {Tagseite::Vorkalk, false, "Fracht  ", "Fracht  "}, {Tagseite::Vorkalk, true, "0", ""},
        {Tagseite::Vorkalk, true, "0,00", ""},              {Tagseite::Vorkalk, true, "3,5", "3,5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.box);
        EXPECT_EQ(tagSpeicherwert(f.seite, f.zahl, s(f.box)), s(f.gespeichert));
    }
    // A Vorkalk. key holding "wert" is a number whatever the box says.
    EXPECT_TRUE(tagIstZahl(Tagseite::Vorkalk, s("AufschlagsWERT3"), false));
    // The rule works in the other direction too: without "wert" in the key a Vorkalk value is
    // text, even when the caller passes true.
    EXPECT_FALSE(tagIstZahl(Tagseite::Vorkalk, s("MK-Zuschlag"), true));
}

// The size may itself contain the separating comma, so " 10,5 " between name and style must read
// as 10.5 and not as 10. Blanks around the name are dropped, and a missing or empty size gives 0.
TEST(Tagseiten, FontAnswerGivesNameAndSize) {
    struct Fall {
        const char* antwort;
        const char* name;
        double groesse;
    };
    const Fall faelle[] = {{"Arial,12,B", "Arial", 12}, {" Times New Roman , 10,5 ,N", "Times New Roman", 10}, {"Arial", "Arial", 0},
                           {"Arial,,B", "Arial", 0},    {"", "", 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        const Schriftwahl w = schriftwahlLesen(s(f.antwort));
        EXPECT_EQ(w.name, s(f.name));
        EXPECT_EQ(w.groesse, f.groesse);
    }
}

}  // namespace
