// The sales document form and its position editor as the program registers them, on a new
// tenant: a new offer gets a priced position through the editor, then the separate discount on
// the page "Konditionen", a subject, and OK. What the form's own editor stored meanwhile is no
// change of another user; a second workstation's change of the discount still is.
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/documents/forms/KopfFelder.h"
#include "sales/panels/Belegrabatt.h"
#include "sales/panels/forms/KonditionenPanel.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionHauptseite.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace forms = sales::forms;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kKonflikt = QStringLiteral("Der Beleg wurde inzwischen von einem anderen Benutzer geändert.");

// Typed as a user types it; an entry the box takes lets the focus go.
void tippen(QLineEdit* box, const char* text) {
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(fokussieren(box)) << box->objectName().toStdString() << " takes no focus";
    test::tippen(box, s(text));
    ASSERT_FALSE(box->hasFocus()) << box->objectName().toStdString() << " keeps the focus after \"" << text << "\"";
}

forms::PositionForm* offenerEditor() { return offen<forms::PositionForm>(); }

class SalesDiscountAfterPosition : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        namespace U = F::umsatzsteuer;
        namespace Ad = F::adresse;
        insertKeyedRow(*db, s(U::kTable), s(U::ums_nid),
                       {{s(U::ums_nsatz), 19}, {s(U::ums_nart), 1}, {s(U::ums_nguel), QDate(2000, 1, 1)}, {s(U::ums_cbez), s("19 %")}});
        kunde = insertKeyedRow(*db, s(Ad::kTable), s(Ad::adr_nid),
                               {{s(Ad::adr_cmatch), s("MEYER")}, {s(Ad::adr_cname), s("Meyer GmbH")}, {s(Ad::adr_ckdnr), s("10001")}});
        // The navigator's offers node: the new tenant's own number range.
        frame::appContext().nav.akt_ckey = s("ANG");
        // Every session writes with the program's stamps, as after the login.
        frame::attachStandardHooksToEverySession([] { return frame::appContext().user.nuserlogin; });
    }
    void TearDown() override {
        schliessen();
        db::DataSession::setSessionSetup({});
        ProgramTenant::TearDown();
    }

    // Every window of the road goes (an editor left open by a failed step included).
    void schliessen() {
        QList<QPointer<QWidget>> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<forms::PositionForm*>(w))
                fenster << w;
        for (const QPointer<QWidget>& w : fenster)
            delete w.data();
        beleg.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string texte(std::size_t ab = 0) const {
        QStringList t;
        for (std::size_t i = ab; i < m.shown().size(); ++i)
            t << m.shown()[i].text + (m.shown()[i].detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m.shown()[i].detail));
        return t.join(QStringLiteral(" | ")).toStdString();
    }

    // A new offer for the customer in the form `auftrag`, shown and activated.
    void neuesAngebot() {
        sales::BelegAufruf aufruf;
        aufruf.nart = sales::belegart::kAngebot;
        aufruf.nadrid = kunde;
        ui::FormSetup setup;
        setup.database = db.get();
        beleg = std::make_unique<forms::AuftragForm>(setup, *db, aufruf);
        ASSERT_TRUE(beleg->geoeffnet()) << texte();
        beleg->resize(1180, 820);
        beleg->show();
        beleg->aktivieren();
        QApplication::processEvents();
    }

    // "Neue Position" beside the tree: the document is saved and the editor opens beside the form.
    void neuePosition() {
        QPushButton* knopf = beleg->kopfseite()->knopf(s("Neue Position"));
        ASSERT_NE(knopf, nullptr);
        ASSERT_TRUE(knopf->isEnabled());
        knopf->click();
        QApplication::processEvents();
        editor = offenerEditor();
        ASSERT_FALSE(editor.isNull()) << "no position editor opened: " << texte();
    }

    // Short text, quantity and price typed on the editor's main page.
    void positionTippen(const char* kurztext, const char* menge, const char* preis) {
        forms::PositionHauptseite* h = editor->hauptseite();
        ASSERT_NO_FATAL_FAILURE(tippen(h->feld(s(D::adt_cprodukt)), kurztext));
        ASSERT_NO_FATAL_FAILURE(tippen(h->feld(s(D::adt_nmenge)), menge));
        ASSERT_NO_FATAL_FAILURE(tippen(h->feld(s(D::adt_nvko)), preis));
    }

    // The editor's own OK: the position and the document's totals are stored, the editor closes.
    void positionOk() {
        const std::size_t vorher = m.shown().size();
        editor->okButton()->click();
        QApplication::processEvents();
        ASSERT_TRUE(editor.isNull() || !editor->isVisible()) << "the editor stays open: " << texte(vorher);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // "Rabatt (separat ausweisen)" on the page "Konditionen".
    void rabattTippen(const char* rabatt) {
        ASSERT_TRUE(beleg->seitenrahmen()->zeigen(s("Konditionen")));
        QApplication::processEvents();
        forms::BelegSeite* inhalt = beleg->seitenrahmen()->inhalt(s("Konditionen"));
        ASSERT_NE(inhalt, nullptr);
        auto* seite = qobject_cast<forms::KonditionenPanel*>(inhalt);
        if (!seite)
            seite = inhalt->findChild<forms::KonditionenPanel*>();
        ASSERT_NE(seite, nullptr);
        ASSERT_NO_FATAL_FAILURE(tippen(seite->rabattBox(sales::panels::Rabattfeld::Separat), rabatt));
        ASSERT_EQ(beleg->doc().auftrag().value(s(A::auf_nrab2)).toDecimal().toString(2), db::Decimal::parse(s(rabatt))->toString(2))
            << "the discount is not in the form's buffer: " << texte();
    }

    // "Betreff" on the page "Daten".
    void betreffTippen(const char* text) {
        ASSERT_TRUE(beleg->seitenrahmen()->zeigen(s("Daten")));
        QApplication::processEvents();
        auto* kopf = beleg->findChild<forms::KopfFelder*>();
        ASSERT_NE(kopf, nullptr);
        ASSERT_NO_FATAL_FAILURE(tippen(kopf->feld(s(A::auf_cbetreff)), text));
    }

    // A second workstation, on a connection of its own, stores another separate discount.
    void anderswoRabatt(qint64 auf, const char* rabatt) {
        auto andere = scratch->connect();
        andere->setCatalog(db->catalog());
        db::DataSession platz(*andere);
        db::Cursor& dort = platz.openTable(s(A::kTable), s(A::kTable), db::OpenSpec::byKey(s(A::auf_nid), auf));
        ASSERT_TRUE(dort.first());
        dort.setValue(s(A::auf_nrab2), db::Value::numeric(*db::Decimal::parse(s(rabatt)), 2));
        const db::CommitResult r = platz.commitAll();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

    QVariant gespeichert(const char* feld, qint64 auf) {
        return db->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", feld, A::kTable, A::auf_nid), {auf});
    }
    QString betrag(const char* feld, qint64 auf) { return db::storedDecimal(gespeichert(feld, auf)).toString(2); }

    frame::ScriptedMessageService m;
    std::unique_ptr<forms::AuftragForm> beleg;
    QPointer<forms::PositionForm> editor;
    qint64 kunde = 0;
};

// The discount is typed after the editor stored the first position, or while the editor of a
// second one is open (its save then writes the document's value under the form's edit); a
// second workstation stores discount 5 before the form's OK, after the position or while the
// form's own discount waits in its buffer.
TEST_P(SalesDiscountAfterPosition, TheFormsOwnPositionSaveIsNoConflictAnotherWorkstationsChangeIs) {
    struct Fall {
        const char* name;
        bool beiOffenemEditor;
        bool zweiterArbeitsplatz;
        const char* wert;  // the stored net value after OK
    };
    const Fall faelle[] = {
        {"Rabatt nach der Position", false, false, "194.00"},
        {"Rabatt bei offenem Editor", true, false, "242.50"},
        {"zweiter Arbeitsplatz nach der Position", false, true, nullptr},
        {"zweiter Arbeitsplatz bei offenem Editor", true, true, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::size_t vorher = m.shown().size();
        ASSERT_NO_FATAL_FAILURE(neuesAngebot());
        ASSERT_NO_FATAL_FAILURE(neuePosition());
        ASSERT_NO_FATAL_FAILURE(positionTippen("Montage", "2", "100"));
        ASSERT_NO_FATAL_FAILURE(positionOk());
        const qint64 auf = beleg->doc().aufnid;
        ASSERT_GT(auf, 0);
        ASSERT_EQ(betrag(A::auf_nwert, auf), s("200.00")) << "the editor stored the position and the document's value\n" << texte(vorher);

        if (fall.beiOffenemEditor) {
            ASSERT_NO_FATAL_FAILURE(neuePosition());
            ASSERT_NO_FATAL_FAILURE(rabattTippen("3"));
            if (fall.zweiterArbeitsplatz) {
                ASSERT_NO_FATAL_FAILURE(anderswoRabatt(auf, "5"));
            }
            ASSERT_NO_FATAL_FAILURE(positionTippen("Anfahrt", "1", "50"));
            ASSERT_NO_FATAL_FAILURE(positionOk());
        } else {
            if (fall.zweiterArbeitsplatz) {
                ASSERT_NO_FATAL_FAILURE(anderswoRabatt(auf, "5"));
            }
            ASSERT_NO_FATAL_FAILURE(rabattTippen("3"));
        }
        ASSERT_NO_FATAL_FAILURE(betreffTippen("Halle 3"));
        const std::size_t vorOk = m.shown().size();
        beleg->okButton()->click();
        QApplication::processEvents();

        const auto beginn = m.shown().begin() + std::ptrdiff_t(vorOk);
        const auto konflikt =
            std::find_if(beginn, m.shown().end(), [](const frame::ShownDialog& d) { return d.text.startsWith(kKonflikt); });
        if (fall.zweiterArbeitsplatz) {
            ASSERT_NE(konflikt, m.shown().end()) << texte(vorOk);
            EXPECT_TRUE(konflikt->detail.contains(s(A::auf_nrab2))) << konflikt->detail.toStdString();
            EXPECT_TRUE(beleg->isVisible()) << "the form stays open with the edits";
            EXPECT_EQ(beleg->doc().auftrag().value(s(A::auf_nrab2)).toDecimal().toString(2), s("3.00")) << "the typed discount stays";
            EXPECT_EQ(beleg->doc().auftrag().value(s(A::auf_cbetreff)).toString().trimmed(), s("Halle 3"));
            EXPECT_EQ(betrag(A::auf_nrab2, auf), s("5.00")) << "the other workstation's discount stays stored";
            EXPECT_TRUE(gespeichert(A::auf_cbetreff, auf).toString().trimmed().isEmpty()) << "nothing of the form stored";
        } else {
            EXPECT_EQ(konflikt, m.shown().end()) << texte(vorOk);
            EXPECT_FALSE(beleg->isVisible()) << "OK closes the form: " << texte(vorOk);
            EXPECT_EQ(betrag(A::auf_nrab2, auf), s("3.00"));
            EXPECT_EQ(gespeichert(A::auf_cbetreff, auf).toString().trimmed(), s("Halle 3"));
            EXPECT_EQ(betrag(A::auf_nwert, auf), s(fall.wert)) << "the value with the discount, from the stored positions";
        }
        schliessen();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesDiscountAfterPosition, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
