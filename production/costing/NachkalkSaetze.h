#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

using db::Decimal;

struct Schritt {
    QString cbez;
    qint64 kosid = 0;
    Decimal stdsatz, stdsatza, stdsatz2, stdsatz2a;  // charge, post-costing charge, internal, internal post-costing
};
struct Werker {
    QString cname, nachname, vorname, nummer;
    qint64 kosid = 0, grpid = 0;
    Decimal kalk, stlohn;  // the costing wage with the "kalklohn" default when the person has none
};
struct Lohnart {
    Decimal nsatz;
    bool lzuschlag = false, lzusatz = false;
    QString cbez;
};

// What the hourly rates of the bookings come from: the work steps and persons with their dated
// rows, the wage types and the cost centres, each read once per call.
class Satzquellen {
public:
    explicit Satzquellen(db::DataSession& session);

    const Schritt* schritt(qint64 id) const;
    const Werker* werker(qint64 id) const;
    const Lohnart* lohnart(qint64 id) const;
    QString kostenstelle(qint64 id) const { return kostenstellen_.value(id); }

    // The rate of the wage option (1 to 4) on the date: the dated rows of `datSchritt` and
    // `datWerker`, else the master values of `schritt` and `werker`. Step 0 has rates of 0;
    // nothing when the step does not exist.
    std::optional<Decimal> satz(int option, qint64 datSchritt, qint64 datWerker, qint64 schritt, qint64 werker, const QDate& tag) const;

private:
    struct Datiert {
        QDate von, bis;
        Decimal a, b, c, d;
    };
    const Datiert* deckend(const QHash<qint64, std::vector<Datiert>>& zeilen, qint64 id, const QDate& tag) const;

    QHash<qint64, Schritt> schritte_;
    QHash<qint64, Werker> werker_;
    QHash<qint64, Lohnart> lohnarten_;
    QHash<qint64, QString> kostenstellen_;
    QHash<qint64, std::vector<Datiert>> schrittzeilen_, werkerzeilen_;
};

}  // namespace mivo::production::costing
