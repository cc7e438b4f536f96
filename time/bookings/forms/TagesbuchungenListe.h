#pragma once

#include "time/bookings/Tagesliste.h"

#include <QHash>
#include <QTreeWidget>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::time::bookings::forms {

// The day form's list of the day's bookings (`refreshview`): the columns in the user's order
// and visibility, running steps in red, every second row on light grey, a surcharge nested
// under the booking whose span holds it. A right click opens the column chooser; the columns'
// widths, order and visibility are kept per workstation.
class TagesbuchungenListe : public QTreeWidget {
    Q_OBJECT
public:
    explicit TagesbuchungenListe(QWidget* parent = nullptr);

    // Rebuilds the list from the day's buffered bookings; returns the booking to make current.
    qint64 aufbauen(db::Database& db, const db::Cursor& buchungen);
    // Applies a column choice (captions in the chosen order, with visibility).
    void spaltenWaehlen(const std::vector<std::pair<QString, bool>>& wahl);
    qint64 buchungDerZeile(const QTreeWidgetItem* item) const;

signals:
    void buchungGewaehlt(qint64 id);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void standardSpalten();
    // Captions and widths of the visible columns; the index of each in the day list's cells.
    std::vector<int> kopfAufbauen();
    // A caption's width at the list's font with its margin; measured once per font.
    int titelBreite(const QString& titel);
    // Width, position and visibility per column, per workstation in the path "azist".
    void einstellungenLaden();
    void einstellungenSpeichern();
    QString gespeichert(const QString& name);  // the stored value, trimmed; noted as stored
    void speichern(const QString& name, const QString& wert);
    struct Spalte {
        QString titel;
        int breite;
        bool sichtbar = true;
        bool eigen = false;  // the width is the user's (kept or dragged), not the default
    };
    std::vector<Spalte> spalten_;  // in position order
    QHash<QString, QString> gespeichert_;  // the settings as stored, by name
    QHash<QString, int> titelBreiten_;  // by caption, at the current font
    db::Database* db_ = nullptr;
    const db::Cursor* buchungen_ = nullptr;
    bool baut_ = false;  // column widths set by a rebuild are not the user's
};

}  // namespace mivo::time::bookings::forms
