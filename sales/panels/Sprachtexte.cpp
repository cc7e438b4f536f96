/*
 * After a change of the document language, offers to replace first the head texts and then the
 * texts of the article positions. The two questions are independent: refusing the first still
 * leads to the second. The positions are collected before anything is written to them, then the
 * texts are read per article and put into the document's positions buffer and its side-row buffer.
 * The result tells whether the head was agreed to and how many positions were taken over.
 */
#include "sales/panels/Sprachtexte.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <optional>
#include <vector>

namespace mivo::sales::panels {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace DZ = F::adtzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The one language for which the article master itself may supply the texts when the language
// table has no row.
constexpr qint64 kBasissprache = 1;

// What a position takes of its article in one language; empty values are not taken.
struct Artikeltexte {
    // The order of the members matters, as `inSprache` and `ausStamm` fill them by position.
    QString kurz, lang, rtf, ohneCodes;
    qint64 einheit = 0;
};

// Finds the counterpart of a unit in another language: for unit 5 and language 2, the row whose
// `ein_neinid` is 5 and `ein_nsprid` is 2. Gives 0 when there is none; of several, the one with
// the lowest id is taken.
qint64 einheitInSprache(db::Database& database, qint64 basis, qint64 sprid) {
    namespace E = F::mengeneinheit;
    if (basis <= 0)
        return 0;
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", E::ein_nid, E::kTable, E::ein_neinid, E::ein_nsprid) +
                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", E::ein_nid),
                {basis, sprid})
        .toLongLong();
}

qint64 artikelEinheit(db::Database& database, qint64 artid) {
    namespace AR = F::artikel;
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", AR::art_neinid2, AR::kTable, AR::art_nid) + db::liveRows(database), {artid})
        .toLongLong();
}

std::optional<Artikeltexte> inSprache(db::Database& database, qint64 artid, qint64 sprid) {
    namespace S = F::artikellng;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND ", S::ars_ckbez, S::ars_mbez,
                                            S::ars_mbezrtf, S::ars_mposrtfohne, S::kTable, S::ars_nartid, S::ars_nsprid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", S::ars_nid),
                                {artid, sprid});
    // Only the first row is read, so of several entries for one language the lowest `ars_nid`
    // counts. No row gives nullopt, which differs from a row with empty texts: that one still
    // counts as found.
    if (!q.next())
        return std::nullopt;
    Artikeltexte t{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                   q.value(3).toString().trimmed()};
    // The article's unit is translated, not taken directly. Without a counterpart this is 0 and
    // the position keeps its unit.
    t.einheit = einheitInSprache(database, artikelEinheit(database, artid), sprid);
    return t;
}

std::optional<Artikeltexte> ausStamm(db::Database& database, qint64 artid) {
    namespace AR = F::artikel;
    namespace AZ = F::artzusatz;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", AR::art_ckbez, AR::art_cname, AR::art_mtextrtf,
                                            AR::art_neinid2, AR::kTable, AR::art_nid) +
                                    db::liveRows(database),
                                {artid});
    if (!q.next())
        return std::nullopt;
    // The unit is taken from the master unchanged, without looking for a counterpart. The empty
    // fourth member is filled by the next query, since that text lives in a side table.
    Artikeltexte t{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), {}, q.value(3).toLongLong()};
    t.ohneCodes = database
                      .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", AZ::arz_mposrtfohne, AZ::kTable, AZ::arz_nartid) +
                                  db::liveRows(database),
                              {artid})
                      .toString()
                      .trimmed();
    return t;
}

void setze(db::Cursor& c, int zeile, const char* feld, const db::Value& wert) {
    const int i = c.fieldIndex(n(feld));
    if (!(c.value(zeile, i) == wert))
        c.setValue(zeile, i, wert);
}

// The position's side row in the document's buffer; appended there when it has none.
void ohneCodesSetzen(SalesDocument& doc, qint64 adtid, const QString& text) {
    // Without a side-row buffer this text is skipped; the other texts of the position are already
    // written by then.
    db::Cursor* z = doc.findCursor(SalesDocument::kPosZusatz);
    if (!z)
        return;
    const int pos = z->fieldIndex(n(DZ::adz_nadtid));
    int zeile = -1;
    for (int i = 0; i < z->rowCount() && zeile < 0; ++i)
        if (z->isVisible(i) && z->value(i, pos).toInt() == adtid)
            zeile = i;
    // The new row becomes current, which is how its number is found. The position id goes in at
    // once so that a later search finds this row and does not append another.
    if (zeile < 0) {
        z->appendWithDefaults();
        zeile = z->position();
        z->setValue(zeile, pos, db::Value(adtid));
    }
    setze(*z, zeile, DZ::adz_mposrtfohne, db::Value::memo(text));
}

void uebernehmen(SalesDocument& doc, int zeile, qint64 adtid, const Artikeltexte& t) {
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    // The fields are handled one by one: an empty text or a unit of 0 leaves what the position
    // has, so an article translated only in part replaces only that part.
    if (!t.lang.isEmpty())
        setze(p, zeile, D::adt_mpos, db::Value::memo(t.lang));
    // Cut to the first 80 characters; a short text of 95 loses its last 15.
    if (!t.kurz.isEmpty())
        setze(p, zeile, D::adt_cprodukt, db::Value(t.kurz.left(80)));
    if (!t.rtf.isEmpty())
        setze(p, zeile, D::adt_mposrtf, db::Value::memo(t.rtf));
    if (t.einheit > 0)
        setze(p, zeile, D::adt_neinid, db::Value(t.einheit));
    if (!t.ohneCodes.isEmpty())
        ohneCodesSetzen(doc, adtid, t.ohneCodes);
}

}  // namespace

// Builds the inflected adjective for the questions: "Deutsch" becomes "deutschen", as in "mit den
// deutschen Texten".
QString sprachwort(const QString& sprachname) { return sprachname.trimmed().toLower() + QStringLiteral("en"); }

Sprachwechsel spracheGewechselt(SalesDocument& doc, const QString& sprachname) {
    Sprachwechsel r;
    db::Cursor& beleg = doc.auftrag();
    const qint64 sprid = beleg.value(n(A::auf_nsprid)).toInt();
    // Without a language there is nothing to look up, so no question is asked and the result stays
    // at its defaults.
    if (sprid <= 0)
        return r;
    const QString wort = sprachwort(sprachname);
    const QString titel = QStringLiteral("Texte");
    if (frame::basemsgbox(QStringLiteral("Soll der aktuelle Vortext, Endtext und die Zahlungsbedingungen mit den %1 Texten "
                                         "überschrieben werden, wenn diese vorhanden sind?")
                              .arg(wort),
                          frame::ButtonsYesNo | frame::IconQuestion, titel) == frame::ResultYes) {
        skontoSetzen(doc, beleg.value(n(A::auf_nskonid)).toInt(), sprid);
        texte(doc);
        // Records the consent, not whether texts in the new language were found.
        r.kopfUebernommen = true;
    }

    // The positions as they stand now; the texts read below never change the list.
    struct Zeile {
        int zeile;
        qint64 id, artid;
    };
    // Row numbers are kept for writing later. They stay valid because the loop below only sets
    // cells in this cursor; rows are appended to the side-row buffer alone. Hidden rows and those
    // without an article are left out.
    std::vector<Zeile> zeilen;
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    const int idFeld = p.fieldIndex(n(D::adt_nid));
    const int artFeld = p.fieldIndex(n(D::adt_nartid2));
    for (int i = 0; i < p.rowCount(); ++i)
        if (p.isVisible(i) && p.value(i, artFeld).toInt() > 0)
            zeilen.push_back({i, p.value(i, idFeld).toInt(), p.value(i, artFeld).toInt()});

    db::Database& database = doc.database();
    bool gefragt = false;
    for (const Zeile& z : zeilen) {
        std::optional<Artikeltexte> t = inSprache(database, z.artid, sprid);
        // For another language a missing entry has no substitute: the position is skipped and
        // keeps its text.
        if (!t && sprid == kBasissprache)
            t = ausStamm(database, z.artid);
        if (!t)
            continue;
        // Asked once, at the first position that has texts to offer, so a document without such a
        // position raises no question. A no ends the loop with the count still 0.
        if (!gefragt) {
            gefragt = true;
            if (frame::basemsgbox(QStringLiteral("Soll die Positionstexte mit den %1 Artikeltexten überschrieben werden?").arg(wort),
                                  frame::ButtonsYesNo | frame::IconQuestion, titel) != frame::ResultYes)
                break;
        }
        uebernehmen(doc, z.zeile, z.id, *t);
        // Counts the positions handled, even when their texts were already the same and nothing
        // was written.
        ++r.positionen;
    }
    return r;
}

}  // namespace mivo::sales::panels
