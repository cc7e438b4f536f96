#include "tests/sales/documents/editor/DocumentTenant.h"

#include "platform/db/Decimal.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/PufferPositionen.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::test {
namespace {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;

const QString kKonflikt = QStringLiteral("Der Beleg wurde inzwischen von einem anderen Benutzer geändert.");

db::Value betragWert(const char* text, int stellen) { return db::Value::numeric(*db::Decimal::parse(s(text)), stellen); }

// The document's buffers while its own position editor stores positions in a session of its own
// and the form reads what the editor stored (positionenAuffrischen): the totals the editor wrote
// are no other user's change for the document's next save; a second workstation's change of a
// field the form changed too still is.
class KopfNachPosition : public DocumentTenant {
public:
    // The editor on a new position of the document: text, quantity and price, OK; then the form
    // reads what it stored.
    void editorPosition(sales::SalesDocument& doc, const char* text, const char* menge, const char* preis) {
        sales::PositionEdit edit(*db);
        frame::attachStandardHooks(edit.session(), kUser);
        sales::PositionAufruf aufruf;
        aufruf.naufid = doc.aufnid;
        ASSERT_EQ(sales::positionOeffnen(edit, aufruf), sales::PositionOeffnung::Offen) << messages.shownTexts().join(u'|').toStdString();
        db::Cursor& p = edit.position();
        p.setValue(s(D::adt_cprodukt), db::Value(s(text)));
        p.setValue(s(D::adt_nmenge), betragWert(menge, 3));
        p.setValue(s(D::adt_nvko), betragWert(preis, 2));
        p.setValue(s(D::adt_nvk), betragWert(preis, 2));
        ASSERT_TRUE(sales::positionOk(edit)) << messages.shownTexts().join(u'|').toStdString();
        sales::positionSchliessen(edit);
        sales::positionenAuffrischen(doc);
    }
    // The separate discount left with a new value, as the page "Konditionen" leaves it.
    static void rabatt(sales::SalesDocument& doc, const char* wert) {
        doc.auftrag().setValue(s(A::auf_nrab2), betragWert(wert, 2));
        sales::pufferwertUebernehmen(doc);
    }
    // Another workstation stores a separate discount of its own.
    void anderswoRabatt(qint64 auf, const char* wert) {
        auto andere = connect();
        auto platz = session(andere.get());
        db::Cursor& dort = platz->openTable(s(A::kTable), s(A::kTable), db::OpenSpec::byKey(s(A::auf_nid), auf));
        ASSERT_TRUE(dort.first());
        dort.setValue(s(A::auf_nrab2), betragWert(wert, 2));
        ASSERT_TRUE(platz->commitAll().ok);
    }
};

TEST_P(KopfNachPosition, OwnPositionSaveIsNoConflictAnotherWorkstationsChangeIs) {
    struct Fall {
        const char* name;
        bool vorZweiterPosition;   // the discount waits in the buffer while the editor stores a second position
        bool zweiterArbeitsplatz;  // another workstation stores discount 5 before the save
        const char* wert;          // stored net value after the save
    };
    const Fall faelle[] = {
        {"Rabatt nach der Position", false, false, "194.00"},
        {"Rabatt vor der zweiten Position", true, false, "242.50"},
        {"zweiter Arbeitsplatz nach der Position", false, true, nullptr},
        {"zweiter Arbeitsplatz vor der zweiten Position", true, true, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 auf = dokument(10);
        auto doc = geoeffnet(auf);
        ASSERT_NO_FATAL_FAILURE(editorPosition(*doc, "Montage", "2", "100"));
        ASSERT_EQ(amount("auftrag", A::auf_nwert, A::auf_nid, auf), s("200.00"));
        if (fall.vorZweiterPosition) {
            // "Neue Position" saves the document before the editor opens.
            ASSERT_TRUE(sales::speichern(doc->session(), doc->auftrag(), doc->stand)) << messages.shownTexts().join(u'|').toStdString();
            rabatt(*doc, "3");
            if (fall.zweiterArbeitsplatz) {
                ASSERT_NO_FATAL_FAILURE(anderswoRabatt(auf, "5"));
            }
            ASSERT_NO_FATAL_FAILURE(editorPosition(*doc, "Anfahrt", "1", "50"));
            EXPECT_EQ(doc->auftrag().value(s(A::auf_nrab2)).toDecimal().toString(2), s("3.00")) << "the form's edit stays";
        } else {
            if (fall.zweiterArbeitsplatz) {
                ASSERT_NO_FATAL_FAILURE(anderswoRabatt(auf, "5"));
            }
            rabatt(*doc, "3");
        }
        doc->auftrag().setValue(s(A::auf_cbetreff), db::Value(s("Halle 3")));
        const std::size_t vorher = messages.shown().size();
        const bool gespeichert = sales::speichern(doc->session(), doc->auftrag(), doc->stand);
        const auto beginn = messages.shown().begin() + std::ptrdiff_t(vorher);
        const auto konflikt =
            std::find_if(beginn, messages.shown().end(), [](const frame::ShownDialog& d) { return d.text.startsWith(kKonflikt); });
        if (fall.zweiterArbeitsplatz) {
            EXPECT_FALSE(gespeichert);
            ASSERT_NE(konflikt, messages.shown().end()) << messages.shownTexts().join(u'|').toStdString();
            EXPECT_TRUE(konflikt->detail.contains(s(A::auf_nrab2))) << konflikt->detail.toStdString();
            EXPECT_EQ(amount("auftrag", A::auf_nrab2, A::auf_nid, auf), s("5.00"));
            EXPECT_TRUE(field("auftrag", A::auf_cbetreff, A::auf_nid, auf).toString().trimmed().isEmpty());
            EXPECT_EQ(doc->auftrag().value(s(A::auf_nrab2)).toDecimal().toString(2), s("3.00")) << "the edits stay in the buffer";
            EXPECT_EQ(doc->auftrag().value(s(A::auf_cbetreff)).toString().trimmed(), s("Halle 3"));
        } else {
            EXPECT_TRUE(gespeichert) << messages.shownTexts().join(u'|').toStdString();
            EXPECT_EQ(konflikt, messages.shown().end()) << konflikt->detail.toStdString();
            EXPECT_EQ(amount("auftrag", A::auf_nrab2, A::auf_nid, auf), s("3.00"));
            EXPECT_EQ(field("auftrag", A::auf_cbetreff, A::auf_nid, auf).toString().trimmed(), s("Halle 3"));
            EXPECT_EQ(amount("auftrag", A::auf_nwert, A::auf_nid, auf), s(fall.wert));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, KopfNachPosition, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
