/*
 * Prepares the session's buffers for editing one purchase position: an existing one loaded by key,
 * a new one with presets, or a new one filled from another position. positionOeffnen does the work
 * in a fixed order: fill the position buffer, check the document and build the title, then make
 * sure a first serial row exists. Failures are reported by message box and leave ok false. New
 * rows go into the session's buffers, which the caller's session keeps.
 */
#include "purchase/positions/PositionOeffnen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Positionsnummer.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <set>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace R = F::serials;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Fields a copy starts without: its own key and number, everything of the delivery, the
// invoice, the bill-of-material line and the documents it was taken from.
const std::set<QString>& ohneKopie() {
    static const std::set<QString> felder = {
        n(B::bdt_nid),    n(B::bdt_nmenge2),  n(B::bdt_nmenge3),     n(B::bdt_npos),     n(B::bdt_dldate2),
        n(B::bdt_cgunr),  n(B::bdt_crgnr),    n(B::bdt_clsnr),       n(B::bdt_mreklamation), n(B::bdt_lgeprueft),
        n(B::bdt_nlplid), n(B::bdt_nstuid),   n(B::bdt_nparent),     n(B::bdt_nparent2), n(B::bdt_nparent3)};
    return felder;
}

// The unit with the lowest id among those of type 4; a new position takes it for both of its unit
// fields.
qint64 stueckeinheit(db::Database& database) {
    namespace E = F::mengeneinheit;
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4 AND \"row_deleted\" = %1 ORDER BY {}", E::ein_nid, E::kTable, E::ein_ntyp, E::ein_nid)
                    .arg(database.falseLiteral()))
        .toLongLong();
}

// Looks for number 1 of this position among the buffer's live rows and appends it if absent, so
// opening the same position twice adds no second one. An already open buffer is used as it is and
// may hold other positions, hence the comparison with bdtid.
void serieEinsSichern(db::DataSession& session, qint64 bdtid) {
    db::Cursor& s = session.isOpen(n(R::kTable)) ? *session.cursor(n(R::kTable))
                                                 : session.openTable(n(R::kTable), n(R::kTable), db::OpenSpec::byKey(n(R::ser_nbdtid), bdtid));
    const bool da = s.locate([&](const db::Cursor& c) {
        return !c.isDeleted() && c.value(n(R::ser_nbdtid)).toInt() == bdtid && c.value(n(R::ser_nlfd)).toInt() == 1;
    });
    if (!da) {
        s.appendWithDefaults();
        s.setValue(n(R::ser_nbdtid), db::Value(bdtid));
        s.setValue(n(R::ser_nlfd), db::Value(1));
    }
}

}  // namespace

// Hands out a reference to one process-wide value, so an assignment through it is seen by every
// later caller until it is overwritten.
qint64& nbdtid() {
    static qint64 id = 0;
    return id;
}

// Status 0 and any status not listed read as "Bestellung".
QString belegArtWort(int nstatus) {
    switch (nstatus) {
    case 10: return QStringLiteral("Materialanforderung");
    case 4: return QStringLiteral("Lageranforderung");
    case 5: return QStringLiteral("Abrufbestellung");
    case 1: return QStringLiteral("Preisanfrage");
    case 11: return QStringLiteral("Materialanfrage");
    case 2: return QStringLiteral("Rücksendung");
    case 3: return QStringLiteral("Werkvertrag");
    default: return QStringLiteral("Bestellung");
    }
}

// The parts are joined by single blanks, as in "4711 Muster Bestellung"; an empty match leaves two
// blanks in a row.
QString positionTitel(const QString& nextid, const QString& match, int nstatus) {
    return nextid.trimmed() + QLatin1Char(' ') + match.trimmed() + QLatin1Char(' ') + belegArtWort(nstatus);
}

// A positive nid opens that position, whatever the other ids say; otherwise nbesid names the
// document for a new one, and nbdtid2 optionally the position to copy. With neither nid nor nbesid
// positive it returns ok false without a message.
PositionGeoeffnet positionOeffnen(db::DataSession& session, qint64 nid, qint64 nbesid, qint64 nbdtid2) {
    db::Database& database = session.database();
    PositionGeoeffnet r;
    if (nid <= 0 && nbesid <= 0)
        return r;
    // An open buffer is reused, else it is opened with no rows; the branches below fill it.
    db::Cursor& c = session.isOpen(n(B::kTable)) ? *session.cursor(n(B::kTable))
                                                 : session.openTable(n(B::kTable), n(B::kTable), db::OpenSpec::none());
    if (nid > 0) {
        c.requery(db::OpenSpec::byKey(n(B::bdt_nid), nid));
        if (!c.first()) {
            // No live row: a row of that key is then one that was deleted.
            const bool geloescht =
                database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", B::kTable, B::bdt_nid), {nid}).toInt() > 0;
            if (geloescht)
                frame::basemsgbox(QStringLiteral("Position wurde zwischenzeitlich gelöscht! "), frame::IconStop, QStringLiteral("Position gelöscht"));
            else
                frame::basemsgbox(QStringLiteral("Position nicht gefunden"), frame::IconStop);
            return r;
        }
        // A pack size of 0 is raised to 1 in the buffer, the same value a new position starts
        // with.
        if (c.value(n(B::bdt_nvpe)).toInt() == 0)
            c.setValue(n(B::bdt_nvpe), db::Value(1));
    } else {
        // The source is read before anything is appended, so a missing one ends the call with the
        // position buffer untouched.
        std::vector<db::Value> quelle;
        if (nbdtid2 > 0) {
            // The copy source gets an alias of its own, which keeps its row apart from the edited
            // buffer. The alias has to be closed on each way out once it is open.
            db::Cursor& q = session.openTable(n(B::kTable), QStringLiteral("kopiequelle"), db::OpenSpec::byKey(n(B::bdt_nid), nbdtid2));
            if (!q.first()) {
                session.close(QStringLiteral("kopiequelle"));
                frame::basemsgbox(QStringLiteral("Position nicht gefunden"), frame::IconStop);
                return r;
            }
            for (const db::FieldMeta& f : q.fields())
                quelle.push_back(q.value(f.name));
        }
        // The document's desired date is preset as the position's date; it stays empty if the
        // document has none.
        QDate termin;
        {
            QSqlQuery b = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_dldate, S::kTable, S::bes_nid)
                                            .arg(database.falseLiteral()),
                                        {nbesid});
            if (b.next())
                termin = db::fromStorage(db::FieldMeta{n(S::bes_dldate), db::FieldType::Date}, b.value(0)).toDate();
        }
        const qint64 stueck = stueckeinheit(database);
        c.appendWithDefaults();
        c.setValue(n(B::bdt_nbesid), db::Value(nbesid));
        c.setValue(n(B::bdt_npos), db::Value(naechstePositionsnummer(database, nbesid)));
        c.setValue(n(B::bdt_nvpe), db::Value(1));
        c.setValue(n(B::bdt_nzeugnis), db::Value(1));
        c.setValue(n(B::bdt_dldate), db::Value(termin));
        c.setValue(n(B::bdt_neinid), db::Value(stueck));
        c.setValue(n(B::bdt_neinid2), db::Value(stueck));
        if (!quelle.empty()) {
            db::Cursor& q = *session.cursor(QStringLiteral("kopiequelle"));
            // Values are matched by index, as quelle was filled in the order of q.fields(); the
            // source therefore stays open until the loop ends. Copying after the presets lets the
            // source's units and date replace them, while the new position number survives because
            // bdt_npos is in ohneKopie.
            for (std::size_t i = 0; i < q.fields().size(); ++i)
                if (!ohneKopie().count(q.fields()[i].name) && c.hasField(q.fields()[i].name))
                    c.setValue(q.fields()[i].name, quelle[i]);
            session.close(QStringLiteral("kopiequelle"));
        }
    }
    r.bdtid = c.id();
    r.besid = c.value(n(B::bdt_nbesid)).toInt();
    {
        namespace D = F::adresse;
        // The left join keeps the document even when its address is missing; the title then lacks
        // the match text.
        const std::optional<QSqlRecord> b =
            database.firstRow(db::sqlText(u"SELECT s.{}, s.{}, d.{} FROM {} s LEFT JOIN {} d ON d.{} = s.{} WHERE s.{} = ? AND s.\"row_deleted\" = %1",
                                          S::bes_nextid, S::bes_nstatus, D::adr_cmatch, S::kTable, D::kTable, D::adr_nid, S::bes_nadrid, S::bes_nid)
                                  .arg(database.falseLiteral()),
                              {r.besid});
        // By now the buffer may hold an appended row or a changed pack size, so it is reverted,
        // and a fresh result drops the ids already set.
        if (!b) {
            c.revert();
            frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
            return PositionGeoeffnet{};
        }
        r.titel = positionTitel(b->value(0).toString(), b->value(2).toString(), b->value(1).toInt());
    }
    c.locateById(r.bdtid);
    // Runs after the document check, because the failure path above reverts the position buffer
    // alone and would leave an added serial row behind.
    serieEinsSichern(session, r.bdtid);
    // The caller gets the position buffer standing on the opened row.
    c.locateById(r.bdtid);
    r.ok = true;
    return r;
}

}  // namespace mivo::purchase::positions
