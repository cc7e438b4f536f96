#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/editor/BelegAnsicht.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/documents/forms/BelegWerte.h"
#include "sales/documents/forms/PositionsBaumAnsicht.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "navigator/services/StartForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <map>
#include <stdexcept>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class AuftragFormTest : public FormTenant {
public:
    // Saves a screenshot when MIVO_AUFTRAG_SHOTS names a folder.
    static void aufnahme(QWidget& w, const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_AUFTRAG_SHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        QApplication::processEvents();
        w.grab().save(QDir(ordner).filePath(s(name)));
    }
};

struct Fall {
    const char* name;
    int art;
    int rgtyp;
    const char* datum;
    const char* erledigt;
    const char* nachfolger;  // null: hidden
    const char* frist;       // null: hidden
    std::vector<const char*> mit;
    std::vector<const char*> ohne;
};

// Each kind opens with the pages that apply, in the designed order, and its labels.
TEST_P(AuftragFormTest, EachKindOpensWithItsPagesAndLabels) {
    const std::vector<Fall> faelle = {
        {"Angebot", 10, 0, "Angebotsdatum", "Auftrag erstellt", "Auftrag", "Abgabefrist ", {"Logikal", "Grobplanung"},
         {"Quoten", "Feinplanung", "Versand"}},
        {"Auftrag", 11, 0, "Eingangsdatum", "erledigt", "Lieferschein", "Bestelltermin", {"Quoten", "Feinplanung"},
         {"Versand", "Bürgschaft"}},
        {"Lieferschein", 14, 0, "LS-Datum", "Rechnung erstellt", "Rechnung", nullptr, {"Versand"}, {"Grobplanung", "Logikal"}},
        {"Schlussrechnung", 13, 2, "Rechnungsdatum", "komplett bezahlt", "Gutschrift", "Mahnstufe",
         {"Bürgschaft", "Versand", "Quot. Aufträge"}, {"Grobplanung"}},
        {"Gutschrift", 51, 0, "Gutschriftdatum", "erledigt", nullptr, nullptr, {}, {"Versand", "Bürgschaft"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 auf = belegMitZusatz(fall.art, {{s("auf_nrgtyp"), fall.rgtyp}});
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        const QStringList seiten = f->seitenrahmen()->seiten();
        sales::BelegLage lage;
        lage.nstatus = fall.art;
        lage.nrgtyp = fall.rgtyp;
        lage.kategorien = false;  // no folders in this tenant
        QStringList erwartet = sales::belegSeiten();
        for (const QString& weg : sales::entfernteBelegSeiten(lage))
            erwartet.removeOne(weg);
        EXPECT_EQ(seiten, erwartet);
        for (const QString& seite : seiten) {
            const QWidget* tab = f->seitenrahmen()->widget(f->seitenrahmen()->index(seite));
            EXPECT_EQ(tab->objectName(), forms::BelegSeitenrahmen::mitglied(seite)) << seite.toStdString();
        }
        EXPECT_FALSE(seiten.contains(s("Kategorien")));
        for (const char* c : fall.mit)
            EXPECT_TRUE(seiten.contains(s(c))) << c;
        for (const char* c : fall.ohne)
            EXPECT_FALSE(seiten.contains(s(c))) << c;
        EXPECT_EQ(f->seitenrahmen()->currentIndex(), 0) << "opens on Daten";

        forms::BelegKopfseite* k = f->kopfseite();
        EXPECT_EQ(k->beschriftung(s("auf_deing"))->text(), s(fall.datum));
        EXPECT_EQ(k->haken(s("auf_lber"))->text(), s(fall.erledigt));
        EXPECT_EQ(f->nachfolgerKnopf()->isVisibleTo(f.get()), fall.nachfolger != nullptr);
        if (fall.nachfolger) {
            EXPECT_EQ(f->nachfolgerKnopf()->text(), s(fall.nachfolger));
        }
        EXPECT_EQ(k->beschriftung(s("frist"))->isVisibleTo(f.get()), fall.frist != nullptr);
        if (fall.frist) {
            EXPECT_EQ(k->beschriftung(s("frist"))->text(), s(fall.frist));
        }
        // Only invoices and credit notes have the payments list at all.
        EXPECT_EQ(k->zahlungen() && k->zahlungen()->isVisibleTo(f.get()), fall.art == 13 || fall.art == 51);
        EXPECT_EQ(k->feld(s("auf_cfaufnr"))->text().trimmed(), s("A-100"));
        EXPECT_EQ(f->minimumSize(), QSize(992, 671));
        EXPECT_FALSE(doc->session().hasPendingChanges()) << "opening changes nothing";
        if (fall.art == 11) {
            f->show();
            aufnahme(*f, "auftrag.png");
        }
    }
}

// The packing slip keeps its tree without the price columns, its position buttons off and no
// successor button; the recurring-invoice template hides number, call-off and print.
TEST_P(AuftragFormTest, PackingSlipAndTemplateHideWhatTheyCannotUse) {
    const qint64 packzettel = belegMitZusatz(1414);
    position(packzettel, "10", "1", {{s("adt_npos"), s("001")}});
    auto doc = geoeffnet(packzettel);
    auto f = form(*doc);
    forms::BelegKopfseite* k = f->kopfseite();
    EXPECT_TRUE(k->baum()->isColumnHidden(6));
    EXPECT_TRUE(k->baum()->isColumnHidden(5));
    EXPECT_FALSE(k->baum()->isColumnHidden(4));
    for (const char* b : {"Neue Position", "Zwischenfügen", "Hinzufügen"})
        EXPECT_FALSE(k->knopf(s(b))->isEnabled()) << b;
    EXPECT_FALSE(f->nachfolgerKnopf()->isVisibleTo(f.get()));

    auto doc2 = geoeffnet(belegMitZusatz(53));
    auto f2 = form(*doc2);
    EXPECT_FALSE(f2->kopfseite()->feld(s("auf_cfaufnr"))->isVisibleTo(f2.get()));
    EXPECT_FALSE(f2->druckenKnopf()->isVisibleTo(f2.get()));
    EXPECT_EQ(f2->kopfseite()->beschriftung(s("auf_dldate"))->text(), s("Nächste Ausführung"));
    EXPECT_TRUE(f2->kopfseite()->knopf(s("Neue Position"))->isEnabled());
}

// The invoice's deadline box shows its dunning level; the offer's validity only on offers.
TEST_P(AuftragFormTest, DeadlineBoxIsBoundByKind) {
    const qint64 rechnung = belegMitZusatz(13, {{s("auf_nmahn"), 2}, {s("auf_nrgtyp"), 1}});
    auto doc = geoeffnet(rechnung);
    auto f = form(*doc);
    EXPECT_EQ(f->kopfseite()->feld(s("frist"))->text().trimmed(), s("2"));
    EXPECT_FALSE(f->kopfseite()->feld(s("auf_dadatum2"))->isVisibleTo(f.get()));

    const qint64 angebot = belegMitZusatz(10);
    auto doc2 = geoeffnet(angebot);
    auto f2 = form(*doc2);
    EXPECT_TRUE(f2->kopfseite()->feld(s("auf_dadatum2"))->isVisibleTo(f2.get()));
    EXPECT_EQ(f2->kopfseite()->haken(s("auf_lohne"))->text(), s("nicht erfolgreich (kein Auftrag)"));
}

// A document opened read-only shows every control read-only, also on a page built later, and
// OK is off; Cancel stays usable.
TEST_P(AuftragFormTest, ReadOnlyDocumentHasReadOnlyControls) {
    const qint64 auf = belegMitZusatz(11);
    auto doc = geoeffnet(auf);
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_TRUE(f->lreadonly());
    forms::BelegKopfseite* k = f->kopfseite();
    EXPECT_TRUE(k->feld(s("auf_cfaufnr"))->isReadOnly());
    EXPECT_TRUE(k->feld(s("auf_deing"))->isReadOnly());
    EXPECT_FALSE(k->haken(s("auf_lber"))->isEnabled());
    EXPECT_FALSE(k->haken(s("auf_lf1"))->isEnabled());
    EXPECT_FALSE(k->knopf(s("Neue Position"))->isEnabled());
    EXPECT_FALSE(f->okButton()->isEnabled());
    EXPECT_TRUE(f->cancelButton()->isEnabled());
    f->show();
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Konditionen")));
    EXPECT_EQ(f->seitenrahmen()->aufgebaut(s("Konditionen")), 1);
    EXPECT_TRUE(f->abbrechenClick());
    EXPECT_TRUE(messages.shown().empty());
}

// Cancel on a clean form closes without a question; a changed one asks, and No or no answer
// within the time keeps the form with its edits; Yes reverts and closes.
TEST_P(AuftragFormTest, CancelClosesCleanFormsSilentlyAndKeepsUnansweredOnes) {
    {
        auto doc = geoeffnet(belegMitZusatz(11));
        auto f = form(*doc);
        f->show();
        f->cancelButton()->click();
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(f->result(), QDialog::Rejected);
        EXPECT_FALSE(f->isVisible());
    }
    const qint64 auf = belegMitZusatz(11, {{s("auf_cfaufnr"), s("A-200")}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->show();
    doc->auftrag().setValue(s("auf_csparte"), s("7"));
    for (int antwort : {int(frame::ResultTimeout), int(frame::ResultNo)}) {
        SCOPED_TRACE(antwort);
        messages.answerMessage(antwort);
        EXPECT_FALSE(f->abbrechenClick());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(doc->auftrag().value(s("auf_csparte")).toString().trimmed(), s("7")) << "the edit stays";
    }
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown().back().text, ui::StandardForm2::kCancelQuestion);
    EXPECT_EQ(messages.shown().back().timeoutSeconds, 15);
    messages.answerMessage(frame::ResultYes);
    f->cancelButton()->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(messages.shown().size(), 3u) << "asked once per click";
    EXPECT_TRUE(field("auftrag", "auf_csparte", "auf_nid", auf).toString().trimmed().isEmpty()) << "nothing stored";
}

// Opened without Cancel, the form can only be left by OK: the button is off and neither the
// close box nor Escape closes it.
TEST_P(AuftragFormTest, NoCancelFlagLeavesOnlyOk) {
    auto doc = geoeffnet(belegMitZusatz(11));
    doc->lNoCancelButton = true;
    auto f = form(*doc);
    f->show();
    EXPECT_FALSE(f->cancelButton()->isEnabled());
    EXPECT_FALSE(f->abbrechenClick());
    f->close();
    EXPECT_TRUE(f->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.get(), &esc);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->okButton()->isEnabled());
}

// Pages add their container on the first activation only; a container nobody registered says
// so; the header's tree is rebuilt when "Daten" is shown again.
TEST_P(AuftragFormTest, PagesBuildTheirContainerOnFirstActivation) {
    int gebaut = 0;
    int aktiviert = 0;
    int erstes = 0;
    int aufgefrischt = 0;
    struct Zaehler : forms::BelegSeite {
        Zaehler(QWidget* parent, int& a, int& e, int& f) : BelegSeite(parent), a_(a), e_(e), f_(f) {}
        void aktivieren(bool ersteAktivierung) override {
            ++a_;
            e_ += ersteAktivierung;
        }
        void auffrischen() override { ++f_; }
        int &a_, &e_, &f_;
    };
    forms::registerBelegPanel(s("konditionen"), [&](forms::BelegSeitenKontext& k, QWidget* parent) -> forms::BelegSeite* {
        ++gebaut;
        EXPECT_GT(k.doc.aufnid, 0);
        return new Zaehler(parent, aktiviert, erstes, aufgefrischt);
    });
    auto doc = geoeffnet(belegMitZusatz(11));
    auto f = form(*doc);
    f->show();
    forms::BelegSeitenrahmen* r = f->seitenrahmen();
    EXPECT_EQ(r->aufgebaut(s("Konditionen")), 0);
    EXPECT_EQ(r->aufgebaut(s("Termine")), 0);
    ASSERT_TRUE(r->zeigen(s("Konditionen")));
    ASSERT_TRUE(r->zeigen(s("TERMINE"))) << "found by caption whatever the case";
    ASSERT_TRUE(r->zeigen(s("Konditionen")));
    EXPECT_EQ(gebaut, 1);
    EXPECT_EQ(aktiviert, 2);
    EXPECT_EQ(erstes, 1);
    EXPECT_EQ(r->aufgebaut(s("Konditionen")), 1);
    // A click on the frame refreshes the built pages, but not while "Dokumente" is shown.
    QMouseEvent klick(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(r, &klick);
    EXPECT_EQ(aufgefrischt, 1);
    ASSERT_TRUE(r->zeigen(s("Dokumente")));
    QApplication::sendEvent(r, &klick);
    EXPECT_EQ(aufgefrischt, 1);
    auto* termine = qobject_cast<forms::BelegPanelSeite*>(r->inhalt(s("Termine")));
    ASSERT_TRUE(termine);
    ASSERT_TRUE(termine->fehlt());
    EXPECT_EQ(termine->fehlt()->text(), s("Termine nicht verfügbar"));
    EXPECT_EQ(r->aufgebaut(s("Quoten")), 0) << "never shown, never built";
    // Only a rough-planning page whose container was built has reservations for OK to store.
    ASSERT_TRUE(r->zeigen(s("Grobplanung")));
    EXPECT_FALSE(doc->grobplanungGezeigt) << "its container is not registered";
    forms::registerBelegPanel(s("grobplanung"), [&](forms::BelegSeitenKontext&, QWidget* parent) -> forms::BelegSeite* {
        return new Zaehler(parent, aktiviert, erstes, aufgefrischt);
    });
    auto zweites = geoeffnet(belegMitZusatz(11));
    auto g = form(*zweites);
    g->show();
    ASSERT_TRUE(g->seitenrahmen()->zeigen(s("Grobplanung")));
    EXPECT_TRUE(zweites->grobplanungGezeigt);
    forms::registerBelegPanel(s("grobplanung"), {});
    forms::registerBelegPanel(s("konditionen"), {});
}

// A container that fails while it is built is told in German; the form stays usable.
TEST_P(AuftragFormTest, FailingContainerIsToldAndTheFormStays) {
    forms::registerBelegPanel(s("vertreter"), [](forms::BelegSeitenKontext&, QWidget*) -> forms::BelegSeite* {
        throw std::runtime_error("Vertreter konnten nicht gelesen werden");
    });
    auto doc = geoeffnet(belegMitZusatz(11));
    auto f = form(*doc);
    f->show();
    EXPECT_TRUE(f->seitenrahmen()->zeigen(s("Vertreter")));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, s("Vertreter"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->seitenrahmen()->zeigen(s("Daten")));
    EXPECT_TRUE(f->abbrechenClick());
    forms::registerBelegPanel(s("vertreter"), {});
}

// Ticking "auf Abruf" on an order renames its date labels; clearing it gives them back.
TEST_P(AuftragFormTest, CallOffSwitchRenamesTheDateLabels) {
    auto doc = geoeffnet(belegMitZusatz(11));
    auto f = form(*doc);
    f->show();
    forms::BelegKopfseite* k = f->kopfseite();
    ui::BaseCheckBox* abruf = k->haken(s("auf_labruf"));
    ASSERT_TRUE(abruf->isVisibleTo(f.get()));
    abruf->click();
    EXPECT_TRUE(doc->auftrag().value(s("auf_labruf")).toBool());
    EXPECT_EQ(k->beschriftung(s("auf_deing"))->text(), s("Beginn-Termin"));
    EXPECT_EQ(k->beschriftung(s("auf_dldate"))->text(), s("End-Termin"));
    abruf->click();
    EXPECT_EQ(k->beschriftung(s("auf_deing"))->text(), s("Eingangsdatum"));
    EXPECT_EQ(k->beschriftung(s("auf_dldate"))->text(), s("Liefertermin"));

    auto doc2 = geoeffnet(belegMitZusatz(10));
    auto f2 = form(*doc2);
    EXPECT_FALSE(f2->kopfseite()->haken(s("auf_labruf"))->isVisibleTo(f2.get()));
}

// "Neue Gruppe" stores the document first and opens the group dialog for it; commands not built
// yet say so and change nothing; a done document refuses the new group.
TEST_P(AuftragFormTest, PositionButtonsSaveFirstOrSayTheyAreNotAvailable) {
    std::vector<nav::EntryFormCall> aufrufe;
    nav::registerEntryForm(s("posgrp"), [&](const nav::EntryFormCall& call) {
        aufrufe.push_back(call);
        return true;
    });
    const qint64 auf = belegMitZusatz(11);
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->show();
    doc->auftrag().setValue(s("auf_csparte"), s("3"));
    doc->ngroup = 42;
    f->kopfseite()->knopf(s("Neue Gruppe"))->click();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].args, (QVariantList{0, auf, 0, 42}));
    EXPECT_TRUE(aufrufe[0].modal);
    EXPECT_EQ(field("auftrag", "auf_csparte", "auf_nid", auf).toString().trimmed(), s("3")) << "saved before";

    f->kopfseite()->knopf(s("Neue Position"))->click();
    f->nachfolgerKnopf()->click();
    ASSERT_EQ(messages.shownTexts(), (QStringList{s("Neue Position nicht verfügbar"), s("Nachfolger nicht verfügbar")}));

    doc->auftrag().setValue(s("auf_lber"), true);
    f->kopfseite()->knopf(s("Neue Gruppe"))->click();
    EXPECT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(messages.shownTexts().back(), s("Vorgang ist bereits abgeschlossen"));
    nav::unregisterEntryForm(s("posgrp"));
}

// "Material" belongs to orders: it saves the document, then opens the material capture with it.
TEST_P(AuftragFormTest, MaterialSavesTheOrderAndOpensItsMaterialCapture) {
    for (int art : {10, 13}) {
        auto doc = geoeffnet(belegMitZusatz(art));
        auto f = form(*doc);
        f->show();
        EXPECT_FALSE(f->materialKnopf()->isVisible()) << art;
        EXPECT_TRUE(f->abbrechenClick());
    }
    std::vector<nav::EntryFormCall> aufrufe;
    nav::registerEntryForm(s("materf"), [&](const nav::EntryFormCall& call) {
        aufrufe.push_back(call);
        return true;
    });
    const qint64 auf = belegMitZusatz(11);
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->show();
    ASSERT_TRUE(f->materialKnopf()->isVisible());
    doc->auftrag().setValue(s("auf_csparte"), s("7"));
    f->materialKnopf()->click();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].args, (QVariantList{auf}));
    EXPECT_EQ(field("auftrag", "auf_csparte", "auf_nid", auf).toString().trimmed(), s("7")) << "saved before";
    nav::unregisterEntryForm(s("materf"));
    f->materialKnopf()->click();
    EXPECT_EQ(messages.shownTexts().back(), s("nicht verfügbar"));
}

// Opened as the program opens it (no size of its own), the form fits the screen's free area: the
// header's parts side by side, the position tree below them with rows to work in, nothing
// beyond the window's right edge. On a screen 1000 high the offer's header, with its status
// and tier boxes, is no higher than the order's (which fits that screen), "Staffelpreise" in view.
TEST_P(AuftragFormTest, OpensWithItsWholePageWithinTheScreen) {
    const struct {
        int art;
        QRect frei;
        bool vergleichen;
    } faelle[] = {{11, QRect(0, 0, 1600, 1000), true},
                  {10, QRect(0, 0, 1600, 1000), true},
                  {11, QRect(0, 0, 1280, 800), false}};
    std::map<int, int> gerollt;  // kind -> what the header scrolls on the larger screen
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.art << " at " << fall.frei.width());
        const qint64 auf = belegMitZusatz(fall.art);
        for (int i = 1; i <= 8; ++i)
            position(auf, "10", "1", {{s("adt_npos"), QString::number(i)}});
        auto doc = geoeffnet(auf);
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<forms::AuftragForm>(setup, *doc);
        f->move(fall.frei.width() / 4, fall.frei.height() / 4);
        f->show();
        f->kopfseite()->rollbereich()->fensterEinpassen(*f, fall.frei);
        QApplication::processEvents();
        EXPECT_LE(f->width(), fall.frei.width());
        EXPECT_LE(f->y() + f->height(), fall.frei.bottom()) << "moved up into the free area";
        forms::PositionsBaumAnsicht* baum = f->kopfseite()->baum();
        int zeilen = 0;
        for (int z = 0; z < baum->model()->rowCount(); ++z)
            zeilen += baum->viewport()->rect().contains(baum->visualRect(baum->model()->index(z, 0)));
        EXPECT_GE(zeilen, 5);
        QScrollArea* rolle = f->kopfseite()->rollbereich();
        if (fall.vergleichen)
            gerollt[fall.art] = rolle->verticalScrollBar()->maximum();
        auto* ust = f->findChild<ui::BaseComboText*>(s("auf_nust"));
        ASSERT_NE(ust, nullptr);
        ust->textBox()->setText(s("Umsatzsteuer 19 %"));  // a rate's name as the tenant's rates give it
        EXPECT_GE(ust->textBox()->contentsRect().width() - 6, ust->textBox()->fontMetrics().horizontalAdvance(ust->textBox()->text()))
            << "the VAT rate's name is cut";
        if (fall.art == 10) {
            QWidget* staffel = f->werte()->staffelpreise;
            ASSERT_TRUE(staffel->isVisibleTo(f.get()));
            const QRect lage(staffel->mapTo(rolle->viewport(), QPoint(0, 0)), staffel->size());
            EXPECT_TRUE(rolle->viewport()->rect().contains(lage)) << "cut by the header's lower edge";
        }
        for (QWidget* w : f->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(f.get()) || w->isWindow())
                continue;
            const QRect lage(w->mapTo(f.get(), QPoint(0, 0)), w->size());
            EXPECT_LE(lage.right(), f->width()) << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
        EXPECT_TRUE(f->abbrechenClick());
    }
    EXPECT_LE(gerollt[10], gerollt[11]);
}

INSTANTIATE_TEST_SUITE_P(Engines, AuftragFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
