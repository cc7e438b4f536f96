/*
 * Checks the status boxes on the header page of the document form: which groups, lock boxes and
 * labels a document kind gets, how the invoice kind drives the down payment number, what clicks
 * write to the journal, and how a changed lock reopens the form. Captions and print definitions
 * are installed for the whole process in SetUp and taken back in TearDown. Tests set document
 * values and flags first and build the form afterwards, because the form is judged by the state it
 * finds when it is created.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/text/FieldCaption.h"
#include "output/Druckdefinitionen.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegStatuskaesten.h"
#include "schema/FieldCaptions.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class BelegStatuskaestenTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        schema::installFieldCaptions();  // "Kostendeckung" is the field's stored caption
        // Both rows carry status 13 and differ in status2, 1 and 3. They become the two entries of
        // the invoice kind box: entry 0 is "Rechnung", entry 1 "Abschlagsrechnung" with the stored
        // type 3.
        output::setzeStandarddefinitionen(output::parseStandarddefinitionen(
            s("nid;status;text;befehl;pos;status2;status3;crep;csystem;nart;lnowerid\n"
              "3;13;Rechnung;REPORT FORM x;10;1;0;;1111;0;0\n"
              "5;13;Abschlagsrechnung;REPORT FORM x;30;3;0;;1111;0;0\n"),
            s("test")));
    }
    void TearDown() override {
        frame::setFieldCaptionProvider(nullptr);
        output::setzeStandarddefinitionen({});
        FormTenant::TearDown();
    }

public:
    // The reference points into the form's widgets and must not be used after the form is gone.
    static forms::BelegStatuskaesten& kaesten(forms::AuftragForm& f) { return *f.kopfseite()->statuskaesten(); }
    // Saves a picture of the form when MIVO_FLAGS_SHOTS names a folder.
    static void aufnahme(QWidget& w, const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_FLAGS_SHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        // The widget is shown and its events are processed before the grab, so the picture has the
        // finished layout. The form stays shown afterwards.
        w.show();
        QApplication::processEvents();
        w.grab().save(QDir(ordner).filePath(s(name)));
    }
};

TEST_P(BelegStatuskaestenTest, EachKindShowsItsBoxesLocksAndLabels) {
    // gesperrtLabel and stornoLabel say whether a label is visible, while storno and rechnungsart
    // say whether the box exists at all. lesend has a default, so only the read-only case names
    // it.
    struct Fall {
        const char* name;
        int kind;
        QVariantMap werte;
        QStringList gruppen;   // headings in display order
        const char* sperre;    // object name of the lock box, null: none
        bool gesperrtLabel, stornoLabel, storno, rechnungsart;
        bool lesend = false;
    };
    // Orders lock through auf_lsperre2 and the box "Basecheckbox16", invoices through auf_lsperre
    // and "chkAuf_lsperre". Kind 51 has its lock set like the invoice. The offer has neither a
    // lock box nor a cancellation box.
    const Fall faelle[] = {
        {"order", 11, {{s("auf_lsperre2"), true}, {s("auf_lpruefk"), true}, {s("auf_lab"), true}, {s("auf_lf1"), true}},
         {s("Auftragsfreigabe"), s("Fertigungsfreigabe"), s("Fertigstellung"), s("Status")}, "Basecheckbox16", true, false, true, false},
        {"invoice", 13, {{s("auf_lsperre"), true}, {s("auf_lstorno"), true}}, {s("Status")}, "chkAuf_lsperre", false, true, true, true},
        {"offer", 10, {}, {s("Status")}, nullptr, false, false, false, false},
        {"read-only invoice: the lock stays usable, the cancellation does not", 51, {{s("auf_lsperre"), true}}, {s("Status")},
         "chkAuf_lsperre", false, false, true, true, true},
    };
    // Two free markers of orders are shown, the others stay hidden.
    for (const auto& [key, value] : {std::pair{"x1_11_sichtbar", "T"}, std::pair{"x1_11_langbezeichnung", "Eilauftrag"},
                                     std::pair{"x2_11_sichtbar", "T"}, std::pair{"x2_11_langbezeichnung", "Muster"},
                                     std::pair{"x3_11_sichtbar", "F"}})
        ASSERT_TRUE(frame::saveglobsetting(s(key), s(value), s("Kugeln")));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ctx().nav = frame::NavContext{};  // a shown form may leave the read-only flag for the next one
        const qint64 id = belegMitZusatz(f.kind, f.werte);
        auto doc = geoeffnet(id);
        // The flag has to be on the document before the form is built from it in the next line.
        doc->lreadonly = f.lesend;
        auto form = this->form(*doc);
        forms::BelegStatuskaesten& k = kaesten(*form);
        QStringList gruppen;
        // Direct children only, so a group nested inside another one adds no heading. The list
        // comparison checks the order as well as the titles.
        for (QGroupBox* g : k.findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
            gruppen << g->title();
        EXPECT_EQ(gruppen, f.gruppen);
        // A null name in the table gives a null box, and the next check then compares two nulls
        // instead of searching for an empty name.
        QCheckBox* sperre = f.sperre ? k.findChild<QCheckBox*>(s(f.sperre)) : nullptr;
        EXPECT_EQ(sperre != nullptr, f.sperre != nullptr);
        if (sperre) {
            EXPECT_TRUE(sperre->isChecked());
            EXPECT_TRUE(sperre->isEnabled()) << "a lock box stays usable on a locked document";
        }
        // isVisibleTo() asks whether the label would appear if the form were shown. isVisible()
        // would be false throughout, as the form has not been shown at this point.
        EXPECT_EQ(k.gesperrtLabel()->isVisibleTo(form.get()), f.gesperrtLabel);
        EXPECT_EQ(k.stornoLabel()->isVisibleTo(form.get()), f.stornoLabel);
        EXPECT_EQ(k.kasten(s("auf_lstorno")) != nullptr, f.storno);
        if (f.storno) {
            // The cancellation box follows the read-only flag, unlike the lock box above, which
            // must stay enabled so that a locked document can be unlocked.
            EXPECT_EQ(k.kasten(s("auf_lstorno"))->isEnabled(), !f.lesend);
        }
        EXPECT_EQ(k.rechnungsart() != nullptr, f.rechnungsart);
        if (f.kind == 11) {
            // The marker settings are numbered like the fields: x1_11 with "T" and "Eilauftrag"
            // shows auf_lf1 under that caption, x3_11 with "F" keeps auf_lf3 hidden.
            ui::BaseCheckBox* eil = form->kopfseite()->haken(s("auf_lf1"));
            EXPECT_TRUE(eil->isVisibleTo(form.get()));
            EXPECT_EQ(eil->text(), s("Eilauftrag"));
            EXPECT_FALSE(form->kopfseite()->haken(s("auf_lf3"))->isVisibleTo(form.get()));
            aufnahme(*form, "order.png");
        }
    }
}

TEST_P(BelegStatuskaestenTest, TheInvoiceKindShowsTheDownPaymentNumberOnlyForADownPaymentInvoice) {
    const qint64 id = belegMitZusatz(13, {{s("auf_nrgtyp"), 1}});
    auto doc = geoeffnet(id);
    auto form = this->form(*doc);
    forms::BelegStatuskaesten& k = kaesten(*form);
    QComboBox* art = k.rechnungsart();
    ASSERT_EQ(art->count(), 2);
    EXPECT_EQ(art->currentText(), s("Rechnung"));
    EXPECT_TRUE(art->isEnabled());
    EXPECT_FALSE(k.abschlagsnummer()->isVisibleTo(form.get()));
    // The argument is the position in the list, not the stored type: entry 1 writes 3 to
    // auf_nrgtyp, which the next line reads back from the document.
    k.rechnungsartGewaehlt(1);
    EXPECT_EQ(doc->auftrag().value(s("auf_nrgtyp")).toInt(), 3);
    EXPECT_TRUE(k.abschlagsnummer()->isVisibleTo(form.get()));
    EXPECT_TRUE(k.abschlagsnummerLabel()->isVisibleTo(form.get()));
    aufnahme(*form, "invoice.png");
    // Going back to entry 0 has to hide the number again, so visibility follows the current choice
    // and not just the first change.
    k.rechnungsartGewaehlt(0);
    EXPECT_FALSE(k.abschlagsnummer()->isVisibleTo(form.get()));
}

TEST_P(BelegStatuskaestenTest, ClicksOnThePagesBoxesRecordAndFollowUp) {
    const qint64 id = belegMitZusatz(14);
    // The two positions are what the message further down counts: "2 Position(en)".
    position(id, "10.00", "1");
    position(id, "10.00", "2");
    auto doc = geoeffnet(id);
    auto form = this->form(*doc);
    // The three clicks on auf_lohne, auf_lstorno and auf_lber must stay in this order, because the
    // journal entries are compared in the order they were made.
    form->kopfseite()->haken(s("auf_lohne"))->click();
    EXPECT_EQ(messages.shownTexts().back(), s("2 Position(en) wurden auf ohne Berechnung gesetzt"));
    kaesten(*form).kasten(s("auf_lstorno"))->click();
    EXPECT_TRUE(kaesten(*form).stornoLabel()->isVisibleTo(form.get()));
    form->kopfseite()->haken(s("auf_lber"))->click();
    QStringList tags;
    // The entries are read through the document's own cursor; the test does no saving before that.
    db::Cursor& j = doc->cursor(sales::SalesDocument::kJournal);
    // On an empty journal first() returns false and the list stays empty, so the comparison fails
    // instead of reading a row that isn't there.
    for (bool ok = j.first(); ok; ok = j.next())
        tags << j.value(s("jou_ctag")).toString().trimmed() + s(": ") + j.value(s("jou_mbem")).toString();
    EXPECT_EQ(tags, (QStringList{s("Ohne Berechnung: Haken gesetzt"), s("Storno: Haken gesetzt"), s("Erledigt: Haken gesetzt")}));
}

TEST_P(BelegStatuskaestenTest, AStoredLockChangeReopensTheDocumentAtTheSamePlaceReadOnlyWhileLocked) {
    const qint64 id = belegMitZusatz(11);
    // Both rounds use the same document: the first stores the lock, the second clears it, so the
    // reopened form must follow the stored value both ways.
    for (const bool gesperrt : {true, false}) {
        SCOPED_TRACE(gesperrt ? "locked" : "unlocked");
        // As the stored lock change left it.
        db->exec(s("UPDATE \"auftrag\" SET \"auf_lsperre2\" = ? WHERE \"auf_nid\" = ?"), {gesperrt, id});
        auto doc = geoeffnet(id);
        auto form = this->form(*doc);
        // A chosen position, so that the new form's matching position can only come from the old
        // one.
        form->move(120, 80);
        // Opens a second form for the same document. The old one is only marked with lformunload
        // and still belongs to this test's unique_ptr, so both exist from here on.
        form->sperreNeuOeffnen(gesperrt);
        EXPECT_TRUE(form->lformunload);
        forms::AuftragForm* neu = nullptr;
        // The new form isn't handed back, so it is searched among the top-level widgets, leaving
        // out the old form and forms already marked as unloading.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<forms::AuftragForm*>(w); a && a != form.get() && !a->lformunload)
                neu = a;
        ASSERT_NE(neu, nullptr);
        EXPECT_EQ(neu->doc().aufnid, id);
        EXPECT_EQ(neu->pos(), QPoint(120, 80));
        // The flag may sit on the form or on its document; either one counts as read-only.
        EXPECT_EQ(neu->lreadonly() || neu->doc().lreadonly, gesperrt);
        EXPECT_FALSE(ctx().nav.lreadonly) << "the opener's read-only flag is given back";
        // Nothing in this test owns the new form. Left alive, it would be a second match for the
        // search in the next round.
        delete neu;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegStatuskaestenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
