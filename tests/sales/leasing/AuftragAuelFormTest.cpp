// The form `auftrag_aül` offscreen: its tabs, the read-only rule, the number box, OK without a
// VAT rate, the important notes and the settled mark.
#include "tests/sales/leasing/LeasingTenant.h"

#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/RecordLockService.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/leasing/forms/LeihDatenseite.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace mivo::test {
namespace {

using sales::leasing::forms::AuftragAuelForm;

class AuftragAuelFormTest : public LeasingTenant {
public:
    QStringList tabs(AuftragAuelForm& f) {
        QStringList t;
        for (int i = 0; i < f.rahmen()->count(); ++i)
            t << f.rahmen()->tabText(i);
        return t;
    }
    qint64 notiz(qint64 adrid, qint64 aufid, const char* text, const QDate& datum, const char* kuerzel) {
        return insert("notizen", "not_nid",
                      {{s("not_nadrid"), adrid}, {s("not_naufid"), aufid}, {s("not_text"), s(text)}, {s("not_wichtig"), true},
                       {s("not_datum"), datum}, {s("not_cuserkz"), s(kuerzel)}});
    }
};

TEST_P(AuftragAuelFormTest, UnknownIdOpensNoForm) {
    frame::ScriptedMessageService m;
    auto f = form(424242);
    EXPECT_FALSE(f->geoeffnet());
    EXPECT_TRUE(m.shownTexts().contains(s("nicht gefunden")));
}

TEST_P(AuftragAuelFormTest, StoredDocumentShowsItsTabsWorkersAndMarks) {
    const qint64 auf = leih("L-0001", {{s("auf_cbetreff"), s("Montage")}, {s("auf_lsperre2"), false}, {s("auf_lstorno"), true}});
    werker(auf, "Anton Berg", "48.5");
    werker(auf, "Carla Dorn");
    auto f = form(auf);
    ASSERT_TRUE(f->geoeffnet());
    // No folder of the kind: the folder tab is left out.
    EXPECT_EQ(tabs(*f), (QStringList{s("Daten"), s("Texte"), s("Konditionen"), s("Notizen"), s("Aktivitäten"), s("Dokumente"),
                                     s("Ordner")}));
    EXPECT_EQ(f->windowTitle(), s("Arbeitnehmerüberlassung L-0001"));
    QTableWidget* g = f->daten()->werker();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), s("Anton Berg"));
    EXPECT_EQ(g->item(0, 1)->text(), s("Normalstunden"));
    EXPECT_EQ(g->item(0, 2)->text(), s("48.50"));
    EXPECT_EQ(f->daten()->feld(s("auf_cbetreff"))->text(), s("Montage"));
    EXPECT_TRUE(f->stornoLabel()->isVisibleTo(f.get()));
    EXPECT_FALSE(f->gesperrtLabel()->isVisibleTo(f.get()));
    EXPECT_TRUE(f->daten()->knopf(s("Neue Position"))->isEnabled());
    // Every page shows its container or says what is missing; none fails.
    for (const QString& t : tabs(*f)) {
        SCOPED_TRACE(t.toStdString());
        frame::ScriptedMessageService m;
        EXPECT_TRUE(f->zeigen(t));
        if (t != u"Daten") {
            EXPECT_NE(f->seite(t), nullptr);
        }
    }
    auto* dokumente = f->seite(s("Dokumente"))->findChild<QTabWidget*>();
    ASSERT_NE(dokumente, nullptr);
    QStringList innen;
    for (int i = 0; i < dokumente->count(); ++i)
        innen << dokumente->tabText(i);
    EXPECT_EQ(innen, (QStringList{s("Bestellung"), s("Postausgang"), s("sonstiges")}));
    f->cancelClick();
}

TEST_P(AuftragAuelFormTest, DocumentHandedToAccountingOpensReadOnly) {
    const qint64 auf = leih("L-0001", {{s("auf_tgebucht"), QDateTime(QDate(2026, 3, 1), QTime(8, 0))}});
    werker(auf, "Anton Berg");
    auto f = form(auf);
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_TRUE(f->doc().lreadonly);
    EXPECT_FALSE(f->okButton()->isEnabled());
    EXPECT_TRUE(f->daten()->feld(s("auf_cbetreff"))->isReadOnly());
    for (const char* k : {"Neue Position", "Kopieren", "Löschen"})
        EXPECT_FALSE(f->daten()->knopf(s(k))->isEnabled()) << k;
    EXPECT_FALSE(f->knopf(s("Zeiterfassung"))->isEnabled());
    EXPECT_FALSE(f->knopf(s("Rechnung"))->isEnabled());
    EXPECT_TRUE(f->daten()->knopf(s("Suchen"))->isEnabled());
    EXPECT_TRUE(f->knopf(s("Drucken"))->isEnabled());
    EXPECT_TRUE(f->erstellt()->isEnabled());
    f->cancelClick();
}

// A settled document refuses the worker commands, yet its mark can be cleared and stored.
TEST_P(AuftragAuelFormTest, SettledMarkCanStillBeCleared) {
    const qint64 auf = leih("L-0001", {{s("auf_lber"), true}});
    werker(auf, "Anton Berg");
    auto f = form(auf);
    ASSERT_TRUE(f->geoeffnet());
    int geoeffnet = 0;
    nav::registerEntryForm(s("pos_aül"), [&](const nav::EntryFormCall&) { return ++geoeffnet > 0; });
    {
        frame::ScriptedMessageService m;
        for (const char* b : {"Neue Position", "Kopieren", "Löschen", "Zeiterfassung"})
            f->befehl(s(b));
        EXPECT_EQ(m.shownTexts().count(s("Vorgang ist bereits abgeschlossen")), 4);
    }
    nav::unregisterEntryForm(s("pos_aül"));
    EXPECT_EQ(geoeffnet, 0);
    EXPECT_TRUE(f->daten()->feld(s("auf_cfaufnr"))->locked());
    ASSERT_TRUE(f->erstellt()->isEnabled());
    f->erstellt()->click();
    EXPECT_FALSE(f->erstellt()->isChecked());
    ASSERT_TRUE(f->okClick());
    EXPECT_FALSE(field("auftrag", "auf_lber", "auf_nid", auf).toBool());
}

TEST_P(AuftragAuelFormTest, NewDocumentIsNumberedAtTheFirstSaveAndCancelLeavesNothing) {
    {
        SCOPED_TRACE("cancelled");
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);
        auto f = form(0);
        ASSERT_TRUE(f->geoeffnet());
        EXPECT_EQ(f->daten()->feld(s("auf_cfaufnr"))->text().trimmed(), s("L-0042"));
        tippen(f->daten()->feld(s("auf_cbetreff")), s("Probe"));
        ASSERT_FALSE(f->daten()->feld(s("auf_cbetreff"))->hasFocus()) << "a refused entry keeps the focus";
        EXPECT_TRUE(f->abbrechenClick());
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag")), 0);
        EXPECT_EQ(counter(s("AUE")), 41);
    }
    {
        SCOPED_TRACE("VAT rate 0: refused, nothing stored");
        frame::ScriptedMessageService m;
        auto f = form(0);
        ASSERT_TRUE(f->geoeffnet());
        f->doc().auftrag().setValue(s("auf_nust"), db::Value(qint64(0)));
        EXPECT_FALSE(f->okClick());
        EXPECT_TRUE(m.shownTexts().contains(s("Bitte geben Sie einen UST-Satz an")));
        EXPECT_FALSE(f->lformunload);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag")), 0);
        f->doc().auftrag().setValue(s("auf_nust"), db::Value(ust19));
        tippen(f->daten()->feld(s("auf_cbetreff")), s("Halle 3"));
        ASSERT_FALSE(f->daten()->feld(s("auf_cbetreff"))->hasFocus()) << "a refused entry keeps the focus";
        ASSERT_TRUE(f->okClick());
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag WHERE auf_nstatus = 3011 AND auf_cfaufnr = 'L-0042' AND auf_cbetreff = 'Halle 3'")),
                  1);
    }
}

TEST_P(AuftragAuelFormTest, TypedNumberIsCheckedAgainstEveryDocument) {
    ctx().user.nuserlogin = 1;  // the administrator may type the number
    dokument(11, {{s("auf_cfaufnr"), s("A-100")}});
    const qint64 auf = leih("L-0001");
    auto f = form(auf);
    ASSERT_TRUE(f->geoeffnet());
    ui::BaseTextBox* nr = f->daten()->feld(s("auf_cfaufnr"));
    ASSERT_FALSE(nr->locked());
    {
        SCOPED_TRACE("a number of another kind is refused");
        frame::ScriptedMessageService m;
        tippen(nr, s("A-100"));
        EXPECT_TRUE(nr->hasFocus()) << "refused: the box keeps the focus";
        EXPECT_TRUE(m.shownTexts().contains(s("Nr. bereits vegeben")));
        EXPECT_EQ(nr->text().trimmed(), s("L-0001"));
        EXPECT_EQ(nummer(auf), s("L-0001"));
    }
    {
        SCOPED_TRACE("a free number is stored at once and kept");
        tippen(nr, s("L-0777"));
        EXPECT_FALSE(nr->hasFocus());
        EXPECT_EQ(nummer(auf), s("L-0777"));
        ASSERT_TRUE(f->okClick());
        EXPECT_EQ(nummer(auf), s("L-0777"));
        EXPECT_EQ(counter(s("AUE")), 41);
    }
}

// A header value typed anew is offered to the positions once; the same value again or a mere
// leave asks nothing.
TEST_P(AuftragAuelFormTest, TypedHeaderValueIsOfferedToThePositionsOnlyWhenChanged) {
    const qint64 auf = leih("L-0001", {{s("auf_ckonr"), s("B-4711")}, {s("auf_dldate"), QDate(2030, 3, 9)}});
    const qint64 pos = position(auf, "10", "1");
    auto f = form(auf);
    ASSERT_TRUE(f->geoeffnet());
    struct Fall {
        const char* feld;
        const char* getippt;
        const char* frage;
        const char* positionsfeld;
        QVariant erwartet;
    };
    const Fall faelle[] = {
        {"auf_ckonr", "B-4712", "Soll die geänderte Bestell-Nr. in alle Positionen übernommen werden ?", "adt_ckonr", s("B-4712")},
        {"auf_dldate", "01.04.2030", "Soll das geänderte Datum in alle Positionen übernommen werden ?", "adt_dldate", QDate(2030, 4, 1)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        ui::BaseTextBox* box = f->daten()->feld(s(fall.feld));
        ASSERT_NE(box, nullptr);
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);
        tippen(box, s(fall.getippt));
        EXPECT_EQ(m.shownTexts().count(s(fall.frage)), 1);
        const QVariant inPosition = field("auftragdetail", fall.positionsfeld, "adt_nid", pos);
        if (fall.erwartet.typeId() == QMetaType::QDate)
            EXPECT_EQ(inPosition.toDate(), fall.erwartet.toDate());
        else
            EXPECT_EQ(inPosition.toString().trimmed(), fall.erwartet.toString());
        tippen(box, s(fall.getippt));
        ASSERT_TRUE(fokussieren(box));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(m.shownTexts().count(s(fall.frage)), 1) << "unchanged: no question";
    }
}

TEST_P(AuftragAuelFormTest, ImportantNotesNoneOneEditableSeveralReadOnly) {
    const qint64 auf = leih("L-0001");
    {
        SCOPED_TRACE("none");
        auto f = form(auf);
        f->show();
        f->hinweiseZeigen();
        EXPECT_EQ(f->subform(), nullptr);
        f->cancelClick();
    }
    const qint64 n1 = notiz(kunde, 0, "Nur mit Sicherheitsschuhen", QDate(2026, 2, 3), "MK");
    {
        SCOPED_TRACE("one: the window edits the note");
        auto f = form(auf);
        f->show();
        f->hinweiseZeigen();
        ASSERT_NE(f->subform(), nullptr);
        EXPECT_EQ(f->subform()->windowTitle(), s("Wichtiger Hinweis vom 03.02.2026 MK"));
        auto* text = f->subform()->findChild<QPlainTextEdit*>(s("hinweis"));
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->isReadOnly());
        tippen(text, s("Nur mit Sicherheitsschuhen und Helm"));
        ASSERT_TRUE(f->okClick());
        EXPECT_EQ(field("notizen", "not_text", "not_nid", n1).toString(), s("Nur mit Sicherheitsschuhen und Helm"));
    }
    notiz(0, auf, "Zugang über Tor 2", QDate(2026, 2, 4), "AB");
    {
        SCOPED_TRACE("several: read-only under their count");
        auto f = form(auf);
        f->show();
        f->hinweiseZeigen();
        ASSERT_NE(f->subform(), nullptr);
        EXPECT_EQ(f->subform()->windowTitle(), s("Wichtige Hinweise (2)"));
        auto* text = f->subform()->findChild<QPlainTextEdit*>(s("hinweis"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(text->toPlainText().contains(s("Zugang über Tor 2")));
        EXPECT_TRUE(text->toPlainText().contains(QString(49, QLatin1Char('-'))));
        // Another tab closes the window.
        f->zeigen(s("Texte"));
        EXPECT_EQ(f->subform(), nullptr);
        f->cancelClick();
    }
}

class Sperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override {
        ++gefragt;
        return antwort;
    }
    int antwort = frame::SperreGiveUp;
    int gefragt = 0;
};

// One workstation: its connection, its record locks and its lock dialog.
struct Platz {
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::RecordLockService> dienst;
    std::unique_ptr<frame::RecordLocks> sperren;
    Sperrdialog dialog;
};

// A new document saved by its first command holds no record lock; when another workstation
// has opened it meanwhile, the worker editor opens read-only by the user's choice, or not at all.
TEST_P(AuftragAuelFormTest, WorkerEditorFollowsTheRecordLockOfAnotherWorkstation) {
    const auto platz = [this] {
        auto p = std::make_unique<Platz>();
        p->db = connect();
        p->dienst = db::RecordLockService::open(scratch->info());
        p->sperren = std::make_unique<frame::RecordLocks>(*p->db, *p->dienst);
        return p;
    };
    const auto einrichtung = [](Platz& p) {
        ui::FormSetup e;
        e.database = p.db.get();
        e.locks = p.sperren.get();
        e.lockDialog = &p.dialog;
        return e;
    };
    auto a = platz();
    auto b = platz();
    std::vector<nav::EntryFormCall> editor;
    nav::registerEntryForm(s("pos_aül"), [&](const nav::EntryFormCall& c) {
        editor.push_back(c);
        return true;
    });
    sales::BelegAufruf neu;
    neu.nart = 3011;
    neu.nadrid = kunde;
    AuftragAuelForm fa(einrichtung(*a), *a->db, neu);
    ASSERT_TRUE(fa.geoeffnet());
    fa.befehl(s("Neue Position"));
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_FALSE(editor[0].readOnly);
    EXPECT_EQ(a->dialog.gefragt, 0);  // free: taken without a question, and given back
    const qint64 id = fa.doc().aufnid;
    ASSERT_EQ(nummer(id), s("L-0042"));

    sales::BelegAufruf vorhanden;
    vorhanden.nid = id;
    AuftragAuelForm fb(einrichtung(*b), *b->db, vorhanden);
    ASSERT_TRUE(fb.geoeffnet());
    ASSERT_TRUE(fb.holdsLock());
    a->dialog.antwort = frame::SperreReadOnly;
    fa.befehl(s("Neue Position"));
    ASSERT_EQ(editor.size(), 2u);
    EXPECT_TRUE(editor[1].readOnly);
    a->dialog.antwort = frame::SperreGiveUp;
    fa.befehl(s("Neue Position"));
    EXPECT_EQ(editor.size(), 2u);
    EXPECT_EQ(a->dialog.gefragt, 2);
    nav::unregisterEntryForm(s("pos_aül"));
    fb.cancelClick();
    fa.cancelClick();
}

TEST_P(AuftragAuelFormTest, SearchFiltersTheWorkerList) {
    const qint64 auf = leih("L-0001");
    werker(auf, "Anton Berg");
    werker(auf, "Carla Dorn");
    auto f = form(auf);
    ASSERT_TRUE(f->geoeffnet());
    frame::ScriptedMessageService m;
    m.answerInput(s("carla"));
    f->befehl(s("Suchen"));
    EXPECT_EQ(f->filter(), s("carla"));
    ASSERT_EQ(f->daten()->werker()->rowCount(), 1);
    EXPECT_EQ(f->daten()->werker()->item(0, 0)->text(), s("Carla Dorn"));
    f->cancelClick();
}

// Pictures of each tab (MIVO_SHOT_LEIH names the file prefix; under Xvfb).
TEST_P(AuftragAuelFormTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_LEIH");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), kunde}, {s("ans_nstans"), 1}, {s("ans_mans"), s("Meyer GmbH\nBuchhaltung\nHafenstr. 4\n28195 Bremen")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), kunde}, {s("ans_nstans"), 2}, {s("ans_mans"), s("Meyer GmbH\nWerk Süd\nAm Deich 9\n28197 Bremen")}});
    const qint64 auf = leih("L-0001", {{s("auf_cbetreff"), s("Montage Förderanlage Halle 3")}, {s("auf_ckonr"), s("B-4711")},
                                       {s("auf_deing"), QDate(2026, 3, 2)}, {s("auf_dldate"), QDate(2026, 3, 9)},
                                       {s("auf_dadatum"), QDate(2026, 5, 29)}, {s("auf_lfrei"), true}});
    db->exec(s("UPDATE auftrag SET auf_mrans = (SELECT ans_mans FROM anschrift WHERE ans_nstans = 1), "
               "auf_mans = (SELECT ans_mans FROM anschrift WHERE ans_nstans = 2) WHERE auf_nid = ?"), {auf});
    werker(auf, "Anton Berg", "48.50");
    werker(auf, "Carla Dorn", "52.00");
    werker(auf, "Emil Falk", "45.00");
    notiz(kunde, 0, "Nur mit Sicherheitsschuhen", QDate(2026, 2, 3), "MK");
    auto f = form(auf);
    ASSERT_TRUE(f->geoeffnet());
    f->resize(1100, 720);
    f->move(0, 0);
    f->show();
    f->hinweiseZeigen();
    bildschirmfoto(datei + s("-1-daten.png"));
    for (int i = 1; i < f->rahmen()->count(); ++i) {
        frame::ScriptedMessageService m;
        f->rahmen()->setCurrentIndex(i);
        bildschirmfoto(datei + QStringLiteral("-%1-%2.png").arg(i + 1).arg(f->rahmen()->tabText(i)));
    }
    f->cancelClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, AuftragAuelFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
