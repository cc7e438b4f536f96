#pragma once

#include <QString>
#include <QVector>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::masters {

// One document tab of the history: the document kind it lists (its tag) and its caption.
struct HistorieReiter {
    int art = 0;
    QString tag;    // the list cursor is "cur" + tag
    QString titel;
};
// The sales tabs behind the overview: inquiries, offers, orders, delivery notes, invoices,
// credit notes.
const QVector<HistorieReiter>& vertriebReiter();
// The purchase tabs behind the overview; index 5 (the fifth) is the incoming invoices'.
// Contract work (kind 3) is never listed.
const QVector<HistorieReiter>& einkaufReiter();
inline constexpr int kEingangsReiter = 5;
inline constexpr int kRechnungsArt = 13;

// The cursors of the history of one address, rebuilt on each visit of their side:
// "curUmsatz" (sales documents of kinds 9, 10, 11, 13, 14, 51 without `auf_lohne`, cancelled
// ones included, with the gross value at the document's VAT rate, 19 % without one, and the
// latest payment date `zahldatum` and the sum of the payments `nzahlbetrag`), "curEinkaufAll"
// (supplier documents of the listed kinds), "curEinkauf" (incoming invoices). Newest first.
db::Cursor& curUmsatzFuellen(db::DataSession& session, qint64 adresse);
db::Cursor& curEinkaufAllFuellen(db::DataSession& session, qint64 adresse);
db::Cursor& curEinkaufFuellen(db::DataSession& session, qint64 adresse);

// `pageumsatz` without the tab: the list cursor of tab index `index` (1-based behind the
// overview) with the rows of that tab's kind and, unless `jahr` is empty, of the documents
// created in that year, taken from the side's cursor (built when missing); the incoming
// invoices are read anew into "curEinkauf", those dated in the year listed.
db::Cursor& pageumsatz(db::DataSession& session, qint64 adresse, bool einkauf, int index, std::optional<int> jahr);

// The positions of a sales or supplier document into "curPOS", seven columns: ArtikelNr,
// Kurzbezeichnung, langname, Verkaufspreis, Menge, Gesamtpreis, Lieferdatum. Together with it
// "curartikel" gets one row per position in the same order, `artid` the position's article
// (the master article of a sales position; 0 for a text position): row n of a grid over
// "curPOS" is row n there, for `openartikel`.
db::Cursor& posanzeigen(db::DataSession& session, qint64 aufid);
db::Cursor& posanzeigeneinkauf(db::DataSession& session, qint64 besid);

}  // namespace mivo::masters
