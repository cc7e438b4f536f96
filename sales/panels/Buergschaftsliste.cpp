/*
 * Reads the guarantees of an order or a document from the database as ready display rows, and
 * leads from an open document into the guarantee form. The list queries go to the database and not
 * to the document's buffers. The functions that open the form first put up a scope object which
 * switches the current entry type and folder key, then save the document where needed, and call
 * the form last. Deleting asks for confirmation and does not involve an open document.
 */
#include "sales/panels/Buergschaftsliste.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QSqlQuery>

namespace mivo::sales::panels {

namespace A = mivo::fields::auftrag;
namespace B = mivo::fields::buergschaft;
namespace R = mivo::fields::adresse;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

QString buergschaftsArt(int status) {
    switch (status) {
    case 0:
    case 1:
        return QStringLiteral("Gewährleistung");
    case 2:
        return QStringLiteral("Vorauszahlung");
    case 3:
        return QStringLiteral("Vertragserfüllung");
    default:
        return {};
    }
}

// The whole number in full: a rate of 100 or more is shown as it is, never as a cut field.
QString prozentText(const db::Decimal& prozent) { return prozent.toString(0) + QLatin1Char('%'); }

// An order answers with its own id without a query. For an invoice the family is searched for a
// document of the order kind and that document's id is taken.
std::optional<qint64> buergschaftsAuftrag(SalesDocument& doc) {
    db::Cursor& a = doc.auftrag();
    const int art = int(a.value(n(A::auf_nstatus)).toInt());
    if (art == belegart::kAuftrag)
        return a.value(n(A::auf_nid)).toInt();
    if (art != belegart::kRechnung)
        return std::nullopt;
    const qint64 id = a.value(n(A::auf_nid)).toInt();
    // An invoice without an id has no family to search yet. The 0 then makes
    // `auftragsBuergschaften` return an empty list without a query.
    if (id <= 0)
        return 0;
    return getvalue(doc.session(), id, belegart::kAuftrag, n(A::auf_nid)).toInt();
}

std::vector<AuftragsBuergschaft> auftragsBuergschaften(db::Database& database, qint64 auftrag) {
    std::vector<AuftragsBuergschaft> zeilen;
    if (auftrag == 0)
        return zeilen;
    // The loop below reads the columns by their place in this SELECT, 0 to 4, so a changed column
    // list needs the same change there.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", B::brg_nid, B::brg_nstatus,
                                            B::brg_cbelegnr, B::brg_ngprozent, B::brg_nsprozent, B::kTable, B::brg_naufid2) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", B::brg_nid),
                                {auftrag});
    while (q.next()) {
        AuftragsBuergschaft z;
        z.id = q.value(0).toLongLong();
        z.status = q.value(1).toInt();
        z.art = buergschaftsArt(z.status);
        z.belegnr = q.value(2).toString().trimmed();
        z.einbehalt = prozentText(db::storedDecimal(q.value(3)));
        z.sicher = prozentText(db::storedDecimal(q.value(4)));
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

std::vector<BelegBuergschaft> belegBuergschaften(db::Database& database, qint64 naufid) {
    std::vector<BelegBuergschaft> zeilen;
    if (naufid == 0)
        return zeilen;
    // The live-row condition of the address stands in the ON clause on purpose. A guarantee whose
    // address is gone keeps its row with an empty match code; in the WHERE clause the same
    // condition would drop that guarantee from the list.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT b.{}, b.{}, r.{} FROM {} b LEFT JOIN {} r ON r.{} = b.{} AND ", B::brg_nid,
                                            B::brg_cbelegnr, R::adr_cmatch, B::kTable, R::kTable, R::adr_nid, B::brg_nadrid) +
                                    db::liveRows(database, "r") + db::sqlText(u" WHERE b.{} = ? AND ", B::brg_naufid) +
                                    db::liveRows(database, "b") + db::sqlText(u" ORDER BY b.{}", B::brg_nid),
                                {naufid});
    while (q.next())
        zeilen.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return zeilen;
}

namespace {
// The current entry type and folder key of a guarantee while the form works, the caller's again
// afterwards, whatever the save and the form did meanwhile.
class BuergschaftsKontext {
public:
    // The members are initialised in the order of their declaration: `nav_` must come first
    // because the two saved values are read through it.
    BuergschaftsKontext() : nav_(frame::appContext().nav), typ_(nav_.akt_ntyp), key_(nav_.akt_ckey) {
        nav_.akt_ntyp = 8000;
        nav_.akt_ckey = QStringLiteral("BRG");
    }
    // Runs on each way out of the calling function, so a refused save restores the caller's values
    // just as a closed form does.
    ~BuergschaftsKontext() {
        nav_.akt_ntyp = typ_;
        nav_.akt_ckey = key_;
    }
    // A copy would write the saved values back a second time, possibly in the middle of the other
    // object's work.
    BuergschaftsKontext(const BuergschaftsKontext&) = delete;
    BuergschaftsKontext& operator=(const BuergschaftsKontext&) = delete;

private:
    frame::NavContext& nav_;
    int typ_;
    QString key_;
};

bool formular(SalesDocument& doc, const QVariantList& args) {
    nav::EntryFormCall call;
    call.form = QStringLiteral("bürgschaft");
    call.args = args;
    call.modal = true;
    // The form inherits the document's read-only state.
    call.readOnly = doc.lreadonly;
    return nav::openEntryForm(call);
}
}  // namespace

bool buergschaftOeffnen(SalesDocument& doc, const QVariantList& args) {
    BuergschaftsKontext kontext;
    return formular(doc, args);
}

bool buergschaftNeu(SalesDocument& doc, bool immerSpeichern) {
    // Stands before the save, so the document is saved under the switched entry type and folder
    // key as well.
    BuergschaftsKontext kontext;
    if (immerSpeichern || doc.stand.nid == 0) {
        const bool gespeichert = speichern(doc.session(), doc.auftrag(), doc.stand);
        // A failed save stops the call only while the id is still 0. With id 42 and
        // `immerSpeichern` set, the form opens for document 42 even though its latest entries were
        // not stored.
        if (!gespeichert && doc.stand.nid == 0)
            return false;
    }
    // The id is read after the save, since a first save is what gives the document one. The
    // leading 0 asks for a new guarantee.
    return formular(doc, {0, 0, doc.stand.nid});
}

bool buergschaftBearbeiten(SalesDocument& doc, qint64 id) {
    if (id == 0)
        return false;
    BuergschaftsKontext kontext;
    // The result is not needed here: the guarantee already exists under its own id, while a new
    // one depends on the id of the document.
    speichern(doc.session(), doc.auftrag(), doc.stand);
    return formular(doc, {id});
}

bool buergschaftLoeschen(db::Database& database, qint64 id) {
    if (id == 0)
        return false;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich löschen?"), frame::ButtonsYesNo + frame::IconQuestion,
                          QStringLiteral("mivo")) != frame::ResultYes)
        return false;
    db::DataSession s(database);
    return s.deleteWhere(n(B::kTable), db::sqlText(u"{} = ?", B::brg_nid), {id}) > 0;
}

}  // namespace mivo::sales::panels
