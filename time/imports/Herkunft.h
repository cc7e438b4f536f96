#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::time::imports {

// The rows one outside source made here (table `zeitherkunft`), read once per run into the
// session: a run rebuilds only these, so rows entered here or by the planner stay as they are.
class Herkunft {
public:
    Herkunft(db::DataSession& session, const QString& quelle);

    // The row here that the source's key made in `tabelle`, 0 when none.
    qint64 ziel(const QString& tabelle, const QString& schluessel) const;
    // Every row here the source made in `tabelle`, with its key.
    const QHash<QString, qint64>& alle(const QString& tabelle) const;
    // Whether the row here came from the source.
    bool stammtVonHier(const QString& tabelle, qint64 id) const;
    // Notes a row the run made (pending with the session's other rows).
    void merken(const QString& tabelle, const QString& schluessel, qint64 id);

    // The share the source added to a row it did not make (a planner's day plan), 0 when none.
    double anteil(const QString& tabelle, qint64 id) const;
    void anteilSetzen(const QString& tabelle, qint64 id, double wert);

    // What the source last wrote into the row its key made; empty when nothing was noted.
    QString stand(const QString& tabelle, const QString& schluessel) const;
    void standSetzen(const QString& tabelle, const QString& schluessel, const QString& stand);

private:
    int zeile(const QString& tabelle, const QString& schluessel) const;
    db::Cursor* cursor_ = nullptr;
    QString quelle_;
    QHash<QString, QHash<QString, qint64>> ziele_;   // table -> key -> id
    QHash<QString, QHash<QString, int>> zeilen_;      // table -> key -> cursor row
    QHash<QString, QSet<qint64>> gemacht_;            // table -> ids the source made
};

}  // namespace mivo::time::imports

namespace mivo::db {
struct OpenSpec;
}

namespace mivo::time::imports {

// The rows of one table a run works on, deleted ones included, with the source's rows found by
// key. A row the source made outside the rows read is fetched on its own.
class Vorrat {
public:
    Vorrat(db::DataSession& session, Herkunft& herkunft, const QString& tabelle, const QString& alias, const db::OpenSpec& spec);

    db::Cursor& cursor() { return *haupt_; }
    // Marks deleted the source's rows among those read; the rebuild restores those that come again.
    void eigeneLoeschen();
    // The row the key made, restored when deleted; otherwise a new row noted under the key.
    db::Cursor& zeile(const QString& schluessel, bool* neu = nullptr);
    // Whether the row is the source's and deleted in this run (not yet restored).
    bool weg(qint64 id) const;

private:
    db::DataSession& s_;
    Herkunft& herkunft_;
    QString tabelle_, alias_;
    db::Cursor* haupt_ = nullptr;
    QHash<qint64, std::pair<db::Cursor*, int>> zeilen_;
};

}  // namespace mivo::time::imports
