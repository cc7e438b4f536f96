#include "tests/sales/documents/editor/KopfTenant.h"

#include "sales/documents/editor/Vorgaenger.h"

namespace mivo {
namespace {

using sales::VorgaengerWahl;
using test::s;

class Vorgaenger : public test::KopfTenant {
public:
    QString kette(sales::SalesDocument& doc) {
        db::Cursor& a = doc.auftrag();
        return QString::number(a.value(s("auf_ndach")).toInt()) + u'|' + a.value(s("auf_crnr")).toString().trimmed();
    }
};

TEST_P(Vorgaenger, AChoiceClosingALoopIsRefusedAndChangesNothing) {
    // oben <- mitte <- unten; a stored loop x <- y <- x elsewhere.
    const qint64 oben = dokument(10, {{s("auf_cfaufnr"), s("AN-1")}});
    const qint64 mitte = dokument(11, {{s("auf_cfaufnr"), s("AU-1")}, {s("auf_ndach"), oben}});
    const qint64 unten = dokument(14, {{s("auf_cfaufnr"), s("LS-1")}, {s("auf_ndach"), mitte}});
    const qint64 x = dokument(10, {{s("auf_cfaufnr"), s("AN-X")}});
    const qint64 y = dokument(10, {{s("auf_cfaufnr"), s("AN-Y")}, {s("auf_ndach"), x}});
    db->exec(s("UPDATE \"auftrag\" SET \"auf_ndach\" = ? WHERE \"auf_nid\" = ?"), {y, x});
    struct Fall {
        const char* name;
        qint64 beleg;
        qint64 wahl;
        VorgaengerWahl ergebnis;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"itself", mitte, mitte, VorgaengerWahl::Verweigert, "Dieses Element darf nicht auf sich selber verweisen!"},
        {"its grandchild", oben, unten, VorgaengerWahl::Verweigert,
         "Der gewählte Vorgänger wurde aus diesem Beleg erstellt. Ein Beleg darf nicht sein eigener Vorgänger werden!"},
        {"its child", mitte, unten, VorgaengerWahl::Verweigert,
         "Der gewählte Vorgänger wurde aus diesem Beleg erstellt. Ein Beleg darf nicht sein eigener Vorgänger werden!"},
        {"a loop elsewhere ends the walk", oben, y, VorgaengerWahl::Gesetzt, "AN-Y auf erledigt setzen?"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto doc = oeffnen(f.beleg);
        const QString vorher = kette(*doc);
        messages.answerMessage(f.ergebnis == VorgaengerWahl::Gesetzt ? frame::ResultNo : frame::ResultOk);
        EXPECT_EQ(sales::vorgaengerWaehlen(*doc, f.wahl), f.ergebnis);
        EXPECT_EQ(messages.shown().back().text, s(f.meldung));
        EXPECT_EQ(kette(*doc), f.ergebnis == VorgaengerWahl::Gesetzt ? QString::number(f.wahl) + s("|AN-Y") : vorher);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

TEST_P(Vorgaenger, ChosenPredecessorGivesNumberAndDateAndMayBeMarkedDone) {
    struct Fall {
        const char* name;
        int art;
        bool erledigt;   // already done
        int antwort;
        bool zusatz;     // an order's side row exists
        bool erledigtDanach;
        bool datumGesetzt;  // afz_dber today
    };
    const Fall faelle[] = {
        {"order, Yes: done with date in a new side row", 11, false, frame::ResultYes, false, true, true},
        {"order, Yes: existing side row", 11, false, frame::ResultYes, true, true, true},
        {"offer, Yes: no done date", 10, false, frame::ResultYes, false, true, false},
        {"order, No", 11, false, frame::ResultNo, false, false, false},
        {"already done: left alone", 11, true, frame::ResultYes, false, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 v = dokument(f.art, {{s("auf_cfaufnr"), s(" AU-7 ")}, {s("auf_deing"), QDate(2026, 2, 3)}, {s("auf_lber"), f.erledigt}});
        if (f.zusatz)
            insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), v}});
        const qint64 id = dokument(13);
        auto doc = oeffnen(id);
        messages.answerMessage(f.antwort);
        EXPECT_EQ(sales::vorgaengerWaehlen(*doc, v), VorgaengerWahl::Gesetzt);
        EXPECT_EQ(messages.shown().back().text, s("AU-7 auf erledigt setzen?"));
        EXPECT_EQ(messages.shown().back().title, s("Erledigt?"));
        EXPECT_EQ(kette(*doc), QString::number(v) + s("|AU-7"));
        EXPECT_EQ(doc->auftrag().value(s("auf_drdate")).toDate(), QDate(2026, 2, 3));
        EXPECT_EQ(gespeichert("auf_lber", v).toBool(), f.erledigtDanach);
        const int journal = count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_naufid\" = ?"), {v});
        EXPECT_EQ(journal, f.erledigtDanach && !f.erledigt ? 1 : 0);
        EXPECT_EQ(field("auftragzusatz", "afz_dber", "afz_naufid", v).toDate().year() > 1, f.datumGesetzt);
        EXPECT_LE(count(s("SELECT COUNT(*) FROM \"auftragzusatz\" WHERE \"afz_naufid\" = ?"), {v}), 1);
        // The document itself is not stored by the choice.
        EXPECT_EQ(gespeichert("auf_ndach", id).toInt(), 0);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

TEST_P(Vorgaenger, InvoiceLabelsFollowThePredecessorsKind) {
    struct Fall {
        int art;      // of the invoice
        int vorgaenger;  // kind of the predecessor; 0: none
        const char* nummer;
        const char* datum;
    };
    const Fall faelle[] = {{13, 11, "Auftrag-Nr.", "AUF-Datum"},
                           {13, 14, "Lieferschein-Nr.", "LS-Datum"},
                           {13, 10, "Vorgänger-Nr.", "V-Datum"},
                           {13, 0, "Vorgänger-Nr.", "V-Datum"},
                           {14, 11, "", ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << '/' << f.vorgaenger);
        const qint64 v = f.vorgaenger ? dokument(f.vorgaenger) : 0;
        auto doc = oeffnen(dokument(f.art, {{s("auf_ndach"), v}}));
        const std::optional<sales::VorgaengerLabel> l = sales::vorgaengerLabel(*doc);
        ASSERT_EQ(l.has_value(), *f.nummer != 0);
        if (l) {
            EXPECT_EQ(l->nummer, s(f.nummer));
            EXPECT_EQ(l->datum, s(f.datum));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Vorgaenger, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
