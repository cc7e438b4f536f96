#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// The quick entry `position_schnell` without widgets: every position of one sales document in
// a buffer of a session of its own, edited row by row and stored by OK. No record lock is
// taken; another workstation's save meanwhile is caught by the commit's conflict check.
namespace mivo::sales {

// Row filter of the grid (workstation setting "schnellinternepos").
namespace schnellfilter {
inline constexpr int kAlle = 1;
inline constexpr int kNurIntern = 2;
inline constexpr int kOhneIntern = 3;
}  // namespace schnellfilter

// The number of a new position: the greatest whole first segment of `vorhandene` plus the
// step, written with at least three digits ("001", "010", "1005").
QString schnellNummer(const QStringList& vorhandene, int schritt);

// Position part of a reference ("A-100/2") against a stored number: equal texts, or equal whole
// numbers segment by segment ("2" is "002", never "020").
bool gleichePositionsnummer(const QString& getippt, const QString& gespeichert);

class Schnellerfassung {
public:
    explicit Schnellerfassung(db::Database& database);
    ~Schnellerfassung();
    Schnellerfassung(const Schnellerfassung&) = delete;
    Schnellerfassung& operator=(const Schnellerfassung&) = delete;

    static constexpr const char* kPositionen = "auftragdetail_auftrag";

    db::DataSession& session() { return *session_; }
    db::Database& database();
    db::Cursor& positionen();

    // Opens the document's positions (ordered by number). False after "interner Fehler" when
    // the document header is not found.
    bool oeffnen(qint64 naufid, qint64 npogid);

    qint64 naufid = 0;
    qint64 npogid = 0;
    int belegArt = 0;         // auf_nstatus
    int rgtyp = 0;            // auf_nrgtyp
    QString titel;            // document number and customer short name
    bool referenzSichtbar() const;  // only invoices carry the delivery-note reference

    // Row filter: 1 all, 2 internal only, 3 without internal; saved for the workstation.
    int filter() const { return filter_; }
    void filterSetzen(int filter);
    bool sichtbar(int row) const;

    // Unit price of the current row by the unit-price rule; written only when it differs.
    void stueckpreisAktualisieren();
    // Every refresh of the current row: a row without supplier takes the default supplier of
    // its calculation article, a calculation article chosen as master article is cleared, and
    // the unit price is recomputed.
    void auffrischen();
    // "Neue Pos.": a new row after the highest number of the document (unsaved rows included),
    // quantity 1, price unit 1, the form's position group.
    qint64 neuePosition();

    // Article number typed: exactly one article of that number is taken over; none shows
    // "Artikel nicht gefunden" and changes nothing; several change nothing either.
    enum class NummerErgebnis { Leer, Uebernommen, NichtGefunden, Mehrdeutig, Fehlgeschlagen };
    NummerErgebnis artikelNummer(const QString& text);
    // Article chosen in the lookup box: another article is taken over; then the quantity tiers
    // of the master article set the discount and the unit price is recomputed.
    // `bisher`: the master article before the choice (default: the row's); it is put back when
    // the take-over fails.
    bool artikelGewaehlt(qint64 artid, std::optional<qint64> bisher = std::nullopt);
    // `art_neu`: the article into the current row, the row's own calculation removed, then the
    // buffer stored in one transaction. False with the message shown; nothing written then.
    bool artNeu(qint64 artid);
    // Tiers 1 to 4 of the master article: the reached tier with the greatest quantity gives
    // the discount; an article without a reached tier leaves it as typed.
    void staffelnAnwenden();
    // Long text left: the short text becomes its first line.
    void langtextVerlassen();

    // "Lieferschein-Nr." left: "<document number>/<position>" names a position (exact
    // document number, equal position number); the row then points to it. False with a message
    // when the text has no "/" or names nothing; the row is unchanged then.
    bool referenz(const QString& text);

    // OK: unit prices, every buffered row, the document's totals, the delivered quantities and
    // the related positions' prices in one transaction. Related positions in locked, done or
    // invoiced documents, or open at another workstation, stay as they are and are named.
    bool ok();
    void abbrechen();

    // Articles whose number begins with the text (number and short designation).
    QStringList vorschlaege(const QString& text, QList<qint64>* ids = nullptr) const;

private:
    db::Decimal wert(const char* feld) const;
    void kalkulationEntfernen(qint64 adtid);

    std::unique_ptr<db::DataSession> session_;
    int filter_ = schnellfilter::kAlle;
};

}  // namespace mivo::sales
