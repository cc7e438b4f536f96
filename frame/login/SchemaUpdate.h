#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::db { class Database; }

namespace mivo::frame {

// The schema update as the login decides and runs it. The schema layer implements it and the
// program registers the implementation at its start (app/), so that the login does not
// depend on the layer above it.
class SchemaUpdate {
public:
    virtual ~SchemaUpdate() = default;

    struct Outcome {
        enum class Status {
            Done,        // every step succeeded; the tenant's stamp is written
            Incomplete,  // some steps failed; the next login tries again
            Locked,      // another workstation is updating; nothing was done
        };
        Status status = Status::Done;
        QString message;       // Locked: the text to show (may be empty)
        QStringList failures;  // Incomplete: "<table>: <reason>" per failed step
        QStringList notes;     // what the run did to rows the user should know of, one line each
    };

    // The program stamp as the data folder's mivo.ini keeps it.
    virtual QString programStamp(const QDateTime& programFileTime) const = 0;
    // Whether the program file is newer than the stored stamp, or the .cfg text switches
    // the update off (first line NOUPDATE).
    virtual bool updateDue(const QDateTime& programFileTime, const QString& storedStamp,
                           const QString& cfgText) const = 0;
    // Whether the tenant's schema stamp is behind the program's schema.
    virtual bool schemaBehind(db::Database& db) const = 0;
    virtual Outcome run(db::Database& db, const QString& programVersion,
                        const std::function<void(const QString&)>& progress) = 0;
};

// The registered implementation (not owned); null when none is.
SchemaUpdate* schemaUpdate();
void setSchemaUpdate(SchemaUpdate* update);

}  // namespace mivo::frame
