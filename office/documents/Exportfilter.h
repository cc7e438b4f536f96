#pragma once

#include "office/documents/ExcelExport.h"
#include "platform/db/CommitPipeline.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::office::documents {

// Export kinds of the filters.
enum class Exportart { Hauptliste = 1, Details = 2, HauptlisteMitDetails = 3 };

// The named export filters of one list type, held in a buffer of their own: new, deleted and
// changed filters are written only by `festschreiben`; dropping the list (or `verwerfen`)
// leaves the stored filters as they were.
class Exportfilterliste {
public:
    Exportfilterliste(db::Database& db, int ntyp);
    ~Exportfilterliste();

    // Shows the filters of that kind; the first becomes current.
    void setArt(Exportart art);
    Exportart art() const { return art_; }

    QStringList namen() const;
    int aktuell() const { return aktuell_; }  // place among `namen`, -1 without filter
    void waehlen(int platz);
    // Appends a filter of the type and kind under that name and makes it current.
    void neu(const QString& name);
    // Deletes the current filter; the previous one, else the first, becomes current.
    void loeschen();

    // The current filter's stored field table (empty without a filter or stored text).
    Feldtabelle felder(QString& fehler) const;
    void felderMerken(const Feldtabelle& felder);
    QString datei() const;
    void setDatei(const QString& datei);

    bool geaendert() const;
    db::CommitResult festschreiben();
    void verwerfen();

private:
    std::vector<int> zeilen() const;  // cursor rows of the kind
    int zeile() const;                // cursor row of the current filter, -1 without

    std::unique_ptr<db::DataSession> session_;
    db::Cursor* cursor_ = nullptr;
    int ntyp_ = 0;
    Exportart art_ = Exportart::Hauptliste;
    int aktuell_ = -1;
};

}  // namespace mivo::office::documents
