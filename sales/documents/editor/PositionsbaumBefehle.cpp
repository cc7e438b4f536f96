#include "sales/documents/editor/PositionsbaumBefehle.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <vector>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace Q = F::auftragquoten;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("mivo");

bool warnung(const QString& text) {
    frame::basemsgbox(text, frame::IconExclamation, kTitel);
    return false;
}

}  // namespace

bool dokumentQuotiert(db::Database& database, qint64 naufid) {
    const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1", Q::kTable,
                                    Q::auq_naufid, Q::auq_nadtid)
                            .arg(database.falseLiteral());
    return database.scalar(sql, {naufid}).toLongLong() > 0;
}

namespace {

// Rows read before other workstations added positions are read again, unless they hold edits.
void aufgefrischt(db::Cursor& c) {
    if (!c.hasPendingChanges())
        c.requery();
}

// The rows of the positions cursor that belong to the document, deleted ones passed over.
std::vector<int> positionsZeilen(db::Cursor& positionen, qint64 naufid) {
    std::vector<int> zeilen;
    const int aufid = positionen.fieldIndex(n(D::adt_naufid));
    for (int r = 0; r < positionen.rowCount(); ++r)
        if (positionen.isVisible(r) && positionen.value(r, aufid).toInt() == naufid)
            zeilen.push_back(r);
    return zeilen;
}

bool committen(db::DataSession& session, db::Cursor& c) {
    const db::CommitResult result = session.commit(c);
    if (result)
        return true;
    frame::detailmsgbox(QStringLiteral("Die Positionen konnten nicht gespeichert werden."),
                        result.conflicts.empty() ? result.error : result.conflictText(), frame::IconStop, kTitel);
    return false;
}

qint64 belegId(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nid)).toInt(); }

}  // namespace

bool checkorder(SalesDocument& doc) {
    db::Cursor& auftrag = doc.auftrag();
    if (!speichern(doc.session(), auftrag, doc.stand))
        return false;
    if (auftrag.value(n(A::auf_lber)).toBool())
        return warnung(QStringLiteral("Der Vorgang ist bereits abgeschlossen!"));
    if (auftrag.value(n(A::auf_lsperre)).toBool())
        return warnung(QStringLiteral("Der Vorgang ist gesperrt!"));
    if (auftrag.value(n(A::auf_nstatus)).toInt() == belegart::kAuftrag && dokumentQuotiert(doc.database(), belegId(doc))) {
        const int antwort = frame::basemsgbox(QStringLiteral("Dieser Auftrag wurde bereits quotiert!\nDaher ist es nicht "
                                                             "ratsam neue Positionen hinzuzufügen!\n\nMöchten Die trotzdem "
                                                             "eine neue Position anlegen?"),
                                              frame::ButtonsYesNo | frame::IconExclamation, kTitel);
        if (antwort != frame::ResultYes)
            return false;
    }
    return true;
}

QString positionsDatumsfeld(const QString& steuerquelle) {
    static const char* const felder[] = {A::auf_dbdate,   A::auf_dkvon,     A::auf_dbis,   A::auf_dvon,
                                         A::auf_dfert,    A::auf_dversand,  A::auf_dmontage, A::auf_dinbetrieb,
                                         A::auf_dabnahme, A::auf_ddok};
    const QString feld = steuerquelle.section(u'.', -1).trimmed().toLower();
    for (const char* f : felder)
        if (feld == n(f))
            return QStringLiteral("adt_") + feld.mid(4);
    return {};
}

bool fuerallepositionen(SalesDocument& doc, const QDate& wert, const QString& steuerquelle, bool geaendert) {
    const QString feld = positionsDatumsfeld(steuerquelle);
    db::Cursor* positionen = doc.findCursor(SalesDocument::kPositionen);
    if (feld.isEmpty() || !positionen || !positionen->hasField(feld))
        return false;
    aufgefrischt(*positionen);
    const qint64 naufid = belegId(doc);
    const std::vector<int> zeilen = positionsZeilen(*positionen, naufid);
    doc.anzpos = int(zeilen.size());
    const bool fragen = frame::getsetting(QStringLiteral("Keine Abfrage für Positionen"), QStringLiteral("0")).toString().trimmed() ==
                        u"0";
    const int art = int(doc.auftrag().value(n(A::auf_nstatus)).toInt());
    if (!fragen || !geaendert || doc.anzpos == 0 || art == belegart::kWiederkehrend)
        return false;
    if (frame::basemsgbox(QStringLiteral("Soll das geänderte Datum in alle Positionen übernommen werden ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, kTitel) != frame::ResultYes)
        return false;
    const int f = positionen->fieldIndex(feld);
    for (int r : zeilen)
        positionen->setValue(r, f, db::Value(wert));
    return committen(doc.session(), *positionen);
}

bool freiekugelklick(SalesDocument& doc, int nummer) {
    if (nummer < 1 || nummer > 6)
        return false;
    const QString kugel = QString::number(nummer);
    const bool wert = doc.auftrag().value(QStringLiteral("auf_lf") + kugel).toBool();
    const qint64 naufid = belegId(doc);
    db::DataSession& session = doc.session();
    db::Cursor* zusatz = doc.findCursor(SalesDocument::kPosZusatz);
    if (!zusatz) {
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = ?)", Z::adz_nadtid, D::adt_nid, D::kTable, D::adt_naufid);
        spec.params = {naufid};
        zusatz = &session.openTable(n(Z::kTable), QString::fromUtf8(SalesDocument::kPosZusatz), spec);
    } else {
        aufgefrischt(*zusatz);
    }
    // Stored positions and those still in the form's buffer.
    QList<qint64> ids;
    {
        QSqlQuery q = doc.database().exec(
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", D::adt_nid, D::kTable,
                        D::adt_naufid, D::adt_nid)
                .arg(doc.database().falseLiteral()),
            {naufid});
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
    }
    if (db::Cursor* positionen = doc.findCursor(SalesDocument::kPositionen))
        for (int r : positionsZeilen(*positionen, naufid))
            if (const qint64 id = positionen->value(r, positionen->fieldIndex(n(D::adt_nid))).toInt(); !ids.contains(id))
                ids.push_back(id);
    QHash<qint64, int> zeileVon;
    const int adtid = zusatz->fieldIndex(n(Z::adz_nadtid));
    for (int r = 0; r < zusatz->rowCount(); ++r)
        if (zusatz->isVisible(r))
            zeileVon.insert(zusatz->value(r, adtid).toInt(), r);
    const int feld = zusatz->fieldIndex(QStringLiteral("adz_lf") + kugel);
    for (qint64 id : ids) {
        int r = zeileVon.value(id, -1);
        if (r < 0) {
            zusatz->appendWithDefaults();
            r = zusatz->position();
            zusatz->setValue(r, adtid, db::Value(id));
        }
        if (zusatz->value(r, feld).toBool() != wert)
            zusatz->setValue(r, feld, db::Value(wert));
    }
    return committen(session, *zusatz);
}

}  // namespace mivo::sales
