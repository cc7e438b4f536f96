/*
 * Checks the header fields of the document form: which fields a kind and the global settings bring
 * up, and how typed numbers and dates are accepted or refused. The fixture fixes today's date,
 * supplies the lookup types the header boxes need and replaces the notes service with an empty
 * function. Settings and side row values are written first, then zeigen() opens the document,
 * builds and shows the form and finds the field block. Results are read from the widgets, the
 * document's buffer or the table, depending on whether display, editing or saving is meant.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/editor/Kopffelder.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/KopfFelder.h"
#include "sales/documents/forms/KundenKopfteil.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStringListModel>

#include <map>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class KopfFelderTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        // The dates typed lie in 2026: checked as on a day of that year (a date of an earlier
        // year asks first whether it is meant).
        ui::BaseTextBox::setToday(QDate(2026, 6, 15));
        // The lookup types of the header's boxes beside the customer and priority.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            // This source replaces the one set by FormTenant::SetUp() instead of adding to it, so
            // codes 1 and 1236 have to be listed again.
            static const std::map<int, std::pair<const char*, const char*>> typen = {
                {1, {"adresse", "adr_nid"}},      {1236, {"prioritäten", "pri_nid"}}, {999, {"auftrag", "auf_nid"}},
                {6, {"umsatzsteuer", "ums_nid"}}, {8, {"person", "per_nid"}},         {3001, {"konten", "kon_nid"}}};
            const auto it = typen.find(code);
            // A code outside the table is reported as unknown rather than as a row with an empty
            // table name.
            if (it == typen.end())
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            // The key is "R" followed by the code, for example "R999" for the predecessor
            // document.
            row.key = QStringLiteral("R%1").arg(code);
            row.table = s(it->second.first);
            row.idField = s(it->second.second);
            return row;
        });
        sales::BelegformDienste dienste;
        // Calling this service has no effect in these tests.
        dienste.shownotes = [](sales::SalesDocument&) {};
        sales::setBelegformDienste(dienste);
    }
    void TearDown() override {
        // The invalid date takes back the fixed day. The lookup source is cleared by the base
        // class's TearDown().
        ui::BaseTextBox::setToday(QDate());
        FormTenant::TearDown();
    }

public:
    // The order of the members matters: they are destroyed in reverse, so the form goes before the
    // document it works on. felder points into the form and owns nothing.
    struct Offen {
        std::unique_ptr<sales::SalesDocument> doc;
        std::unique_ptr<forms::AuftragForm> form;
        forms::KopfFelder* felder = nullptr;
    };
    Offen zeigen(qint64 auf, const QString& caption = {}) {
        Offen o;
        o.doc = geoeffnet(auf);
        // The caption must be set before the form is built, since the choice of fields can depend
        // on it.
        o.doc->caption = caption;
        o.form = form(*o.doc);
        o.form->show();
        QApplication::processEvents();
        // Null if the form has no such block; a test that uses the pointer relies on it being
        // there.
        o.felder = o.form->findChild<forms::KopfFelder*>();
        return o;
    }
    // Reads the table and not the form, so it shows whether a typed number was really saved.
    QString gespeicherteNummer(qint64 id) { return field("auftrag", "auf_cfaufnr", "auf_nid", id).toString().trimmed(); }
    // A null widget counts as not visible, so a field that a kind never creates and one that is
    // merely hidden pass the same check.
    static bool sichtbar(QWidget* w) { return w && w->isVisibleTo(w->window()); }
};

TEST_P(KopfFelderTest, FieldsFollowKindAndSettings) {
    struct Fall {
        const char* name;
        int art;
        const char* bauvorhaben;
        bool buchung, schuecal, bau, din;
    };
    // Booking date only on the invoice, auf_cschuecalnr only on the order. The setting
    // "Bauvorhaben" = "1" takes the building project away, as the offer case shows.
    const Fall faelle[] = {
        {"order", 11, "0", false, true, true, true},
        {"invoice", 13, "0", true, false, true, false},
        {"offer without building project", 10, "1", false, false, false, true},
    };
    frame::saveglobsetting(s("toblin_din"), s("1"));
    // Remembers EXC3, while the documents below store EXC2. The field's text and its suggestions
    // therefore can't be mistaken for each other.
    sales::dinMerken(s("EN 1090-2 EXC3"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Written in each round before the form opens, so the value of the previous case doesn't
        // carry over.
        frame::saveglobsetting(s("Bauvorhaben"), s(f.bauvorhaben));
        const qint64 auf = belegMitZusatz(f.art);
        // The side row exists since belegMitZusatz(), and the update has to come before zeigen()
        // so that the form loads the value.
        db->exec(s("UPDATE \"auftragzusatz\" SET \"afz_cdin\" = ? WHERE \"afz_naufid\" = ?"), {s("EN 1090-2 EXC2"), auf});
        // The invoice form's caption names "Rechnungen".
        Offen o = zeigen(auf, f.art == 13 ? s("R-1 Rechnungen") : QString());
        ASSERT_TRUE(o.felder);
        EXPECT_EQ(sichtbar(o.felder->feld(s("auf_dbudat"))), f.buchung);
        EXPECT_EQ(sichtbar(o.felder->feld(s("auf_cschuecalnr"))), f.schuecal);
        EXPECT_EQ(sichtbar(o.felder->feld(s("auf_cbv"))), f.bau);
        EXPECT_EQ(sichtbar(o.felder->textKnopf(s("auf_cbv"))), f.bau);
        EXPECT_TRUE(sichtbar(o.felder->textKnopf(s("auf_cliefer"))));
        EXPECT_EQ(sichtbar(o.felder->feld(s("afz_cdin"))), f.din && f.art != 13);
        if (f.art == 11) {
            EXPECT_EQ(o.felder->feld(s("afz_cdin"))->text().trimmed(), s("EN 1090-2 EXC2"));
        }
        // Where the execution class shows, it offers the classes typed before.
        if (sichtbar(o.felder->feld(s("afz_cdin")))) {
            // The suggestions must be exactly the remembered EXC3; the document's own EXC2 is not
            // among them. The cast relies on the completer's model being a QStringListModel.
            QCompleter* vorschlaege = o.felder->feld(s("afz_cdin"))->completer();
            ASSERT_TRUE(vorschlaege);
            EXPECT_EQ(static_cast<QStringListModel*>(vorschlaege->model())->stringList(), QStringList{s("EN 1090-2 EXC3")});
        }
        EXPECT_EQ(o.form->kopfseite()->kundenteil()->bestellBeschriftung()->text(),
                  f.art == 10 ? s("Anfrage-Nr. (Kunde)") : s("Bestell-Nr. (Kunde)"));
        // The predecessor is a lookup box in place of the number box.
        EXPECT_TRUE(sichtbar(o.felder->auswahl(s("auf_ndach"))));
        EXPECT_FALSE(sichtbar(o.form->kopfseite()->feld(s("auf_crnr"))));
    }
}

TEST_P(KopfFelderTest, DuplicateNumberKeepsTheFocusAndStoresNothing) {
    ctx().user.luseradmin = true;
    // Another document of the same kind takes the number A-7 first, so typing it below creates the
    // duplicate.
    dokument(11, {{s("auf_cfaufnr"), s("A-7")}});
    const qint64 auf = belegMitZusatz(11);
    Offen o = zeigen(auf);
    ui::BaseTextBox* nr = o.form->kopfseite()->feld(s("auf_cfaufnr"));
    // Typing into a read-only box would change nothing, and the checks on the stored number would
    // then mean little.
    ASSERT_FALSE(nr->isReadOnly());
    messages.answerMessage(frame::ResultOk);
    tippen(nr, s("A-7"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Nr. bereits vergeben"));
    EXPECT_TRUE(nr->hasFocus());
    // A-100 is the number the document had before; the refused A-7 must not have reached the
    // table.
    EXPECT_EQ(gespeicherteNummer(auf), s("A-100"));
    // A unique typed number is saved at once.
    tippen(nr, s("A-8"));
    EXPECT_EQ(gespeicherteNummer(auf), s("A-8"));
}

TEST_P(KopfFelderTest, DeliveryDateBeforeTheOrderDateIsRefusedAndTheOldOneStays) {
    frame::saveglobsetting(s("keinJournal"), s("1"));
    // The order date is 10.03. and the delivery date 01.04. Typing 01.03. falls before the order
    // date and is refused, while 02.04. is after it and passes.
    const qint64 auf = belegMitZusatz(11, {{s("auf_deing"), QDate(2026, 3, 10)}, {s("auf_dldate"), QDate(2026, 4, 1)}});
    Offen o = zeigen(auf);
    ui::BaseTextBox* termin = o.form->kopfseite()->feld(s("auf_dldate"));
    messages.answerMessage(frame::ResultOk);
    tippen(termin, s("01.03.2026"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Der Liefertermin darf nicht vor dem Auftragsdatum (10.03.2026) liegen."));
    // Buffer and box are checked separately: the refused date must neither reach the document nor
    // stay on display.
    EXPECT_EQ(o.doc->auftrag().value(s("auf_dldate")).toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(termin->text().trimmed(), s("01.04.2026"));
    // A later date passes.
    tippen(termin, s("02.04.2026"));
    EXPECT_EQ(o.doc->auftrag().value(s("auf_dldate")).toDate(), QDate(2026, 4, 2));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

TEST_P(KopfFelderTest, HeaderPageShot) {
    frame::saveglobsetting(s("toblin_din"), s("1"));
    // Without a WHERE clause the text goes to every tax row, so it appears whichever one the
    // document uses. The person numbers below are set the same way.
    db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_cbez\" = ?"), {s("19 % MwSt.")});
    db->exec(s("UPDATE \"person\" SET \"per_cnummer\" = ?"), {s("007")});
    // Stored before the order because its new id goes into the order's auf_ndach as the
    // predecessor.
    const qint64 angebot = dokument(10, {{s("auf_cfaufnr"), s("AN-17")}, {s("auf_deing"), QDate(2026, 11, 2)}});
    const qint64 auf = belegMitZusatz(
        11, {{s("auf_cbetreff"), s("Hallendach Nord")}, {s("auf_cliefer"), s("4 Wochen")}, {s("auf_cbv"), s("Neubau Lager 3")},
             {s("auf_ckonr"), s("B-4711")}, {s("auf_ndach"), angebot}, {s("auf_crnr"), s("AN-17")},
             {s("auf_drdate"), QDate(2026, 11, 2)}, {s("auf_deing"), QDate(2026, 11, 20)}, {s("auf_dldate"), QDate(2026, 12, 18)},
             {s("auf_dbdate"), QDate(2026, 11, 18)}, {s("auf_nbearb"), kUser}, {s("auf_nkonid"), konto("8400")},
             {s("auf_cvorgang"), s("V-2026-031")}, {s("auf_lfix"), true}});
    db->exec(s("UPDATE \"auftragzusatz\" SET \"afz_cdin\" = ? WHERE \"afz_naufid\" = ?"), {s("EN 1090-2 EXC2"), auf});
    Offen o = zeigen(auf);
    const QString ordner = qEnvironmentVariable("MIVO_KOPF_SHOTS");
    // Only the picture depends on the variable; the checks after it run either way.
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        QApplication::processEvents();
        o.form->grab().save(QDir(ordner).filePath(s("kfelder.png")));
    }
    EXPECT_EQ(o.felder->feld(s("auf_cbetreff"))->text().trimmed(), s("Hallendach Nord"));
    // auf_ndach holds the offer's id, but the box must display its number AN-17.
    EXPECT_EQ(o.felder->auswahl(s("auf_ndach"))->displayValue().trimmed(), s("AN-17"));
    EXPECT_EQ(o.felder->auswahl(s("auf_nust"))->displayValue().trimmed(), s("19 % MwSt."));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, KopfFelderTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
