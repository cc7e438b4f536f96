/*
 * Checks the command buttons of the document form: which ones appear for each kind of document,
 * which are enabled, and which command a click runs. The first test goes through a table of kinds
 * and states and compares the visible captions with a fixed list. The second registers recording
 * commands under the names the buttons use and clicks them. Commands are registered outside the
 * form, so the test that sets them also has to remove them.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/core/GlobalSettings.h"
#include "sales/documents/forms/BelegKnoepfe.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegPanels.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"

#include <QApplication>
#include <QDir>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class BelegKnoepfeTest : public FormTenant {
public:
    ui::BaseButton* knopf(forms::AuftragForm& f, const char* objekt) {
        // The button rows are asked first, then the entire form, because some buttons sit
        // elsewhere. The result is null if neither knows the object name.
        if (ui::BaseButton* b = f.knoepfe()->knopf(s(objekt)))
            return b;
        return f.findChild<ui::BaseButton*>(s(objekt));
    }
    // Visible buttons of both rows as "object:caption", disabled ones marked "-".
    QStringList gezeigt(forms::AuftragForm& f) {
        QStringList out;
        // The result follows this order and not the layout on screen, so the expected lists must
        // keep to it. A button whose name is missing here goes unchecked by the comparison.
        for (const char* o : {"cmdDrucken", "Basebutton5", "Basebutton25", "Basebutton6", "Basebutton19", "Basebutton20", "Basebutton24",
                              "Basebutton16", "Basebutton17", "Basebutton10", "Basebutton3", "Basebutton9", "btn_fahrdienst",
                              "Basebutton15", "Basebutton18", "bestellung", "Basebutton7", "Basebutton8", "Basebutton12",
                              "Basebutton23", "Basebutton11"}) {
            ui::BaseButton* b = knopf(f, o);
            // isVisibleTo asks whether the button would show if the form did, so hidden parents of
            // the form do not matter. A disabled button yields its caption with a dash, such as
            // "-Rechnung".
            if (b && b->isVisibleTo(&f))
                out << (b->isEnabled() ? QString() : s("-")) + b->text();
        }
        return out;
    }
};

// Which buttons an opened form shows and enables, per kind and read-only state; every shown
// caption fits its button.
TEST_P(BelegKnoepfeTest, FormShowsTheButtonsOfTheKind) {
    struct Fall {
        const char* name;
        int art;
        QVariantMap felder;
        bool lesend;
        QStringList erwartet;
    };
    // Turns the literals into strings as UTF-8, which captions with umlauts such as
    // "Fert.stückliste" need to match.
    const auto L = [](std::initializer_list<const char*> t) {
        QStringList l;
        for (const char* x : t)
            l << QString::fromUtf8(x);
        return l;
    };
    // Each case gives the kind, extra document fields, the read-only flag and the expected
    // captions. Against the plain order, auf_lprod drops "Prod.-auftrag" and adds "Aufs Lager"
    // after "Angebot".
    const Fall faelle[] = {
        {"inquiry: no print", 9, {}, false,
         L({"Angebot", "Auftrag", "Aufgabe", "Wiedervorlage", "Speichern", "Zus.Felder", "Einkauf", "Fert.stückliste", "Kalkulation",
            "Vorkalkulation"})},
        {"order", 11, {}, false,
         L({"Drucken", "Lieferschein", "Rechnung", "Prod.-auftrag", "Packzettel", "Angebot", "Aufgabe", "Wiedervorlage", "Fahrdienst",
            "Speichern", "Zus.Felder", "Einkauf", "Fert.stückliste", "Kalkulation", "Vorkalkulation", "Fertigung"})},
        {"read-only order keeps its main button and purchasing", 11, {}, true,
         L({"Drucken", "Lieferschein", "-Rechnung", "-Prod.-auftrag", "-Packzettel", "-Angebot", "Aufgabe", "Wiedervorlage", "Fahrdienst",
            "-Speichern", "Zus.Felder", "Einkauf", "-Fert.stückliste", "Kalkulation", "Vorkalkulation", "Fertigung"})},
        {"production order", 11, {{s("auf_lprod"), true}}, false,
         L({"Drucken", "Lieferschein", "Rechnung", "Packzettel", "Angebot", "Aufs Lager", "Aufgabe", "Wiedervorlage", "Fahrdienst",
            "Speichern", "Zus.Felder", "Einkauf", "Fert.stückliste", "Kalkulation", "Vorkalkulation", "Fertigung"})},
        {"delivery note", 14, {}, false, L({"Drucken", "Rechnung", "Gutschrift", "Aufgabe", "Wiedervorlage", "Speichern", "Zus.Felder",
                                             "Vorkalkulation"})},
        {"read-only invoice", 13, {}, true, L({"Drucken", "Gutschrift", "Storno-Rg", "Aufgabe", "Wiedervorlage", "-Speichern", "Zus.Felder",
                                                "Zahlung", "Vorkalkulation"})},
        {"credit note", 51, {}, false, L({"Drucken", "Aufgabe", "Wiedervorlage", "Speichern", "Zus.Felder", "Vorkalkulation"})},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto doc = geoeffnet(belegMitZusatz(fall.art, fall.felder));
        // Set before the form is built, so that its buttons start out in the read-only state.
        doc->lreadonly = fall.lesend;
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        // Lets pending layout events run, since the widths measured below are only final after
        // that.
        QApplication::processEvents();
        EXPECT_EQ(gezeigt(*f), fall.erwartet);
        // Covers every visible button of the form, not just those listed in gezeigt. The caption
        // is measured in the button's own font.
        for (ui::BaseButton* b : f->findChildren<ui::BaseButton*>()) {
            if (b->isVisible()) {
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
            }
        }
        const QString datei = qEnvironmentVariable("MIVO_BELEGKNOEPFE_SHOT");
        // Both the order and the production order pass this test, so the picture is taken twice
        // under the same name.
        if (fall.art == 11 && !fall.lesend && !datei.isEmpty())
            bildschirmfoto(datei);
    }
}

// Each button runs the form command of its name; the main button of an order follows the
// call-off flag.
TEST_P(BelegKnoepfeTest, ButtonsRunTheirCommandsAndTheMainCaptionFollowsCallOff) {
    QStringList gelaufen;
    const char* befehle[] = {"Nachfolger", "Nachfolger Aufs Lager", "Nachfolger Prod.-auftrag", "Zus.Felder", "Einkauf"};
    // The name is captured by value because b changes with each pass, while gelaufen is shared by
    // all commands and collects them in click order.
    for (const char* b : befehle)
        forms::registerBelegBefehl(s(b), [&gelaufen, b](forms::BelegSeitenKontext&) { gelaufen << s(b); });
    // A production order, because "Aufs Lager" is shown for it. "Nachfolger Prod.-auftrag" is
    // registered but not clicked, so its name in the list would reveal a wrong assignment.
    auto doc = geoeffnet(belegMitZusatz(11, {{s("auf_lprod"), true}}));
    auto f = form(*doc);
    f->show();
    for (const char* o : {"Basebutton5", "Basebutton16", "Basebutton18", "bestellung"})
        knopf(*f, o)->click();
    EXPECT_EQ(gelaufen, (QStringList{s("Nachfolger"), s("Nachfolger Aufs Lager"), s("Zus.Felder"), s("Einkauf")}));
    // Each click toggles the call-off flag: the first turns "Lieferschein" into "Abrufauftrag",
    // the second turns it back without reopening the form.
    f->kopfseite()->haken(s("auf_labruf"))->click();
    EXPECT_EQ(f->nachfolgerKnopf()->text(), s("Abrufauftrag"));
    f->kopfseite()->haken(s("auf_labruf"))->click();
    EXPECT_EQ(f->nachfolgerKnopf()->text(), s("Lieferschein"));
    // The commands refer to the local gelaufen and must not outlive it. TearDown is not overridden
    // here, so an ASSERT added above would return early and skip this loop.
    for (const char* b : befehle)
        forms::registerBelegBefehl(s(b), {});
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegKnoepfeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
