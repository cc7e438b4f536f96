/*
 * Tests how the print dialog opens, reacts to the chosen entry and takes over copies, fax number
 * and mail address from the marked rows. Each test fills the caller's list and the settings first,
 * then opens a dialog through the fixture, which feeds it the entries and printers held in its own
 * members. Opening may already print, so everything the print needs has to be in place before it.
 * Results are read from the recorded previews and messages, the dialog's state and its widgets,
 * which are found by object name.
 */
#include "sales/print/forms/DruckDialog.h"
#include "tests/sales/print/DruckTenant.h"

#include "frame/core/GlobalSettings.h"
#include "tests/support/Tippen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mivo::test {
namespace {

using sales::print::DruckAufruf;
using sales::print::DruckDialog;
using sales::print::Druckeintrag;

// Builds an entry with just its caption and command; the other fields keep their defaults, and a
// test that needs more sets them itself.
Druckeintrag eintrag(const char* text, const char* befehl) {
    Druckeintrag e;
    e.text = s(text);
    e.befehl = s(befehl);
    return e;
}

class Druckdialog : public DruckTenant {
protected:
    void SetUp() override {
        DruckTenant::SetUp();
        // The source reads the member each time it is asked, so a test can empty the printer list
        // after SetUp and before opening.
        DruckDialog::setDruckerquelle([this] { return druckerListe; });
        eintraege = {eintrag("Rechnung", "REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"),
                     eintrag("Liste", "REPORT FORM testliste TO PRINTER"), eintrag("Brief", "DO office WITH 'x.doc', 13")};
    }
    void TearDown() override {
        // The source set in SetUp captures this fixture and is held by the class, not by a dialog,
        // so it has to be dropped here.
        DruckDialog::setDruckerquelle({});
        DruckTenant::TearDown();
    }

public:
    // Builds a dialog on the caller's session and opens it. The list callback notes each request
    // in `anfragen` and returns a copy of `eintraege`. The result of opening goes to `offen` when
    // one is given; the dialog is returned either way, so its state can be checked even if it did
    // not stay open.
    std::unique_ptr<DruckDialog> oeffnen(DruckAufruf aufruf, bool* offen = nullptr) {
        auto d = std::make_unique<DruckDialog>(*caller, std::move(aufruf),
                                               [this](db::DataSession&, const sales::print::ListenAnfrage& a) {
                                                   anfragen.push_back(a);
                                                   return eintraege;
                                               });
        // Must precede oeffnen(), which may print at once and then needs the report definitions
        // from this folder.
        d->kontext().print.programFolder = s(MIVO_PRINT_PROGRAM);
        const bool o = d->oeffnen();
        if (offen)
            *offen = o;
        return d;
    }
    // Finds a child widget by type and object name. The result is null when the name or the type
    // does not match, and the callers here use it unchecked.
    template <typename T>
    T* kind(DruckDialog& d, const char* name) {
        return d.findChild<T*>(s(name));
    }

    QStringList druckerListe{s("Drucker A")};
    std::vector<Druckeintrag> eintraege;
    std::vector<sales::print::ListenAnfrage> anfragen;
};

// A document printed without the question previews the first entry at once; with
// `druckabfrage` "1" and for position prints the dialog shows.
TEST_P(Druckdialog, AutomatischerDruck) {
    const qint64 auf = dokument(13, "D1", adresse());
    struct Fall {
        const char* druckabfrage;
        int typ;
        bool offen;
        size_t vorschauen;
    };
    // With "0" and kind 13 the dialog stays closed and one preview appears; "1" opens it without a
    // preview. Kind 10013 opens it although the setting is "0".
    const Fall faelle[] = {{"0", 13, false, 1}, {"1", 13, true, 0}, {"0", 10013, true, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        ASSERT_TRUE(frame::saveglobsetting(s("druckabfrage"), s(f.druckabfrage)));
        // Previews add up over the cases, so the count has to start from zero each time.
        outputs.previews.clear();
        liste({{auf, true}});
        bool offen = false;
        auto d = oeffnen({f.typ, {}, auf}, &offen);
        EXPECT_EQ(offen, f.offen);
        EXPECT_EQ(outputs.previews.size(), f.vorschauen);
        if (f.vorschauen) {
            EXPECT_TRUE(gezeigt().contains(s("Pos D1-a")));
        }
    }
    eintraege.clear();
    // Starts as true, so the expected false can only come from the call.
    bool offen = true;
    const size_t vorher = messages.shown().size();
    oeffnen({13, {}, 0}, &offen);
    EXPECT_FALSE(offen);  // no entry: the dialog does not open, and says why
    ASSERT_EQ(messages.shown().size(), vorher + 1);
    EXPECT_EQ(messages.shown().back().text, s("Für diesen Ausdruck sind keine Druckdefinitionen vorhanden."));
}

// Without a printer only the printer outputs refuse; PDF and preview still work.
TEST_P(Druckdialog, OhneDruckerNurDruckerausgabenGesperrt) {
    druckerListe.clear();
    const qint64 auf = dokument(13, "P1", adresse());
    ASSERT_TRUE(frame::saveglobsetting(s("druckabfrage"), s("1")));
    liste({{auf, true}});
    bool offen = false;
    auto d = oeffnen({13, {}, 0}, &offen);
    ASSERT_TRUE(offen);
    // The refusal is checked by its return value and by the last message, while the PDF output
    // below succeeds on the same open dialog.
    EXPECT_FALSE(d->ausgabe(-3));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Bitte prüfen Sie, ob die Drucker richtig eingerichtet sind"));
    EXPECT_EQ(messages.shown().back().title, s("Fehler"));
    const QString file = folder.filePath(s("P.pdf"));
    EXPECT_TRUE(d->ausgabe(1, 4, file));
    // The call names P.pdf, but the file expected on disk is P1.pdf: the written name is not
    // simply the one passed in.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(s("P1.pdf"))));
}

// The choice handler: report entries offer "Vorschau", PDF and Tiff; others "Weiter"; m.nid
// locks the option group on the marked rows.
TEST_P(Druckdialog, Auswahlhandler) {
    const qint64 auf = dokument(13, "C1", adresse());
    ASSERT_TRUE(frame::saveglobsetting(s("druckabfrage"), s("1")));
    liste({{auf, true}});
    auto d = oeffnen({13, s("interne_id, tag, DESCENDING"), 0});
    // The column before the first comma and the direction remain: "interne_id, tag, DESCENDING"
    // becomes "interne_id DESC".
    EXPECT_EQ(d->stand().corder, s("interne_id DESC"));
    struct Fall {
        int row;
        const char* vorschau;
        bool pdf, gruppeAn, nurAusgewaehlte;
    };
    // Row 2 is visited before row 1 on purpose of the check: the button must change from
    // "Vorschau" to "Weiter" and back again. Row 0, whose command contains m.nid, disables the
    // group and ticks its second radio button; the other two free it and clear that tick.
    const Fall faelle[] = {{0, "Vorschau", true, false, true}, {2, "Weiter", false, true, false}, {1, "Vorschau", true, true, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.row);
        d->waehlen(f.row);
        EXPECT_EQ(d->vorschauText(), s(f.vorschau));
        EXPECT_EQ(kind<QPushButton>(*d, "Basebutton3")->isEnabled(), f.pdf);
        EXPECT_EQ(kind<QGroupBox>(*d, "baseoptgrp1")->isEnabled(), f.gruppeAn);
        EXPECT_EQ(d->findChildren<QRadioButton*>().at(1)->isChecked(), f.nurAusgewaehlte);
    }
    EXPECT_EQ(anfragen.at(0).nstatus2, 20000);
}

// Copies stored at the invoice addresses: all equal fixes the box; 2, 2 and none leave it free
// and leaving it says so.
TEST_P(Druckdialog, ExemplareDerRechnungsadressen) {
    ASSERT_TRUE(frame::saveglobsetting(s("druckabfrage"), s("1")));
    const qint64 a = dokument(13, "E1", adresse(2)), b = dokument(13, "E2", adresse(2)), c = dokument(13, "E3", adresse(0));
    struct Fall {
        std::vector<std::pair<qint64, bool>> rows;
        bool frei;
        QString text;
    };
    // The second list shows the number the first left behind ("Copies13" saved on leaving).
    const Fall faelle[] = {{{{a, true}, {b, true}}, false, s("2")}, {{{a, true}, {b, true}, {c, true}}, true, s("2")}};
    // The order of the cases matters, because the second one expects the "2" that leaving the box
    // in the first one has saved.
    for (const Fall& f : faelle) {
        liste(f.rows);
        auto d = oeffnen({13, {}, 0});
        auto* box = kind<QLineEdit>(*d, "Basetextbox1");
        EXPECT_EQ(box->isEnabled(), f.frei);
        EXPECT_EQ(box->text(), f.text);
        // Messages accumulate over both cases, so leaving the box is judged by whether the count
        // grows.
        const size_t vorher = messages.shown().size();
        if (f.frei)
            tippen(box, f.text);  // the count typed again and left
        else
            emit box->editingFinished();  // disabled, so no key reaches it: its leave run directly saves the count
        EXPECT_EQ(messages.shown().size() > vorher, f.frei);
        if (f.frei) {
            EXPECT_TRUE(messages.shown().back().text.startsWith(s("Bei mindestens einer Rechnungsadresse")));
        }
    }
}

// Fax buttons only while a fax transport is registered; one marked row with a contact takes
// the contact's mail address.
TEST_P(Druckdialog, FaxUndKontakt) {
    ASSERT_TRUE(frame::saveglobsetting(s("druckabfrage"), s("1")));
    const qint64 kontakt = insert("adresse", "adr_nid", {{s("adr_cmail"), s("kontakt@x.de")}});
    // The main address has both a mail address and a fax number, the contact has just a mail
    // address. The state must therefore show the contact's mail address and id, but still the fax
    // number 0815 of the main address.
    const qint64 auf = dokument(13, "K1", insert("adresse", "adr_nid", {{s("adr_cmail"), s("haupt@x.de")}, {s("adr_cfax"), s("0815")}}));
    liste({{auf, true}});
    // The list is built by hand here because the dialog is to find the address and contact columns
    // in it.
    caller->createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical}, {s("interne_id"), db::FieldType::Integer},
                                        {s("interne_adrid"), db::FieldType::Integer}, {s("interne_adrid2"), db::FieldType::Integer}});
    db::Cursor& erg = *caller->cursor(s("curerg"));
    erg.append();
    erg.setValue(s("auswahl"), db::Value(true));
    erg.setValue(s("interne_id"), db::Value(auf));
    erg.setValue(s("interne_adrid"), db::Value(field("auftrag", "auf_nadrid", "auf_nid", auf).toLongLong()));
    erg.setValue(s("interne_adrid2"), db::Value(kontakt));
    auto d = oeffnen({13, {}, 0});
    EXPECT_EQ(d->stand().cmail, s("kontakt@x.de"));
    EXPECT_EQ(d->stand().cfax, s("0815"));
    EXPECT_EQ(d->stand().nadrid, kontakt);
    // The dialog was never shown, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the button would appear once its dialog does.
    EXPECT_TRUE(kind<QPushButton>(*d, "fax")->isVisibleTo(d.get()));
    // The transport is removed before a second dialog is opened, so the check covers the state at
    // opening.
    output::setFaxTransport(nullptr);
    auto ohne = oeffnen({13, {}, 0});
    EXPECT_FALSE(kind<QPushButton>(*ohne, "fax")->isVisibleTo(ohne.get()));
}

// The dialog on screen for a look at its layout (MIVO_SHOT_DIR names where the picture goes).
TEST_P(Druckdialog, Bildschirmfoto) {
    const QString dir = qEnvironmentVariable("MIVO_SHOT_DIR");
    // Runs on one engine only, since the picture has a fixed file name and the other runs would
    // overwrite it.
    if (dir.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    ASSERT_TRUE(frame::saveglobsetting(s("druckabfrage"), s("1")));
    const qint64 auf = dokument(13, "RE-2024-001", adresse());
    liste({{auf, true}});
    eintraege = {eintrag("Rechnung", "REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"),
                 eintrag("Rechnung ohne Preise", "REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"),
                 eintrag("Lieferschein zur Rechnung", "REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"),
                 eintrag("Rechnungsliste", "REPORT FORM testliste TO PRINTER"), eintrag("Brief an den Kunden.docx", "DO office WITH 'x.docx', 13")};
    frame::appContext().user.nuserlogin = 1;
    auto d = oeffnen({13, {}, 0});
    d->show();
    // No event loop runs in the test, so a few rounds by hand let the window lay itself out and
    // paint before it is grabbed.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(d->grab().save(QDir(dir).filePath(s("ausdruck.png"))));
}

// Runs each test once per engine that test::engines() delivers.
INSTANTIATE_TEST_SUITE_P(Engines, Druckdialog, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
