/*
 * Copies the selected positions of a document, with their sub-positions, behind its last main
 * number. The selection is turned into the rows of a session cursor, `curLoeschen`; its visible
 * ticked rows are what the selection list shows and what the copy loop works through. Each copy is
 * made by the callable `anlegen`, which reports nothing back, so the loop compares the highest
 * position id before and after the call to see whether a row was added. The numbering depends on
 * that answer, which is why the copies must be made one after the other.
 */
#include "sales/documents/editor/Kopieren.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/Neuordnen.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/Positionsnummern.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// MAX over no rows is NULL, which becomes 0, so a document without positions still gives a usable
// starting value.
qint64 hoechsteId(db::Database& database, qint64 aufid) {
    return database
        .scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::adt_nid, D::kTable, D::adt_naufid)
                    .arg(database.falseLiteral()),
                {aufid})
        .toLongLong();
}

db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0) {
    db::FieldMeta f;
    f.name = n(name);
    f.type = typ;
    f.width = breite;
    return f;
}

}  // namespace

// The editor is opened modally even when it closes by itself, because `kopieren` looks for the new
// row as soon as this call returns. The arguments are positional; the first is 0 here, where the
// call at the end of `kopieren` passes the id of an existing position.
KopieAnlegen kopieImEditor() {
    return [](qint64 aufid, qint64 quelle, const QString& nummer, bool schliessen) {
        nav::EntryFormCall call;
        call.form = QStringLiteral("position");
        call.args = {0, aufid, quelle, 0, 0, 0, 0, nummer, schliessen};
        call.modal = true;
        nav::openEntryForm(call);
    };
}

bool kopieren(SalesDocument& doc, const PositionBefehlUmgebung& u, const KopieAnlegen& anlegen) {
    const qint64 aufid = doc.auftrag().value(n(A::auf_nid)).toInt();
    db::Cursor* pos = doc.findCursor(SalesDocument::kPositionen);
    // The cursor can be missing, stand on no row, or stand on a row that belongs to another
    // document; none of these names a position to copy.
    if (!pos || pos->eof() || pos->position() < 0 || pos->value(n(D::adt_naufid)).toInt() != aufid) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie eine Position zum Kopieren"), frame::IconExclamation,
                          QStringLiteral("Keine Position"));
        return false;
    }
    // Taken before the save, so it names the row the user stood on whatever the save does to the
    // cursor.
    const qint64 aktuell = pos->value(n(D::adt_nid)).toInt();
    // A refused save does not stop the copy: it copies stored positions.
    if (u.speichern)
        u.speichern();
    if (abgeschlossenOderGesperrt(doc))
        return false;
    // These documents leave the path here: the form "pos_reg" gets the current position only, and
    // neither the multiple selection nor the numbering below applies.
    if (doc.auftrag().value(n(A::auf_lauel)).toBool()) {
        nav::openEntryForm({QStringLiteral("pos_reg"), {0, aufid, aktuell}, true, false});
        doc.changed = true;
        return true;
    }

    db::Database& database = doc.database();
    db::DataSession& session = doc.session();
    // `u.liste` is given the session and not the cursor, so the rows reach it through this named
    // cursor.
    db::Cursor& liste = session.createCursor(
        QStringLiteral("curLoeschen"),
        {feld("auswahl", db::FieldType::Logical), feld("pos", db::FieldType::Character, 30),
         feld("bezeichnung", db::FieldType::Character, 254), feld(D::adt_nid, db::FieldType::Integer),
         feld(D::adt_mlogi, db::FieldType::Memo), feld(D::adt_mdatei, db::FieldType::Memo)});
    {
        // The copy loop compares each row's main number with that of the row before, so rows of
        // one main number have to stand together, with "003" ahead of "003.01".
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                                                D::adt_nid, D::adt_npos, D::adt_cprodukt, D::adt_mlogi, D::adt_mdatei, D::kTable,
                                                D::adt_naufid, D::adt_npos, D::adt_nid)
                                        .arg(database.falseLiteral()),
                                    {aufid});
        while (q.next()) {
            liste.append();
            liste.setValue(n(D::adt_nid), db::Value(q.value(0).toLongLong()));
            liste.setValue(QStringLiteral("pos"), db::Value(q.value(1).toString().trimmed()));
            liste.setValue(QStringLiteral("bezeichnung"), db::Value(q.value(2).toString().trimmed()));
            liste.setValue(n(D::adt_mlogi), db::Value(q.value(3).toString()));
            liste.setValue(n(D::adt_mdatei), db::Value(q.value(4).toString()));
        }
    }
    const int tick = liste.fieldIndex(QStringLiteral("auswahl"));
    const int nr = liste.fieldIndex(QStringLiteral("pos"));
    const int idFeld = liste.fieldIndex(n(D::adt_nid));
    QStringList markiert;
    for (int r = 0; r < liste.rowCount(); ++r)
        if (doc.curSelectPos.contains(liste.value(r, idFeld).toInt())) {
            liste.setValue(r, tick, db::Value(true));
            markiert << liste.value(r, nr).toString();
        }
    // A second pass, because the marked numbers must all be known first. The dot in the comparison
    // matters: "002" takes along "002.01" and "002.01.03", but not "0021".
    for (int r = 0; r < liste.rowCount(); ++r) {
        const QString nummer = liste.value(r, nr).toString();
        for (const QString& m : markiert)
            if (nummer.startsWith(m + u'.'))
                liste.setValue(r, tick, db::Value(true));
    }
    // Counted before and again after the list, since the user can change the ticks there. Rows
    // that are no longer visible do not count.
    const auto zaehlen = [&] {
        int k = 0;
        for (int r = 0; r < liste.rowCount(); ++r)
            k += liste.isVisible(r) && liste.value(r, tick).toBool();
        return k;
    };
    if (zaehlen() > 1) {
        liste.first();
        if (!u.liste) {
            frame::nichtVerfuegbar("positionsListe", QStringLiteral("Auswahlliste nicht verfügbar"), frame::IconExclamation,
                                   QStringLiteral("mivo"));
            return false;
        }
        // A true result from the list ends the command before anything is copied.
        if (u.liste(session, QStringLiteral("Kopieren")))
            return false;
    }
    const int anzahl = zaehlen();

    // The counter starts from the highest main number of all rows, ticked or not. "007.02" counts
    // as 7, and a main number that is not numeric counts as 0.
    const int schritt = belegSchritt(doc);
    qint64 zaehler = 0;
    for (int r = 0; r < liste.rowCount(); ++r)
        zaehler = std::max(zaehler, liste.value(r, nr).toString().section(u'.', 0, 0).trimmed().toLongLong());
    qint64 neueste = hoechsteId(database, aufid);
    qint64 ersteKopie = 0;
    QString vorherHaupt;
    bool erste = true;
    // Example with step 1 and the rows "001", "002", "002.01", the last two ticked: the counter
    // starts at 2, "002" raises it to 3 and becomes "003", and "002.01" has the same main number,
    // keeps the counter and becomes "003.01".
    for (int r = 0; r < liste.rowCount(); ++r) {
        if (!liste.isVisible(r) || !liste.value(r, tick).toBool())
            continue;
        const QString alt = liste.value(r, nr).toString().trimmed();
        const int punkt = int(alt.indexOf(u'.'));
        const QString haupt = punkt < 0 ? alt : alt.left(punkt);
        const QString rest = punkt < 0 ? QString() : alt.mid(punkt);
        // A number without a dot takes a new main number each time, so two rows both numbered
        // "002" do not end up with the same copy number. A sub-position ticked without its main
        // position opens a new main number as well.
        const bool neueHaupt = erste || rest.isEmpty() || haupt != vorherHaupt;
        erste = false;
        vorherHaupt = haupt;
        if (neueHaupt)
            zaehler += schritt;
        const QString neu = segmentText(zaehler, schritt) + rest;
        anlegen(aufid, liste.value(r, idFeld).toInt(), neu, anzahl > 1);
        const qint64 jetzt = hoechsteId(database, aufid);
        // No higher id means that no copy was made, for instance because the user cancelled. Only
        // a row that raised the counter lowers it again, so the next main number leaves no gap.
        if (jetzt == neueste) {
            if (neueHaupt)
                zaehler -= schritt;
        } else if (anzahl > 1 && ersteKopie == 0) {
            // Remembered only for several copies, whose editors closed by themselves; the first
            // one is opened at the end. A single copy has already been shown to the user.
            ersteKopie = jetzt;
        }
        neueste = jetzt;
    }
    if (anzahl > 1 && ersteKopie != 0)
        nav::openEntryForm({QStringLiteral("position"), {ersteKopie, aufid}, false, false});
    // A position buffer with pending edits is not reloaded, so the copies do not appear in it yet.
    if (db::Cursor* c = doc.findCursor(SalesDocument::kPositionen); c && !c->hasPendingChanges())
        c->requery();
    doc.changed = true;
    return true;
}

}  // namespace mivo::sales
