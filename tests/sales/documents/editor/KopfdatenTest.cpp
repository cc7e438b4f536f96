/*
 * Runs the handlers the header page calls when a date, the Fix flag or the delivery period is
 * left, against documents stored and opened for the test. The usual path is: store a document,
 * open it, set the header value in its buffer, queue the answer to the expected question, then
 * call the handler. A handler returning true means the value went on to the positions. Results are
 * read from two places that must not be confused: the document's buffer, and the stored rows.
 * Settings and the journal's reason callback live outside the document, so a case sets them before
 * it calls the handler.
 */
#include "tests/sales/documents/editor/KopfTenant.h"

#include "frame/core/AppEvents.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/editor/Kopfdaten.h"

namespace mivo {
namespace {

using test::s;

class Kopfdaten : public test::KopfTenant {
public:
    // The reason callback is installed globally, and one case installs a lambda holding a
    // reference to its local counter. Left in place, it could be called after that counter is
    // gone.
    void TearDown() override {
        sales::setJournalBegruendung({});
        KopfTenant::TearDown();
    }
    // A document of `art` dated 10 March with two positions.
    qint64 mitPositionen(int art, QVariantMap v = {}) {
        // Replaces an auf_deing passed in by the caller, so the document date here is 10 March
        // whatever the map held.
        v.insert(s("auf_deing"), kMaerz);
        const qint64 id = dokument(art, v);
        // Same delivery date but different Fix flags: a copied date changes both rows, and a
        // copied flag turns "fix, -" into "fix, fix".
        position(id, "10", "1", {{s("adt_dldate"), QDate(2026, 4, 1)}, {s("adt_lfix"), true}});
        position(id, "20", "1", {{s("adt_dldate"), QDate(2026, 4, 1)}, {s("adt_lfix"), false}});
        return id;
    }
    // The journal rows waiting in the document's buffer: kind and text.
    QStringList journalImPuffer(sales::SalesDocument& doc) {
        // Reads the buffer, so entries show up here before a save. A document without a journal
        // cursor gives an empty list, and rows no longer visible are skipped. An entry reads like
        // "2001:04.05.2026".
        QStringList out;
        db::Cursor* j = doc.findCursor(sales::SalesDocument::kJournal);
        for (int r = 0; j && r < j->rowCount(); ++r)
            if (j->isVisible(r))
                out << QString::number(j->value(r, j->fieldIndex(s("jou_nstatus"))).toInt()) + u':' +
                           j->value(r, j->fieldIndex(s("jou_mbem"))).toString().trimmed();
        return out;
    }
    // Queries the table and not the document's cursor, so a flag changed merely in the buffer does
    // not appear here.
    QStringList fixGespeichert(qint64 auf) {
        QStringList out;
        QSqlQuery q = db->exec(s("SELECT \"adt_nid\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_nid\""), {auf});
        while (q.next())
            out << (field("auftragdetail", "adt_lfix", "adt_nid", q.value(0).toLongLong()).toBool() ? s("fix") : s("-"));
        return out;
    }
    static inline const QDate kMaerz{2026, 3, 10};
};

TEST_P(Kopfdaten, DeliveryDateCheckRefusesAnOrderDateBeforeItsDocumentDate) {
    struct Fall {
        int art;
        QDate datum;
        bool ok;
    };
    // For kind 11 the document's own day is the limit: 9 March is refused, 10 March passes, and so
    // does an empty date. Kinds 10 and 14 accept 1 January although it lies before the document
    // date.
    const Fall faelle[] = {{11, QDate(2026, 3, 9), false}, {11, QDate(2026, 3, 10), true}, {11, QDate(), true},
                           {10, QDate(2026, 1, 1), true}, {14, QDate(2026, 1, 1), true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << ' ' << f.datum.toString().toStdString());
        auto doc = oeffnen(dokument(f.art, {{s("auf_deing"), kMaerz}}));
        // The list of shown boxes grows over the loop, so the difference is what counts: one box
        // for a refused date, none for an accepted one.
        const std::size_t vorher = messages.shown().size();
        if (!f.ok)
            messages.answerMessage(frame::ResultOk);
        EXPECT_EQ(sales::lieferterminPruefen(*doc, f.datum), f.ok);
        EXPECT_EQ(messages.shown().size() - vorher, std::size_t(f.ok ? 0 : 1));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

TEST_P(Kopfdaten, DocumentDateSetsTheBookingDateAndOffersItToDeliveryNotePositions) {
    struct Fall {
        const char* name;
        int art;
        bool geaendert;
        bool frage;          // the copy question is asked (answered Yes)
        bool buchungsdatum;  // auf_dbudat follows the document date
    };
    // The booking date follows even when nothing was changed: the offer goes from 1 February to
    // its document date of 10 March. The invoice keeps 1 February although its date moved to 20
    // March.
    const Fall faelle[] = {
        {"offer left unchanged", 10, false, false, true},
        {"order changed: no question", 11, true, false, true},
        {"invoice keeps its booking date", 13, true, false, false},
        {"delivery note changed", 14, true, true, true},
    };
    const QDate neu(2026, 3, 20);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // 1 February is neither the old nor the new document date, so a booking date that followed
        // can be told from one left alone.
        const qint64 id = mitPositionen(f.art, {{s("auf_dbudat"), QDate(2026, 2, 1)}});
        auto doc = oeffnen(id);
        setze(*doc, "auf_deing", db::Value(f.geaendert ? neu : kMaerz));
        if (f.frage)
            messages.answerMessage(frame::ResultYes);
        EXPECT_EQ(sales::datumVerlassen(*doc, f.geaendert), f.frage);
        EXPECT_EQ(doc->auftrag().value(s("auf_dbudat")).toDate(),
                  f.buchungsdatum ? (f.geaendert ? neu : kMaerz) : QDate(2026, 2, 1));
        // No save lies between the handler and this check, yet the stored rows already hold 20
        // March after Yes: the date is written to the positions at once, unlike the Fix flag.
        const QString pos = f.frage ? s("2026-03-20") : s("2026-04-01");
        EXPECT_EQ(positionsWerte(id, "adt_dldate"), QStringList({pos, pos}));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

TEST_P(Kopfdaten, ChangedDeliveryDateIsJournalledAndOfferedToThePositions) {
    int begruendungen = 0;
    // Counts calls instead of asking for a reason; the counter is set back to 0 for each row of
    // the table.
    sales::setJournalBegruendung([&](db::Cursor&) { ++begruendungen; });
    frame::saveglobsetting(s("Pflichteingabe Journal"), s("1"));
    struct Fall {
        const char* name;
        int art;
        const char* alt;  // the box's text on entering
        const char* keinJournal;
        const char* abfrageAus;  // AbfrageLieferdatumUebernehmen
        const char* antwort;     // "": no question
        bool begruendung;
        bool journal;
    };
    // A reason is asked for when an order already had a date. With an empty old text, or for the
    // offer, the change is still journalled but without asking. The last row turns off both
    // journal and question, leaving a change of the header alone.
    const Fall faelle[] = {
        {"order that had a date asks for a reason", 11, "01.04.2026", "0", "0", "yes", true, true},
        {"first delivery date: no reason", 11, "", "0", "0", "no", false, true},
        {"offer: no reason", 10, "01.04.2026", "0", "0", "no", false, true},
        {"header only", 11, "01.04.2026", "1", "1", "", false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::saveglobsetting(s("keinJournal"), s(f.keinJournal));
        // A "1" suppresses the question, so the row with "1" queues no answer.
        frame::saveglobsetting(s("AbfrageLieferdatumUebernehmen"), s(f.abfrageAus));
        begruendungen = 0;
        const qint64 id = mitPositionen(f.art);
        auto doc = oeffnen(id);
        setze(*doc, "auf_dldate", db::Value(QDate(2026, 5, 4)));
        if (*f.antwort)
            messages.answerMessage(s(f.antwort) == u"yes" ? frame::ResultYes : frame::ResultNo);
        // The old date comes in as the box's text, because the buffer already holds the new one by
        // now. The result is true just for Yes; after No the change is journalled but the
        // positions stay at 1 April.
        EXPECT_EQ(sales::lieferterminVerlassen(*doc, s(f.alt), true), s(f.antwort) == u"yes");
        EXPECT_EQ(begruendungen, f.begruendung ? 1 : 0);
        EXPECT_EQ(journalImPuffer(*doc), f.journal ? QStringList{s("2001:04.05.2026")} : QStringList{});
        const QString pos = s(f.antwort) == u"yes" ? s("2026-05-04") : s("2026-04-01");
        EXPECT_EQ(positionsWerte(id, "adt_dldate"), QStringList({pos, pos}));
        // Leaving without a change does nothing at all.
        EXPECT_FALSE(sales::lieferterminVerlassen(*doc, s(f.alt), false));
        // The second call must not add a row: the journal stays at one entry, or at none where
        // journalling is off.
        EXPECT_EQ(journalImPuffer(*doc).size(), f.journal ? 1 : 0);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// Without the reason dialog the change is journalled without a reason: no box, the status
// line says it once.
TEST_P(Kopfdaten, WithoutTheReasonDialogTheChangeIsJournalledAndToldOnce) {
    sales::setJournalBegruendung({});
    frame::saveglobsetting(s("Pflichteingabe Journal"), s("1"));
    frame::saveglobsetting(s("keinJournal"), s("0"));
    // Switches off the question about the positions, so that a box counted below could not come
    // from it.
    frame::saveglobsetting(s("AbfrageLieferdatumUebernehmen"), s("1"));
    QStringList status;
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& text) { status << text; });
    // Status texts are told once and then remembered. Without forgetting them first, an earlier
    // telling could swallow the one counted here.
    frame::forgetStatusTextsTold();
    // Two documents are changed: each gets its own journal entry, while the status text appears
    // for the first alone, giving a count of 1.
    for (const QDate neu : {QDate(2026, 5, 4), QDate(2026, 6, 8)}) {
        auto doc = oeffnen(mitPositionen(11));
        setze(*doc, "auf_dldate", db::Value(neu));
        const std::size_t vorher = messages.shown().size();
        sales::lieferterminVerlassen(*doc, s("01.04.2026"), true);
        EXPECT_EQ(messages.shown().size(), vorher);
        EXPECT_EQ(journalImPuffer(*doc), QStringList{s("2001:") + neu.toString(s("dd.MM.yyyy"))});
    }
    // The slot writes to the local list, so the connection has to end before the list does.
    QObject::disconnect(verbindung);
    EXPECT_EQ(status.filter(s("ohne Begründung")).size(), 1);
}

TEST_P(Kopfdaten, FixReachesThePositionsOnlyOnAChangeAfterAskingAndWithTheSave) {
    struct Fall {
        const char* name;
        bool geaendert;
        const char* keineAbfrage;
        const char* antwort;
        bool kopiert;
    };
    const Fall faelle[] = {
        {"left unchanged", false, "0", "", false},
        {"changed, No", true, "0", "no", false},
        {"changed, never asked on this workstation", true, "1", "", false},
        {"changed, Yes", true, "0", "yes", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // With "1" there is neither a question nor a copy: suppressing the question counts as No,
        // not as Yes.
        frame::savesetting(s("Keine Abfrage für Positionen"), s(f.keineAbfrage));
        const qint64 id = mitPositionen(11, {{s("auf_lfix"), false}});
        auto doc = oeffnen(id);
        setze(*doc, "auf_lfix", db::Value(f.geaendert));
        if (*f.antwort)
            messages.answerMessage(s(f.antwort) == u"yes" ? frame::ResultYes : frame::ResultNo);
        EXPECT_EQ(sales::fixVerlassen(*doc, f.geaendert), f.kopiert);
        db::Cursor& pos = doc->cursor(sales::SalesDocument::kPositionen);
        QStringList imPuffer;
        for (int r = 0; r < pos.rowCount(); ++r)
            imPuffer << (pos.value(r, pos.fieldIndex(s("adt_lfix"))).toBool() ? s("fix") : s("-"));
        // After Yes the second position changes from "-" to "fix" in the buffer, while the table
        // still holds the old flags until the save.
        EXPECT_EQ(imPuffer, f.kopiert ? QStringList({s("fix"), s("fix")}) : QStringList({s("fix"), s("-")}));
        // Nothing is stored before the document's save.
        EXPECT_EQ(fixGespeichert(id), QStringList({s("fix"), s("-")}));
        if (f.kopiert) {
            ASSERT_TRUE(sales::speichern(doc->session(), doc->auftrag(), doc->stand));
            EXPECT_EQ(fixGespeichert(id), QStringList({s("fix"), s("fix")}));
        }
    }
    // Leaves the question switched on whatever row of the table ran last.
    frame::savesetting(s("Keine Abfrage für Positionen"), s("0"));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// The document has three positions but one side row. The new period must land in that row, and the
// count of 1 proves that no side rows were created for the other two.
TEST_P(Kopfdaten, DeliveryPeriodReachesOnlyPositionsWithASideRow) {
    const qint64 id = mitPositionen(11);
    const qint64 mitZusatz = position(id, "5", "1");
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), mitZusatz}, {s("adz_cliefer"), s("alt")}});
    auto doc = oeffnen(id);
    setze(*doc, "auf_cliefer", db::Value(s("3 Wochen")));
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(sales::lieferfristVerlassen(*doc, true));
    EXPECT_EQ(field("adtzusatz", "adz_cliefer", "adz_nadtid", mitZusatz).toString().trimmed(), s("3 Wochen"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adtzusatz\"")), 1);
    // A template never offers it.
    auto vorlage = oeffnen(mitPositionen(53));
    // No answer is queued here, since a template is expected to return false without asking, even
    // for a changed value.
    EXPECT_FALSE(sales::lieferfristVerlassen(*vorlage, true));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Kopfdaten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
