#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// New positions of one document made in one go (the position-list import), each as the editor's
// import mode makes one: opened, the article taken over with its calculation article, saved with
// OK. The positions, their side records, custom fields and calculation articles wait in the
// batch's session and are written together; the article side is read once for all of the
// batch's articles, not per position. A master article with more than its row (times, bill of
// material, laser or cutting data, characteristics, texts, costing factors, sub-positions) gets
// its calculation article from the article copy as the editor's does. Every write runs inside
// the caller's transaction: a failure or a refusal leaves it to the caller to roll back.
class Positionsstapel {
public:
    // The positions of document `aufid`, written through the commit steps of the document's
    // session `dokument` (its stamps, history and own steps) inside its database's transaction.
    Positionsstapel(db::DataSession& dokument, qint64 aufid);
    ~Positionsstapel();
    Positionsstapel(const Positionsstapel&) = delete;
    Positionsstapel& operator=(const Positionsstapel&) = delete;

    db::DataSession& session();

    // A master article made for the batch with these values; its id. Written with the
    // calculation articles by uebernehmen().
    qint64 artikelAnlegen(const QVariantMap& werte);
    // A new position of the document that takes article `artid` over. The first one meets what
    // the editor refuses for the whole document (missing, labour leasing, locked or booked,
    // read-only workstation): false with the editor's message, and the batch is given up.
    bool anlegen(qint64 artid);
    int anzahl() const;

    // The editor's take-over and OK checks of every position, in their order, after the master
    // and calculation articles are written. False with the message shown when the editor
    // refuses a position; throws db::DbError when a write fails.
    bool uebernehmen();

    // The buffer of the positions with the current row at the one the i-th anlegen() made,
    // for the caller's own values of it (after uebernehmen()).
    db::Cursor& position(int i);
    // The buffer of the positions' custom fields (the take-over's copies and the caller's rows).
    db::Cursor& zusatzfelder();

    // Writes the positions and their custom fields as they are (throws db::DbError), then the
    // editor's OK over all of them (stapelOk): false when it failed, told with the editor's texts.
    bool speichern();

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
};

}  // namespace mivo::sales
